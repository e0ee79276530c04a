#include "sdk/EvaluateUI.h"

#include "framework/core/CLog.h"

namespace QRXSDK {

void EvaluateUI::ShowEvaluateUI(const std::string& evaluateType, CloseBack /*closeBackCall*/) {
    GameFramework::CLog::Log("EvaluateUI:ShowEvaluateUI type[" + evaluateType + "]");
}

}  // namespace QRXSDK
