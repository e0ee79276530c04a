/*
 * Parses the product XML into a table and looks entries up by linear search. Read checks each new
 * key with FindByGameKey against the entries kept so far, so the first of a repeated key wins. The
 * texts are copied out of the parser's document, which ends with Read.
 */
#include "sdk/IapProductTable.h"

#include <tinyxml2.h>

#include "framework/core/CLog.h"

namespace QRXSDK {
namespace {

std::string Attribute(const tinyxml2::XMLElement& element, const char* name) {
    // tinyxml2 answers null for an absent attribute, and a std::string must not be built from
    // null.
    const char* value = element.Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::optional<IapProductTable> IapProductTable::Read(std::string_view xml, std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr() != nullptr ? document.ErrorStr() : "XML error";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::string_view(root->Name()) != "Products") {
        error = "the document element is not Products";
        return std::nullopt;
    }
    IapProductTable table;
    // Asked directly, because Attribute turns an absent key and an empty one into the same text;
    // only the absent one is logged.
    if (root->Attribute("ProductKey") != nullptr) {
        table.productKey_ = Attribute(*root, "ProductKey");
    } else {
        GameFramework::CLog::Warning("未找到订阅商品的查询ProductKey");
    }
    // Child names are not checked, so every child element is read as a product.
    for (const tinyxml2::XMLElement* node = root->FirstChildElement(); node != nullptr;
         node = node->NextSiblingElement()) {
        ProductData product{Attribute(*node, "GameKey"), Attribute(*node, "productID"),
                            Attribute(*node, "productType")};
        if (table.FindByGameKey(product.GameKey) != nullptr) {
            GameFramework::CLog::Error("初始化商品列表错误，存在相同的商品ID[" + product.GameKey + "]");
            continue;
        }
        table.products_.push_back(std::move(product));
    }
    return table;
}

const ProductData* IapProductTable::FindByGameKey(std::string_view gameKey) const {
    for (const ProductData& product : products_) {
        if (product.GameKey == gameKey) {
            return &product;
        }
    }
    return nullptr;
}

// Read lets several game keys share one store id; entries after the first are not reachable
// through this search.
const ProductData* IapProductTable::FindByProductId(std::string_view productId) const {
    for (const ProductData& product : products_) {
        if (product.productID == productId) {
            return &product;
        }
    }
    return nullptr;
}

}  // namespace QRXSDK
