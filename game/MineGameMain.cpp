/*
 * Boots the game and drives it frame by frame. Awake sets the engine up and registers the modules,
 * Start queues them, and Update initialises them one after another before the configuration loads.
 * A sound configuration sets IsCanStartGame, which lets Update call StartGame; that fills the
 * modules from the tables, registers the controllers and starts the first procedure. From then on
 * Update drives all modules, while focus loss, quitting and the ExitGame message save data or shut
 * things down. The flags carry the state between these steps, so their order matters.
 */
#include "game/MineGameMain.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/QualitySettings.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/ObjectPoolManager.h"
#include "framework/core/ProcedureManager.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/AudioData.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/EffectData.h"
#include "framework/presentation/EffectModule.h"
#include "framework/presentation/LangData.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/PoolControl.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/MineGameLogicModule.h"
#include "framework/resources/RedDotModule.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"
#include "game/BlockPanelLinks.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/LevelControl.h"
#include "game/LoadingUI.h"
#include "game/ModuleHelp.h"
#include "game/PlayerControl.h"
#include "game/Procedures.h"
#include "sdk/AppInfoManager.h"
#include "sdk/IapManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"

TOWER_REGISTER_TYPE(GameName::MineGameMain, type) {
    type.Base<engine::Component>()
        .Field("AppName", &GameName::MineGameMain::AppName)
        .Field("gameId", &GameName::MineGameMain::gameId)
        .Field("langLibrary", &GameName::MineGameMain::langLibrary)
        .Field("appDefaultLangType", &GameName::MineGameMain::appDefaultLangType);
}

namespace GameName {
namespace {

using GameFramework::CLog;
using GameFramework::GameFrameEntry;

// EnterGame is static and outlives any one component, so it needs a reset of its own.
TOWER_REGISTER_RESET(MineGameMain, [] { MineGameMain::EnterGame = false; })

// A layer field as the file's reader takes it: a decimal integer, blanks around it allowed;
// anything else is 0.
int LayerField(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t' || field.front() == '\r' ||
                              field.front() == '\n')) {
        field.remove_prefix(1);
    }
    while (!field.empty() &&
           (field.back() == ' ' || field.back() == '\t' || field.back() == '\r' || field.back() == '\n')) {
        field.remove_suffix(1);
    }
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field has to be used up: "12" gives 12, while "3x" stops at the x and gives 0. A
    // number too large for int sets the error and gives 0 as well.
    if (error != std::errc() || end != field.data() + field.size()) {
        return 0;
    }
    return value;
}

// Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part, so
// the result never has zero entries. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

std::string ModuleName(const GameFramework::GameFrameModule& module) {
    // typeid on the reference yields the module's actual class, not the base. A class the registry
    // does not find gets its name from the type information instead.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(module));
    return type != nullptr ? std::string(type->FullName()) : engine::TypeRegistry::FullNameOf(typeid(module));
}

}  // namespace

// Looks only at the root objects of the persistent scene, where Awake puts this object. The result
// is null before that or once the component is destroyed, so callers have to check it.
MineGameMain* MineGameMain::Current() {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        if (auto* main = root->GetComponent<MineGameMain>(); main != nullptr && !main->IsDestroyed()) {
            return main;
        }
    }
    return nullptr;
}

// --- Waking ---

void MineGameMain::Awake() {
    IsCanStartGame = false;
    MineGameDefaultProjectSetting();
    GameFramework::AppSetting::SetMineGameName(AppName);
    CLog::Log("进入到小游戏场景:" + AppName);
    // The play scene is loaded later by name; this object has to outlast such a change of scene
    // because its Update drives the modules.
    engine::MarkPersistent(GetObject());
    GameFramework::UserDataPrefs::OnInit();
    RegisterModule();
}

