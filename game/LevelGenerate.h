#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace GameName {

class BlockPanel;
class PriceGroup;

// Kinds of deadly block in a level file's "obs" lists.
enum class ObsEnum : std::int32_t { None = 0, Obs1 = 1, Obs2 = 2 };

// Reads "LevelConfigs/level{id}.json" and builds its tower of ring panels under panelRoot: blocks,
// food and coins from pools, the bonus tower below the last panel and the end pad below that.
// Only the top panels are filled at once; the level controller fills the rest as the character
// falls.
class LevelGenerate final : public engine::Component {
public:
    // One ring of a level file; every list has one entry per slot.
    struct LevelPanel {
        static constexpr int Count = 24;

        bool foldout = false;
        bool hamburg_foldout = false;
        bool coin_foldout = false;
        double rot = 0;
        std::vector<std::int32_t> obs = std::vector<std::int32_t>(Count, 0);
        std::vector<bool> empty = std::vector<bool>(Count, false);
        double RotTweenAngle = 30;
        std::vector<bool> addRotTween = std::vector<bool>(Count, false);
        std::vector<std::int32_t> Hamburgs = std::vector<std::int32_t>(Count, 0);
        std::vector<double> Hamburg_start_height = std::vector<double>(Count, 0.0);
        std::vector<double> Hamburg_space = std::vector<double>(Count, static_cast<double>(0.6f));
        std::vector<std::int32_t> coins = std::vector<std::int32_t>(Count, 0);
        std::vector<double> coins_start_height = std::vector<double>(Count, 0.0);
        std::vector<double> coins_space = std::vector<double>(Count, static_cast<double>(0.6f));

        // Copies the turn, the swing angle and every slot list; not the fold-out flags.
        void CloneTo(LevelPanel& other) const;
    };

    // A level file's text as panels; nothing, with the reason in `error`, when it is not a
    // non-empty JSON list of panel objects whose members fit and whose slot lists hold at least
    // Count entries (extra entries are not read).
    static std::optional<std::vector<LevelPanel>> ParseLevel(std::string_view text, std::string* error);
    static std::string LevelPath(std::int32_t levelID);

    std::int32_t LevelID = 1;
    std::vector<LevelPanel> panels;
    engine::Ref<engine::Transform> panelRoot;
    engine::Ref<engine::Transform> OtherTrans;
    engine::Ref<engine::SceneObject> noramlBlock;
    engine::Ref<engine::SceneObject> barrierBolock;
    engine::Ref<engine::SceneObject> barrierBolock_2;
    engine::Ref<engine::SceneObject> hamburgerPrefab;
    engine::Ref<engine::SceneObject> coinPrefab;
    engine::Ref<engine::SceneObject> PricePrefab;
    engine::Ref<engine::SceneObject> PriceTrans;
    engine::Ref<engine::SceneObject> EndingPresentsPrefab;
    engine::Ref<engine::SceneObject> EndingPresents;
    engine::Ref<engine::Transform> Ending;
    LevelPanel template_panel;
    std::vector<engine::Ref<BlockPanel>> BlockPanelArray;
    engine::Ref<PriceGroup> priceGroup;

    // Loads the level file of `levelID` and builds its tower, at once or one panel per frame
    // (`AsyncProgress(fraction)` before each). `onloadFinish` runs when the tower is ready. A file
    // that does not load or is refused by ParseLevel logs one error line, leaves the tower as it
    // was and calls `onLoadFailed` in place of `onloadFinish`.
    void ReadAndGenerateLevel(std::int32_t levelID, std::function<void()> onloadFinish, bool isAsync,
                              std::function<void(float)> AsyncProgress,
                              std::function<void()> onLoadFailed = {});
    // Builds the tower of `panels`: at once with panels 0 to 4 filled, or one panel per frame with
    // panels 0 to 9 filled.
    void OnGenerateLevel();
    engine::RoutineHandle OnGenerateLevelAsync(std::function<void()> onloadFinish,
                                               std::function<void(float)> AsyncProgress);
    // Fills panel `idx` with its blocks, food and coins, once.
    void CreatePanel(std::int32_t idx);

protected:
    void Awake() override;

private:
    engine::Routine GenerateAsync(std::function<void()> onloadFinish,
                                  std::function<void(float)> AsyncProgress);
    void ClearOldTower();
    void PlaceBonusTowerAndEnd();
    void AddPanel(std::int32_t i);
    void OnLevelText(std::int32_t levelID, const std::string* text, std::function<void()> onloadFinish,
                     bool isAsync, std::function<void(float)> AsyncProgress,
                     std::function<void()> onLoadFailed);
};

}  // namespace GameName
