/*
 * Turns a level's JSON text into panel data, and that data into a tower of scene objects. A load
 * request parses the text, replaces `panels`, removes the old rings, sets the bonus tower and end
 * pad below the last ring, then adds bare rings and fills the top ones; the others stay bare until
 * CreatePanel is called for them. `panels` and `BlockPanelArray` share one index, so both need the
 * same length before a ring is added or filled. Parsing ends before the scene is touched, which is
 * why a refused file leaves the old tower standing.
 */
#include "game/LevelGenerate.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"
#include "game/PriceGroup.h"

TOWER_REGISTER_TYPE(GameName::LevelGenerate, type) {
    using GameName::LevelGenerate;
    // `panels` is not among these fields: it is filled from the level file at run time.
    type.Base<engine::Component>()
        .Field("LevelID", &LevelGenerate::LevelID)
        .Field("panelRoot", &LevelGenerate::panelRoot)
        .Field("OtherTrans", &LevelGenerate::OtherTrans)
        .Field("noramlBlock", &LevelGenerate::noramlBlock)
        .Field("barrierBolock", &LevelGenerate::barrierBolock)
        .Field("barrierBolock_2", &LevelGenerate::barrierBolock_2)
        .Field("hamburgerPrefab", &LevelGenerate::hamburgerPrefab)
        .Field("coinPrefab", &LevelGenerate::coinPrefab)
        .Field("PricePrefab", &LevelGenerate::PricePrefab)
        .Field("PriceTrans", &LevelGenerate::PriceTrans)
        .Field("EndingPresentsPrefab", &LevelGenerate::EndingPresentsPrefab)
        .Field("EndingPresents", &LevelGenerate::EndingPresents)
        .Field("Ending", &LevelGenerate::Ending)
        .Field("BlockPanelArray", &LevelGenerate::BlockPanelArray)
        .Field("priceGroup", &LevelGenerate::priceGroup);
}

