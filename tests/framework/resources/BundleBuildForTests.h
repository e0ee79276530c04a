#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/BundleServices.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace resources_test {

// The bundle services over a packed fixture, installed as the bundle manager's source for the
// life of the object.
class InstalledServices {
public:
    explicit InstalledServices(const testing_support::PackedFixture& packed)
        : InstalledServices(packed.BundleFolder(), packed.List()) {}
    InstalledServices(std::string bundleFolder, const GameFramework::PatchManifest& list)
        : services_(std::make_unique<GameFramework::BundleServices>(std::move(bundleFolder))) {
        services_->ReadStreamingPatchManifest(list.ToText());
        GameFramework::BundleServices* services = services_.get();
        GameFramework::AssetBundleManager::SetBundleServicesSource([services] { return services; });
    }
    ~InstalledServices() { GameFramework::AssetBundleManager::SetBundleServicesSource({}); }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

    GameFramework::BundleServices& Services() { return *services_; }

private:
    std::unique_ptr<GameFramework::BundleServices> services_;
};

// A copy of a packed build in a folder of its own, whose files and list entries a test may damage.
class CopiedBuild {
public:
    explicit CopiedBuild(const testing_support::PackedFixture& packed) : list_(packed.List()) {
        for (const auto& [name, element] : list_.DicPatchInfo()) {
            std::filesystem::copy_file(packed.BundleFolder() + element.ObfuscatorName,
                                       folder_.File(element.ObfuscatorName));
        }
    }

    std::string PathOf(std::string_view bundle) const { return folder_.File(Element(bundle).ObfuscatorName); }
    std::string Read(std::string_view bundle) const {
        std::ifstream in(PathOf(bundle), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Writes the bundle's file; the list keeps its entry as it was.
    void Write(std::string_view bundle, std::string_view bytes) const {
        std::ofstream(PathOf(bundle), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Makes the list's entry say the file's present size.
    void ListPresentSize(std::string_view bundle) {
        Change(bundle,
               [&](GameFramework::PatchElement& e) { e.Size = std::filesystem::file_size(PathOf(bundle)); });
    }
    template <class Edit>
    void Change(std::string_view bundle, Edit edit) {
        auto elements = list_.DicPatchInfo();
        edit(elements.at(std::string(bundle)));
        list_.SetDicPatchInfo(std::move(elements));
    }
    void Remove(std::string_view bundle) {
        auto elements = list_.DicPatchInfo();
        elements.erase(std::string(bundle));
        list_.SetDicPatchInfo(std::move(elements));
    }

    std::string Folder() const { return folder_.Text(); }
    const GameFramework::PatchManifest& List() const { return list_; }

private:
    const GameFramework::PatchElement& Element(std::string_view bundle) const {
        return list_.DicPatchInfo().at(std::string(bundle));
    }

    testing_support::TempFolder folder_;
    GameFramework::PatchManifest list_;
};

// Steps until the operation is done; false when it is not after `maxFrames`.
template <class Op>
bool RunUntilDone(testing_support::Harness& h, const std::shared_ptr<Op>& operation, int maxFrames = 50) {
    return h.RunUntil([&operation] { return operation->IsDone(); }, maxFrames);
}

// The asset-bundle module from the entry, initialised (the bundle services must be installed and
// the game named after the build's manifest bundle).
inline GameFramework::AssetbundleModule* ReadyModule(testing_support::Harness& h) {
    auto* module = GameFramework::GameFrameEntry::GetModule<GameFramework::AssetbundleModule>();
    bool done = false;
    GameFramework::GameFrameEntry::Initialize(*module, [&done] { done = true; });
    const bool ready = h.RunUntil([&done] { return done; }, 20);
    module->InitializeOver = nullptr;
    return ready ? module : nullptr;
}

template <class T>
bool Settle(testing_support::Harness& h, const engine::Task<T>& task, int maxFrames = 50) {
    return h.RunUntil([&task] { return task.IsDone(); }, maxFrames);
}

}  // namespace resources_test
