/*
 * Tests WebRequest on local addresses, from the mapping of an address to a path up to the bytes,
 * text or error a finished request holds. The fixture writes a small file into a temporary
 * streaming folder and points the device folders there. A request is created with Get, started
 * with SendWebRequest and finished by stepping the harness, so results are read after a step,
 * either directly or by a routine that awaits the request.
 */
#include "engine/WebRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Device.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

using engine::WebRequest;

namespace {

// An empty component, needed because routines are started on one.
class Host : public engine::Component {};

struct Outcome {
    int resumedInFrame = 0;
    std::string text;
    std::string error;
};

// The url is taken by value so that the coroutine keeps its own copy after the caller's temporary
// is gone. The Outcome is written through a pointer and has to outlive the routine.
engine::Routine Fetch(std::string url, Outcome* out) {
    auto request = WebRequest::Get(url);
    co_await request->SendWebRequest();
    out->resumedInFrame = engine::Time::FrameCount();
    out->text = request->Text();
    out->error = request->Error();
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp.Path() / "streaming" / "Android");
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("streaming"));
        // Four bytes, which the tests compare with both Text() and Data().size().
        Write("streaming/Android/ABFiles.txt", "list");
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(temp.File(relative), std::ios::binary) << text;
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
};

TEST_F(WebRequestTest, LocalAddressesReadTheFileIntoMemory) {
    const std::string file = temp.File("streaming/Android/ABFiles.txt");
    struct Case {
        std::string url;
    };
    const Case cases[] = {
        {file},
        {"file://" + file},
        {"FILE://" + file},
        // The Android streaming location reads under the device's streaming folder.
        {"jar:file://" + temp.File("data") + "!/assets/Android/ABFiles.txt"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        EXPECT_EQ(request->Name(), c.url);
        request->SendWebRequest();
        // Sending does not finish the request, even for a local file; that takes a frame.
        EXPECT_FALSE(request->IsDone());
        h.Step();
        ASSERT_TRUE(request->IsDone()) << c.url;
        EXPECT_FALSE(request->HasError()) << request->Error();
        EXPECT_EQ(request->Text(), "list") << c.url;
        EXPECT_EQ(request->Data().size(), 4u);
        EXPECT_EQ(request->Progress(), 1.0f);
    }
}

TEST_F(WebRequestTest, FailuresCarryAnErrorTextAndNoBytes) {
    const std::string cases[] = {
        temp.File("streaming/missing.txt"),
        "file://" + temp.File("streaming/missing.txt"),
        temp.File("streaming/Android"),  // a folder
        "",
        "jar:file://" + temp.File("data") + "/assets/ABFiles.txt",  // no "!/assets"
        "ftp://127.0.0.1/ABFiles.txt",                              // no transport for ftp
    };
    for (const std::string& url : cases) {
        // SendWebRequest returns the request itself, so the call can be chained.
        auto request = WebRequest::Get(url)->SendWebRequest();
        h.Step();
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_TRUE(request->HasError()) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
        EXPECT_TRUE(request->Data().empty()) << url;
        EXPECT_EQ(request->Text(), "");
    }
}

TEST_F(WebRequestTest, RoutinesAwaitTheRequestAndResumeInTheFrameItEnds) {
    auto* host = engine::SceneObject::Create("host")->AddComponent<Host>();
    Outcome found;
    Outcome missing;
    host->StartRoutine(Fetch(temp.File("streaming/Android/ABFiles.txt"), &found));
    host->StartRoutine(Fetch(temp.File("nothing"), &missing));
    h.Step();
    // The request ends in the first frame, and the waiting routine goes on in that same frame, not
    // the next.
    EXPECT_EQ(found.resumedInFrame, 1);
    EXPECT_EQ(found.text, "list");
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(missing.resumedInFrame, 1);
    // The error text has to name the path that could not be read.
    EXPECT_NE(missing.error.find(temp.File("nothing")), std::string::npos) << missing.error;
}

TEST_F(WebRequestTest, SendingTwiceSendsOnceAndAnUnsentRequestStaysPending) {
    auto idle = WebRequest::Get(temp.File("streaming/Android/ABFiles.txt"));
    auto request = WebRequest::Get(temp.File("streaming/Android/ABFiles.txt"));
    EXPECT_EQ(request->SendWebRequest(), request);
    request->SendWebRequest();
    // One operation is in flight: the second send adds none, and the idle request does not count
    // until it is sent.
    EXPECT_EQ(engine::AsyncOperation::InFlight().size(), 1u);
    h.Step(2);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(idle->IsDone());
    EXPECT_FALSE(idle->IsSent());
    EXPECT_FALSE(idle->HasError());
}

// Checks the mapping alone, with no files on disk. An address with no local path gives nullopt:
// https, or a jar address without "!/assets".
TEST(WebRequestPathTest, LocalPathsOfAddresses) {
    engine::Device::SetFolders("/apk", "/persist", "/stream");
    EXPECT_EQ(WebRequest::LocalPathOf("/a/b.txt"), "/a/b.txt");
    EXPECT_EQ(WebRequest::LocalPathOf("rel/b.txt"), "rel/b.txt");
    EXPECT_EQ(WebRequest::LocalPathOf("file:///a/b.txt"), "/a/b.txt");
    EXPECT_EQ(WebRequest::LocalPathOf("jar:file:///apk!/assets/Android/x"), "/stream/Android/x");
    EXPECT_EQ(WebRequest::LocalPathOf("jar:file:///apk!/assets"), "/stream");
    EXPECT_EQ(WebRequest::LocalPathOf("https://host/x"), std::nullopt);
    EXPECT_EQ(WebRequest::LocalPathOf("jar:file:///apk/x"), std::nullopt);
}

}  // namespace
