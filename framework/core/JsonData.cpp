#include "framework/core/JsonData.h"

#include "engine/AsciiText.h"
#include "framework/core/NumberText.h"

namespace GameFramework {
namespace {

constexpr std::size_t kIndexFrom = 16;

}  // namespace

JsonData::Node JsonData::MakeObject() {
    auto node = std::make_unique<JsonData>();
    node->type_ = DataType::OBJECT;
    return node;
}

std::optional<std::size_t> JsonData::Find(std::string_view key) const {
    if (type_ != DataType::OBJECT) {
        return std::nullopt;
    }
    if (index_) {
        const auto it = index_->find(std::string(key));
        if (it == index_->end()) {
            return std::nullopt;
        }
        return it->second;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            return i;
        }
    }
    return std::nullopt;
}

const JsonData* JsonData::Get(std::string_view key) const {
    const std::optional<std::size_t> at = Find(key);
    return at ? members_[*at].get() : nullptr;
}

const JsonData* JsonData::Get(std::int32_t index) const {
    if (type_ != DataType::ARRAY || index < 0 || static_cast<std::size_t>(index) >= members_.size()) {
        return nullptr;
    }
    return members_[static_cast<std::size_t>(index)].get();
}

bool JsonData::HasMember(std::string_view key) const {
    return Find(key).has_value();
}

void JsonData::SetValue(std::string key, Node node) {
    if (type_ != DataType::OBJECT) {
        type_ = DataType::OBJECT;
        count_ = 0;
        keys_.clear();
        members_.clear();
        index_.reset();
    }
    if (const std::optional<std::size_t> at = Find(key)) {
        members_[*at] = std::move(node);
        return;
    }
    keys_.push_back(std::move(key));
    members_.push_back(std::move(node));
    if (index_) {
        index_->emplace(keys_.back(), keys_.size() - 1);
    } else if (keys_.size() >= kIndexFrom) {
        index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            index_->emplace(keys_[i], i);
        }
    }
}

void JsonData::SetValue(std::vector<Node> items) {
    type_ = DataType::ARRAY;
    keys_.clear();
    index_.reset();
    members_ = std::move(items);
    count_ = static_cast<std::int32_t>(members_.size());
}

std::optional<std::vector<const JsonData*>> JsonData::GetList() const {
    if (type_ != DataType::ARRAY) {
        return std::nullopt;
    }
    std::vector<const JsonData*> out;
    out.reserve(members_.size());
    for (const Node& item : members_) {
        out.push_back(item.get());
    }
    return out;
}

const std::vector<std::string>* JsonData::GetKeys() const {
    return type_ == DataType::OBJECT ? &keys_ : nullptr;
}

std::string JsonData::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::int32_t v) const { return NumberText::Format(v); }
        std::string operator()(std::int64_t v) const { return NumberText::Format(v); }
        std::string operator()(float v) const { return NumberText::Format(v); }
        std::string operator()(double v) const { return NumberText::Format(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value_);
}

std::optional<std::int32_t> JsonData::ToInt() const {
    return NumberText::ParseInt32(ToString());
}

std::optional<float> JsonData::ToFloat() const {
    const std::optional<double> value = NumberText::ParseDouble(ToString());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

bool JsonData::ToBool() const {
    return engine::AsciiLower(ToString()) == "true";
}

}  // namespace GameFramework
