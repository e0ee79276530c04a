// The game's executable. Until the game exists it boots the engine headless on an empty start-up
// scene, runs a few hundred frames at a fixed step and says what happened.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

constexpr int kFrames = 300;
constexpr double kFrameStep = 1.0 / 60.0;
constexpr const char* kStartupScene = "Startup";

}  // namespace

int main(int /*argc*/, char** argv) {
    const std::filesystem::path home = std::filesystem::absolute(argv[0]).lexically_normal().parent_path();
    engine::Device::SetFolders(home.string(), (home / "persistent").string(), (home / "streaming").string());
    engine::Time::SetTargetFrameRate(60);

    int fixedSteps = 0;
    engine::Loop::AddHook(engine::FrameStep::FixedSteps, [&fixedSteps] { ++fixedSteps; });
    int loadedAtFrame = 0;
    engine::SceneManager::Register(kStartupScene,
                                   [&loadedAtFrame] { loadedAtFrame = engine::Time::FrameCount(); });
    engine::SceneManager::LoadScene(kStartupScene);

    for (int i = 0; i < kFrames; ++i) {
        engine::Loop::RunFrame(kFrameStep);
    }

    std::printf("balltower: the game is not built yet; the engine ran headless.\n");
    std::printf("  data folder %s, persistent %s, streaming %s\n", engine::Device::DataFolder().c_str(),
                engine::Device::PersistentFolder().c_str(), engine::Device::StreamingFolder().c_str());
    std::printf("  loaded the empty start-up scene \"%s\" in frame %d\n",
                engine::SceneManager::ActiveSceneName().c_str(), loadedAtFrame);
    std::printf("  ran %d frames of %.4f s: %.2f s of game time, %d fixed steps of %.2f s, %d objects\n",
                engine::Time::FrameCount(), kFrameStep, engine::Time::TimeSinceStartup(), fixedSteps,
                engine::Time::FixedDeltaTime(), engine::World::Get().ObjectCount());
    return 0;
}
