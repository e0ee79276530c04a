/*
 * Collects facts about the machine from Linux files and system calls into one shared record that
 * callers may edit. The first accessor call runs the probe; later calls return the same record,
 * edits included, until a reset probes again. A probe that fails leaves an empty string, a zero or
 * the field's default instead of raising an error.
 */
#include "engine/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/ResetRegistry.h"

namespace engine {

namespace {

// A file that is missing or can't be read gives an empty string, because getline then leaves the
// line untouched.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value after "key\t: " in /proc/cpuinfo.
std::string CpuInfo(std::string_view key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key)) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                // Skips the colon and one space after it: in "model name\t: X" the colon is at 11
                // and the value starts at 13. The size test covers a line that ends at its colon,
                // which gives an empty value.
                return line.substr(colon + 1 + (colon + 1 < line.size() && line[colon + 1] == ' ' ? 1 : 0));
            }
        }
    }
    return {};
}

struct Facts {
    SystemFacts system;
    EnvironmentFacts environment;
    ScreenFacts screen;
    GraphicsFacts graphics;
    QualityFacts quality;
};

Facts Machine() {
    Facts f;
    SystemFacts& s = f.system;
    s.deviceUniqueId = FirstLine("/etc/machine-id");
    // Zero-filled and passed one byte short, so the name stays terminated even when it is cut off.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        s.deviceName = host;
    }
    s.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    s.processorType = CpuInfo("model name");
    // hardware_concurrency may return 0 when the count is unknown; the fact is kept at 1 or more.
    s.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // stod throws on the empty string CpuInfo returns when the key is absent, and that becomes 0.
    // Fractions are dropped: "2400.5" gives 2400.
    try {
        s.processorFrequencyMHz = static_cast<int>(std::stod(CpuInfo("cpu MHz")));
    } catch (const std::exception&) {
        s.processorFrequencyMHz = 0;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying so that a 32-bit long can't overflow: 4194304 pages of 4096
        // bytes give 16384 MB.
        s.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    utsname name{};
    if (uname(&name) == 0) {
        s.operatingSystem = std::string(name.sysname) + " " + name.release;
    }
    f.graphics.flags = {{"Supports Shadows", true},           {"Supports Instancing", true},
                        {"Supports Image Effects", true},     {"Supports 3D Textures", true},
                        {"Supports 2D Array Textures", true}, {"Supports 32bits Index Buffer", true},
                        {"Graphics UV Starts At Top", true}};
    f.screen.resolutions = {{1080, 1920, 60}};
    return f;
}

Facts& Current() {
    static Facts facts = Machine();
    return facts;
}

}  // namespace

bool GraphicsFacts::Flag(std::string_view title) const {
    const auto it = flags.find(title);
    return it != flags.end() && it->second;
}

SystemFacts& DeviceInfo::System() {
    return Current().system;
}

EnvironmentFacts& DeviceInfo::Environment() {
    return Current().environment;
}

ScreenFacts& DeviceInfo::Screen() {
    return Current().screen;
}

GraphicsFacts& DeviceInfo::Graphics() {
    return Current().graphics;
}

QualityFacts& DeviceInfo::Quality() {
    return Current().quality;
}

// The range follows the current names, so the six default names allow 0 to 5. Only the level and
// the flag are recorded; the other quality fields keep their values.
void DeviceInfo::SetQualityLevel(int level, bool applyExpensiveChanges) {
    QualityFacts& q = Current().quality;
    if (level < 0 || level >= static_cast<int>(q.names.size())) {
        return;
    }
    q.level = level;
    q.lastChangeExpensive = applyExpensiveChanges;
}

// Assigns in place: references from the accessors stay valid but show fresh values, and whatever a
// host or test had set is lost.
void DeviceInfo::Reset() {
    Current() = Machine();
}

TOWER_REGISTER_RESET(
    DeviceInfo, [] { DeviceInfo::Reset(); }, ResetRegistry::kEnginePhase);

}  // namespace engine
