/*
 * Drives one level from loading to its result. StartLevel takes the scene objects from
 * GameObjFinder and has the level generated; LoadCallBack then prepares the first panel and starts
 * play through links, the interface to the character and the screens. During play Updata turns the
 * tower, while the panel callbacks build ahead, recycle behind and count down the super state.
 * LevelSuccess and LevelFailure start routines that hold the control only weakly while they wait,
 * so it may be destroyed during the pause before the result screen.
 */
#include "game/LevelControl.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "framework/core/CLog.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SaveWriter.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/DataManagerPool.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/CoinScript.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/GameObjFinder.h"
#include "game/GlobalEventType.h"
#include "game/HamburgerScript.h"
#include "game/PriceGroup.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/ReportManager.h"

namespace GameName {

namespace {

constexpr float kBonusLayerSpacing = 1.2f;
constexpr float kSuccessPause = 1.5f;
constexpr float kFailurePause = 1.0f;
// Passing panel k creates panel k + 5.
constexpr std::int32_t kBuildAhead = 5;

}  // namespace

// Copies the tuning values once, so later changes to the setting record are not seen. Without a
// record the fields keep the values they had.
void LevelControl::OnInit() {
    levelManger = GameFramework::DataManagerPool::Instance().GetModel<LevelManger>();
    if (const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig) {
        rotateWeight = setting->angleWhenTouch;
        BlockBreakTime = static_cast<float>(setting->stepDestroyTime) / 100.0f;
        // The divisor is 500 here and 100 for the time above: a height of 250 becomes 0.5.
        BlockBreakHeight = static_cast<float>(setting->blockBreakHeight) / 500.0f;
        BlockBreakForceX = static_cast<float>(setting->bonusBreakingForceX);
        BlockBreakForceY = static_cast<float>(setting->bonusBreakingForceY);
        slightVibTime = setting->slightVibrateTime;
        slightVib = setting->slightVibrate;
        middleVibTime = setting->strongVibrateTime;
        middleVib = setting->strongVibrate;
    }
    // A platform may report no density; the fallback keeps the divisions by dpi below valid.
    const float screenDpi = engine::Screen::Dpi();
    dpi = screenDpi > 0.0f ? screenDpi : kFallbackDpi;
}

// Works in inches so that the same finger travel turns the tower equally on any screen. With 200
// pixels at 400 dpi and a weight of 90000, 0.5 inch gives 45 degrees.
float LevelControl::TurnDegrees(float pixels, float dpi, std::int32_t rotateWeight) {
    const float inches = pixels / (dpi > 0.0f ? dpi : kFallbackDpi);
    return static_cast<float>(rotateWeight) * inches / 1000.0f;
}

void LevelControl::Updata(float, float) {
    // The touch count is checked first because the touch fetched below is used without a null
    // test.
    if (!CanControlMove || links->Player() == nullptr || !currentLevelObject ||
        engine::Input::TouchCount() == 0) {
        return;
    }
    const engine::Touch* touch = engine::Input::GetTouch(0);
    moveX = touch->deltaPosition.x / dpi;
    // A finger held still leaves the tower, and every placement below it, as they are.
    if (const float turn = TurnDegrees(touch->deltaPosition.x, dpi, rotateWeight); turn != 0.0f) {
        engine::Transform* tower = currentLevelObject->GetTransform();
        engine::Vec3 angles = tower->LocalEulerAngles();
        angles.y += turn;
        tower->SetLocalEulerAngles(angles);
    }
    // Only sideways movement dismisses the hint, and tipDisplay makes that happen once per level.
    if (tipDisplay && moveX != 0.0f) {
        links->SetTipDisplay(false);
        tipDisplay = false;
    }
}

// Resets the level state, binds the scene objects and asks for generation. The finder and its
// generator must exist; otherwise it logs an error and returns with the flags already reset and
// the old level references kept.
void LevelControl::StartLevel(bool isAsync, std::function<void(float)> AsyncProgress) {
    links->ClearBlockBaseList();
    success = false;
    failed_ = false;
    GameObjFinder* finder = GameObjFinder::instance();
    if (finder == nullptr || !finder->levelGenerate) {
        GameFramework::CLog::Error("LevelControl.StartLevel: the play scene has no level generator");
        return;
    }
    mainGo = finder->GetObject();
    SceneCamera = finder->SceneCamera;
    GarbageObjects = finder->GarbageObjects;
    m_levelGenerate = finder->levelGenerate;
    currentLevelObject = m_levelGenerate->GetObject();
    // The last level may have left the tower turned.
    currentLevelObject->GetTransform()->SetLocalRotation(engine::Quat::Identity());
    GeneratedObjects = m_levelGenerate->panelRoot;

    // The generator keeps the callback, and a weak pointer stops it from keeping this control
    // alive; if the control is gone, the callback does nothing.
    std::weak_ptr<LevelControl> self = I();
    m_levelGenerate->ReadAndGenerateLevel(
        CurrentLevelFileId(),
        [self] {
            if (const auto control = self.lock()) {
                control->LoadCallBack();
            }
        },
        isAsync, std::move(AsyncProgress));
    // Loaded with the level, so the first pass does not wait on their bundles.
    BlockPanel::PreloadEffects();
    currentCoin = 0;
    tipDisplay = true;
}

// Sets up what depends on the generated objects, then starts play. The end height is passed on
// before LevelStart.
void LevelControl::LoadCallBack() {
    if (!m_levelGenerate) {
        return;
    }
    // Only the first panel is made solid here; OnPassPanel enables each following one in turn.
    EnablePanelColliders(0);
    if (const engine::SceneObject* bonus = m_levelGenerate->PriceTrans.Get()) {
        const float top = bonus->GetTransform()->Position().y;
        for (std::size_t i = 0; i < PricePosArray.size(); ++i) {
            // Layers go downwards from the bonus object: with its top at 10 they lie at 10, 8.8,
            // 7.6 and so on.
            PricePosArray[i] = top - kBonusLayerSpacing * static_cast<float>(i);
        }
    }
    // A local copy keeps the links object alive through all three calls, even if one of them
    // replaces the member.
    const std::shared_ptr<LevelControlLinks> calls = links;
    calls->SetCurrentHeight(EndPosY());
    calls->LevelStart();
    calls->SetBeginState();
}

// Removes the old character first, then loads synchronously with no progress callback.
void LevelControl::ClearLastLevel() {
    links->DestroyPlayer();
    StartLevel(false, {});
}

// An index outside the level is ignored, so callers may ask for the panel after the last one.
void LevelControl::EnablePanelColliders(std::int32_t idx) {
    if (!m_levelGenerate || idx < 0 || idx >= BlockArrayCount()) {
        return;
    }
    const engine::Ref<BlockPanel>& panel = m_levelGenerate->BlockPanelArray[static_cast<std::size_t>(idx)];
    if (!panel) {
        return;
    }
    for (const engine::Ref<BlockBase>& block : panel->blockBase_list) {
        if (!block) {
            continue;
        }
        if (block->m_collider) {
            block->m_collider->SetEnabled(true);
        }
        if (block->exBoxCollider) {
            block->exBoxCollider->SetEnabled(true);
        }
    }
}

void LevelControl::PassCurPanel(BlockPanel& panel) {
    links->SetPassedPanel(panel.panelIdx, panel.GetTransform()->Position().y);
}

// Moves the window of live panels down by one. Panels that are not normal ones only release their
// prizes and leave progress and the window alone. For a normal panel, panelIdx must be its place
// in BlockPanelArray, as it is used to index the array.
void LevelControl::OnPassPanel(BlockPanel& panel) {
    if (!panel.IsNormalAndBarrierParent) {
        links->FlyPrices(panel);
        return;
    }
    links->SetLevelProgress();
    if (!m_levelGenerate) {
        return;
    }
    const std::int32_t k = panel.panelIdx;
    const std::int32_t last = BlockArrayCount() - 1;
    const std::int32_t ahead = k + kBuildAhead;
    if (ahead <= last) {
        m_levelGenerate->CreatePanel(ahead);
        // The bonus group appears together with the last panel. With 20 panels, passing 14 creates
        // 19 and shows the group; from 15 on there is nothing left to create.
        if (ahead == last && m_levelGenerate->priceGroup) {
            m_levelGenerate->priceGroup->GetObject()->SetActive(true);
        }
    }
    // Panels 0 and 1 have nothing two places behind them; passing panel 2 clears panel 0.
    if (k >= 2) {
        if (const engine::Ref<BlockPanel>& behind =
                m_levelGenerate->BlockPanelArray[static_cast<std::size_t>(k - 2)]) {
            auto& pools = *GameFramework::PoolControl::I();
            for (const engine::Ref<HamburgerScript>& food : behind->hamburgerScripts) {
                if (food) {
                    pools.Recycle(food->GetObject());
                }
            }
            for (const engine::Ref<CoinScript>& coin : behind->coinScripts) {
                if (coin) {
                    pools.Recycle(coin->GetObject());
                }
            }
            // Recycled items can be handed out for another panel, so this one must drop its
            // references or it would recycle them again.
            behind->hamburgerScripts.clear();
            behind->coinScripts.clear();
        }
    }
    EnablePanelColliders(k + 1);
}

// With combos switched off the count does not grow either, so the message carries only passes
// counted while ShowCombo was 1.
void LevelControl::OnComboPassPanel() {
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    if (!setting || setting->ShowCombo != 1) {
        return;
    }
    ++PassedPanelCount;
    GameFramework::MsgDispatcher::SendMessage(GlobalEventType::OnCombo,
                                              GameFramework::MsgArgs{PassedPanelCount});
}

// Spends one panel of a long super state per pass. With 2 left, the first pass stores 1, the
// second starts the bounce and stores 0, and the third ends the state and clears the combo count.
void LevelControl::OnSuperPassPanel(BlockPanel& panel, bool /*isHitBreak*/) {
    const std::shared_ptr<LevelControlLinks> calls = links;
    if (!calls->IsLongSuper()) {
        return;
    }
    const std::int32_t left = calls->CanBreakPanelCount();
    // StartSuperMove is not called once the count is used up; if it refuses, the state ends early
    // in the same way.
    if (left < 1 || !calls->StartSuperMove()) {
        if (calls->IsSuper()) {
            calls->SuperEnd();
        }
        PassedPanelCount = 0;
        return;
    }
    // This is the last panel the state may break, so the character goes back to bouncing now,
    // before the count reaches 0.
    if (left == 1) {
        calls->SetPlayerState(LevelControlLinks::kBounceState);
        calls->HideDropEffect();
        calls->Blingbling(panel);
    }
    calls->SetCanBreakPanelCount(left - 1);
}

// Gives the report text, such as "LoadLevel=12>>>SuperCount=3". The generator's own id is
// preferred; the table lookup serves when there is no generator.
std::string LevelControl::ActivityName() const {
    const std::int32_t fileId = m_levelGenerate ? m_levelGenerate->LevelID : CurrentLevelFileId();
    return "LoadLevel=" + std::to_string(fileId) + ">>>SuperCount=" + std::to_string(links->SuperCount());
}

void LevelControl::LevelSuccess() {
    GameFramework::UpdateManager::Instance()->StartRoutine(SuccessRoutine(I()));
}

void LevelControl::LevelFailure() {
    // Several contacts can report the same failure; only the first counts until StartLevel or
    // Relive clears the flag.
    if (failed_) {
        return;
    }
    failed_ = true;
    GameFramework::UpdateManager::Instance()->StartRoutine(FailureRoutine(I()));
}

// Static, with a weak pointer, because a routine outlives the call that starts it. The strong
// pointer lives in the inner block and is released before the wait.
engine::Routine LevelControl::SuccessRoutine(std::weak_ptr<LevelControl> self) {
    std::int32_t coins = 0;
    std::int32_t nextLevel = 0;
    {
        const auto control = self.lock();
        if (!control) {
            co_return;
        }
        // Reports count levels from 1. The report is filled before the index advances, so it names
        // the level just finished.
        const std::int32_t level = control->CurrentLevelIndex() + 1;
        if (auto* report = QRXSDK::ReportManager::Instance()) {
            const auto record =
                report->GetNewReportJsonData<QRXSDK::NewReport::JsonProperties::game_complete>(true, false);
            record->mode_level = level;
            record->activity_name = control->ActivityName();
            record->mode_level_score = control->currentCoin;
            report->NewReportGameComplete(record.get(), level);
        }
        control->Clear();
        // The coins and the next level are saved now, the wallet first: a process killed before
        // the next save of all data managers keeps both. They are written off the frame, by the
        // writer thread, before the result screen shows them.
        const GameFramework::LocalTextStore::WriteBehind offTheFrame;
        const auto& wallet = GameFramework::ControlBase<CurrencyControl>::I();
        wallet->AddCoins(control->currentCoin);
        if (wallet->currencyManager) {
            wallet->currencyManager->OnSave();
        }
        control->success = true;
        control->links->SetEndState();
        control->SetNextLevelIndex();
        // Read after the advance: finishing index 4 reports level 5 and gives 6 here.
        nextLevel = control->CurrentLevelIndex() + 1;
        coins = control->currentCoin;
    }
    co_await engine::Seconds(kSuccessPause);
    // Comes before the result screen opens, so the saves queued above are flushed by then.
    GameFramework::SaveWriter::Instance().Flush();
    const auto control = self.lock();
    if (!control) {
        co_return;
    }
    const std::shared_ptr<LevelControlLinks> calls = control->links;
    calls->OpenSettleUI(coins, true);
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    // The rating prompt is tied to the level about to be played, not the one just finished.
    if (setting && nextLevel == setting->EvaluateLevel) {
        if (auto* user = QRXSDK::AppUserManager::Instance()) {
            user->ShowEvaluate_M({});
        }
    }
}

// Shows the dead state at once, then the result screen and the report after the pause. Nothing is
// added to the wallet on this path.
engine::Routine LevelControl::FailureRoutine(std::weak_ptr<LevelControl> self) {
    {
        const auto control = self.lock();
        if (!control) {
            co_return;
        }
        control->Clear();
        control->success = false;
        const std::shared_ptr<LevelControlLinks> calls = control->links;
        calls->SetPlayerState(LevelControlLinks::kDeadState);
    }
    co_await engine::Seconds(kFailurePause);
    // These values are copied out so that the screen and the report need no control; the shared
    // links pointer keeps its object alive meanwhile.
    std::shared_ptr<LevelControlLinks> calls;
    std::int32_t coins = 0;
    std::int32_t level = 0;
    std::string activity;
    {
        const auto control = self.lock();
        if (!control) {
            co_return;
        }
        calls = control->links;
        coins = control->currentCoin;
        level = control->CurrentLevelIndex() + 1;
        activity = control->ActivityName();
    }
    calls->OpenSettleUI(coins, false);
    if (auto* report = QRXSDK::ReportManager::Instance()) {
        const auto record =
            report->GetNewReportJsonData<QRXSDK::NewReport::JsonProperties::game_fail>(true, false);
        record->mode_level = level;
        record->activity_name = activity;
        report->NewReportGameFail(record.get(), level);
    }
}

void LevelControl::Relive() {
    // Cleared first, so that a new failure after the revival is handled again.
    failed_ = false;
    const std::shared_ptr<LevelControlLinks> calls = links;
    calls->Relive();
}

std::int32_t LevelControl::CurrentLevelIndex() const {
    return levelManger ? levelManger->GetCurrentLevelIndex() : 0;
}

std::int32_t LevelControl::GetSaveRandomLevelID() const {
    return levelManger ? levelManger->GetSaveRandomLevelID() : 0;
}

// Gives 0 without a generator, which makes the range check in EnablePanelColliders reject every
// index.
std::int32_t LevelControl::BlockArrayCount() const {
    return m_levelGenerate ? static_cast<std::int32_t>(m_levelGenerate->BlockPanelArray.size()) : 0;
}

float LevelControl::EndPosY() const {
    return m_levelGenerate && m_levelGenerate->Ending ? m_levelGenerate->Ending->Position().y : 0.0f;
}

engine::Transform* LevelControl::OtherTrans() const {
    return m_levelGenerate ? m_levelGenerate->OtherTrans.Get() : nullptr;
}

// Returns 0 when the table has no row for the level.
std::int32_t LevelControl::CurrentLevelFileId() const {
    const std::optional<LevelConfig> row = GetCurrentLevelConfig();
    if (!row) {
        return 0;
    }
    return LevelFileId(*row, AppHelp::ToAppChanneType(QRXSDK::AppInfoManager::GetAppChannelId()));
}

// Picks the table row by level index while the index lies inside the table, and by the saved
// random id after that. Returns a copy, or nothing if the table is empty or lacks the key.
std::optional<LevelConfig> LevelControl::GetCurrentLevelConfig() const {
    const auto& table = ConfigMgr::Instance().dicLevel;
    const auto rows = static_cast<std::int32_t>(table.size());
    if (rows == 0) {
        return std::nullopt;
    }
    const std::int32_t index = CurrentLevelIndex();
    // The saved id counts from 1 and the keys from 0. With 10 rows and index 12, a saved 4 gives
    // key 3; a saved 0 is raised to 1 and gives key 0.
    const std::int32_t key = index < rows ? index : std::clamp(GetSaveRandomLevelID(), 1, rows) - 1;
    const auto found = table.find(key);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

void LevelControl::SetNextLevelIndex() {
    if (!levelManger) {
        return;
    }
    const std::int32_t index = levelManger->GetCurrentLevelIndex();
    levelManger->SetCurrentLevel(index + 1);
    // True when the new index lies past the table, so a new random id is drawn for it. With 10
    // rows, finishing index 8 leads to row 9 without a draw, while finishing 9 draws.
    if (static_cast<std::int32_t>(ConfigMgr::Instance().dicLevel.size()) < index + 2) {
        levelManger->ReSetRandomLevelID();
    }
}

std::int32_t LevelControl::LevelFileId(const LevelConfig& row, AppChanneType channel) {
    switch (channel) {
        case AppChanneType::A:
            return row.loadLevel_A;
        case AppChanneType::B:
            return row.loadLevel_B;
        // Every channel type other than A and B uses the C column.
        default:
            return row.loadLevel_C;
    }
}

}  // namespace GameName
