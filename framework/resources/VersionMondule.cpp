/*
 * Loads the bundle list at start-up as a chain of coroutines. OnInit starts PrepareBundleList,
 * which waits for the keyword table and the settings, then either takes the services cached for
 * the current game or goes on to LoadStreamingBundleList to fetch and parse the list. Both routes
 * end in OnBundleListReady, which hands the services on and completes the initialise; a failed
 * read ends in Fail and never completes it. After each wait a routine tests its weak token before
 * it touches the module.
 */
#include "framework/resources/VersionMondule.h"

#include <unordered_map>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"
#include "engine/WebRequest.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/Utility.h"
#include "framework/resources/BundleServices.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {
namespace {

// Bundle services by game name, for the whole process: a framework started again in the same
// process does not read the list again.
std::unordered_map<std::string, std::shared_ptr<IBundleServices>>& Cache() {
    // Built on first use, so the reset registration and other static initialisers cannot meet it
    // unconstructed.
    static std::unordered_map<std::string, std::shared_ptr<IBundleServices>> cache;
    return cache;
}

constexpr float kFallbackDpi = 96.0f;

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::VersionMondule, type) {
    type.Base<GameFrameModule>();
}

TOWER_REGISTER_RESET(VersionMonduleCache, [] { Cache().clear(); })

VersionMondule::VersionMondule() : life_(std::make_shared<const bool>(true)) {}

std::shared_ptr<IBundleServices> VersionMondule::CachedServices(const std::string& gameName) {
    const auto it = Cache().find(gameName);
    return it != Cache().end() ? it->second : nullptr;
}

void VersionMondule::OnInit() {
    const float dpi = engine::Screen::Dpi();
    // A density of zero or less counts as unknown and becomes 96; a reported 160 stays 160.
    Utility::Converter::ScreenDpi = dpi > 0.0f ? dpi : kFallbackDpi;
    // OnBundleListReady has already run since the last shut-down, so completion is signalled again
    // without a second read.
    if (IsInitialized) {
        CompleteInitialize();
        return;
    }
    loadError_.clear();
    UpdateManager::Instance()->StartRoutine(PrepareBundleList(this, life_));
}

void VersionMondule::OnShutdown() {
    IsInitialized = false;
    // This drops the last strong reference to the old token: weak copies held by running routines
    // expire, while a later OnInit hands out the new one.
    life_ = std::make_shared<const bool>(true);
}

engine::Routine VersionMondule::PrepareBundleList(VersionMondule* self, Life life) {
    co_await KeywordEncryption::Load();
    // The module may have gone during the wait, so this test has to come before any use of self;
    // the same holds after each co_await added here.
    if (life.expired()) {
        co_return;
    }
    co_await AppSetting::LoadProjectSetting();
    if (life.expired()) {
        co_return;
    }
    if (std::shared_ptr<IBundleServices> cached = CachedServices(AppSetting::MineGameName())) {
        self->bundleServices = std::move(cached);
        self->OnBundleListReady();
        co_return;
    }
    co_await LoadStreamingBundleList(self, std::move(life));
}

engine::Routine VersionMondule::LoadStreamingBundleList(VersionMondule* self, Life life) {
    const std::string url = AppSetting::StreamingAssetsURL() + std::string(AppSetting::ABFiles);
    engine::Log::Info("StreamingABFiles" + url);
    const auto request = engine::WebRequest::Get(url);
    co_await request->SendWebRequest();
    if (life.expired()) {
        co_return;
    }
    if (request->HasError()) {
        self->Fail("加载ABFileStreaming错误：" + request->Error());
        co_return;
    }
    std::string text;
    if (AppSetting::IsReleaseAB) {
        // An absent result means that deciphering failed; an empty text is a different case and
        // goes on to the parser.
        std::optional<std::string> deciphered = FileManager::DecryptString(request->Data());
        if (!deciphered) {
            self->Fail("加载ABFileStreaming错误：" + url + " does not decipher");
            co_return;
        }
        text = std::move(*deciphered);
    } else {
        text = request->Text();
    }
    auto services = std::make_shared<BundleServices>(AppSetting::ABStreamingAssetsPath());
    if (!services->ReadStreamingPatchManifest(text)) {
        self->Fail("加载ABFileStreaming错误：" + url + " does not parse");
        co_return;
    }
    // Stored before the cache test: if the game already has an entry, this module uses the list
    // just read while the cache keeps the earlier one.
    self->bundleServices = services;
    const std::string& game = AppSetting::MineGameName();
    if (Cache().contains(game)) {
        CLog::Warning("已经缓存了ABFile文件，又重新加载了一遍");
    } else {
        Cache().emplace(game, services);
    }
    self->OnBundleListReady();
}

void VersionMondule::Fail(std::string line) {
    CLog::Error(line);
    // The text doubles as the failure flag, so it must not be empty. It is logged first because
    // the move takes it out of the parameter.
    loadError_ = std::move(line);
}

void VersionMondule::OnBundleListReady() {
    // The resources module gets the services before completion is signalled, so code that runs on
    // completion finds them there.
    GameFrameEntry::GetModule<ResourcesModule>()->bundleServices = bundleServices;
    IsInitialized = true;
    CLog::LogCode("初始化VersionMondule完成");
    CompleteInitialize();
}

}  // namespace GameFramework
