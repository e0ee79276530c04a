#include "framework/core/BaseConfig.h"

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::BaseConfig, type) {}
TOWER_REGISTER_TYPE(GameFramework::ListArrayInt, type) {
    type.Field("datas", &ListArrayInt::datas);
}
TOWER_REGISTER_TYPE(GameFramework::ListArrayString, type) {
    type.Field("datas", &ListArrayString::datas);
}

std::int64_t ConfigKey::Integer() const {
    const std::int64_t* value = std::get_if<std::int64_t>(&value_);
    return value != nullptr ? *value : 0;
}

const std::string& ConfigKey::Text() const {
    static const std::string empty;
    const std::string* text = std::get_if<std::string>(&value_);
    return text != nullptr ? *text : empty;
}

std::string ConfigKey::ToString() const {
    return IsText() ? Text() : std::to_string(Integer());
}

ConfigKey BaseConfig::UniqueID() const {
    throw GameFrameworkException("not implemented");
}

namespace {

template <class List>
void ReadDatas(const nlohmann::json& json, List& value) {
    if (!json.is_object()) {
        // A JSON error, which the field binding takes for a value that does not fit.
        throw nlohmann::json::type_error::create(302, "a list of lists holds objects with datas", &json);
    }
    value.datas.clear();
    const auto it = json.find("datas");
    // Element by element, so that a number that does not fit (2.5 or 1e30 for an int) is unfit
    // rather than cut or wrapped.
    if (it != json.end() && !it->is_null() && !engine::detail::FieldFromJson(*it, value.datas)) {
        throw nlohmann::json::type_error::create(302, "datas holds a value that does not fit", &*it);
    }
}

}  // namespace

void to_json(nlohmann::json& json, const ListArrayInt& value) {
    json = {{"datas", value.datas}};
}

void from_json(const nlohmann::json& json, ListArrayInt& value) {
    ReadDatas(json, value);
}

void to_json(nlohmann::json& json, const ListArrayString& value) {
    json = {{"datas", value.datas}};
}

void from_json(const nlohmann::json& json, ListArrayString& value) {
    ReadDatas(json, value);
}

}  // namespace GameFramework
