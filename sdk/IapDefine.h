#pragma once

#include <string>
#include <string_view>

namespace QRXSDK {

// The product type codes of the product table, kept as text.
struct IapDefine {
    static constexpr std::string_view NoConsumable = "0";
    static constexpr std::string_view Consumable = "1";
    static constexpr std::string_view subscription = "2";
};

// One product of the product table.
struct ProductData {
    std::string GameKey;
    std::string productID;
    std::string productType;

    friend bool operator==(const ProductData&, const ProductData&) = default;
};

// One order of the platform's order lists. orderStats "1" is a paid order; clientStatus "0" means
// the goods were not given yet. msg stays empty.
struct OrderInfo {
    std::string orderId;
    std::string productID;
    std::string orderStats;
    std::string clientStatus;
    std::string msg;

    friend bool operator==(const OrderInfo&, const OrderInfo&) = default;
};

}  // namespace QRXSDK