namespace GameName {
namespace {

using LevelPanel = LevelGenerate::LevelPanel;
using Json = nlohmann::json;

// Has to agree with LevelPanel::Count: 24 slots of 15 degrees close the circle at 360. Changing
// one alone leaves a gap or an overlap.
constexpr float kSlotDegrees = 15.0f;
constexpr float kPanelSpacing = 3.0f;
// Counted from one full spacing below the last ring, not from the ring itself. With 10 panels the
// last ring is at -27, the bonus tower at -30 - 1 = -31 and the end pad at -31 - 39 = -70.
constexpr float kBonusBelowLast = 1.0f;
constexpr float kEndBelowBonus = 39.0f;

bool ReadNumber(const Json& value, double& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

bool ReadInteger(const Json& value, std::int32_t& out) {
    // A number written with a fraction part, even 2.0, is refused here, while ReadNumber takes
    // both forms.
    if (!value.is_number_integer()) {
        return false;
    }
    // Read at 64 bits so the range can be checked before narrowing: 3000000000 is refused instead
    // of wrapping to a negative count.
    const auto wide = value.get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return false;
    }
    out = static_cast<std::int32_t>(wide);
    return true;
}

// A slot list: at least Count entries of the kind; the first Count are kept.
template <class T, class Read>
bool ReadSlots(const Json& value, std::vector<T>& out, Read read) {
    // `out` must already hold Count entries, because they are written by index; the member
    // defaults of LevelPanel see to that.
    if (!value.is_array() || value.size() < static_cast<std::size_t>(LevelPanel::Count)) {
        return false;
    }
    for (int i = 0; i < LevelPanel::Count; ++i) {
        T entry{};
        if (!read(value[static_cast<std::size_t>(i)], entry)) {
            // Entries before the bad one have been written by now. That does no harm, since
            // ParseLevel drops the whole list when one member is refused.
            return false;
        }
        out[static_cast<std::size_t>(i)] = entry;
    }
    return true;
}

bool ReadBool(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

// A slot list of flags; std::vector<bool> hands out no references, so it is read through chars and
// written only once every entry has read.
bool ReadFlagSlots(const Json& value, std::vector<bool>& out) {
    std::vector<char> flags(LevelPanel::Count, 0);
    const bool ok = ReadSlots(value, flags, [](const Json& entry, char& flag) {
        bool b = false;
        const bool read = ReadBool(entry, b);
        flag = b ? 1 : 0;
        return read;
    });
    for (int i = 0; ok && i < LevelPanel::Count; ++i) {
        out[static_cast<std::size_t>(i)] = flags[static_cast<std::size_t>(i)] != 0;
    }
    return ok;
}

// The member that does not fit, or "".
std::string ReadPanel(const Json& object, LevelPanel& panel) {
    struct Member {
        const char* name;
        std::function<bool(const Json&)> read;
    };
    // Pairs each JSON key with a reader that writes straight into `panel`. The table order decides
    // which member is named when several do not fit.
    const Member members[] = {
        {"foldout",
         [&](const Json& v) {
             return ReadBool(v, panel.foldout);
         }},
        {"hamburg_foldout",
         [&](const Json& v) {
             return ReadBool(v, panel.hamburg_foldout);
         }},
        {"coin_foldout",
         [&](const Json& v) {
             return ReadBool(v, panel.coin_foldout);
         }},
        {"rot",
         [&](const Json& v) {
             return ReadNumber(v, panel.rot);
         }},
        {"obs",
         [&](const Json& v) {
             return ReadSlots(v, panel.obs, ReadInteger);
         }},
        {"empty",
         [&](const Json& v) {
             return ReadFlagSlots(v, panel.empty);
         }},
        {"RotTweenAngle",
         [&](const Json& v) {
             return ReadNumber(v, panel.RotTweenAngle);
         }},
        {"addRotTween",
         [&](const Json& v) {
             return ReadFlagSlots(v, panel.addRotTween);
         }},
        {"Hamburgs",
         [&](const Json& v) {
             return ReadSlots(v, panel.Hamburgs, ReadInteger);
         }},
        {"Hamburg_start_height",
         [&](const Json& v) {
             return ReadSlots(v, panel.Hamburg_start_height, ReadNumber);
         }},
        {"Hamburg_space",
         [&](const Json& v) {
             return ReadSlots(v, panel.Hamburg_space, ReadNumber);
         }},
        {"coins",
         [&](const Json& v) {
             return ReadSlots(v, panel.coins, ReadInteger);
         }},
        {"coins_start_height",
         [&](const Json& v) {
             return ReadSlots(v, panel.coins_start_height, ReadNumber);
         }},
        {"coins_space",
         [&](const Json& v) {
             return ReadSlots(v, panel.coins_space, ReadNumber);
         }},
    };
    for (const Member& member : members) {
        const auto found = object.find(member.name);
        // A missing key is no error: the panel keeps its default, such as a swing angle of 30 or a
        // spacing of 0.6. Keys outside the table are never looked at.
        if (found != object.end() && !member.read(*found)) {
            return member.name;
        }
    }
    return "";
}

engine::Quat Yaw(float degrees) {
    return engine::Quat::Euler(0.0f, degrees, 0.0f);
}

}  // namespace

// Vector assignment copies the slots, so later changes to one panel do not reach the other.
void LevelPanel::CloneTo(LevelPanel& other) const {
    other.rot = rot;
    other.RotTweenAngle = RotTweenAngle;
    other.obs = obs;
    other.empty = empty;
    other.addRotTween = addRotTween;
    other.Hamburgs = Hamburgs;
    other.Hamburg_start_height = Hamburg_start_height;
    other.Hamburg_space = Hamburg_space;
    other.coins = coins;
    other.coins_start_height = coins_start_height;
    other.coins_space = coins_space;
}

std::optional<std::vector<LevelPanel>> LevelGenerate::ParseLevel(std::string_view text, std::string* error) {
    // Returns the empty result itself, so each refusal is a single return statement; `error` may
    // be null when the caller does not want the reason.
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // With exceptions switched off, malformed text gives a discarded value. That is not an array,
    // so the next check refuses it along with valid JSON of another kind.
    const Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        return fail("the text is not a JSON list");
    }
    if (parsed.empty()) {
        return fail("the list has no panel");
    }
    // Each panel starts with its defaults, and ReadPanel only overwrites the members the file has.
    std::vector<LevelPanel> read(parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (!parsed[i].is_object()) {
            return fail("panel " + std::to_string(i) + " is not an object");
        }
        const std::string unfit = ReadPanel(parsed[i], read[i]);
        if (!unfit.empty()) {
            // Reads, for example, "panel 3: obs does not fit", with panels counted from 0.
            return fail("panel " + std::to_string(i) + ": " + unfit + " does not fit");
        }
    }
    return read;
}

std::string LevelGenerate::LevelPath(std::int32_t levelID) {
    return "LevelConfigs/level" + std::to_string(levelID) + ".json";
}

void LevelGenerate::Awake() {
    auto& pools = *GameFramework::PoolControl::I();
    // These are the five prefabs CreatePanel spawns from, and it skips unset ones as well. The
    // bonus tower and the end presents are not pooled; they are instantiated and destroyed with
    // each build.
    for (const auto* prefab :
         {&noramlBlock, &barrierBolock, &barrierBolock_2, &hamburgerPrefab, &coinPrefab}) {
        if (*prefab) {
            pools.CreatePool(prefab->Get(), 0);
        }
    }
}

void LevelGenerate::ReadAndGenerateLevel(std::int32_t levelID, std::function<void()> onloadFinish,
                                         bool isAsync, std::function<void(float)> AsyncProgress,
                                         std::function<void()> onLoadFailed) {
    LevelID = levelID;
    // The callback holds a reference it can test instead of a bare `this`, as the component may be
    // gone by the time the loader answers. In that case neither onloadFinish nor onLoadFailed is
    // called.
    engine::Ref<LevelGenerate> self(this);
    GameFramework::ResLoadHelper::LoadAsset(
        LevelPath(levelID),
        [self, levelID, onloadFinish = std::move(onloadFinish), isAsync,
         AsyncProgress = std::move(AsyncProgress),
         onLoadFailed = std::move(onLoadFailed)](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
            if (!self) {
                return;
            }
            // A failed load, a missing main asset and an asset that is not text all end as a null
            // text, which OnLevelText handles as one failure. `main` keeps the asset alive while
            // its text is being read.
            std::shared_ptr<engine::Asset> main = info ? info->mainObject() : nullptr;
            const auto* text = dynamic_cast<const engine::TextAsset*>(main.get());
            self->OnLevelText(levelID, text ? &text->Text() : nullptr, onloadFinish, isAsync, AsyncProgress,
                              onLoadFailed);
        });
}

void LevelGenerate::OnLevelText(std::int32_t levelID, const std::string* text,
                                std::function<void()> onloadFinish, bool isAsync,
                                std::function<void(float)> AsyncProgress,
                                std::function<void()> onLoadFailed) {
    // Stands as the reason when there is no text; ParseLevel overwrites it when it refuses the
    // text.
    std::string why = "the file does not load";
    std::optional<std::vector<LevelPanel>> read = text ? ParseLevel(*text, &why) : std::nullopt;
    if (!read) {
        GameFramework::CLog::Error("关卡配置读取错误，请检查" + std::to_string(levelID) + ": " + why);
        if (onLoadFailed) {
            onLoadFailed();
        }
        return;
    }
    // From here the old level's data is gone, while `BlockPanelArray` keeps its old length until
    // PlaceBonusTowerAndEnd sizes it anew.
    panels = std::move(*read);
    if (isAsync) {
        // The build takes over onloadFinish and calls it after its last ring, so it must not be
        // called here too.
        OnGenerateLevelAsync(std::move(onloadFinish), std::move(AsyncProgress));
        return;
    }
    OnGenerateLevel();
    if (onloadFinish) {
        onloadFinish();
    }
}

// Hands each ring's blocks, food and coins to the pools before destroying the ring, as they were
// spawned as its children and would otherwise go with it. The array still lists the destroyed
// rings afterwards, so PlaceBonusTowerAndEnd has to follow and reset it.
void LevelGenerate::ClearOldTower() {
    auto& pools = *GameFramework::PoolControl::I();
    for (const engine::Ref<BlockPanel>& panel : BlockPanelArray) {
        // Entries are null where an async build has not yet reached the ring.
        if (!panel) {
            continue;
        }
        for (const engine::Ref<BlockBase>& block : panel->blockBase_list) {
            if (block) {
                pools.Recycle(block->GetObject());
            }
        }
        panel->blockBase_list.clear();
        // Food and coins still listed go back too, so none carries into the next build.
        for (const engine::Ref<HamburgerScript>& food : panel->hamburgerScripts) {
            if (food) {
                pools.Recycle(food->GetObject());
            }
        }
        for (const engine::Ref<CoinScript>& coin : panel->coinScripts) {
            if (coin) {
                pools.Recycle(coin->GetObject());
            }
        }
        panel->hamburgerScripts.clear();
        panel->coinScripts.clear();
        engine::Destroy(panel->GetObject());
    }
}

void LevelGenerate::PlaceBonusTowerAndEnd() {
    const float n = static_cast<float>(panels.size());
    // Sizes the array to the new level with null entries; AddPanel then writes by index and never
    // grows it.
    BlockPanelArray.assign(panels.size(), nullptr);
    const float bonusY = -kPanelSpacing * n - kBonusBelowLast;
    if (PriceTrans) {
        engine::Destroy(PriceTrans.Get());
        PriceTrans->SetActive(false);
        PriceTrans = nullptr;
    }
    // Cleared even when there is no prefab, so it cannot keep pointing into the bonus tower just
    // destroyed.
    priceGroup = nullptr;
    if (PricePrefab) {
        PriceTrans = engine::Instantiate(PricePrefab.Get(), GetTransform());
        // The bonus tower starts hidden, unlike the end presents below, which show at once.
        PriceTrans->SetActive(false);
        PriceTrans->GetTransform()->SetLocalPosition({0, bonusY, 0});
        PriceTrans->GetTransform()->SetLocalRotation(engine::Quat::Identity());
        priceGroup = PriceTrans->GetComponent<PriceGroup>();
    }
    const float endY = bonusY - kEndBelowBonus;
    if (Ending) {
        // The end pad is a lasting object that is moved, not rebuilt: only its height follows the
        // level's length, x and z stay.
        Ending->SetLocalPosition({Ending->LocalPosition().x, endY, Ending->LocalPosition().z});
    }
    if (EndingPresents) {
        engine::Destroy(EndingPresents.Get());
        EndingPresents = nullptr;
    }
    if (EndingPresentsPrefab) {
        EndingPresents = engine::Instantiate(EndingPresentsPrefab.Get(), GetTransform());
        EndingPresents->SetActive(true);
        EndingPresents->GetTransform()->SetLocalPosition({0, endY, 0});
    }
}

// Adds a bare ring at its height, ring 4 at -12 for example. `BlockPanelArray` must already have
// been sized for this level.
void LevelGenerate::AddPanel(std::int32_t i) {
    const LevelPanel& data = panels[static_cast<std::size_t>(i)];
    engine::SceneObject* object = engine::SceneObject::Create("Vars_" + std::to_string(i));
    engine::Transform* transform = object->GetTransform();
    transform->SetParent(panelRoot.Get(), false);
    transform->SetLocalPosition({0, -kPanelSpacing * static_cast<float>(i), 0});
    transform->SetLocalRotation(Yaw(static_cast<float>(data.rot)));
    BlockPanel* panel = object->AddComponent<BlockPanel>();
    panel->panelIdx = i;
    panel->tweenRot = static_cast<float>(data.RotTweenAngle);
    BlockPanelArray[static_cast<std::size_t>(i)] = panel;
}

void LevelGenerate::OnGenerateLevel() {
    // Play turns the tower, so a new build starts by undoing the last turn.
    GetTransform()->SetLocalRotation(engine::Quat::Identity());
    ClearOldTower();
    PlaceBonusTowerAndEnd();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(panels.size()); ++i) {
        AddPanel(i);
        // Rings from 5 on exist but stay bare until CreatePanel is called for them.
        if (i <= 4) {
            CreatePanel(i);
        }
    }
}

