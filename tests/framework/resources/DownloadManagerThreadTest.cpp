// The download manager against a loopback server on its own threads (hence "Thread": these also
// run under ThreadSanitizer).
#include "framework/resources/DownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/resources/IBundleServices.h"
#include "framework/resources/ResourcesModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

using GameFramework::DownloadFailureEventArgs;
using GameFramework::DownloadManager;
using GameFramework::DownloadStartEventArgs;
using GameFramework::DownloadSuccessEventArgs;
using GameFramework::DownloadUpdateEventArgs;
using GameFramework::GameFrameworkException;
using testing_support::LoopbackServer;
using testing_support::PumpUntil;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing target shows up as a
// mismatch with the expected bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every event the manager raised, in order.
struct Events {
    std::vector<std::string> log;  // "start 1", "success 1", "failure 1 Timeout"
    std::int64_t lastLength = 0;
    int updates = 0;
    // Successes and failures both count, which lets a test wait for the end of a download without
    // knowing its outcome. A removed download raises neither.
    int ended = 0;

    // The handlers keep this object's address, so it must stay in place while they can be called.
    // Assigning a fresh Events to it clears the figures and leaves the handlers attached.
    void Attach(DownloadManager& manager) {
        manager.AddDownloadStart([this](DownloadManager&, DownloadStartEventArgs& e) {
            log.push_back("start " + std::to_string(e.SerialId));
        });
        manager.AddDownloadUpdate([this](DownloadManager&, DownloadUpdateEventArgs& e) {
            ++updates;
            // This is the running total and not the size of the last piece.
            lastLength = e.CurrentLength;
        });
        manager.AddDownloadSuccess([this](DownloadManager&, DownloadSuccessEventArgs& e) {
            log.push_back("success " + std::to_string(e.SerialId));
            lastLength = e.CurrentLength;
            ++ended;
        });
        manager.AddDownloadFailure([this](DownloadManager&, DownloadFailureEventArgs& e) {
            log.push_back("failure " + std::to_string(e.SerialId) + " " + e.ErrorMessage);
            ++ended;
        });
    }
};

class DownloadManagerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("streaming"));
        fs::create_directories(temp.Path() / "persistent");
        server.Files()["/big.bin"] = big;
        server.Files()["/small.bin"] = small;
        server.Start();
        manager = DownloadManager::Instance();
        events.Attach(*manager);
    }
    // Only builds the path; a test that needs a folder below the persistent one creates it itself.
    std::string Target(const std::string& name) const { return temp.File("persistent/" + name); }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    const std::string big = LoopbackServer::Pattern(1500000);
    const std::string small = LoopbackServer::Pattern(10000, 2);
    LoopbackServer server;
    DownloadManager* manager = nullptr;
    Events events;
};

TEST_F(DownloadManagerThreadTest, ADownloadReplacesTheTargetWithACompleteFile) {
    const std::string target = Target("new/folder/big.bin");
    fs::create_directories(fs::path(target).parent_path());
    // Each of these two writes closes its file at the end of the statement. The leftover temporary
    // file must not be continued: if its text were kept, the result would differ from the served
    // 1,500,000 bytes.
    std::ofstream(target) << "old";
    std::ofstream(target + ".download") << "stale bytes of an earlier attempt";
    const int id = manager->AddDownload(target, server.Url("/big.bin"));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(manager->HaveDownTask(server.Url("/big.bin")), 1);
    EXPECT_TRUE(events.log.empty());  // nothing happens inside AddDownload
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 1; }));
    EXPECT_EQ(events.log, (std::vector<std::string>{"start 1", "success 1"}));
    EXPECT_GT(events.updates, 1);
    EXPECT_EQ(events.lastLength, static_cast<std::int64_t>(big.size()));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two texts of 1.5 million bytes.
    EXPECT_TRUE(ReadFile(target) == big);
    EXPECT_FALSE(fs::exists(target + ".download"));
    // Once the success event is seen, the lookup by address answers -1. The lookup by serial id
    // and the free agent are checked one frame later.
    EXPECT_EQ(manager->HaveDownTask(server.Url("/big.bin")), -1);
    h.Step();
    EXPECT_FALSE(manager->HaveDownTask(id));
    EXPECT_EQ(manager->FreeAgentCount(), 1);
}

