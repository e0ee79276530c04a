/*
 * Decides which language the application runs in and answers text and image lookups in it. At
 * start-up SetLocalLangLibrary lets GetAPPLangType fill the process-wide record behind Shared(),
 * then hands the result to SetLangType for the instance. A lookup fills its table on first use,
 * then picks a row by key and a column by language; GetFormat passes the text on through
 * WithLineBreaks and FormatLenient. Tables and current language belong to the instance, while
 * library flags, default and start-up language sit in the shared record.
 */
#include "framework/presentation/LangModule.h"

#include <cstdint>
#include <utility>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/ConfigRead.h"

namespace GameFramework {
namespace {

constexpr std::string_view kLangPreference = "ELangType";

struct SharedLang {
    ELangType langTypeStatic = ELangType::ZH_CN;
    ELangType defaultLangType = ELangType::EN;
    LocalELangLibrary langLibraryFlags = LocalELangLibrary::None;
    // Starts true because CheckIsChinaPhone only ever turns it off; ResetShared is what makes it
    // true again.
    bool isChinaPhone = true;
};

// The function-local static is built on the first call, so callers do not depend on the
// initialization order of other source files.
SharedLang& Shared() {
    static SharedLang shared;
    return shared;
}

// The same fifteen values that the Column methods accept. The -1 read for an absent preference
// fails here and so counts as no choice.
bool InRange(std::int32_t value) {
    return value >= 0 && value <= 14;
}

// The platform's system language code: the candidate language and the library flag to test.
std::pair<ELangType, ELangType> SystemCandidate(std::int32_t code, ELangType defaultLang) {
    switch (code) {
        case 0:
            return {ELangType::EN, ELangType::EN};
        case 1:
            return {ELangType::ZH_CN, ELangType::ZH_CN};
        case 2:
            return {ELangType::ZH_TW, ELangType::ZH_TW};
        case 3:
            return {ELangType::Fr, ELangType::Fr};
        case 4:
            return {ELangType::It, ELangType::It};
        case 5:
            return {ELangType::Ge, ELangType::Ge};
        case 6:
        case 7:
            return {ELangType::SP, ELangType::SP};
        case 9:
            return {ELangType::RU, ELangType::RU};
        case 10:
            return {ELangType::KO, ELangType::KO};
        case 11:
            return {ELangType::JA, ELangType::JA};
        case 13:
            return {ELangType::Po, ELangType::Po};
        case 14:
            return {ELangType::AR, ELangType::AR};
        case 22:
            return {ELangType::In, ELangType::In};
        case 23:
            return {ELangType::Vi, ELangType::Vi};
        case 25:
            return {ELangType::Ma, ELangType::Ma};
        // A code without a case, such as 8, proposes the default language but has the library
        // tested for EN. Both outcomes of that test end at the default.
        default:
            return {defaultLang, ELangType::EN};
    }
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. The
    // pattern must not be empty: it would match at every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::LangModule, type) {
    type.Base<GameFrameModule>();
}

TOWER_REGISTER_RESET(LangModule, [] { LangModule::ResetShared(); })

void LangModule::ResetShared() {
    Shared() = SharedLang{};
}

ELangType LangModule::LangTypeStatic() {
    return Shared().langTypeStatic;
}

ELangType LangModule::DefaultLangType() {
    return Shared().defaultLangType;
}

LocalELangLibrary LangModule::LangLibraryFlags() {
    return Shared().langLibraryFlags;
}

bool LangModule::IsChinaPhone() {
    return Shared().isChinaPhone;
}

void LangModule::OnInit() {
    langTable_.clear();
    imageTable_.clear();
    CompleteInitialize();
}

void LangModule::OnShutdown() {
    langTable_.clear();
}

void LangModule::SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang) {
    GlobalData::appDefaultLangType = defaultLang;
    GlobalData::localELangLibrary = library;
    // GetAPPLangType has to run first, as it stores the library flags and default that SetLangType
    // checks against. The phone check comes last because it reads the start-up language decided
    // here.
    SetLangType(GetAPPLangType(library, defaultLang));
    CheckIsChinaPhone();
}

ELangType LangModule::GetAPPLangType(LocalELangLibrary library, ELangType defaultLang) {
    // The project settings are applied before anything is written to the shared record, so the
    // record holds the values in force and not the arguments they replaced.
    if (AppSetting::PSetting && AppSetting::PSetting->VerifyLangValue()) {
        library = AppSetting::PSetting->LangLibrary;
        defaultLang = AppSetting::PSetting->DefaultLang;
        CLog::Log("使用工程配置文件里面填写的语言设置：DefaultLang=[" + LangTypeName(defaultLang) +
                  "] LangLibrary=[" + LangLibraryName(library) + "]");
    }
    SharedLang& shared = Shared();
    shared.langLibraryFlags = library;
    shared.defaultLangType = defaultLang;

    // A stored value outside the languages (a damaged or foreign preference) counts as no choice.
    const std::int32_t stored = engine::PreferenceStore::GetInt(kLangPreference, -1);
    const bool chosen = InRange(stored);
    CLog::LogCode(std::string("检查APP 是否主动设置过语言=[") + (chosen ? "True" : "False") + "]");
    ELangType result;
    if (chosen) {
        CLog::LogCode("APP主动设置的语言:" + std::to_string(stored));
        result = static_cast<ELangType>(stored);
    } else {
        const std::int32_t code = SdkServices::Instance().GetSystemLanguage();
        CLog::LogCode("系统语言：" + std::to_string(code));
        const auto [candidate, flag] = SystemCandidate(code, defaultLang);
        if (candidate == defaultLang) {
            CLog::LogCode("不属于5大语言，使用默认语言：" + LangTypeName(defaultLang));
        }
        // With flags for EN and ZH_TW and default EN, system code 11 (JA) is not carried and falls
        // back to EN, while code 2 is carried and gives ZH_TW.
        if (LangLibraryHas(library, flag)) {
            result = candidate;
        } else {
            engine::Log::Info("本地未配置" + LangTypeName(flag) + "语言库，准备回退到默认语言库--" +
                              LangTypeName(defaultLang));
            ELangType fallback = defaultLang;
            // A simplified-Chinese phone prefers traditional Chinese to the default: code 1 with
            // ZH_TW and EN carried and default EN gives ZH_TW.
            if (flag == ELangType::ZH_CN && LangLibraryHas(library, ELangType::ZH_TW)) {
                fallback = ELangType::ZH_TW;
                engine::Log::Info("本地配置繁体语言库，简体手机使用繁体语言库");
            }
            CLog::LogCode("本地版本库没有当前语言[" + LangTypeName(flag) + "]：回退到默认语言[" +
                          LangTypeName(fallback) + "]");
            result = fallback;
        }
    }
    shared.langTypeStatic = result;
    CLog::LogCode("APP语言环境为:" + LangTypeName(result));
    return result;
}

void LangModule::SetLangType(ELangType value) {
    if (value == langType_) {
        return;
    }
    SharedLang& shared = Shared();
    // The flags are None until GetAPPLangType has run, and until then every language is refused
    // here.
    if (!LangLibraryHas(shared.langLibraryFlags, value)) {
        CLog::LogCode("当前选择的语言，本地没有相应的语言库，即将使用默认语言");
        langType_ = shared.defaultLangType;
        return;
    }
    // The new language must be in place before RefreshLang, because refreshed components such as
    // MLangImage look up their content through langType_.
    langType_ = value;
    shared.langTypeStatic = value;
    if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
        ui->RefreshLang();
    }
    engine::PreferenceStore::SetInt(kLangPreference, static_cast<std::int32_t>(value));
    engine::PreferenceStore::Save();
    CLog::LogCode("主动设置语言=" + LangTypeName(value));
}

