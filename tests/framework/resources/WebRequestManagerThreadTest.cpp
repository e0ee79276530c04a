// The web request manager against a loopback server on its own threads (hence "Thread": these also
// run under ThreadSanitizer).
#include "framework/resources/WebRequestManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/resources/WebRequestEventArgs.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"

using GameFramework::GameFrameworkEventArgs;
using GameFramework::WebRequestFailureEventArgs;
using GameFramework::WebRequestManager;
using GameFramework::WebRequestSuccessEventArgs;
using testing_support::LoopbackServer;
using testing_support::PumpUntil;

namespace web_test {
struct Login {
    std::string userId;
    int channel = 0;
};
}  // namespace web_test

// The names and their order decide the JSON text: userId comes before channel, and
// RecordsGoAsJsonAndTheLogNamesOnlyThePathAndSize compares that text character by character.
TOWER_REGISTER_TYPE(web_test::Login, type) {
    type.Field("userId", &web_test::Login::userId).Field("channel", &web_test::Login::channel);
}

namespace {

// What one request's callback heard.
struct Heard {
    // The kinds in the order they arrived: 0 for the start, then 1 for success or 2 for failure. A
    // finished request reads {0, 1} or {0, 2}.
    std::vector<int> kinds;
    std::string body;
    std::string error;
    int serialId = 0;

    // The returned function keeps a bare pointer to this object, so the Heard must stay at its
    // address for as long as the manager may still call it.
    GameFramework::TaskResultCallBack Callback() {
        return [this](int kind, GameFrameworkEventArgs& args) {
            kinds.push_back(kind);
            // The kind tells which class the arguments really have. The casts are unchecked, so
            // each may only be made under its own kind.
            if (kind == 1) {
                const auto& ok = static_cast<WebRequestSuccessEventArgs&>(args);
                // The bytes are copied out here so that a test can compare them after the callback
                // has returned.
                body.assign(ok.GetWebResponseBytes().begin(), ok.GetWebResponseBytes().end());
                serialId = ok.SerialId;
            } else if (kind == 2) {
                error = static_cast<WebRequestFailureEventArgs&>(args).ErrorMessage;
            }
        };
    }
    // A start alone gives {0} and does not count as ended. The empty test comes first because
    // back() may not be called on an empty vector.
    bool Ended() const { return !kinds.empty() && kinds.back() != 0; }
};

class WebRequestManagerThreadTest : public ::testing::Test {
protected:
    // The two files are put in place before the server starts. The default time-out is checked
    // before it is raised, as afterwards it could no longer be seen.
    void SetUp() override {
        server.Files()["/a.txt"] = "hello";
        server.Files()["/big.bin"] = LoopbackServer::Pattern(20000);  // stalls after its first piece
        server.Start();
        manager = WebRequestManager::Instance();
        EXPECT_EQ(manager->Timeout(), 30.0f);
        // 30 s of 0.02 s frames pass in well under a second of real time; a loaded machine must
        // not turn slow answers into time-outs.
        manager->SetTimeout(600.0f);
    }

