/*
 * Takes snapshots of the loaded engine objects when a button is pressed and draws them as tables,
 * one window with a row per type and one with a row per object. The base's OnDraw calls
 * OnDrawScrollableWindow, whose button runs TakeSample; that rebuilds the list and the totals, and
 * later draws show them unchanged until the next press. m_SampleTime doubles as the flag that a
 * sample exists. In both windows the comparers put the largest sizes first.
 */
#include "debug/RuntimeMemoryWindows.h"

#include <algorithm>
#include <chrono>

#include "engine/Clock.h"
#include "engine/gui/Gui.h"
#include "framework/core/Utility.h"

namespace GameFramework {

using engine::gui::Gui;
using engine::gui::Width;

// The zone offset is already added in, so the result is for display and not a UTC timestamp; an
// offset of 120 minutes adds 7,200,000 ms. SampleTimeText makes no further zone shift.
std::int64_t LocalMillisecondsNow() {
    const engine::Clock& clock = engine::Clock::Current();
    return clock.WallMilliseconds() + static_cast<std::int64_t>(clock.UtcOffsetMinutes()) * 60000;
}

std::string SampleTimeText(std::int64_t localMilliseconds) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds{localMilliseconds}};
    // Rounds down instead of towards zero, so that the time left within the day is not negative:
    // -1 ms falls on 1969-12-31 and shows 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(t - day)};
    return Utility::Text::Format("{0:D4}-{1:D2}-{2:D2} ", static_cast<int>(date.year()),
                                 static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())) +
           Utility::Text::Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(clock.hours().count()),
                                 static_cast<int>(clock.minutes().count()),
                                 static_cast<int>(clock.seconds().count()));
}