void LangModule::SetLangData(std::optional<LangTable> data) {
    if (data) {
        langTable_ = std::move(*data);
    }
    langTableReady_ = true;
}

void LangModule::SetImageData(std::optional<ImageTable> data) {
    // Unlike SetLangData, an absent value empties the table here, and the ready mark then keeps
    // the bundle from filling it.
    imageTable_ = data ? std::move(*data) : ImageTable{};
    imageTableReady_ = true;
}

bool LangModule::CheckIsChinaPhone() {
    const std::int32_t code = SdkServices::Instance().GetSystemLanguage();
    const bool region = code == 1;
    const bool language = Shared().langTypeStatic == ELangType::ZH_CN;
    engine::Log::Info(std::string("是否为简体地区：") + (region ? "True" : "False"));
    engine::Log::Info(std::string("是否为简体语言：") + (language ? "True" : "False"));
    if (!region || !language) {
        Shared().isChinaPhone = false;
    }
    return Shared().isChinaPhone;
}

void LangModule::FillLangTable() {
    if (langTableReady_) {
        return;
    }
    // Returning without the ready mark lets a later lookup try again once the configuration bundle
    // is there. Until then Get answers with the key itself.
    if (!ConfigRead::configRes) {
        CLog::Error("Lang:配置文件AB资源为null");
        return;
    }
    CLog::Log("Lang:设置多语言数据");
    if (std::optional<std::vector<LangData>> rows = ConfigRead::LoadConfigList<LangData>("LanguageConfig")) {
        for (LangData& row : *rows) {
            std::string id = row.id;
            // The first row with an id wins. When the id already exists, try_emplace leaves its
            // arguments unmoved, so row.id can still be read for the error line.
            if (!langTable_.try_emplace(std::move(id), std::move(row)).second) {
                CLog::Error("表[语言表]中有相同键(" + row.id + ")");
            }
        }
    }
    // Set even when the table could not be loaded, so a failed load is not repeated on each
    // lookup.
    langTableReady_ = true;
}