TEST_F(DownloadManagerThreadTest, FailedDownloadsLeaveTheTargetAndNoTemporaryFile) {
    struct Case {
        std::string path;
        std::string error;  // empty: any text
    };
    // The text is compared as a prefix, so the empty one accepts whatever message the first case
    // gives, while the other two need their status line.
    const Case cases[] = {
        {"/cut/big.bin", ""},
        {"/status/404", "HTTP/1.1 404 Not Found"},
        {"/status/416", "HTTP/1.1 416 Range Not Satisfiable"},
    };
    for (const Case& c : cases) {
        const std::string target = Target("failed.bin");
        std::ofstream(target) << "kept";
        // The handlers stay attached to this same object and only its figures start again. Serial
        // ids go on from case to case, hence the comparisons with id and not with 1.
        events = {};
        const int id = manager->AddDownload(target, server.Url(c.path));
        ASSERT_TRUE(PumpUntil(h, [&] { return events.ended > 0; })) << c.path;
        // Exactly a start and a failure: a second ending for the same download would make three.
        ASSERT_EQ(events.log.size(), 2u) << c.path;
        EXPECT_EQ(events.log[0], "start " + std::to_string(id));
        EXPECT_TRUE(events.log[1].starts_with("failure " + std::to_string(id) + " " + c.error))
            << events.log[1];
        EXPECT_EQ(ReadFile(target), "kept");
        EXPECT_FALSE(fs::exists(target + ".download")) << c.path;
        EXPECT_EQ(manager->HaveDownTask(server.Url(c.path)), -1);  // may be queued again
        h.Step(2);
    }
}

TEST_F(DownloadManagerThreadTest, TheTimeOutLimitsTheWholeTransferInRealTime) {
    engine::Time::SetTimeScale(0.0f);
    // Short frames: the pieces, 2 ms apart in real time, arrive long before 2 s of frames passed.
    h.SetFrameStep(0.002);
    // The limit is taken when the download is queued, so the later 100 s does not reach this one.
    // At 0.002 s a frame, 2 s takes about 1,000 frames. With the time scale at 0, a limit on
    // scaled time would never run out.
    manager->SetTimeout(2.0f);
    const std::string target = Target("slow.bin");
    manager->AddDownload(target, server.Url("/slow/2/big.bin"));
    manager->SetTimeout(100.0f);  // later downloads only
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 1; }));
    EXPECT_EQ(events.log.back(), "failure 1 Timeout");
    EXPECT_GT(events.updates, 0);  // data was arriving all along
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadManagerThreadTest, DownloadsStartByPriorityWithinTheCapacity) {
    manager->SetCapacity(2);
    std::vector<int> ids;
    // Six downloads share one address but have their own targets, and the manager accepts them
    // all. Serial ids run from 1 to 6 for priorities 0 to 5.
    for (int priority = 0; priority < 6; ++priority) {
        ids.push_back(manager->AddDownload(Target("p" + std::to_string(priority) + ".bin"),
                                           server.Url("/small.bin"), priority));
    }
    EXPECT_EQ(manager->TotalAgentCount(), 2);
    // Raised from 0 to 10, the first download goes ahead of the rest. Left alone it would start
    // last, because the order is by falling priority: 6, 5, 4, 3, 2, 1.
    manager->ChangeDownTaskPriority(ids[0], 10);
    EXPECT_EQ(manager->HaveDownTask(server.Url("/small.bin")), ids[0]);  // the first queued
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 6; }));
    std::vector<std::string> starts;
    for (const std::string& line : events.log) {
        // Endings fall between the starts at moments that depend on the transfers, so only the
        // start lines are compared.
        if (line.starts_with("start")) {
            starts.push_back(line);
        }
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"start 1", "start 6", "start 5", "start 4", "start 3", "start 2"}));
    for (int priority = 0; priority < 6; ++priority) {
        EXPECT_TRUE(ReadFile(Target("p" + std::to_string(priority) + ".bin")) == small);
    }
    EXPECT_EQ(manager->TotalAgentCount(), 2);
}