engine::RoutineHandle LevelGenerate::OnGenerateLevelAsync(std::function<void()> onloadFinish,
                                                          std::function<void(float)> AsyncProgress) {
    GetTransform()->SetLocalRotation(engine::Quat::Identity());
    if (panelRoot) {
        // Counts down because detaching a child shortens the list; going up would skip every
        // second ring.
        for (int c = panelRoot->ChildCount() - 1; c >= 0; --c) {
            engine::SceneObject* child = panelRoot->GetChild(c)->GetObject();
            child->GetTransform()->SetParent(nullptr, false);
            engine::Destroy(child);
        }
    }
    PlaceBonusTowerAndEnd();
    // Without panels there is nothing to wait for, so the finish callback runs at once and the
    // handle is empty.
    if (panels.empty()) {
        if (onloadFinish) {
            onloadFinish();
        }
        return {};
    }
    return StartRoutine(GenerateAsync(std::move(onloadFinish), std::move(AsyncProgress)));
}

// The callbacks are taken by value so that the coroutine owns them; it runs on for many frames
// after the caller has returned.
engine::Routine LevelGenerate::GenerateAsync(std::function<void()> onloadFinish,
                                             std::function<void(float)> AsyncProgress) {
    const auto n = static_cast<std::int32_t>(panels.size());
    for (std::int32_t i = 0; i < n; ++i) {
        co_await engine::NextFrame();
        if (AsyncProgress) {
            // Reported before the ring is added: with 4 panels the values are 0.25, 0.5, 0.75 and
            // 1, and 1 arrives while the last ring is still to come. Readiness is told by
            // onloadFinish, not by this value.
            AsyncProgress(static_cast<float>(i + 1) / static_cast<float>(n));
        }
        // Checked after the wait and after the progress callback, since the component or `panels`
        // can change during either. Stopping here keeps `i` from running past a shorter list, and
        // onloadFinish is not called.
        if (IsDestroyed() || static_cast<std::size_t>(n) != panels.size()) {
            co_return;
        }
        AddPanel(i);
        if (i <= 9) {
            CreatePanel(i);
        }
    }
    if (onloadFinish) {
        onloadFinish();
    }
}