void LangModule::FillImageTable() {
    if (imageTableReady_) {
        return;
    }
    if (!ConfigRead::configRes) {
        CLog::Error("Lang:配置文件AB资源为null");
        return;
    }
    CLog::Log("Lang:设置多语言数据图片");
    if (std::optional<std::vector<ImageData>> rows =
            ConfigRead::LoadConfigList<ImageData>("MLanguageImageConfig")) {
        for (ImageData& row : *rows) {
            std::string id = row.id;
            // Duplicates are handled as in the text table: the earlier row stays and the later one
            // is only reported.
            if (!imageTable_.try_emplace(std::move(id), std::move(row)).second) {
                CLog::Error("表[多语言图片表]中有相同键(" + row.id + ")");
            }
        }
    }
    imageTableReady_ = true;
}

std::string LangModule::Get(std::string_view key, ELangType lang) {
    FillLangTable();
    const auto found = langTable_.find(std::string(key));
    if (found == langTable_.end()) {
        return std::string(key);
    }
    const std::string* text = found->second.Column(lang);
    return text != nullptr ? *text : std::string(key);
}

std::string LangModule::Get(std::string_view key) {
    return WithLineBreaks(Get(key, langType_));
}

std::string LangModule::WithLineBreaks(std::string text) {
    return Replace(std::move(text), "\\n", "\n");
}

std::string LangModule::GetFormat(std::string_view key, std::span<const FormatArg> args) {
    return GetFormat(key, langType_, args);
}

std::string LangModule::GetFormat(std::string_view key, ELangType lang, std::span<const FormatArg> args) {
    // Line breaks are made before the arguments go in, so a backslash followed by n inside an
    // argument stays as it is.
    std::string text = WithLineBreaks(Get(key, lang));
    if (text.empty()) {
        return text;
    }
    return FormatLenient(text, args);
}

// Walks the format once, copying plain characters and handing items one by one to the shared
// formatter. A bad item thus spoils only itself and the rest of the text still appears.
std::string LangModule::FormatLenient(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    bool missing = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before items, so "{{0}}" comes out as the plain text "{0}" and
        // takes no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        std::size_t digits = i + 1;
        std::size_t index = 0;
        // At most eight digits are read, which keeps the index from overflowing.
        while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9' && digits - i < 9) {
            index = index * 10 + static_cast<std::size_t>(format[digits] - '0');
            ++digits;
        }
        // In "{name}" no digit follows the brace, so the brace alone is copied and the rest passes
        // through as ordinary characters. A brace that is never closed is treated the same way.
        if (close == std::string_view::npos || digits == i + 1) {
            // Not a format item: kept as written.
            out.push_back(c);
            ++i;
            continue;
        }
        const std::string_view item = format.substr(i, close + 1 - i);
        if (index >= args.size()) {
            missing = true;
            out += item;
        } else {
            // The one item, renumbered to its own argument, through the shared formatter.
            const std::string single = "{0" + std::string(format.substr(digits, close + 1 - digits));
            try {
                // For "{1:F2}" the index is 1 and single becomes "{0:F2}", formatted over a span
                // holding just the second argument. The alignment or format part behind the digits
                // is kept.
                out += Utility::Text::FormatItems(single, args.subspan(index, 1));
            } catch (const GameFrameworkException& error) {
                CLog::Error("多语言格式化失败[" + std::string(item) + "]：" + error.what());
                out += item;
            }
        }
        i = close + 1;
    }
    // Reported after the loop, so several missing items in one text give a single error line.
    if (missing) {
        CLog::Error("多语言格式化参数不足[" + std::string(format) +
                    "]：参数个数=" + std::to_string(args.size()));
    }
    return out;
}

std::vector<std::string> LangModule::GetImageData(std::string_view key, ELangType lang) {
    FillImageTable();
    const auto found = imageTable_.find(std::string(key));
    // The answer for an unknown key still has two entries, so callers must test the names for
    // being empty as well as the list's size.
    if (found == imageTable_.end() || !InRange(static_cast<std::int32_t>(lang))) {
        return {std::string(), std::string()};
    }
    const ImageData::Names* names = found->second.Column(lang);
    return names != nullptr ? *names : ImageData::Names{};
}

std::vector<std::string> LangModule::GetImageData(std::string_view key) {
    return GetImageData(key, langType_);
}

}  // namespace GameFramework
