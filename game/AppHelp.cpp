/*
 * Caps the channel id at 2: 7 becomes C, while 1 stays B.
 */
#include "game/AppHelp.h"

#include <algorithm>

namespace GameName {

AppChanneType AppHelp::ToAppChanneType(std::int32_t channelId) {
    return static_cast<AppChanneType>(std::min<std::int32_t>(channelId, 2));
}

}  // namespace GameName
