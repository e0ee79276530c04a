#pragma once

#include <functional>
#include <string>

namespace QRXSDK {

// The rating prompt window. For now it only notes that it was asked for (one line) and shows
// nothing; the window itself comes later.
class EvaluateUI {
public:
    using CloseBack = std::function<void()>;
    static void ShowEvaluateUI(const std::string& evaluateType, CloseBack closeBackCall);
};

}  // namespace QRXSDK
