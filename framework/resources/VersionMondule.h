#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/core/GameFrameModule.h"
#include "framework/resources/IBundleServices.h"

namespace GameFramework {

// The first module of the start-up: it waits for the keyword table and the project settings,
// reads the build's bundle list "ABFiles.txt" from the streaming folder (deciphered in a
// release-bundle build), keeps the bundle services per game name for the whole process and hands
// them to the resources module. It also sets the screen density of the unit conversions.
//
// A list that cannot be fetched, deciphered or parsed logs one error line and leaves the module
// not ready for good; the host sees it through HasLoadError and LoadError:
//
//   if (auto* version = GameFrameEntry::HaveModule<VersionMondule>(); version && version->HasLoadError()) {
//       std::fprintf(stderr, "%s\n", version->LoadError().c_str());
//       return 1;
//   }
class VersionMondule final : public GameFrameModule {
public:
    VersionMondule();

    int Priority() const override { return 130; }

    // The bundle services of the current game, once the list has been read.
    std::shared_ptr<IBundleServices> bundleServices;

    // Set when the last read of the bundle list failed, until the next initialise.
    bool HasLoadError() const { return !loadError_.empty(); }
    // Why it failed: the error line written.
    const std::string& LoadError() const { return loadError_; }

    // The services kept for a game name, or null.
    static std::shared_ptr<IBundleServices> CachedServices(const std::string& gameName);

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void OnShutdown() override;

private:
    // The routines stop once the module is shut down or gone: they check this token, which every
    // shut-down renews.
    using Life = std::weak_ptr<const bool>;

    static engine::Routine PrepareBundleList(VersionMondule* self, Life life);
    static engine::Routine LoadStreamingBundleList(VersionMondule* self, Life life);
    void Fail(std::string line);
    void OnBundleListReady();

    std::shared_ptr<const bool> life_;
    std::string loadError_;
};

}  // namespace GameFramework
