#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/IapDefine.h"

namespace QRXSDK {

// The product table of "ProductConfigs.xml": the document element "Products" with its optional
// attribute "ProductKey" (the subscription query key), and one child element per product with the
// attributes "GameKey", "productID" and "productType" (absent ones read as the empty text).
// Products are kept in document order, one per GameKey; a repeated key is skipped with an error
// line. Read through tinyxml2.
class IapProductTable {
public:
    // None, with the parser's reason in `error`, for a text that is not such a document.
    static std::optional<IapProductTable> Read(std::string_view xml, std::string& error);

    const std::vector<ProductData>& Products() const { return products_; }
    const std::string& ProductKey() const { return productKey_; }
    bool Empty() const { return products_.empty(); }

    const ProductData* FindByGameKey(std::string_view gameKey) const;
    // The first product in table order with that store id.
    const ProductData* FindByProductId(std::string_view productId) const;

private:
    std::vector<ProductData> products_;
    std::string productKey_;
};

}  // namespace QRXSDK
