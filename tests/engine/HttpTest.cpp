/*
 * Checks web requests on two levels: the client with a scripted transport, and the libcurl
 * transport against a small local server. A request goes from HttpClient to the transport, and its
 * answer waits until a later frame runs the callback. Several tests count references, because a
 * waiting request keeps its target alive and has to let go once it is answered or purged. The last
 * test joins the two levels, with the worker thread doing a real transfer.
 */
#include "engine/backend/curl/CurlLibrary.h"
#include "engine/backend/curl/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/testing/EngineFixture.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng;

// A web-service object in the way the core writes them: it waits for its answer.
struct Service : Object {
    std::vector<std::string>* log;
    explicit Service(std::vector<std::string>* l) : log(l) {}
    void onAnswer(HttpClient*, HttpResponse* r) {
        // One line per answer, such as "ok ok 200 [<tips/>]": tag, outcome, status and body.
        // Comparing whole lists of lines checks content and order together.
        log->push_back(r->request()->tag() + (r->succeed() ? " ok " : " failed ") + std::to_string(r->status()) +
                       " [" + r->body() + "]");
    }
};

class HttpTest : public eng::testing::EngineFixture {
protected:
    HttpRequest* request(const std::string& url, const std::string& tag, Service* target) {
        // The new request belongs to the autorelease pool. A test that looks at it after a frame
        // has to retain it first, as the one with held answers does.
        HttpRequest* r = HttpRequest::create();
        r->setUrl(url);
        r->setTag(tag);
        r->setResponseCallback(target, &Service::onAnswer);
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(HttpTest, AnswersArriveOnALaterFrameWithEveryKindOfBody) {
    // The first value says whether the transfer finished. A 404 did finish, so its body still
    // arrives although the request counts as failed; "down" and the unscripted "unknown" end with
    // status 0 and no body.
    http.on("http://s/ok", {true, 200, "<tips/>"});
    http.on("http://s/empty", {true, 200, ""});
    http.on("http://s/404", {true, 404, "not here"});
    http.on("http://s/down", {false, 0, ""});
    auto* service = new Service(&log);
    for (const char* name : {"ok", "empty", "404", "down", "unknown"})
        HttpClient::shared()->send(request(std::string("http://s/") + name, name, service));
    EXPECT_TRUE(log.empty()) << "never inside send";
    frames.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"ok ok 200 [<tips/>]", "empty ok 200 []", "404 failed 404 [not here]",
                                             "down failed 0 []", "unknown failed 0 []"}));
    EXPECT_EQ(HttpClient::shared()->pendingCount(), 0u);
    service->release();
}

TEST_F(HttpTest, PendingRequestsKeepTheirTargetAndFinishInFinishingOrder) {
    http.on("http://s/a", {true, 200, "A"});
    http.on("http://s/b", {true, 200, "B"});
    // From here the scripted transport keeps its answers back, so the requests stay pending and
    // their reference counts can be examined.
    http.hold();
    auto* service = new Service(&log);
    HttpRequest* a = request("http://s/a", "a", service);
    HttpRequest* b = request("http://s/b", "b", service);
    b->setMethod(HttpRequest::Method::Post);
    // The explicit length of 5 keeps the zero byte in the middle. A plain C string would end after
    // "k=v".
    b->setBody(std::string("k=v\0x", 5));
    // Keeps the request alive after the client drops it, so its count can still be read: 2 while
    // it waits (test and client), 1 once it is answered.
    a->retain();
    HttpClient::shared()->send(a);
    HttpClient::shared()->send(b);
    frames.step(0.25);  // the pool drains: the client holds the requests, they hold the service
    EXPECT_EQ(a->retainCount(), 2u);
    service->release();
    // The test has just given up its own count, so the two left belong to a and b.
    EXPECT_EQ(service->retainCount(), 2u) << "one count per waiting request";
    frames.run(3, 0.25);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[1].method, "POST");
    EXPECT_EQ(http.requests[1].body, std::string("k=v\0x", 5)) << "the body goes out with its length";

    http.releaseNext();  // a finishes first...
    // With b still held back, the next frame delivers a alone.
    http.hold();
    frames.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a ok 200 [A]"}));
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
    http.releaseNext();
    frames.step(0.25);
    EXPECT_EQ(log.back(), "b ok 200 [B]");
    EXPECT_EQ(HttpClient::shared()->pendingCount(), 0u);
    // The last request went with its answer, and with it the last count on the service:
    // ASan reports any later touch.
}

