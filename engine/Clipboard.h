#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard as the engine sees it: one text. The desktop host may mirror it to the
// real clipboard; headless runs and tests read it back here. Main thread only.
class Clipboard {
public:
    static const std::string& Text();
    static void SetText(std::string_view text);
    static void Reset();
};

}  // namespace engine
