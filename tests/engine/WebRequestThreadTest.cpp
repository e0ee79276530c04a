// The http transport against a loopback server on its own threads (hence "Thread": these also run
// under ThreadSanitizer).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"

using engine::WebRequest;
using engine::WebResult;
using testing_support::LoopbackServer;

namespace {

// Steps the harness until the request reports done. Callers wrap it in ASSERT_TRUE, so a false
// ends the test before it reads the results of an unfinished request.
bool Pump(testing_support::Harness& h, const std::shared_ptr<WebRequest>& request) {
    return testing_support::PumpUntil(h, [&] { return request->IsDone(); });
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class WebRequestThreadTest : public ::testing::Test {
protected:
    // The file is in the map before Start, so it is there when the first request comes in.
    void SetUp() override {
        server.Files()["/a.bin"] = file;
        server.Start();
    }

    // Members are destroyed in reverse order: the server first, then the file it served, the
    // harness last.
    testing_support::Harness h;
    // Much larger than one receiver chunk: 300000 bytes in pieces of at most 4096 make at least 74
    // calls.
    const std::string file = LoopbackServer::Pattern(300000);
    LoopbackServer server;
};

TEST_F(WebRequestThreadTest, GetReceivesTheBodyStatusAndHeaders) {
    auto request = WebRequest::Get(server.Url("/a.bin"))->SendWebRequest();
    ASSERT_TRUE(Pump(h, request));
    EXPECT_EQ(request->Result(), WebResult::Success) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_TRUE(request->Data() == std::vector<std::uint8_t>(file.begin(), file.end()));
    EXPECT_EQ(request->DownloadedBytes(), file.size());
    // Asked for in lower case, since header names compare without regard to case and the server's
    // spelling must not matter.
    EXPECT_EQ(request->GetResponseHeader("content-length"), std::to_string(file.size()));
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_FALSE(request->HasError());
}

TEST_F(WebRequestThreadTest, PostSendsTheBodyAndHeadersAsGiven) {
    // The JSON is 8 bytes, so the body is 5008 bytes long, and the echo must return every one of
    // them.
    const std::string body = R"({"id":7})" + std::string(5000, 'x');  // past curl's "Expect" size
    auto request = WebRequest::Post(server.Url("/echo"), {body.begin(), body.end()});
    request->SetRequestHeader("Content-Type", "text/plain");
    request->SetRequestHeader("content-type", "application/json;charset=UTF-8");  // replaces
    request->SetRequestHeader("token", "abc");
    // On the wire, a line break inside a value would end this header and begin another. The header
    // is expected to be dropped whole, not sent with the break cut out.
    request->SetRequestHeader("bad", "a\r\nInjected: 1");
    // The same rule for a line break in the name instead of the value.
    request->SetRequestHeader("Injected: 2\r\nx", "b");
    request->SendWebRequest();
    // Headers are fixed by SendWebRequest; one set afterwards must not reach the server, however
    // early in the transfer it comes.
    request->SetRequestHeader("late", "ignored");
    ASSERT_TRUE(Pump(h, request));
    EXPECT_EQ(request->Result(), WebResult::Success) << request->Error();
    EXPECT_EQ(request->Text(), body);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // One entry shows that the second spelling replaced the first value and did not add a second
    // header.
    EXPECT_EQ(seen[0].headers.count("Content-Type"), 1u);
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json;charset=UTF-8");
    EXPECT_EQ(seen[0].headers.find("token")->second, "abc");
    EXPECT_EQ(seen[0].headers.count("late"), 0u);
    EXPECT_EQ(seen[0].headers.count("bad"), 0u);
    // This is the name the server would see if either of the two line breaks above had gone
    // through.
    EXPECT_EQ(seen[0].headers.count("Injected"), 0u);
}

TEST_F(WebRequestThreadTest, FailuresSayWhetherTheNetworkOrTheServerFailed) {
    // A server that was started and stopped again leaves a URL whose port refuses connections. The
    // URL is taken while it runs, before Stop.
    LoopbackServer gone;
    gone.Start();
    const std::string refused = gone.Url("/a.bin");
    gone.Stop();
    // One expected outcome per URL. A code of 0 means that no response arrived at all.
    struct Case {
        std::string url;
        WebResult result;
        long code;
        std::string error;  // empty: any text
    };
    // The cut transfer keeps its 200, because the status came in before the connection failed. So
    // the code alone does not tell success; Result does.
    const Case cases[] = {
        {server.Url("/status/404"), WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/status/500"), WebResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/cut/a.bin"), WebResult::ConnectionError, 200, ""},
        {refused, WebResult::ConnectionError, 0, ""},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url)->SendWebRequest();
        ASSERT_TRUE(Pump(h, request)) << c.url;
        EXPECT_EQ(request->Result(), c.result) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_TRUE(request->HasError()) << c.url;
        // A failed request hands out no body, neither an error page nor the part that arrived
        // before a cut.
        EXPECT_TRUE(request->Data().empty()) << c.url;
        // The connection errors leave the text open; for the protocol errors it is the status
        // line.
        if (!c.error.empty()) {
            EXPECT_EQ(request->Error(), c.error);
        }
    }
}