TEST_F(DownloadManagerThreadTest, ARemovedDownloadEndsSilentlyAndCanBeQueuedAgain) {
    const std::string uri = server.Url("/slow/5/big.bin");
    const int id = manager->AddDownload(Target("removed.bin"), uri);
    // Waiting for an update makes sure that the removal hits a transfer under way and not a task
    // still in the queue.
    ASSERT_TRUE(PumpUntil(h, [&] { return events.updates > 0; }));
    EXPECT_TRUE(manager->RemoveDownload(id));
    // The serial id is gone at once, so a second removal answers false. The agent is free again
    // without a frame in between.
    EXPECT_FALSE(manager->RemoveDownload(id));
    EXPECT_EQ(manager->HaveDownTask(uri), -1);
    EXPECT_EQ(manager->FreeAgentCount(), 1);
    // Five more frames give late data or a late ending of the removed transfer the chance to
    // appear; the log must still hold just the start.
    h.Step(5);
    EXPECT_EQ(events.log, (std::vector<std::string>{"start 1"}));

    const int again = manager->AddDownload(Target("removed.bin"), server.Url("/big.bin"));
    EXPECT_EQ(manager->HaveDownTask(server.Url("/big.bin")), again);
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 1; }));
    // The second download writes the same target, so bytes left by the removed transfer would
    // spoil this comparison.
    EXPECT_TRUE(ReadFile(Target("removed.bin")) == big);
}

TEST_F(DownloadManagerThreadTest, TheSpeedCountsReceivedBytesOnTheRealClock) {
    // A local file arrives whole at one step 4, so the figures follow the harness clock exactly.
    const std::string source = temp.File("persistent/source.bin");
    std::ofstream(source, std::ios::binary) << std::string(100000, 'x');
    engine::Time::SetTimeScale(0.0f);
    manager->AddDownload(Target("copy.bin"), "file://" + source);
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 1; }));
    EXPECT_EQ(events.log.back(), "success 1");
    // One 0.02 s frame counted since the bytes arrived.
    EXPECT_NEAR(manager->CurrentSpeed(), 100000 / 0.02, 1.0);
    // After 5 s the bytes are still in the window and give a speed. After 10.1 s in total they
    // have left it, and the speed drops to exactly 0.
    h.RunFor(5.0);
    EXPECT_GT(manager->CurrentSpeed(), 0.0f);
    h.RunFor(5.1);
    EXPECT_EQ(manager->CurrentSpeed(), 0.0f);
}

TEST_F(DownloadManagerThreadTest, TargetsOutsideThePersistentFolderAreRefused) {
    // In turn: no path, a path that climbs out through "..", a sibling folder, the persistent
    // folder itself, and a relative path.
    const std::string refused[] = {
        "",
        temp.File("persistent/../outside.bin"),
        temp.File("data/x.bin"),
        temp.File("persistent"),
        "relative.bin",
    };
    for (const std::string& path : refused) {
        try {
            manager->AddDownload(path, server.Url("/small.bin"));
            ADD_FAILURE() << path;
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), "Download path is invalid.") << path;
        }
    }
    fs::create_directories(temp.Path() / "data");
    // The link lies inside the persistent folder but leads out of it, so comparing the path as
    // text is not enough to refuse it. In the check after it the ".." stays inside the folder,
    // which is allowed.
    fs::create_symlink(temp.Path() / "data", temp.Path() / "persistent" / "link");
    EXPECT_FALSE(DownloadManager::IsAllowedPath(temp.File("persistent/link/x.bin")));
    EXPECT_TRUE(DownloadManager::IsAllowedPath(temp.File("persistent/a/../b.bin")));
    try {
        manager->AddDownload(Target("x.bin"), "");
        ADD_FAILURE();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Download uri is invalid.");
    }
    // The refused calls must not have left a task behind.
    EXPECT_EQ(manager->WaitingTaskCount(), 0);
}