// The engine's numbers and dates already read and write as en-US, so the culture needs no step.
void MineGameMain::MineGameDefaultProjectSetting() {
    // Gives the vector (0, -9.81, 0).
    engine::Physics::SetGravity(engine::Vec3{0.0f, 1.0f, 0.0f} * -9.81f);
    engine::Physics::SetSleepThreshold(0.005f);
    // A step of 0.02 seconds makes 50 physics steps per second, independent of the 60 frames per
    // second that StartGame asks for.
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    quality.qualityLevel = 0;
    quality.pixelLightCount = 0;
    quality.shadowmaskMode = engine::ShadowmaskMode::Shadowmask;
    quality.shadows = engine::ShadowQuality::HardOnly;
    quality.shadowResolution = engine::ShadowResolution::Low;
    quality.shadowDistance = 50.0f;
    quality.shadowNearPlaneOffset = 3.0f;
    quality.vSyncCount = 0;
}

void MineGameMain::RegisterModule() {
    // The returned modules are dropped: the calls are made for their effect, so that Start finds
    // the modules in GetAllModule. A new module belongs in this list, before ModuleHelp::Init.
    GameFrameEntry::GetModule<GameFramework::VersionMondule>();
    GameFrameEntry::GetModule<GameFramework::AssetbundleModule>();
    GameFrameEntry::GetModule<GameFramework::ResourcesModule>();
    GameFrameEntry::GetModule<GameFramework::UIModule>();
    GameFrameEntry::GetModule<GameFramework::TimeModule>();
    GameFrameEntry::GetModule<GameFramework::LangModule>();
    GameFrameEntry::GetModule<GameFramework::RedDotModule>();
    GameFrameEntry::GetModule<GameFramework::EffectModule>();
    GameFrameEntry::GetModule<GameFramework::FsmManager>();
    GameFrameEntry::GetModule<GameFramework::ProcedureManager>();
    GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>();
    GameFrameEntry::GetModule<GameFramework::ObjectPoolManager>();
    CLog::Log("模块注册完成");
    ModuleHelp::Init();
}

// --- Module initialisation, one module a frame ---

void MineGameMain::Start() {
    IsStartInitialize = true;
    // InitializeNext takes the front without a check, so this queue must hold at least one module;
    // the registration in Awake comes first for that reason.
    queue = GameFrameEntry::GetAllModule();
    InitializeNext();
}

// Call it only with a queue that is not empty.
void MineGameMain::InitializeNext() {
    GameFramework::GameFrameModule* module = queue.front();
    queue.pop();
    InitializedModules.push_back(ModuleName(*module));
    // Cleared before Initialize is called, because a module may report completion during that very
    // call; clearing it afterwards would lose the report and stall the queue.
    InitializeNextGameFrameModule = false;
    // The callback holds an engine reference and not a bare pointer, so a module that finishes
    // after this component is gone calls nothing.
    GameFrameEntry::Initialize(*module, [self = engine::Ref<MineGameMain>(this)] {
        if (MineGameMain* main = self.Get()) {
            main->OneGameFrameModuleInitializeOver();
        }
    });
}

void MineGameMain::OneGameFrameModuleInitializeOver() {
    // Only raises the flag. The next module starts from a later Update, which spreads the work
    // over frames and keeps modules that finish at once from nesting their calls.
    InitializeNextGameFrameModule = true;
}

void MineGameMain::UpdateInitialize() {
    if (!IsStartInitialize || !InitializeNextGameFrameModule) {
        return;
    }
    InitializeNextGameFrameModule = false;
    // Reached one frame step after the last module has reported, since the flag must be set to get
    // here. Clearing IsStartInitialize makes this branch run once.
    if (queue.empty()) {
        IsStartInitialize = false;
        GameFrameInitOver();
        return;
    }
    InitializeNext();
}

void MineGameMain::Update() {
    // Comes first, so a configuration that is ready within this call can start the game in the
    // same frame.
    UpdateInitialize();
    if (IsDestory) {
        return;
    }
    const float elapse = engine::Time::DeltaTime();
    const float realElapse = engine::Time::UnscaledDeltaTime();
    // Once StartGame has run, all modules are updated and the start-up path below is no longer
    // taken.
    if (IsInitialize) {
        GameFrameEntry::Update(elapse, realElapse);
        return;
    }
    if (IsCanStartGame) {
        StartGame();
    }
    // Until then only the resource module is updated, which the pending loads rely on. The frame
    // that runs StartGame also ends here; the full update begins with the next one.
    GameFrameEntry::ResourcesModuleUpdate(elapse, realElapse);
}

