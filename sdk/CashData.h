#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QRXSDK {

// One guide counter of the SDK cache.
struct GuideCashData {
    std::int32_t guideId = 0;
    std::int32_t count = 0;
    friend bool operator==(const GuideCashData&, const GuideCashData&) = default;
};

// The SDK cache: the games started on this device (each once, in the order first started), the
// game started last and the guide counters. A counter list read as null from the file stays
// absent: lookups in it then give nothing.
struct CashData {
    using GuideList = std::optional<std::vector<GuideCashData>>;

    std::vector<std::string> GameIsplayed;
    std::string lastGameName;
    GuideList StartguideCount = std::vector<GuideCashData>{};
    GuideList CompleteguideCount = std::vector<GuideCashData>{};

    // The first counter of `guideId` in the list, appended with count 0 when there is none; null
    // when the list is absent. Valid until the list changes.
    static GuideCashData* GetGuideCashData(std::int32_t guideId, GuideList& list);

    // The record as the file holds it: members in field order, no white space.
    std::string ToJson() const;
    // Nothing when the text is not JSON or its members do not have their kinds; a new record when
    // the text is JSON null.
    static std::optional<CashData> FromJson(const std::string& text);
};

// The SDK cache in memory and its file, the game's name followed by "CashData.txt" in the
// user-data folder, plain UTF-8 JSON. Main thread only.
class CashDataUtility {
public:
    static constexpr std::string_view kFileSuffix = "CashData.txt";

    static CashData& SDKCashData();
    // The file's path; empty while there is no user-data folder or the game's name cannot name a
    // file there.
    static std::string FilePath();

    // Reads the file into the cache when it exists; a file that does not read as the record is
    // set aside (an error line) and the cache starts empty.
    static void LoadCashData();
    // Whether LoadCashData has run since start-up.
    static bool IsLoaded();
    // Writes the cache to the file whole (a temporary file renamed into place).
    static void SaveCashData();

    static void Reset();
};

}  // namespace QRXSDK
