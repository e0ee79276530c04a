/*
 * Supplies the framework's own texts in the current language, from two separate sources. Enum keys
 * read the table compiled in here, which has five languages; string keys read configTable, filled
 * from a built-in resource with fifteen language columns per row. That second table belongs to a
 * single instance, made and loaded on the first string lookup and dropped by Reset, after which
 * the next lookup loads it again. A string key that is not found comes back as its own text.
 */
#include "framework/presentation/GameFrameWorkLang.h"

#include <optional>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/ResetRegistry.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/ConfigText.h"
#include "framework/presentation/LangModule.h"

namespace GameFramework {
namespace {

// Columns ZH_CN, ZH_TW, EN, JA, KO; the leading blanks are part of the texts.
// clang-format off
constexpr GameFrameWorkLang::LangTable kLangList = {{
    {{"广告尚未准备好", "廣告尚未準備好", "The ad is not ready", "広告はまだ用意されていない", "광고가 현재 준비 중입니다"}},  // VideoNoReady
    {{"抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,享受健康生活。", "", "", "", ""}},  // AntiAddictionTips
    {{"购买失败", "購買失敗", "BuyFailed", "BuyFailed", "BuyFailed"}},  // BuyFailed
    {{"有未完成的订单，是否继续未完成的订单？", "有未完成的訂單，是否繼續未完成的訂單？", "Unfinished order exists.Continue?", "未完成なオーダーがいます、続きますか？", "미완성 오더가 존재합니다.계속할까요?"}},  // UnFinishOrderTips
    {{"确认", "確認", "Yes", "Yes", "Yes"}},  // True
    {{"取消", "取消", "No", "No", "No"}},  // Fasle
    {{"恢复成功", "恢復成功", "Successful recovery", "成功した回復", "성공적인 복구"}},  // IapRestoreSuc
    {{"支付成功", "支付成功", "payment successful", "支払い完了", "결제 성공"}},  // IapBuySuc
    {{"                   订单处理中", "                   訂單處理中", "                Order processing", "                   注文処理", "                   주문 처리"}},  // TimeOutTipes
    {{"你喜欢我们的游戏吗？", "你喜歡我們的遊戲嗎？", "Yo~Baby~Do you like our game?", "このゲームがお好きですか？", "게임을 좋아하나요?"}},  // Evaluate_Title
    {{"不喜欢，去吐槽！", "不喜歡，給些建議", "No,I want to complain", "いいえ、ツッコミへ！", "아니요, 피드백!"}},  // Evaluate_unLike
    {{"再玩一会", "再玩一會", "Review later", "もっと遊びに行く", "계속하기"}},  // Evaluate_wait
    {{"喜欢，去鼓励一下 :)", "喜歡，給點鼓勵 :)", "Yes,let's give you a big hand!", "いいね！良い評価を付ける", "좋아요, 평가하기 :)"}},  // Evaluate_GoEvaluate
    {{"重新连接", "重新連接)", "Reconnect", "再接続", "다시 연결"}},  // Login_Reconnect
    {{"继续购买", "繼續購買)", "KeepBuying", "買い続ける", "계속 구매"}},  // Iap_ContinueBuy
    {{"去登陆", "去登陸)", "To log in", "ログインします", "로그인하기"}},  // Login_GoLogin
    {{"          网络不佳，请检查网络", "          網絡不佳，請檢查網絡)", "The network is poor, please check the network", "ネットワークが貧弱です。ネットワークを確認してください", "네트워크 상태가 좋지 않습니다. 네트워크를 확인하십시오."}},  // Login_LoginTimeOut
    {{"建议登陆账号后再进行购买，购买记录保存至服务器不再丢失", "建議登陸賬號後再進行購買，購買記錄保存至服務器不再丟失)", "It is recommended to make a purchase after logging in to the account. The purchase record is saved to the server and will not be lost", "アカウントにログインしてから購入することをお勧めします。購入記録はサーバーに保存され、失われることはありません。", "계정에 로그인 후 구매를 권장합니다. 구매 내역은 서버에 저장되며 분실되지 않습니다."}},  // Iap_UserTourist
}};
// clang-format on

std::optional<GameFrameWorkLang>& Held() {
    // An optional rather than a plain static, so that Reset can destroy the instance and Instance
    // can build a new one. References obtained from Instance end with a Reset.
    static std::optional<GameFrameWorkLang> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::GFLanguageConfig, type) {
    type.Base<BaseConfig>()
        .Field("id", &GFLanguageConfig::id)
        .Field("zh_cn", &GFLanguageConfig::zh_cn)
        .Field("zh_tw", &GFLanguageConfig::zh_tw)
        .Field("en", &GFLanguageConfig::en)
        .Field("ja", &GFLanguageConfig::ja)
        .Field("ko", &GFLanguageConfig::ko)
        .Field("ru", &GFLanguageConfig::ru)
        .Field("sp", &GFLanguageConfig::sp)
        .Field("fr", &GFLanguageConfig::fr)
        .Field("po", &GFLanguageConfig::po)
        .Field("ge", &GFLanguageConfig::ge)
        .Field("ar", &GFLanguageConfig::ar)
        .Field("it", &GFLanguageConfig::it)
        .Field("ma", &GFLanguageConfig::ma)
        .Field("vi", &GFLanguageConfig::vi)
        .Field("In", &GFLanguageConfig::In);
}

TOWER_REGISTER_RESET(GameFrameWorkLang, [] { GameFrameWorkLang::Reset(); })

const std::string& GFLanguageConfig::Column(ELangType lang) const {
    // The result refers into the row and lives only as long as it. An empty column is returned as
    // it is; English stands in only for a value that has no case here.
    switch (lang) {
        case ELangType::ZH_CN:
            return zh_cn;
        case ELangType::ZH_TW:
            return zh_tw;
        case ELangType::EN:
            return en;
        case ELangType::JA:
            return ja;
        case ELangType::KO:
            return ko;
        case ELangType::RU:
            return ru;
        case ELangType::SP:
            return sp;
        case ELangType::Fr:
            return fr;
        case ELangType::Po:
            return po;
        case ELangType::Ge:
            return ge;
        case ELangType::AR:
            return ar;
        case ELangType::It:
            return it;
        case ELangType::Ma:
            return ma;
        case ELangType::Vi:
            return vi;
        case ELangType::In:
            return In;
    }
    return en;
}

const GameFrameWorkLang::LangTable& GameFrameWorkLang::LangList() {
    return kLangList;
}

// The key's number is the row and the language's number the column, so the rows and columns of
// kLangList must keep the order of the two enums. A key outside the table gives an empty string.
std::string GameFrameWorkLang::Get(GameFrameWorkLangKey key) {
    const auto row = static_cast<std::int32_t>(key);
    if (row < 0 || row >= static_cast<std::int32_t>(kLangList.size())) {
        return {};
    }
    const auto lang = static_cast<std::int32_t>(LangModule::LangTypeStatic());
    // The table has only columns 0 to 4, so a language numbered 7, say, reads the EN column. An
    // empty cell has no such fallback: the row filled for ZH_CN alone gives an empty string in the
    // other four.
    const std::int32_t column = lang >= 0 && lang <= 4 ? lang : static_cast<std::int32_t>(ELangType::EN);
    return std::string(kLangList[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

std::string GameFrameWorkLang::Get(std::string_view key) {
    // Line breaks are worked in only here; the overload that takes a language returns the text as
    // stored. An unknown key passes through the same step.
    return LangModule::WithLineBreaks(Get(key, LangModule::LangTypeStatic()));
}

std::string GameFrameWorkLang::Get(std::string_view key, ELangType lang) {
    const auto& table = Instance().configTable;
    const auto found = table.find(std::string(key));
    // Both branches yield a new string, so the result stays valid after a Reset.
    return found != table.end() ? found->second.Column(lang) : std::string(key);
}

GameFrameWorkLang& GameFrameWorkLang::Instance() {
    std::optional<GameFrameWorkLang>& held = Held();
    // Loading is tried once per instance: if it fails, the instance stays held with an empty
    // table, and string keys return themselves until a Reset.
    if (!held) {
        held.emplace();
        held->Load();
    }
    return *held;
}

void GameFrameWorkLang::Reset() {
    Held().reset();
}

void GameFrameWorkLang::Load() {
    const auto asset = engine::BuiltInResources::Load<engine::TextAsset>("Config/GFLanguageConfig");
    if (!asset) {
        CLog::Error("GFLanguageConfig配置文件不存在");
        return;
    }
    std::optional<std::vector<GFLanguageConfig>> rows =
        ConfigText::Records<GFLanguageConfig>("GFLanguageConfig", asset->Text(), ConfigText::Form::Array);
    if (!rows) {
        return;
    }
    for (GFLanguageConfig& row : *rows) {
        // Copied, not moved, because the row must keep its own id when it goes into the table.
        std::string id = row.id;
        // The first row with an id wins. try_emplace leaves its arguments unmoved when the key
        // exists, so a repeated row is still whole and can be named in the error.
        if (!configTable.try_emplace(std::move(id), std::move(row)).second) {
            CLog::Error("表[GFLanguageConfig]中有相同键(" + row.UniqueID().ToString() + ")");
        }
    }
}

}  // namespace GameFramework