namespace {

// Byte-wise order, so upper-case ASCII precedes lower-case ("Zed" before "apple"), with the result
// cut to -1, 0 or 1.
int CompareText(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

// Larger totals first, then the smaller count, then the name. With 1000 bytes each, a type with 2
// objects comes before one with 5.
int RuntimeMemorySummaryWindow::RecordComparer(const Record& a, const Record& b) {
    if (a.Size != b.Size) {
        return a.Size > b.Size ? -1 : 1;
    }
    if (a.Count != b.Count) {
        return a.Count < b.Count ? -1 : 1;
    }
    return CompareText(a.Name(), b.Name());
}

void RuntimeMemorySummaryWindow::TakeSample() {
    m_Records.clear();
    m_SampleTime = LocalMillisecondsNow();
    m_SampleCount = 0;
    m_SampleSize = 0;
    for (const engine::LoadedObject& object : engine::RuntimeObjects::All()) {
        ++m_SampleCount;
        m_SampleSize += object.size;
        auto it = std::find_if(m_Records.begin(), m_Records.end(),
                               [&](const Record& r) { return r.Name() == object.type; });
        if (it == m_Records.end()) {
            m_Records.emplace_back(object.type);
            // emplace_back may move the storage and invalidate `it`, so the iterator is fetched
            // again.
            it = m_Records.end() - 1;
        }
        // Objects A of 100, B of 50 and A of 30 bytes end as A with count 2 and size 130, and B
        // with count 1 and size 50.
        ++it->Count;
        it->Size += object.size;
    }
    std::stable_sort(m_Records.begin(), m_Records.end(),
                     [](const Record& a, const Record& b) { return RecordComparer(a, b) < 0; });
}

void RuntimeMemorySummaryWindow::OnDrawScrollableWindow() {
    Gui::Label("<b>Runtime Memory Summary</b>");
    Gui::BeginVertical("box");
    if (Gui::Button("Take Sample", {engine::gui::Height(30)})) {
        TakeSample();
    }
    // Tested after the button, so a new sample appears in the same pass.
    if (!m_SampleTime) {
        Gui::Label("<b>Please take sample first.</b>");
    } else {
        Gui::Label(Utility::Text::Format("<b>{0} Objects ({1}) obtained at {2}.</b>", m_SampleCount,
                                         GetByteLengthString(m_SampleSize), SampleTimeText(*m_SampleTime)));
        Gui::BeginHorizontal();
        Gui::Label("<b>Type</b>");
        Gui::Label("<b>Count</b>", {Width(120)});
        Gui::Label("<b>Size</b>", {Width(120)});
        Gui::EndHorizontal();
        for (const Record& record : m_Records) {
            Gui::BeginHorizontal();
            Gui::Label(record.Name());
            Gui::Label(Utility::Text::Format("{0}", record.Count), {Width(120)});
            Gui::Label(GetByteLengthString(record.Size), {Width(120)});
            Gui::EndHorizontal();
        }
    }
    Gui::EndVertical();
}

// Objects equal in size, type and name must end up next to each other, because the duplicate
// search in TakeSample compares neighbours alone.
int RuntimeMemoryInformationWindow::SampleComparer(const Sample& a, const Sample& b) {
    if (a.Size() != b.Size()) {
        return a.Size() > b.Size() ? -1 : 1;
    }
    if (const int c = CompareText(a.Type(), b.Type()); c != 0) {
        return c;
    }
    return CompareText(a.Name(), b.Name());
}

void RuntimeMemoryInformationWindow::TakeSample() {
    m_SampleTime = LocalMillisecondsNow();
    m_SampleSize = 0;
    m_DuplicateSampleSize = 0;
    m_DuplicateSimpleCount = 0;
    m_Samples.clear();
    const std::vector<engine::LoadedObject> objects =
        m_Kind ? engine::RuntimeObjects::OfKind(*m_Kind) : engine::RuntimeObjects::All();
    for (const engine::LoadedObject& object : objects) {
        m_SampleSize += object.size;
        m_Samples.emplace_back(object.name, object.type, object.size);
    }
    std::stable_sort(m_Samples.begin(), m_Samples.end(),
                     [](const Sample& a, const Sample& b) { return SampleComparer(a, b) < 0; });
    // Each entry is compared with the one before it, so the first of a run stays unmarked: three
    // identical 2048-byte objects give two duplicates with 4096 bytes together. Lists of none or
    // one entry skip the loop.
    for (std::size_t i = 1; i < m_Samples.size(); ++i) {
        const Sample& previous = m_Samples[i - 1];
        Sample& current = m_Samples[i];
        if (previous.Name() == current.Name() && previous.Type() == current.Type() &&
            previous.Size() == current.Size()) {
            current.Highlight = true;
            m_DuplicateSampleSize += current.Size();
            ++m_DuplicateSimpleCount;
        }
    }
}

void RuntimeMemoryInformationWindow::OnDrawScrollableWindow() {
    Gui::Label(Utility::Text::Format("<b>{0} Runtime Memory Information</b>", m_TypeName));
    Gui::BeginVertical("box");
    if (Gui::Button(Utility::Text::Format("Take Sample for {0}", m_TypeName), {engine::gui::Height(30)})) {
        TakeSample();
    }
    if (!m_SampleTime) {
        Gui::Label(Utility::Text::Format("<b>Please take sample for {0} first.</b>", m_TypeName));
        // The group opened above has to be closed on this early way out too.
        Gui::EndVertical();
        return;
    }
    const int count = static_cast<int>(m_Samples.size());
    const std::string time = SampleTimeText(*m_SampleTime);
    if (m_DuplicateSimpleCount > 0) {
        Gui::Label(Utility::Text::FormatArgs(
            "<b>{0} {1}s ({2}) obtained at {3}, while {4} {1}s ({5}) might be duplicated.</b>",
            std::vector<std::string>{std::to_string(count), m_TypeName, GetByteLengthString(m_SampleSize),
                                     time, std::to_string(m_DuplicateSimpleCount),
                                     GetByteLengthString(m_DuplicateSampleSize)}));
    } else {
        Gui::Label(Utility::Text::Format("<b>{0} {1}s ({2}) obtained at {3}.</b>", count, m_TypeName,
                                         GetByteLengthString(m_SampleSize), time));
    }
    if (count > 0) {
        Gui::BeginHorizontal();
        Gui::Label(Utility::Text::Format("<b>{0} Name</b>", m_TypeName));
        Gui::Label("<b>Type</b>", {Width(240)});
        Gui::Label("<b>Size</b>", {Width(80)});
        Gui::EndHorizontal();
    }
    // Rows stop at ShowSampleCount while the totals above cover the whole sample; thanks to the
    // sort, the largest objects are the ones shown.
    for (int i = 0; i < count && i < ShowSampleCount; ++i) {
        const Sample& sample = m_Samples[static_cast<std::size_t>(i)];
        auto shown = [&](const std::string& text) {
            return sample.Highlight ? "<color=yellow>" + text + "</color>" : text;
        };
        Gui::BeginHorizontal();
        Gui::Label(shown(sample.Name()));
        Gui::Label(shown(sample.Type()), {Width(240)});
        Gui::Label(shown(GetByteLengthString(sample.Size())), {Width(80)});
        Gui::EndHorizontal();
    }
    Gui::EndVertical();
}

}  // namespace GameFramework
