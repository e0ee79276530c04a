#pragma once

#include <string>
#include <utility>
#include <vector>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "framework/core/ReferencePool.h"

namespace GameFramework {

// The statistics of the framework's reference pools, grouped by the module that declares each
// pool's type (its namespace here).
class ReferencePoolInformationWindow : public ScrollableDebuggerWindowBase {
public:
    void Initialize(const std::vector<std::any>&) override {}
    // The full and the short name of a pooled type.
    static std::string FullName(const ReferencePoolInfo& info);
    static std::string ShortName(const ReferencePoolInfo& info);
    static std::string AssemblyName(const ReferencePoolInfo& info);

protected:
    void OnDrawScrollableWindow() override;

private:
    void DrawReferencePoolInfo(const ReferencePoolInfo& info);
    int Comparison(const ReferencePoolInfo& a, const ReferencePoolInfo& b) const;

    // In the order the groups were created.
    std::vector<std::pair<std::string, std::vector<ReferencePoolInfo>>> m_ReferencePoolInfos;
    bool m_ShowFullClassName = false;
};

}  // namespace GameFramework