// A helper that plays a script instead of a transfer.
class ScriptedHelper final : public GameFramework::IDownloadAgentHelper {
public:
    // One handler is kept for each of the three stored events, the last one added. The Remove
    // methods do nothing, so a script can still call a handler after the manager has asked to take
    // it off.
    void AddDownloadAgentHelperUpdateBytes(GameFramework::DownloadAgentHelperUpdateBytesHandler h) override {
        bytes = std::move(h);
    }
    void RemoveDownloadAgentHelperUpdateBytes(
        const GameFramework::DownloadAgentHelperUpdateBytesHandler&) override {}
    void AddDownloadAgentHelperUpdateLength(
        GameFramework::DownloadAgentHelperUpdateLengthHandler h) override {
        length = std::move(h);
    }
    void RemoveDownloadAgentHelperUpdateLength(
        const GameFramework::DownloadAgentHelperUpdateLengthHandler&) override {}
    void AddDownloadAgentHelperComplete(GameFramework::DownloadAgentHelperCompleteHandler h) override {
        complete = std::move(h);
    }
    void RemoveDownloadAgentHelperComplete(
        const GameFramework::DownloadAgentHelperCompleteHandler&) override {}
    void AddDownloadAgentHelperError(GameFramework::DownloadAgentHelperErrorHandler) override {}
    void RemoveDownloadAgentHelperError(const GameFramework::DownloadAgentHelperErrorHandler&) override {}
    // The script runs inside this call, so its events reach the manager before Download has
    // returned. The two overloads that take positions do nothing, so a download started through
    // them would get no event.
    void Download(const std::string&, const std::any&) override { script(*this); }
    void Download(const std::string&, std::int64_t, const std::any&) override {}
    void Download(const std::string&, std::int64_t, std::int64_t, const std::any&) override {}
    void Reset() override {}
    void Shutdown() override {}

    // Raises the data first and then its length, as two events. The length is the size of this
    // piece and not a total. The chunk stays alive until both handlers have returned.
    void Bytes(std::size_t count) {
        const std::vector<std::uint8_t> chunk(count, 7);
        bytes(*GameFramework::DownloadAgentHelperUpdateBytesEventArgs::Create(
            chunk, 0, static_cast<std::int64_t>(count)));
        length(*GameFramework::DownloadAgentHelperUpdateLengthEventArgs::Create(
            static_cast<std::int64_t>(count)));
    }

    std::function<void(ScriptedHelper&)> script;
    GameFramework::DownloadAgentHelperUpdateBytesHandler bytes;
    GameFramework::DownloadAgentHelperUpdateLengthHandler length;
    GameFramework::DownloadAgentHelperCompleteHandler complete;
};

TEST_F(DownloadManagerThreadTest, AMismatchedLengthEndsTheDownloadOnceAsAFailure) {
    ScriptedHelper helper;
    // Ten bytes arrive but the completion reports twenty, and this contradiction has to end the
    // download as a failure.
    helper.script = [](ScriptedHelper& self) {
        self.Bytes(10);
        self.complete(*GameFramework::DownloadAgentHelperCompleteEventArgs::Create(20));
    };
    manager->AddDownloadAgentHelper(&helper);
    const std::string target = Target("short.bin");
    manager->AddDownload(target, "http://127.0.0.1:1/never");
    EXPECT_EQ(manager->TotalAgentCount(), 1);  // the free agent takes it
    h.Step(5);
    EXPECT_EQ(events.log, (std::vector<std::string>{"start 1", "failure 1 Internal download error."}));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + ".download"));
    EXPECT_EQ(manager->FreeAgentCount(), 1);
    // The helper is a local object and the manager was given its address, so the manager is shut
    // down before the helper is destroyed.
    manager->Shutdown();
}