void MineGameMain::GameFrameInitOver() {
    CLog::Log("模块Initialize完成");
    // All modules have reported their initialisation by now, so their start may rely on one
    // another.
    GameFrameEntry::Start();
    ModuleHelp::LangModule()->SetLocalLangLibrary(langLibrary, appDefaultLangType);
    QRXSDK::ReportManager::useReportType = QRXSDK::UseReportType::ALL;
    SetLayerCollisionMatrix();
    // Comes last because an already initialised configuration is handled inside this call, without
    // waiting for a load.
    LoadConfigs();
}

// --- Layer collisions ---

void MineGameMain::EnableAllLayerCollisions() {
    for (int a = 0; a < engine::Physics::kLayerCount; ++a) {
        // Starting b at a and not at 0 visits each unordered pair once, including a layer with
        // itself: 32 layers make 32 * 33 / 2 = 528 calls.
        for (int b = engine::Physics::kLayerCount - 1; b >= a; --b) {
            engine::Physics::IgnoreLayerCollision(a, b, false);
        }
    }
}

void MineGameMain::ApplyLayerCollisionMatrix(std::string_view text) {
    // Starting from a full reset makes the text replace an earlier matrix instead of adding to it.
    EnableAllLayerCollisions();
    for (const std::string_view piece : Split(text, '_')) {
        // A leading, trailing or doubled underscore gives an empty piece, which is passed over
        // without an error line.
        if (piece.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = Split(piece, ',');
        // Fields after the second are ignored; a piece without a comma is dropped silently.
        if (fields.size() < 2) {
            continue;
        }
        const int a = LayerField(fields[0]);
        const int b = LayerField(fields[1]);
        // The lower bound is needed too, because LayerField can return a negative number.
        if (a < 0 || a >= engine::Physics::kLayerCount || b < 0 || b >= engine::Physics::kLayerCount) {
            CLog::Error("LayerCollisionMatrix: the pair \"" + std::string(piece) +
                        "\" names a layer outside 0-31; skipped");
            continue;
        }
        // Each pair listed is one that does not collide: "8,9_10,10" turns off layer 8 against 9
        // and layer 10 against itself, and leaves the rest on.
        engine::Physics::IgnoreLayerCollision(a, b, true);
    }
}

void MineGameMain::SetLayerCollisionMatrix() {
    // Sets a known state for the time until the asset arrives, which also stays in force if it
    // does not load.
    EnableAllLayerCollisions();
    GameFramework::ResLoadHelper::LoadAsset(
        kLayerCollisionAsset,
        GameFramework::LoadAssetCompleteHandler(this, &MineGameMain::LayerCollisionMatrixLoaded));
}

void MineGameMain::LayerCollisionMatrixLoaded(const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
    // The local shared_ptr keeps the asset alive while the raw text pointer below is in use.
    const std::shared_ptr<engine::Asset> asset = info ? info->mainObject() : nullptr;
    const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
    if (text == nullptr) {
        CLog::Error("LayerCollisionMatrix: " + std::string(kLayerCollisionAsset) +
                    " did not load; every layer pair collides");
        return;
    }
    engine::Log::Info(text->Text());
    ApplyLayerCollisionMatrix(text->Text());
}

// --- Configuration ---

void MineGameMain::LoadConfigs() {
    QRXSDK::SDKToolManager::NotifyGameStart();
    // The first screen's bundles load beside the configuration, so the screen opens without waiting.
    UI::MainMenu::LoadingUI::Preload();
    // A configuration that is already initialised needs no bundle, so the null passed here is
    // expected and gets past the bundle test in ConfigLoadOver.
    if (ConfigMgr::Instance().IsInitialize) {
        ConfigLoadOver(nullptr);
        return;
    }
    GameFramework::ResLoadHelper::LoadAsset(
        kConfigBundle, GameFramework::LoadAssetCompleteHandler(this, &MineGameMain::ConfigLoadOver));
}

void MineGameMain::ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle) {
    engine::Log::Info("ConfigLoadOver");
    ConfigMgr& config = ConfigMgr::Instance();
    // A missing bundle is a fault only while the configuration is not initialised.
    if (!config.IsInitialize && (!bundle || !bundle->MyAssetBundle())) {
        Fail("the configuration bundle \"" + std::string(kConfigBundle) +
             "\" did not load; the game does not start");
        return;
    }
    // The bundle is handed over before Initialize, and the tables are checked after it, before
    // anything is built from them.
    config.SetConfigABRes(bundle);
    config.Initialize();
    // CheckConfigs writes its own error line.
    if (const std::optional<std::string> fault = config.CheckConfigs()) {
        // IsCanStartGame stays false on this path, so Update never reaches StartGame; StartFault
        // keeps the reason.
        StartFault = *fault;
        return;
    }
    // Only a flag is set here: StartGame itself runs from Update, outside the load callback.
    IsCanStartGame = true;
}

