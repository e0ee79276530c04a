/*
 * Binds registered type descriptions to JSON objects. The constructor lists the value fields once,
 * with an index by name; Read looks members up in that index, while Write walks the list, so its
 * output follows the order of description.
 */
#include "framework/core/RecordJson.h"

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

const engine::TypeInfo& RecordBinder::TypeOf(std::type_index type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    if (info == nullptr) {
        throw GameFrameworkException("The record type '" + engine::TypeRegistry::FullNameOf(type) +
                                     "' is not registered.");
    }
    return *info;
}

RecordBinder::RecordBinder(const engine::TypeInfo& type) : type_(&type) {
    for (const engine::TypeInfo::FieldOf& field : type.AllFields()) {
        // Reference fields name live engine objects, which a record text cannot carry.
        if (field.field->Kind() != engine::FieldKind::Value) {
            continue;
        }
        // The size before push_back is the index the field is about to get. emplace keeps the
        // existing entry for a repeated name, so Read fills the first field described under it.
        byName_.emplace(field.field->Name(), fields_.size());
        fields_.push_back({field.field, field.owner->CppType()});
    }
}

RecordBinder::ReadReport RecordBinder::Read(void* record, const nlohmann::json& object) const {
    ReadReport report;
    if (!object.is_object()) {
        // The report is still empty here, so Fits() answers true although nothing was set.
        return report;
    }
    for (const auto& [name, value] : object.items()) {
        const auto it = byName_.find(name);
        if (it == byName_.end()) {
            continue;
        }
        const Bound& bound = fields_[it->second];
        // A field declared in a base needs a pointer to that base's part of the record, hence the
        // view as its owner.
        if (!bound.field->Set(type_->ViewAs(record, bound.owner), value)) {
            report.unfit.push_back(name);
        }
    }
    return report;
}

nlohmann::ordered_json RecordBinder::Write(const void* record) const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // ViewAs only adjusts the pointer; nothing is written through it.
    void* viewed = const_cast<void*>(record);
    for (const Bound& bound : fields_) {
        object[std::string(bound.field->Name())] = bound.field->Get(type_->ViewAs(viewed, bound.owner));
    }
    return object;
}

}  // namespace GameFramework
