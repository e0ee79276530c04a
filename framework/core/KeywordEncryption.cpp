#include "framework/core/KeywordEncryption.h"

#include <unordered_map>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/WebRequest.h"
#include "framework/core/AppSetting.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/StringTools.h"
#include "framework/core/XXTEAHelper.h"

namespace GameFramework {
namespace {

std::unordered_map<std::string, std::string>& Table() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

}  // namespace

TOWER_REGISTER_RESET(KeywordEncryption, [] { KeywordEncryption::Reset(); })

std::string_view KeywordEncryption::TableFileName() {
    return BuildSettings::KeywordTableFile;
}

std::string KeywordEncryption::TableLocation() {
    return engine::Device::StreamingFolder() + "/" + AppSetting::PlatformName() + "/" +
           std::string(TableFileName());
}

engine::Routine KeywordEncryption::Load() {
    const auto request = engine::WebRequest::Get(TableLocation());
    co_await request->SendWebRequest();
    if (request->HasError()) {
        co_return;
    }
    LoadTable(request->Data());
}

void KeywordEncryption::Reset() {
    Table().clear();
}

std::string KeywordEncryption::GetValue(std::string_view word) {
    const auto& table = Table();
    const auto it = table.find(std::string(word));
    return it == table.end() ? std::string(word) : it->second;
}

bool KeywordEncryption::LoadTable(std::span<const std::uint8_t> cipherBytes) {
    const std::optional<std::string> text = FileManager::DecryptString(cipherBytes);
    if (!text) {
        CLog::Error("KeywordEncryption: the keyword table does not decipher: " +
                    std::string(XXTEAHelper::kDecryptFailure));
        return false;
    }
    AddTableText(*text);
    return true;
}

void KeywordEncryption::AddTableText(std::string_view text) {
    auto& table = Table();
    const std::vector<std::string> lines =
        StringTools::SplitStr(text, '\n').value_or(std::vector<std::string>{});
    for (const std::string& line : lines) {
        const std::vector<std::string> parts =
            StringTools::SplitStr(line, '|').value_or(std::vector<std::string>{});
        if (parts.size() == 2) {
            table.emplace(parts[0], std::string(StringTools::Trim(parts[1])));
        }
    }
}

Bytes KeywordEncryption::MakeTable(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [word, disguised] : entries) {
        text += word;
        text += '|';
        text += disguised;
        text += '\n';
    }
    return XXTEAHelper::Encrypt(TextEncoding::GetBytes(text), BuildSettings::QRXKey);
}

}  // namespace GameFramework