void MineGameMain::Fail(std::string fault) {
    // Logged before the move, which leaves the string's content unspecified.
    CLog::Error(fault);
    StartFault = std::move(fault);
}

// --- Starting the game ---

void MineGameMain::StartGame() {
    // Cleared first, so that Update does not start the game a second time.
    IsCanStartGame = false;
    engine::Time::SetTargetFrameRate(60);
    // The procedures have to be registered before StartProcedure asks for one at the end of this
    // method.
    RegisterProcedure();
    GameFramework::GamePath::Instance().FindMineGamePath();
    SetLangData();
    SetAutioData();
    SetEffectData();
    // Registration goes before InitCtrl, so that the controllers are known when it runs.
    RegisterLogicCtr();
    GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>()->InitCtrl();
    // Over the character's answers, which the player controller installed in its OnInit.
    BlockPanelLinks::Install();
    // From the next frame on, Update drives all modules instead of the resource module alone.
    IsInitialize = true;
    CLog::Log("开始游戏");
    QRXSDK::AppInfoManager::SetGameId(gameId);
    GameFramework::GlobalData::CheckNewDay();
    if (QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance()) {
        report->StartMineGame();
    }
    // OnDestroy takes this listener off again with an equal handler.
    GameFramework::MsgDispatcher::AddEventListener(
        GameFramework::GlobalEventType::ExitGame, GameFramework::EventHandler(this, &MineGameMain::ExitGame));
    GameFrameEntry::GetModule<GameFramework::ProcedureManager>()
        ->StartProcedure<Procedure::ProcedurePreLoad>();
}

void MineGameMain::RegisterProcedure() {
    GameFrameEntry::GetModule<GameFramework::ProcedureManager>()->Register({
        std::make_shared<Procedure::ProcedurePreLoad>(),
        std::make_shared<Procedure::ProcedureStarGame>(),
        std::make_shared<Procedure::ProcedureExitGame>(),
    });
}

void MineGameMain::SetLangData() {
    GameFramework::LangModule::LangTable texts;
    for (const auto& [key, row] : ConfigMgr::Instance().dicLanguage) {
        GameFramework::LangData data;
        data.id = row.id;
        data.zh_cn = row.zh_cn;
        data.zh_tw = row.zh_tw;
        data.en = row.en;
        data.ja = row.ja;
        data.ko = row.ko;
        // Keyed by the id in the row and not by the key the configuration table is walked with.
        texts.emplace(row.id, std::move(data));
    }
    ModuleHelp::LangModule()->SetLangData(std::move(texts));
}

void MineGameMain::SetAutioData() {
    std::vector<GameFramework::AudioData> rows;
    for (const auto& [key, row] : ConfigMgr::Instance().dicAudio) {
        GameFramework::AudioData data;
        data.id = row.id;
        data.VoiceType = static_cast<GameFramework::VoiceType>(row.VoiceType);
        data.Atype = row.Atype;
        data.Ptype = row.Ptype;
        data.StartTime = row.StartTime;
        data.EndTime = row.EndTime;
        // The table holds whole percentages: 80 becomes 0.8. The cast comes before the division,
        // which would otherwise cut 80 / 100 to 0 if Vol is an integer.
        data.Vol = static_cast<float>(row.Vol) / 100.0f;
        data.ResPath = row.ResPath;
        rows.push_back(std::move(data));
    }
    GameFramework::AudioManager::Instance().InitAudioManager(rows);
}

