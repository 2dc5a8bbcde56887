/*
 * Exercises the web client against an HTTP server run by the test itself, stepping engine frames
 * by hand until a request ends. A request does not finish inside the call that starts it. The
 * frames move it on and run its callback, so the tests start a request, step until it is done and
 * then read its result. Abort is the exception and takes effect at once. Routes have to be
 * registered before the request that asks for them. The last tests feed answers to the picture
 * loader and check the texture afterwards.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebPicture.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/support/Fixture.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of the
// enum. Without it a failed comparison prints a bare value instead of the result's name.
inline void PrintTo(WebRequestResult result, std::ostream* os) {
    *os << ToString(result);
}
} // namespace engine

namespace {

using engine::WebClient;
using engine::WebRequest;
using engine::WebRequestResult;
using platformtest::LocalHttpServer;

// GoogleTest builds a new fixture object for each test, so the server's routes and its list of
// requested paths start afresh every time.
class WebClientTest : public testsupport::EngineTest {
protected:
    // Looked up on each call instead of being stored, because Restart() ends the engine and a kept
    // reference would outlive its client.
    WebClient& Client() { return Eng().GetService<WebClient>(); }

    /// Steps frames until `done` holds, waiting on the sockets in between; false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
        // The steady clock is not moved by changes to the system time, so the limit measures real
        // waiting.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline. One that already holds returns true without
        // stepping a frame, and one met by the last frame still counts even if time ran out during
        // it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // The wait comes before the frame, so what arrives on the sockets meanwhile can be
            // handled by the frame that follows. It also keeps the loop from spinning through
            // frames while nothing happens.
            Client().WaitForActivity(5);
            Frames(1);
        }
        return true;
    }
    // Done means ended in whatever way, failures and timeouts included, so callers still have to
    // check the result after this returns true.
    bool RunUntilDone(const std::shared_ptr<WebRequest>& request, double seconds = 5) {
        return RunUntil([&] { return request->IsDone(); }, seconds);
    }
    /// Steps until the server has seen `count` requests, so that one is known to be in flight.
    bool RunUntilRequested(size_t count = 1) {
        // Counts every path since the server was made, not since this call. A test waiting for its
        // second request has to pass 2.
        return RunUntil([&] { return server.RequestedPaths().size() >= count; });
    }

    LocalHttpServer server;
};

TEST_F(WebClientTest, GetDeliversTheBodyAndStatusOfASuccessfulAnswer) {
    server.Route("/hello", {200, "Hello, web", "text/plain", false});
    auto request = Client().Get(server.Url("/hello"));
    // Still open straight after Get, however quick the server is, because no frame has run yet.
    // The pending count already includes it.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(Client().PendingCount(), 1u);

    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->BodyText(), "Hello, web");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Url(), server.Url("/hello"));
    EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/hello"}));
    EXPECT_EQ(Client().PendingCount(), 0u);
}

// Selects the URL and options that the parameterised test builds. They cannot stand in the table
// itself, since the ports are known only while the test runs.
enum class Target : int32_t { NotFound, ServerError, Refused, NoAnswer, UnsupportedScheme, BodyOverLimit };

// One way to fail and what the request must report. The status is 0 where no HTTP answer arrived,
// and errorPart needs only to occur somewhere in the message, so the rest of the wording may
// change.
struct FailureCase {
    const char* name;
    Target target;
    WebRequestResult result;
    int32_t status;
    const char* errorPart;
    const char* body;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class WebClientFailure : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

// Every case registers the same three routes and the switch then picks one URL. A path without a
// route, such as /missing, gets the server's own 404 answer with the body "not found".
TEST_P(WebClientFailure, EndsWithTheKindStatusAndCauseOfTheFailure) {
    const FailureCase& c = GetParam();
    // Lives to the end of the test, past the request that connects to its port.
    platformtest::RefusingPort refusing;
    server.Route("/boom", {500, "boom", "text/plain", false});
    // The true in the last field makes the server take the request and leave it unanswered. The
    // timeout, abort and offline tests use such a route to keep a request in progress.
    server.Route("/silent", {200, "", "text/plain", true});
    server.Route("/big", {200, "hello world", "text/plain", false});
    engine::WebRequestOptions options;
    std::string url;
    switch (c.target) {
    case Target::NotFound:
        url = server.Url("/missing");
        break;
    case Target::ServerError:
        url = server.Url("/boom");
        break;
    case Target::Refused:
        url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/x";
        break;
    case Target::NoAnswer:
        url = server.Url("/silent");
        // Far below the 5 seconds RunUntilDone allows, so it is the request's own limit that ends
        // it and not the test's.
        options.timeoutSeconds = 0.2;
        break;
    case Target::UnsupportedScheme:
        // The port is one where the server does listen, so the failure comes from the scheme and
        // not from a closed port.
        url = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x";
        break;
    case Target::BodyOverLimit:
        url = server.Url("/big");
        // The body "hello world" has 11 bytes, so it passes the limit of 4. The request then ends
        // as a connection error that keeps status 200 and has an empty body, not the first 4
        // bytes.
        options.maxBodyBytes = 4;
        break;
    }
    int calls = 0;
    auto started = std::chrono::steady_clock::now();
    auto request = Client().Get(url, options, [&](WebRequest&) { ++calls; });

    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    EXPECT_EQ(request->BodyText(), c.body);
    // A failure reports through the same callback as a success, and exactly once.
    EXPECT_EQ(calls, 1);
    if (c.target == Target::NoAnswer) {
        // Leaves a slow machine ten times the 0.2 second limit, yet stays below the 5 second wait,
        // so a timeout that is ignored or comes far too late is noticed.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

// The name of each case becomes the suffix of its test name, so it must be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Failures, WebClientFailure,
    ::testing::Values(FailureCase{"NotFound", Target::NotFound, WebRequestResult::HttpError, 404, "404", "not found"},
                      FailureCase{"ServerError", Target::ServerError, WebRequestResult::HttpError, 500, "500", "boom"},
                      FailureCase{"Refused", Target::Refused, WebRequestResult::ConnectionError, 0, "127.0.0.1", ""},
                      FailureCase{"NoAnswer", Target::NoAnswer, WebRequestResult::TimedOut, 0, "timed out", ""},
                      FailureCase{"UnsupportedScheme", Target::UnsupportedScheme, WebRequestResult::ConnectionError, 0,
                                  "ftp", ""},
                      FailureCase{"BodyOverLimit", Target::BodyOverLimit, WebRequestResult::ConnectionError, 200,
                                  "larger than 4 bytes", ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, CompletionCallbackRunsOnceInTheUpdatePhaseOnTheMainThread) {
    server.Route("/a", {200, "x", "text/plain", false});
    int calls = 0;
    // Starts as a phase other than the expected one, so the check on Update cannot pass unless the
    // callback has set it. The default thread id below works the same way, as it matches no
    // running thread.
    engine::FramePhase phase = engine::FramePhase::FrameEnd;
    std::thread::id thread;
    bool sawDoneState = false;
    auto request = Client().Get(server.Url("/a"), [&](WebRequest& r) {
        ++calls;
        phase = Eng().CurrentPhase();
        thread = std::this_thread::get_id();
        // Read inside the callback, which shows that result and body are already final when it
        // runs.
        sawDoneState = r.Succeeded() && r.BodyText() == "x";
    });
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(phase, engine::FramePhase::Update);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(sawDoneState);
    // Extra frames after completion, to catch a callback that would run a second time.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, ACallbackCanStartTheNextRequest) {
    server.Route("/first", {200, "/second", "text/plain", false});
    server.Route("/second", {200, "end", "text/plain", false});
    std::shared_ptr<WebRequest> second;
    // The body of the first answer is the path of the next request, so the second can start only
    // once the first has been read. The handle of the first is dropped here, so the test depends
    // on the client keeping the request going without it.
    Client().Get(server.Url("/first"), [&](WebRequest& r) { second = Client().Get(server.Url(r.BodyText())); });

    // The second handle stays null until the first callback has run, hence the null test before
    // IsDone.
    ASSERT_TRUE(RunUntil([&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->BodyText(), "end");
}

// Records the frame in which the callback ran and the one in which the routine went on, so that a
// test can compare them. A value of -1 means it has not happened yet.
class Fetcher : public engine::Behaviour {
public:
    std::shared_ptr<WebRequest> request;
    int64_t completedFrame = -1;
    int64_t resumedFrame = -1;
    std::string body;

    // The URL is taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary string would dangle once the routine is suspended.
    engine::Routine Fetch(std::string url) {
        request = WebClient::Current().Get(std::move(url),
                                           [this](WebRequest&) { completedFrame = engine::Time::FrameCount(); });
        co_await request->Completion();
        resumedFrame = engine::Time::FrameCount();
        body = request->BodyText();
    }
};

TEST_F(WebClientTest, ARoutineWaitingOnTheRequestResumesInTheFrameItCompletes) {
    server.Route("/page", {200, "page text", "text/html", false});
    auto& fetcher = engine::GameObject::Create("Fetcher").AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch(server.Url("/page")));
    EXPECT_EQ(fetcher.resumedFrame, -1);

    ASSERT_TRUE(RunUntil([&] { return fetcher.resumedFrame >= 0; }));
    // Equal frame numbers mean that waiting on a request costs no extra frame compared with using
    // its callback.
    EXPECT_EQ(fetcher.resumedFrame, fetcher.completedFrame);
    EXPECT_EQ(fetcher.body, "page text");
}

TEST_F(WebClientTest, OfflineClientFailsNewRequestsWithoutTouchingTheNetwork) {
    server.Route("/hello", {200, "hi", "text/plain", false});
    Client().SetOffline(true);
    int calls = 0;
    auto request = Client().Get(server.Url("/hello"), [&](WebRequest&) { ++calls; });
    // Even a request that cannot go out is reported as open first and fails in the next frame, so
    // callers see the same order as online.
    EXPECT_FALSE(request->IsDone());

    Frames(1);
    EXPECT_EQ(request->Result(), WebRequestResult::Offline);
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(calls, 1);

    Client().SetOffline(false);
    auto online = Client().Get(server.Url("/hello"));
    ASSERT_TRUE(RunUntilDone(online));
    EXPECT_TRUE(online->Succeeded());
    // Only the request made online reached the server.
    EXPECT_EQ(server.RequestedPaths().size(), 1u);
}

TEST_F(WebClientTest, GoingOfflineFailsARequestInProgressAtTheNextFrame) {
    server.Route("/silent", {200, "", "text/plain", true});
    auto request = Client().Get(server.Url("/silent"));
    // Makes sure the request has reached the server, so that going offline interrupts one in
    // progress and not one that has yet to be sent.
    ASSERT_TRUE(RunUntilRequested());
    EXPECT_FALSE(request->IsDone());

    Client().SetOffline(true);
    Frames(1);
    EXPECT_EQ(request->Result(), WebRequestResult::Offline);
    EXPECT_EQ(Client().PendingCount(), 0u);
}

TEST_F(WebClientTest, AbortEndsARequestAtOnceAndDropsItsCallback) {
    server.Route("/silent", {200, "", "text/plain", true});
    int calls = 0;
    auto request = Client().Get(server.Url("/silent"), [&](WebRequest&) { ++calls; });
    ASSERT_TRUE(RunUntilRequested());

    request->Abort();
    // No frame is stepped between the abort and these checks, so both the result and the pending
    // count must change within the call.
    EXPECT_EQ(request->Result(), WebRequestResult::Aborted);
    EXPECT_EQ(Client().PendingCount(), 0u);
    Frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebClientTest, AbortAfterCompletionKeepsTheResult) {
    server.Route("/hello", {200, "hi", "text/plain", false});
    auto request = Client().Get(server.Url("/hello"));
    ASSERT_TRUE(RunUntilDone(request));
    // A request that has ended keeps its result and body, so a late abort changes nothing.
    request->Abort();
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->BodyText(), "hi");
}

TEST_F(WebClientTest, EndingTheEngineAbortsRequestsInProgressWithoutCallingBack) {
    server.Route("/silent", {200, "", "text/plain", true});
    int calls = 0;
    auto request = Client().Get(server.Url("/silent"), [&](WebRequest&) { ++calls; });
    ASSERT_TRUE(RunUntilRequested());

    // The test's own shared pointer keeps the request readable after the client that started it
    // has gone.
    Restart();
    EXPECT_EQ(request->Result(), WebRequestResult::Aborted);
    EXPECT_EQ(calls, 0);
    request->Abort(); // its client is gone: harmless
    EXPECT_EQ(request->Result(), WebRequestResult::Aborted);
}

// --- Pictures ----------------------------------------------------------------------------------

std::string Bytes(const std::vector<uint8_t>& v) {
    // Copies by range and not as a C string, so zero bytes inside a PNG do not cut it short.
    return std::string(v.begin(), v.end());
}

TEST_F(WebClientTest, AServedPngBecomesTheTexturePixels) {
    engine::Image picture(2, 3, engine::PixelFormat::Rgba32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Every pixel gets its own colour, for instance (1, 1) becomes 40, 70, 200, so swapped
            // or flipped rows would show up in the comparison.
            picture.SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(70 * y), 200, 255});
        }
    }
    // A half-transparent pixel checks that alpha and the colour under it come through unchanged.
    picture.SetPixel(1, 2, {9, 8, 7, 128});
    server.Route("/seed/1/2/3", {200, Bytes(engine::PngWriter().Encode(picture)), "image/png", false});
    auto request = Client().Get(server.Url("/seed/1/2/3"));
    ASSERT_TRUE(RunUntilDone(request));

    auto& texture = Eng().CreateAsset<engine::Texture>("web");
    ASSERT_TRUE(engine::WebPicture::LoadTexture(*request, texture));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 3);
    EXPECT_EQ(texture.Pixels(), picture);
}

TEST_F(WebClientTest, AFailedOrUndecodableAnswerLeavesTheTextureAsItWas) {
    engine::Image png(1, 1, engine::PixelFormat::Rgba32);
    // The body is a valid PNG on purpose, so only the 404 status can be the reason for refusing
    // it. The other route is the opposite case, a success whose body is no picture.
    server.Route("/gone", {404, Bytes(engine::PngWriter().Encode(png)), "image/png", false});
    server.Route("/text", {200, "not a picture", "text/plain", false});
    auto gone = Client().Get(server.Url("/gone"));
    auto text = Client().Get(server.Url("/text"));
    ASSERT_TRUE(RunUntil([&] { return gone->IsDone() && text->IsDone(); }));

    auto& texture = Eng().CreateAsset<engine::Texture>("web");
    texture.SetSize(4, 4);
    // Taken after SetSize, so any later write to the texture would show as a different version
    // even if the size stayed the same.
    uint64_t version = texture.Version();
    EXPECT_FALSE(engine::WebPicture::LoadTexture(*gone, texture));
    EXPECT_FALSE(engine::WebPicture::LoadTexture(*text, texture));
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Version(), version);
}

TEST(WebPictureTest, JpegIsRefusedWithAClearMessage) {
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    // Caught by hand because EXPECT_THROW alone would not show the message. An exception of
    // another type leaves the test body and fails it too.
    try {
        engine::WebPicture::Decode(jpeg);
        FAIL() << "decoded a JPEG";
    } catch (const engine::IOException& e) {
        EXPECT_NE(e.Message().find("JPEG"), std::string::npos);
    }
}

} // namespace