void LevelGenerate::CreatePanel(std::int32_t idx) {
    // An index outside the tower, or a ring not added yet, is ignored, so a caller building ahead
    // may ask past the last ring.
    if (idx < 0 || static_cast<std::size_t>(idx) >= BlockPanelArray.size() || !BlockPanelArray[idx]) {
        return;
    }
    BlockPanel* panel = BlockPanelArray[static_cast<std::size_t>(idx)].Get();
    // Set on each call, also when the ring was filled earlier, so it stands before the early
    // return.
    panel->IsNormalAndBarrierParent = true;
    if (panel->isGenerated) {
        return;
    }
    panel->isGenerated = true;
    const LevelPanel& data = panels[static_cast<std::size_t>(idx)];
    auto& pools = *GameFramework::PoolControl::I();
    engine::Transform* parent = panel->GetTransform();
    constexpr int kCount = LevelPanel::Count;

    // Spawns one block into a slot, slot 6 at 90 degrees for example, and lists it on the ring so
    // that ClearOldTower can recycle it.
    auto place = [&](engine::SceneObject* prefab, int slot, const char* tag, const char* name) {
        if (!prefab) {
            return;
        }
        engine::SceneObject* object = pools.Spawn(prefab, parent);
        object->SetTag(tag);
        object->SetName(name);
        object->GetTransform()->SetLocalRotation(Yaw(kSlotDegrees * static_cast<float>(slot)));
        BlockBase* block = object->GetComponent<BlockBase>();
        if (!block) {
            return;
        }
        // The owner is set and the block listed before Init runs, so both are in place for it.
        block->block_panel = panel;
        panel->blockBase_list.emplace_back(block);
        block->Init();
        // Only flagged slots are collected for the swing; DoRotTween is called once they have all
        // been gathered.
        if (data.addRotTween[static_cast<std::size_t>(slot)]) {
            panel->tweenTransList.emplace_back(object->GetTransform());
        }
    };

    // Marks the slots that get no normal block. Two passes are needed because a deadly block also
    // covers the next slot, and one in slot 23 covers slot 0: (23 + 1) % 24 = 0. Placing normal
    // blocks in the same pass would fill slot 0 too early.
    bool taken[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        const std::int32_t obs = data.obs[static_cast<std::size_t>(i)];
        if (obs > 0) {
            taken[i] = true;
            taken[(i + 1) % kCount] = true;
            // 1 picks the first barrier and any larger value the second. A barrier is placed even
            // if its slot is marked empty or is covered by the barrier before it.
            place(obs == 1 ? barrierBolock.Get() : barrierBolock_2.Get(), i, "barrier", "Platform_obs");
        } else if (data.empty[static_cast<std::size_t>(i)]) {
            taken[i] = true;
        }
    }
    for (int i = 0; i < kCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!taken[i]) {
            place(noramlBlock.Get(), i, "normal", "Platform_nor");
        }
        // Food and coins sit one slot step further round than the block of the same index: those
        // of slot 0 at 15 degrees, those of slot 23 at 360. They are spawned for empty and barrier
        // slots too.
        const engine::Quat over = Yaw(kSlotDegrees * static_cast<float>(i) + kSlotDegrees);
        for (std::int32_t j = 0; hamburgerPrefab && j < data.Hamburgs[s]; ++j) {
            engine::SceneObject* object = pools.Spawn(hamburgerPrefab.Get(), parent);
            if (auto* food = object->GetComponent<HamburgerScript>()) {
                // Init runs before the piece is turned and raised, so it cannot rely on the final
                // place.
                food->Init();
                panel->hamburgerScripts.emplace_back(food);
            }
            object->SetName("hamburger");
            object->GetTransform()->SetLocalRotation(over);
            // Stacks the pieces upward: with a start height of 1 and a spacing of 0.6, the third
            // (j = 2) sits at 2 * 0.6 + 1 = 2.2.
            object->GetTransform()->SetLocalPosition(
                {0,
                 static_cast<float>(j) * static_cast<float>(data.Hamburg_space[s]) +
                     static_cast<float>(data.Hamburg_start_height[s]),
                 0});
        }
        // Coins follow the same stacking with their own counts, heights and spacings. A count of
        // zero or less spawns none.
        for (std::int32_t j = 0; coinPrefab && j < data.coins[s]; ++j) {
            engine::SceneObject* object = pools.Spawn(coinPrefab.Get(), parent);
            if (auto* coin = object->GetComponent<CoinScript>()) {
                coin->Init();
                panel->coinScripts.emplace_back(coin);
            }
            object->SetName("coin");
            object->GetTransform()->SetLocalRotation(over);
            object->GetTransform()->SetLocalPosition(
                {0,
                 static_cast<float>(j) * static_cast<float>(data.coins_space[s]) +
                     static_cast<float>(data.coins_start_height[s]),
                 0});
        }
    }
    // Comes last, when tweenTransList holds every swinging block of the ring.
    panel->DoRotTween();
}

}  // namespace GameName
