/*
 * Lists the counters of the reference pools in one table per leading scope of the type names. Each
 * draw fetches the pool records again, groups them by AssemblyName, sorts each group with
 * Comparison and prints one row per pool. Both other names derive from FullName, and the toggle is
 * read before the tables, so it decides headings, order and rows in the same pass.
 */
#include "debug/ReferencePoolInformationWindow.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "debug/DebugText.h"
#include "engine/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "framework/core/Utility.h"

namespace GameFramework {

using engine::gui::Gui;
using engine::gui::Width;

std::string ReferencePoolInformationWindow::FullName(const ReferencePoolInfo& info) {
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(info.Type)) {
        return std::string(type->FullName());
    }
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.Type.name(), nullptr, nullptr, &status), &std::free);
    // Only a view, so demangled must live until the loop below is done. If demangling fails, the
    // raw type name is used.
    const std::string_view raw = status == 0 && demangled ? demangled.get() : info.Type.name();
    // Scopes joined by dots, as registered names are.
    std::string name;
    name.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size(); ++at) {
        // Turns "a::b::C" into "a.b.C"; the extra step skips the second colon.
        if (raw.compare(at, 2, "::") == 0) {
            name.push_back('.');
            ++at;
        } else {
            name.push_back(raw[at]);
        }
    }
    return name;
}

std::string ReferencePoolInformationWindow::ShortName(const ReferencePoolInfo& info) {
    const std::string full = FullName(info);
    const std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

// Takes the first scope, so "a.b.C" belongs to "a". A name without a dot gives an empty string,
// and such types share one group.
std::string ReferencePoolInformationWindow::AssemblyName(const ReferencePoolInfo& info) {
    const std::string full = FullName(info);
    const std::size_t dot = full.find('.');
    return dot == std::string::npos ? std::string() : full.substr(0, dot);
}

// Compares the names as they are displayed, so the order changes with the toggle.
int ReferencePoolInformationWindow::Comparison(const ReferencePoolInfo& a, const ReferencePoolInfo& b) const {
    const std::string x = m_ShowFullClassName ? FullName(a) : ShortName(a);
    const std::string y = m_ShowFullClassName ? FullName(b) : ShortName(b);
    return x.compare(y);
}

void ReferencePoolInformationWindow::DrawReferencePoolInfo(const ReferencePoolInfo& info) {
    Gui::BeginHorizontal();
    Gui::Label(m_ShowFullClassName ? FullName(info) : ShortName(info));
    for (int count : {info.UnusedReferenceCount, info.UsingReferenceCount, info.AcquireReferenceCount,
                      info.ReleaseReferenceCount, info.AddReferenceCount, info.RemoveReferenceCount}) {
        Gui::Label(DebugText::Number(count), {Width(60)});
    }
    Gui::EndHorizontal();
}

void ReferencePoolInformationWindow::OnDrawScrollableWindow() {
    Gui::Label("<b>Reference Pool Information</b>");
    Gui::BeginVertical("box");
    DrawItem("Enable Strict Check", DebugText::Flag(ReferencePool::EnableStrictCheck()));
    DrawItem("Reference Pool Count", DebugText::Number(ReferencePool::Count()));
    Gui::EndVertical();
    m_ShowFullClassName = Gui::Toggle(m_ShowFullClassName, "Show Full Class Name");

    m_ReferencePoolInfos.clear();
    for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos()) {
        const std::string assembly = AssemblyName(info);
        auto it = std::find_if(m_ReferencePoolInfos.begin(), m_ReferencePoolInfos.end(),
                               [&](const auto& group) { return group.first == assembly; });
        if (it == m_ReferencePoolInfos.end()) {
            m_ReferencePoolInfos.emplace_back(assembly, std::vector<ReferencePoolInfo>{});
            // emplace_back may move the vector's storage, which makes the old iterator invalid.
            it = m_ReferencePoolInfos.end() - 1;
        }
        it->second.push_back(info);
    }
    for (auto& [assembly, infos] : m_ReferencePoolInfos) {
        Gui::Label(Utility::Text::Format("<b>Assembly: {0}</b>", assembly));
        Gui::BeginVertical("box");
        Gui::BeginHorizontal();
        Gui::Label(m_ShowFullClassName ? "<b>Full Class Name</b>" : "<b>Class Name</b>");
        for (const char* title : {"<b>Unused</b>", "<b>Using</b>", "<b>Acquire</b>", "<b>Release</b>",
                                  "<b>Add</b>", "<b>Remove</b>"}) {
            Gui::Label(title, {Width(60)});
        }
        Gui::EndHorizontal();
        // Stable, so that types with equal short names from different scopes keep the order in
        // which the pools were reported.
        std::stable_sort(
            infos.begin(), infos.end(),
            [this](const ReferencePoolInfo& a, const ReferencePoolInfo& b) { return Comparison(a, b) < 0; });
        for (const ReferencePoolInfo& info : infos) {
            DrawReferencePoolInfo(info);
        }
        Gui::EndVertical();
    }
}

}  // namespace GameFramework