TEST_F(WebRequestThreadTest, RedirectsAreFollowedUpToTheLimit) {
    auto followed = WebRequest::Get(server.Url("/redirect/3/a.bin"))->SendWebRequest();
    ASSERT_TRUE(Pump(h, followed));
    EXPECT_EQ(followed->Result(), WebResult::Success) << followed->Error();
    EXPECT_EQ(followed->DownloadedBytes(), file.size());
    EXPECT_EQ(Text(followed->Data()), file);

    auto limited = WebRequest::Get(server.Url("/redirect/3/a.bin"));
    // The same path succeeded above without a limit being set. With room for 2 redirects it must
    // fail, and the body must stay empty.
    limited->SetRedirectLimit(2);
    limited->SendWebRequest();
    ASSERT_TRUE(Pump(h, limited));
    EXPECT_EQ(limited->Error(), "Redirect limit exceeded");
    EXPECT_TRUE(limited->Data().empty());
}

TEST_F(WebRequestThreadTest, ARedirectToAnotherOriginCarriesNoneOfTheCallersHeadersButTheContentType) {
    // Both servers run at once on the loopback host, so they differ in port, and that is enough to
    // make another origin.
    LoopbackServer other;
    other.Start();
    // Declared before the server whose route captures it by reference, so it outlives that server.
    const std::string away = other.Url("/echo");
    server.Stop();
    LoopbackServer first;
    first.Routes().Get(
        "/away", [&](const httplib::Request&, httplib::Response& response) { response.set_redirect(away); });
    // A relative target stays on the same origin, so this route is the counterpart in which the
    // headers are kept.
    first.Routes().Get("/here", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/echo");
    });
    first.Start();
    for (const std::string& path : {std::string("/away"), std::string("/here")}) {
        auto request = WebRequest::Get(first.Url(path));
        request->SetRequestHeader("Content-Type", "application/json;charset=UTF-8");
        request->SetRequestHeader("token", "secret");
        request->SendWebRequest();
        ASSERT_TRUE(Pump(h, request)) << path;
        EXPECT_EQ(request->Result(), WebResult::Success) << request->Error();
        // The echo route reports the headers it received under an X-Echo- prefix, which shows what
        // arrived after the redirect.
        EXPECT_EQ(request->GetResponseHeader("X-Echo-Content-Type"), "application/json;charset=UTF-8");
        // The token must be there for /here and missing for /away; both ways are checked by one
        // comparison.
        EXPECT_EQ(request->GetResponseHeader("X-Echo-token").has_value(), path == "/here") << path;
    }
}

TEST_F(WebRequestThreadTest, TheTimeOutCountsUnscaledFramesFromTheSend) {
    // With a scale of 0 scaled time stands still, so a timeout counted in it would not come.
    engine::Time::SetTimeScale(0.0f);
    auto request = WebRequest::Get(server.Url("/stall/a.bin"));
    request->SetTimeout(0.5f);
    request->SendWebRequest();
    ASSERT_TRUE(Pump(h, request));
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_TRUE(request->IsNetworkError());
    // 0.5 s of 0.02 s frames, counted from the first step 4 after the send.
    EXPECT_EQ(engine::Time::FrameCount(), 25);
}

TEST_F(WebRequestThreadTest, AReceiverGetsBoundedChunksAndCanStopTheTransfer) {
    std::string got;
    std::size_t largest = 0;
    auto request = WebRequest::Get(server.Url("/a.bin"));
    // Returning true asks for more. The chunks are put together again in order and compared with
    // the whole file below.
    request->SetReceiver(4096, [&](std::span<const std::uint8_t> chunk) {
        largest = std::max(largest, chunk.size());
        got.append(chunk.begin(), chunk.end());
        return true;
    });
    request->SendWebRequest();
    ASSERT_TRUE(Pump(h, request));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(got, file);
    EXPECT_LE(largest, 4096u);
    // With a receiver the bytes go to it and are not also kept in the request.
    EXPECT_TRUE(request->Data().empty());

    int calls = 0;
    auto refused = WebRequest::Get(server.Url("/slow/5/a.bin"));
    // The first call returns true (1 < 2), the second false (2 < 2), which stops the transfer. The
    // count must then stay at 2: no chunk follows a refusal.
    refused->SetReceiver(4096, [&](std::span<const std::uint8_t>) { return ++calls < 2; });
    refused->SendWebRequest();
    ASSERT_TRUE(Pump(h, refused));
    EXPECT_EQ(refused->Error(), "Request aborted");
    EXPECT_EQ(calls, 2);
}

TEST_F(WebRequestThreadTest, AbortEndsARunningRequestAtTheNextFrame) {
    auto request = WebRequest::Get(server.Url("/stall/a.bin"))->SendWebRequest();
    // Waits for the first bytes, so that the abort meets a transfer under way. It gives up after
    // 20 rounds of 5 ms rather than hang.
    for (int i = 0; i < 20 && request->DownloadedBytes() == 0; ++i) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    request->Abort();
    // Abort alone does not finish the request; the change to done shows in the next frame's step.
    EXPECT_FALSE(request->IsDone());
    h.Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_TRUE(request->Data().empty());
}

}  // namespace
