/*
 * Describes the login profile to the type registry by pairing each text name with a member
 * pointer, so that the members can be reached by name.
 */
#include "framework/resources/LoginUserData.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::LoginUserData, type) {
    using D = LoginUserData;
    // The compiler does not compare these strings with the member names. Renaming a member needs
    // its string changed too if the two are to stay equal, and a new member is unknown to the
    // registry until it gets a line here.
    type.Field("userId", &D::userId)
        .Field("userName", &D::userName)
        .Field("password", &D::password)
        .Field("nickName", &D::nickName)
        .Field("icon", &D::icon)
        .Field("phone", &D::phone)
        .Field("age", &D::age)
        .Field("gender", &D::gender)
        .Field("email", &D::email)
        .Field("type", &D::type)
        .Field("openId", &D::openId)
        .Field("unionId", &D::unionId)
        .Field("qq_vipLevel", &D::qq_vipLevel)
        .Field("qq_yellowVipLevel", &D::qq_yellowVipLevel)
        .Field("city", &D::city)
        .Field("province", &D::province)
        .Field("country", &D::country)
        .Field("lon", &D::lon)
        .Field("lat", &D::lat)
        .Field("app_version", &D::app_version)
        .Field("app_name", &D::app_name)
        .Field("plat", &D::plat)
        .Field("ext", &D::ext)
        .Field("deviceId", &D::deviceId);
}

}  // namespace GameFramework
