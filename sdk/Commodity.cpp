/*
 * Registers the purchase record's four fields under their own names, in the order the struct
 * declares them.
 */
#include "sdk/Commodity.h"

#include "engine/TypeRegistry.h"

namespace QRXSDK {

TOWER_REGISTER_TYPE(QRXSDK::Commodity, type) {
    using C = Commodity;
    type.Field("GameKey", &C::GameKey)
        .Field("productType", &C::productType)
        .Field("state", &C::state)
        .Field("dataTime", &C::dataTime);
}

}  // namespace QRXSDK
