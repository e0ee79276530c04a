#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "framework/core/BaseConfig.h"
#include "framework/core/ELangType.h"

namespace GameFramework {

// A row of the framework's own text table "Config/GFLanguageConfig" among the built-in
// resources. The table spells its columns it, ma, vi and In.
struct GFLanguageConfig : BaseConfig {
    std::string id;
    std::string zh_cn;
    std::string zh_tw;
    std::string en;
    std::string ja;
    std::string ko;
    std::string ru;
    std::string sp;
    std::string fr;
    std::string po;
    std::string ge;
    std::string ar;
    std::string it;
    std::string ma;
    std::string vi;
    std::string In;

    ConfigKey UniqueID() const override { return id; }
    // The column of a language; en outside ZH_CN to In.
    const std::string& Column(ELangType lang) const;
};

// Keys of the framework's text table that the SDK bridge asks for.
struct GFLangKey {
    static constexpr std::string_view Iap_AlreadyBuy = "Iap.AlreadyBuy";
    static constexpr std::string_view Sdk_UserProtocol = "Sdk_UserProtocol";
    static constexpr std::string_view Sdk_Policy = "Sdk_Policy";
    static constexpr std::string_view Sdk_And = "Sdk_And";
};

// The framework's own texts, so that the framework and the SDK bridge speak the start-up language
// without the game's table: a table compiled in (18 texts in ZH_CN, ZH_TW, EN, JA and KO) and the
// built-in resource "Config/GFLanguageConfig" (every language), both in LangModule's
// LangTypeStatic. The resource is read once, on first use.
class GameFrameWorkLang {
public:
    enum class GameFrameWorkLangKey : std::int32_t {
        VideoNoReady = 0,
        AntiAddictionTips = 1,
        BuyFailed = 2,
        UnFinishOrderTips = 3,
        True = 4,
        Fasle = 5,
        IapRestoreSuc = 6,
        IapBuySuc = 7,
        TimeOutTipes = 8,
        Evaluate_Title = 9,
        Evaluate_unLike = 10,
        Evaluate_wait = 11,
        Evaluate_GoEvaluate = 12,
        Login_Reconnect = 13,
        Iap_ContinueBuy = 14,
        Login_GoLogin = 15,
        Login_LoginTimeOut = 16,
        Iap_UserTourist = 17,
    };
    using LangTable = std::array<std::array<std::string_view, 5>, 18>;

    // The compiled-in text; languages beyond the five columns read EN, a key beyond the rows "".
    static std::string Get(GameFrameWorkLangKey key);
    // The resource table's text in LangTypeStatic, every "\n" (backslash, n) made a line break.
    static std::string Get(std::string_view key);
    // The resource table's text in the language; the key itself for a key the table lacks.
    static std::string Get(std::string_view key, ELangType lang);

    // The one instance, which loads the resource table when first reached.
    static GameFrameWorkLang& Instance();
    static void Reset();

    static const LangTable& LangList();
    const std::map<std::string, GFLanguageConfig>& ConfigTable() const { return configTable; }

private:
    void Load();

    std::map<std::string, GFLanguageConfig> configTable;
};

}  // namespace GameFramework
