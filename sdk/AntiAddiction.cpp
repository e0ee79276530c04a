#include "sdk/AntiAddiction.h"

#include "framework/core/CLog.h"

namespace QRXSDK {

void AntiAddiction::InitAntiAddiction(engine::Transform* parent, const engine::Rect& /*area*/, bool isTop,
                                      float offsetY) {
    std::string line = "AntiAddiction:InitAntiAddiction parent[";
    GameFramework::AppendObjectText(line, parent != nullptr);
    line += "] isTop[";
    GameFramework::AppendObjectText(line, isTop);
    line += "] offsetY[";
    GameFramework::AppendObjectText(line, offsetY);
    GameFramework::CLog::Log(line + "]");
}

void AntiAddiction::ShowAntiAddiction(const engine::Color& /*contentColor*/, const std::string& txtContent) {
    GameFramework::CLog::Log("AntiAddiction:ShowAntiAddiction[" + txtContent + "]");
}

void AntiAddiction::CloseAntiAddiction() {
    GameFramework::CLog::Log("AntiAddiction:CloseAntiAddiction");
}

}  // namespace QRXSDK