TEST_F(HttpTest, APurgeDropsPendingRequestsAndLateAnswersAreHarmless) {
    http.hold();
    auto* service = new Service(&log);
    HttpClient::shared()->send(request("http://s/late", "late", service));
    // Drains the pool while the request is pending, leaving the client as its sole owner. Without
    // this step the pool would keep the request, and through it the service, alive beyond the
    // purge.
    frames.step(0.25);
    HttpClient::purge();
    // Purging released the request and with it the count it held on the service. What remains is
    // the count from new, given up at the end.
    EXPECT_EQ(service->retainCount(), 1u);
    http.releaseNext();  // answers into the closed client
    frames.step(0.25);
    EXPECT_TRUE(log.empty());
    service->release();
}

// A loopback web server on a free port, for the libcurl transport.
class LoopbackServer : public testsupport::ServerProcess {
public:
    LoopbackServer() : ServerProcess("tests/engine/http_server.py") {}
};

TEST(CurlTransport, TalksToALoopbackServer) {
    LoopbackServer server;
    ASSERT_GT(server.port(), 0) << "python3 http.server did not start";
    std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    CurlTransport curl;
    curl.setTimeouts(5, 10);
    std::vector<HttpResult> results;
    // Called before perform returns, so the results can be checked straight away, without waiting
    // and in the order of the calls.
    auto keep = [&](HttpResult r) { results.push_back(std::move(r)); };
    curl.perform(HttpCall{false, base + "/hello", {}, {}}, keep);
    curl.perform(HttpCall{false, base + "/missing", {}, {}}, keep);
    // Sends a body with a zero byte in it. The server puts "got:" in front, so the 3 bytes sent
    // come back as 7.
    curl.perform(HttpCall{true, base + "/echo", std::string("a\0b", 3), {"Content-Type: text/plain"}}, keep);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].finished);
    EXPECT_EQ(results[0].status, 200);
    EXPECT_EQ(results[0].body, "hi there");
    // An HTTP error status is still a finished transfer. The flag is false when no answer came at
    // all, as with the refused connection further down, which carries an error text instead of a
    // status.
    EXPECT_TRUE(results[1].finished);
    EXPECT_EQ(results[1].status, 404);
    EXPECT_EQ(results[1].body, "nope");
    EXPECT_EQ(results[2].body, std::string("got:a\0b", 7));

    results.clear();
    curl.perform(HttpCall{false, "http://127.0.0.1:1/closed", {}, {}}, keep);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].finished);
    EXPECT_FALSE(results[0].error.empty());
}

// libcurl is opened on the first transfer, not at start: a library that cannot be loaded
// is a failure with its reason, never a crash later.
TEST(CurlLibrary, LoadsOnDemandAndNamesWhatIsMissing) {
    CurlLibrary missing{};
    std::string error;
    EXPECT_FALSE(loadCurlLibrary("libcardcore-no-such-curl.so.4", missing, error));
    EXPECT_NE(error.find("cannot load libcardcore-no-such-curl.so.4"), std::string::npos) << error;
    // A failed load leaves the function table empty, so a null pointer here shows that nothing was
    // half filled.
    EXPECT_EQ(missing.easy_init, nullptr);

    error.clear();
    // The zlib library does load but has none of curl's functions. This reaches the second kind of
    // failure, where the error names the function that was not found.
    EXPECT_FALSE(loadCurlLibrary("libz.so.1", missing, error));
    EXPECT_EQ(error, "libcurl has no curl_global_init");

    const CurlLibrary* curl = curlLibrary(&error);
    ASSERT_NE(curl, nullptr) << error;
    // Asking again gives the same table, so the library is not set up anew for each transfer.
    EXPECT_EQ(curlLibrary(), curl);
    EXPECT_STREQ(curl->easy_strerror(CURLE_OK), "No error");
}

// The client's worker thread with the real transport, answers on the render thread.
class HttpWorkerTest : public eng::testing::EngineFixture {
protected:
    // Puts the real transport in the place of the scripted one. The services keep a plain pointer
    // to the member below.
    void configureServices(Services& s) override { s.http = &curl; }
    CurlTransport curl;
};

TEST_F(HttpWorkerTest, TheWorkerAnswersThroughTheDeliverySelector) {
    LoopbackServer server;
    ASSERT_GT(server.port(), 0);
    // Turns inline mode off, so the transfer runs on the worker thread and the test has to wait
    // for it.
    HttpClient::shared()->setInline(false);
    std::string body;
    HttpRequest* r = HttpRequest::create();
    r->setUrl("http://127.0.0.1:" + std::to_string(server.port()) + "/hello");
    r->setResponseCallback([&](HttpClient*, HttpResponse* response) { body = response->body(); });
    HttpClient::shared()->send(r);
    // Frames must keep running, because the callback is called from within a step. That also means
    // body is written on this thread and needs no lock. The sleeps give the worker real time,
    // about 4 s at most in total, since the frame's 0.25 s is simulated.
    for (int i = 0; i < 400 && body.empty(); ++i) {
        frames.step(0.25);
        if (body.empty()) usleep(10000);
    }
    EXPECT_EQ(body, "hi there");
}

}  // namespace