TEST_F(DownloadManagerThreadTest, LengthsPast2GiBAreCounted) {
    constexpr std::int64_t kGiB = std::int64_t{1} << 30;
    ScriptedHelper helper;
    // Only 100 bytes are really passed; three further length events add 1 GiB each. The total of
    // 3,221,225,572 is beyond the 2,147,483,647 that a signed 32-bit integer can hold. No
    // completion follows, so the download is still open when the figures are read.
    helper.script = [&](ScriptedHelper& self) {
        self.Bytes(100);
        for (int i = 0; i < 3; ++i) {
            self.length(*GameFramework::DownloadAgentHelperUpdateLengthEventArgs::Create(kGiB));
        }
    };
    manager->AddDownloadAgentHelper(&helper);
    manager->AddDownload(Target("huge.bin"), "http://127.0.0.1:1/never");
    h.Step(2);
    EXPECT_EQ(events.lastLength, 3 * kGiB + 100);
    // The expected speed is about 1.6e11 bytes a second, where neighbouring single-precision
    // values are 16,384 apart; the wide tolerance leaves room for that rounding.
    EXPECT_NEAR(manager->CurrentSpeed(), static_cast<double>(3 * kGiB + 100) / 0.02, 1.0e6);
    manager->Shutdown();
}

// Bundle services whose list lacks "extra.bundle" but knows where it would come from.
class RemoteBundles final : public GameFramework::IBundleServices {
public:
    RemoteBundles(std::string remote, std::string local)
        : remote_(std::move(remote)), local_(std::move(local)) {}
    bool CheckContentIntegrity(std::string_view) const override { return true; }
    GameFramework::BundleAssetInfo GetAssetBundleInfo(std::string_view name) const override {
        return GameFramework::BundleAssetInfo(std::string(name), local_, remote_, 1, false);
    }
    // One name is present locally. Any other counts as missing, and GetAssetBundleInfo gives the
    // same address and target whatever name it is asked for.
    bool CheckHaveLocalAsset(std::string_view name) const override { return name == "base.bundle"; }

private:
    std::string remote_;
    std::string local_;
};

TEST_F(DownloadManagerThreadTest, TheResourcesModuleQueuesAMissingBundleOnce) {
    testing_support::LogCapture log;
    GameFramework::ResourcesModule resources;
    resources.bundleServices =
        std::make_shared<RemoteBundles>(server.Url("/slow/5/small.bin"), Target("extra.bundle"));
    EXPECT_EQ(resources.DownloadAsset("base.bundle", 0), -1);
    EXPECT_TRUE(log.Contains("不进行资源下载-因为资源已经存在与本地=base.bundle"));
    const int id = resources.DownloadAsset("extra.bundle", 1);
    const int blocker = manager->AddDownload(Target("other.bin"), server.Url("/small.bin"), 3);
    // The second request for the same bundle adds no task: it answers the first id and raises the
    // priority from 1 to 5, past the blocker's 3.
    EXPECT_EQ(resources.DownloadAsset("extra.bundle", 5), id);
    EXPECT_TRUE(log.Contains("资源已经在等待下载中extra.bundle"));
    EXPECT_EQ(manager->GetAllDownloadInfos().front().SerialId, id);  // raised above the blocker
    EXPECT_NE(blocker, id);
    resources.ChangeDownloadPriority(12345, 9);  // unknown: nothing
    // Two endings are enough, one for the bundle and one for the blocker, because the repeated
    // request joined the first.
    ASSERT_TRUE(PumpUntil(h, [&] { return events.ended == 2; }));
    EXPECT_TRUE(ReadFile(Target("extra.bundle")) == small);
}

}  // namespace
