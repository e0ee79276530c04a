#pragma once

#include <cstdint>
#include <string>

#include "framework/resources/DataManagerBase.h"

namespace GameName {

// The saved progress: {"currentLevelIndex": i, "RandomLevelID": r}.
struct LevelData {
    // 0-based index of the level to play.
    std::int32_t currentLevelIndex = 0;
    // 1-based level-table row played once the player is past the last row; 0 until drawn.
    std::int32_t RandomLevelID = 0;
};

// Keeps the level progress in the local file "LevelManger.txt". The two setters that the level
// flow uses save at once, so a success is on disk before the result screen shows.
class LevelManger final : public GameFramework::DataManagerBase {
public:
    LevelData levelData;

    LevelData& Data() { return levelData; }
    std::int32_t GetCurrentLevelIndex() const { return levelData.currentLevelIndex; }
    std::int32_t GetSaveRandomLevelID() const { return levelData.RandomLevelID; }
    // Sets the index and saves.
    void SetCurrentLevel(std::int32_t index);
    // Draws a new row from the sixth to the last of the level table (from the first when the
    // table is shorter; 0 when it is empty) and saves.
    void ReSetRandomLevelID();
    // Sets the index without saving.
    void SetCurrentLevelExpand(std::int32_t index) { levelData.currentLevelIndex = index; }

    void OnInit() override;
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}
};

}  // namespace GameName