void MineGameMain::SetEffectData() {
    GameFramework::EffectModule::EffectTable effects;
    for (const auto& [key, row] : ConfigMgr::Instance().dicEffect) {
        GameFramework::EffectData data;
        data.id = row.id;
        data.type = row.type;
        data.res = row.res;
        data.duration = row.duration;
        effects.emplace(row.id, std::move(data));
    }
    GameFrameEntry::GetModule<GameFramework::EffectModule>()->SetEffectData(std::move(effects));
}

void MineGameMain::RegisterLogicCtr() {
    auto* logic = GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>();
    // Each controller is the shared instance from its I(), so the module works with the same
    // objects the rest of the game calls. A new controller has to be added here, ahead of
    // InitCtrl.
    logic->RegisterLogicCtr(LevelControl::I());
    logic->RegisterLogicCtr(CurrencyControl::I());
    logic->RegisterLogicCtr(PlayerControl::I());
    logic->RegisterLogicCtr(GameFramework::PoolControl::I());
}

// The callback is taken by value so that the coroutine has its own copy while it is suspended.
engine::Routine MineGameMain::OpenLoadingUI(std::function<void()> loadOver) {
    engine::Log::Info("OpenLoadingUI");
    if (const auto window = ModuleHelp::UIModule()->Show<UI::MainMenu::LoadingUI>()) {
        co_await StartRoutine(window->AwaitIEnumerator());
    }
    // Called even when no window was opened, so whoever waits for it is not held up; an empty
    // callback is allowed.
    if (loadOver) {
        loadOver();
    }
}

// --- Focus, quit and exit ---

void MineGameMain::OnApplicationFocus(bool hasFocus) {
    engine::Log::Info(std::string("OnApplicationFocus：") + (hasFocus ? "True" : "False"));
    // Before the game is entered, a change of focus neither pauses nor saves.
    if (!EnterGame) {
        return;
    }
    // While IsLookVideo is set, no pause message goes out in either direction, but the save below
    // still happens. The message carries true when focus is lost and false when it returns.
    if (!GameFramework::GlobalData::IsLookVideo) {
        GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::GamePause,
                                                  GameFramework::MsgArgs{!hasFocus});
    }
    // Saving already here matters on mobile systems, which may end an app in the background
    // without a quit callback.
    if (!hasFocus) {
        GameFramework::UserDataPrefs::OnSave();
        GameFramework::DataManagerPool::Instance().SaveData();
        engine::Log::Info("数据存储完成");
    }
}

void MineGameMain::OnApplicationQuit() {
    // Not tied to EnterGame, unlike the focus handler.
    GameFramework::UserDataPrefs::OnSave();
    GameFramework::DataManagerPool::Instance().SaveData();
}

void MineGameMain::ExitGame(const GameFramework::MsgArgs*) {
    engine::Log::Info("客户端逻辑退出完成，开始释放资源");
    GameFramework::AudioManager::Instance().Destroy();
    // Stops Update right after UpdateInitialize, so the modules are no longer driven while the
    // objects go away.
    IsDestory = true;
    QRXSDK::IapManager::CloseIapProcedure();
    engine::Destroy(GetObject());
    engine::Destroy(GameFramework::UpdateManager::Instance()->GetObject());
    GameFramework::UserDataPrefs::OnSave();
    // Drops the listeners of every message, so anything that must still hear one has to be served
    // before this point.
    GameFramework::MsgDispatcher::ClearEvent();
    EnterGame = false;
}

void MineGameMain::OnDestroy() {
    // The handler is built anew from the same object and method, which is how it matches the one
    // added in StartGame. This also covers a destruction that did not go through ExitGame.
    GameFramework::MsgDispatcher::RemoveEventListener(
        GameFramework::GlobalEventType::ExitGame, GameFramework::EventHandler(this, &MineGameMain::ExitGame));
}

}  // namespace GameName