    // Members are destroyed in reverse order, so the server goes before the harness. The manager
    // is fetched only in SetUp, once both exist.
    testing_support::Harness h;
    LoopbackServer server;
    WebRequestManager* manager = nullptr;
};

TEST_F(WebRequestManagerThreadTest, RequestsGoOutAsGetOrPostWithTheJsonTypeAndReportStartThenResult) {
    Heard get;
    Heard post;
    Heard emptyText;
    const int first = manager->AddWebRequest(server.Url("/a.txt"), get.Callback());
    manager->AddWebRequest(server.Url("/echo"), std::string(R"({"a":1})"), post.Callback(), std::any(7));
    // An empty body does not make a POST: this request is expected as "GET /echo" in the list
    // below, while the one with text goes out as "POST /echo".
    manager->AddWebRequest(server.Url("/echo"), std::string(), emptyText.Callback(), std::any());
    // Serial numbers start at 1 in a fresh manager, and the success arguments must carry the same
    // number that adding returned.
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(PumpUntil(h, [&] { return get.Ended() && post.Ended() && emptyText.Ended(); }));
    EXPECT_EQ(get.kinds, (std::vector<int>{0, 1}));
    EXPECT_EQ(get.body, "hello");
    EXPECT_EQ(get.serialId, 1);
    EXPECT_EQ(post.body, R"({"a":1})");
    std::vector<std::string> methods;
    for (const auto& seen : server.Requests()) {
        methods.push_back(seen.method + " " + seen.path);
        EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/json;charset=UTF-8");
    }
    // Three requests are under way together, so the list is sorted to keep the check free of the
    // order in which they reached the server.
    std::sort(methods.begin(), methods.end());
    EXPECT_EQ(methods, (std::vector<std::string>{"GET /a.txt", "GET /echo", "POST /echo"}));
}

TEST_F(WebRequestManagerThreadTest, RecordsGoAsJsonAndTheLogNamesOnlyThePathAndSize) {
    testing_support::LogCapture log;
    const web_test::Login login{"secret-user", 3};
    Heard heard;
    manager->AddWebRequest(server.Url("/echo?x=1"), &login, heard.Callback(), std::any());
    ASSERT_TRUE(PumpUntil(h, [&] { return heard.Ended(); }));
    EXPECT_EQ(heard.body, R"({"userId":"secret-user","channel":3})");
    // The JSON is 36 characters long: 10 up to and including the first colon, 13 for the quoted
    // name, 11 for the comma, key and colon, then the 3 and the closing brace. The query "?x=1"
    // must be gone from the logged path.
    EXPECT_TRUE(log.Contains("AddWebRequest:/echo (36 bytes)"));
    EXPECT_FALSE(log.Contains("secret-user"));

    Heard none;
    // The cast is what picks the overload for records, as a plain nullptr has no record type. A
    // null record means no body, so the request goes out as a GET.
    manager->AddWebRequest(server.Url("/echo"), static_cast<const web_test::Login*>(nullptr), 0,
                           none.Callback());
    ASSERT_TRUE(PumpUntil(h, [&] { return none.Ended(); }));
    // The first request had ended before this one was added, so the last entry is surely this one.
    EXPECT_EQ(server.Requests().back().method, "GET");
}

TEST_F(WebRequestManagerThreadTest, SharedHeadersAreCopiedAtAddAndHostHeadersGoOnlyToTheirHost) {
    // A header with a host as third argument goes to that host only. Without one, as for "all"
    // below, it goes with requests to any host.
    manager->SetRequestHeader("token", "t1", "127.0.0.1");
    manager->SetRequestHeader("other", "x", "example.org");
    manager->SetRequestHeader("all", "yes");
    Heard first;
    manager->AddWebRequest(server.Url("/echo"), first.Callback());
    manager->SetRequestHeader("token", "t2", "127.0.0.1");  // only for requests added from now on
    ASSERT_TRUE(PumpUntil(h, [&] { return first.Ended(); }));
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.find("token")->second, "t1");
    EXPECT_EQ(seen[0].headers.find("all")->second, "yes");
    EXPECT_EQ(seen[0].headers.count("other"), 0u);

    // HostOf drops the scheme, the user name, the port, the path and the query, and lowers the
    // case. An IPv6 address keeps its brackets, so its own colons are not taken for a port, and
    // text without a host gives an empty string.
    EXPECT_EQ(WebRequestManager::HostOf("https://User@Data.Example.org:8443/mini-data?x"),
              "data.example.org");
    EXPECT_EQ(WebRequestManager::HostOf("http://[::1]:80/"), "[::1]");
    EXPECT_EQ(WebRequestManager::HostOf("/local/file"), "");
}

