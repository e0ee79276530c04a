#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Asset.h"

namespace engine {

// A text, or the bytes of a ".bytes" file: the same content read either way.
class TextAsset final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;

    TextAsset(std::string name, std::string content)
        : Asset(kKind, std::move(name)), content_(std::move(content)) {}

    const std::string& Text() const { return content_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(content_.data()), content_.size()};
    }

    // {"text": ...} when the content is UTF-8 text, else {"bytes": Base64}.
    nlohmann::json ContentToJson() const override;
    // Null (with `error`) for another form.
    static std::shared_ptr<TextAsset> FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error = nullptr);

private:
    void ReleaseContent() override { std::string().swap(content_); }

    std::string content_;
};

}  // namespace engine
