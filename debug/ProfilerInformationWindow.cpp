/*
 * Takes the process's memory figures anew on each draw and lists them as rows in one box. The heap
 * rows come from the C library's mallinfo2, the totals from the kernel through ReadProcessMemory,
 * and the other rows are constants.
 */
#include "debug/ProfilerInformationWindow.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "debug/DebugText.h"
#include "engine/gui/Gui.h"

namespace GameFramework {

namespace {

struct ProcessMemory {
    std::int64_t reserved = 0;
    std::int64_t resident = 0;
};

// Pages of the whole address space and of what is resident, from /proc/self/statm.
ProcessMemory ReadProcessMemory() {
    ProcessMemory m;
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    // Both numbers must be read, otherwise the totals stay zero. The kernel counts in pages: 1000
    // pages of 4096 bytes give 4096000.
    if (in >> size >> resident) {
        const std::int64_t page = sysconf(_SC_PAGE_SIZE);
        m.reserved = size * page;
        m.resident = resident * page;
    }
    return m;
}

}  // namespace

void ProfilerInformationWindow::OnDrawScrollableWindow() {
    using engine::gui::Gui;
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks or arena,
    // so they are added to both the used and the total size.
    const std::int64_t heapUsed = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
    const std::int64_t heapSize = static_cast<std::int64_t>(heap.arena + heap.hblkhd);
    const ProcessMemory process = ReadProcessMemory();
    Gui::Label("<b>Profiler Information</b>");
    Gui::BeginVertical("box");
    DrawItem("Supported", DebugText::Flag(false));
    DrawItem("Enabled", DebugText::Flag(false));
    DrawItem("Enable Binary Log", "False");
    DrawItem("Area Count", "0");
    DrawItem("Max Used Memory", GetByteLengthString(0));
    DrawItem("Mono Used Size", GetByteLengthString(heapUsed));
    DrawItem("Mono Heap Size", GetByteLengthString(heapSize));
    DrawItem("Used Heap Size", GetByteLengthString(heapUsed));
    DrawItem("Total Allocated Memory", GetByteLengthString(process.resident));
    DrawItem("Total Reserved Memory", GetByteLengthString(process.reserved));
    // Address space that has no memory behind it at the moment.
    DrawItem("Total Unused Reserved Memory", GetByteLengthString(process.reserved - process.resident));
    DrawItem("Allocated Memory For Graphics Driver", GetByteLengthString(0));
    DrawItem("Temp Allocator Size", GetByteLengthString(0));
    Gui::EndVertical();
}

}  // namespace GameFramework
