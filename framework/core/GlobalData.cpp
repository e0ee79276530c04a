#include "framework/core/GlobalData.h"

#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/SdkServices.h"

namespace GameFramework {
namespace {

std::string& LoginUser() {
    static std::string id;
    return id;
}

}  // namespace

TOWER_REGISTER_RESET(GlobalData, [] { GlobalData::Reset(); })

const std::string& GlobalData::LoginUserID() {
    return LoginUser();
}

void GlobalData::SetLoginUserID(std::string id) {
    LoginUser() = std::move(id);
}

bool GlobalData::IsReleaseVersion() {
    return AppSetting::IsVersionPackage || !SdkServices::Instance().IsDebugVer();
}

void GlobalData::Reset() {
    LoginUser().clear();
}

}  // namespace GameFramework