TEST_F(WebRequestManagerThreadTest, FailuresAndTheRealTimeTimeOutComeAsKindTwo) {
    // With the time scale at zero, scaled time stands still. The stalled request can then only
    // time out if the manager counts real time.
    engine::Time::SetTimeScale(0.0f);
    Heard missing;
    Heard stalled;
    manager->AddWebRequest(server.Url("/status/404"), missing.Callback());
    manager->SetTimeout(0.5f);  // for the stalled request only
    manager->AddWebRequest(server.Url("/stall/big.bin"), stalled.Callback());
    ASSERT_TRUE(PumpUntil(h, [&] { return missing.Ended() && stalled.Ended(); }));
    EXPECT_EQ(missing.kinds, (std::vector<int>{0, 2}));
    // An HTTP error status counts as a failure even though the server did answer, and the status
    // line becomes the error text.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(stalled.kinds, (std::vector<int>{0, 2}));
    EXPECT_EQ(stalled.error, "Timeout");
    // An empty address is refused on the spot with an exception, not later through the callback.
    // FAIL is reached only if nothing was thrown.
    try {
        manager->AddWebRequest("", missing.Callback());
        FAIL();
    } catch (const GameFramework::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "无效的web地址");
    }
}

TEST_F(WebRequestManagerThreadTest, AtCapacityARequestWaitsForAFreeAgent) {
    testing_support::LogCapture log;
    manager->SetWorkingTaskCapacity(2);
    Heard stalled[2];
    // An agent is added only when none is free at the time of adding.
    const int firstStalled = manager->AddWebRequest(server.Url("/stall/big.bin"), stalled[0].Callback());
    // Waiting until the first agent is at work makes sure that none is free when the second
    // request is added, so that a second agent must be made.
    PumpUntil(h, [&] { return manager->WorkingAgentCount() == 1; });
    manager->AddWebRequest(server.Url("/stall/big.bin"), stalled[1].Callback());
    PumpUntil(h, [&] { return manager->WorkingAgentCount() == 2; });
    Heard waiting;
    manager->AddWebRequest(server.Url("/a.txt"), waiting.Callback());
    // Both agents are busy and the limit of 2 is reached, so the third request makes no new agent.
    // The manager logs the limit and leaves the request queued.
    EXPECT_TRUE(log.Contains("当前任务池最大任务代理数量为[2],已达到最大上线"));
    EXPECT_EQ(manager->TotalAgentCount(), 2);
    h.Step(5);
    EXPECT_TRUE(waiting.kinds.empty());
    // Removing a request that is being worked on frees its agent, which then takes up the waiting
    // one.
    EXPECT_TRUE(manager->RemoveWebRequest(firstStalled));
    ASSERT_TRUE(PumpUntil(h, [&] { return waiting.Ended(); }));
    EXPECT_EQ(waiting.body, "hello");
    EXPECT_EQ(stalled[0].kinds, (std::vector<int>{0}));  // a removed request hears nothing more
}

TEST_F(WebRequestManagerThreadTest, ACallbackMayRemoveItsRequestOrShutTheManagerDown) {
    Heard removedAtStart;
    int removedId = 0;
    // The lambda reads removedId by reference. The number is filled in when AddWebRequest returns,
    // before the frames that bring the start report are pumped.
    removedId = manager->AddWebRequest(server.Url("/a.txt"), [&](int kind, GameFrameworkEventArgs& args) {
        removedAtStart.Callback()(kind, args);
        if (kind == 0) {
            manager->RemoveWebRequest(removedId);
        }
    });
    bool shutDown = false;
    // Here the manager is shut down from inside one of its own callbacks, so it must cope with
    // going away while it is still delivering a result.
    manager->AddWebRequest(server.Url("/a.txt"), [&](int kind, GameFrameworkEventArgs&) {
        if (kind == 1) {
            manager->Shutdown();
            shutDown = true;
        }
    });
    Heard afterShutdown;
    manager->AddWebRequest(server.Url("/stall/big.bin"), afterShutdown.Callback());
    ASSERT_TRUE(PumpUntil(h, [&] { return shutDown; }));
    // A few more frames give any late report the chance to arrive. The stalled request may have
    // heard its start but must never hear an end.
    h.Step(3);
    EXPECT_EQ(removedAtStart.kinds, (std::vector<int>{0}));
    EXPECT_FALSE(afterShutdown.Ended());
    // Instance makes a new manager after a shutdown, so the checks from here on ask Instance and
    // leave the fixture's old pointer alone.
    EXPECT_NE(WebRequestManager::Instance(), nullptr);  // a fresh one
    EXPECT_EQ(WebRequestManager::Instance()->TotalAgentCount(), 0);
}

}  // namespace
