// CCurlRequest against a real HTTP server on loopback: result codes 0, 22 and libcurl's,
// bodies (binary, large), redirects, headers and POST bodies.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <string>

#include "LoopbackServer.h"
#include "engine/base/AutoreleasePool.h"
#include "res/CurlRequest.h"

namespace {

// Each test gets a new fixture and so a server of its own. The server is a member, so it is still
// there when TearDown drains the pool and goes away only after that.
class CurlRequestTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so a missing server shows as this message and
    // not as a series of connection errors.
    void SetUp() override { ASSERT_TRUE(server.started()) << "loopback_server.py did not start"; }
    // The tests do not release the requests they get from Create; the autorelease pool is drained
    // here, after the body's last use of them.
    void TearDown() override { eng::AutoreleasePool::drain(); }

    LoopbackServer server;
};

TEST_F(CurlRequestTest, NothingAttemptedYetIsCode89AndAFailure) {
    CCurlRequest* request = CCurlRequest::Create();
    EXPECT_EQ(request->GetResultCode(), 89);
    EXPECT_FALSE(request->IsRequestSucceed());
    EXPECT_EQ(request->GetReqResult(), CThreadRequest::kResultFailed);
    EXPECT_EQ(request->GetConnectTimeOut(), 30);
    EXPECT_EQ(request->GetTotalTimeOut(), 60);
}

TEST_F(CurlRequestTest, GetResultCodesByAnswer) {
    struct Case {
        const char* path;
        int result;
        long status;
        const char* body;
    };
    // The body is checked for failures too: a 404 gives code 22, yet the text sent with it stays
    // readable. The redirect case reports the status of the final answer, 200.
    const Case cases[] = {
        {"/text/hello", 0, 200, "hello"},
        {"/redirect", 0, 200, "moved"},  // GET follows redirects
        {"/status/404", 22, 404, "status 404"},
        {"/status/500", 22, 500, "status 500"},
        {"/status/204", 22, 204, ""},  // only 200 counts as success
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CCurlRequest* request = CCurlRequest::Create();
        request->Get(server.url(c.path));
        EXPECT_EQ(request->GetResultCode(), c.result);
        EXPECT_EQ(request->GetHttpStatus(), c.status);
        EXPECT_EQ(request->GetRecvText(), c.body);
        EXPECT_EQ(request->IsRequestSucceed(), c.result == 0);
        EXPECT_EQ(request->GetReqResult(), c.result == 0 ? 1 : 2);
    }
}

TEST_F(CurlRequestTest, BinaryBodyArrivesWholeOverManyWrites) {
    CCurlRequest* request = CCurlRequest::Create();
    // libcurl hands over at most 16 KB in one write, so 300000 bytes arrive in at least 19 pieces
    // that must be joined in order.
    request->Get(server.url("/binary/300000"));
    ASSERT_EQ(request->GetResultCode(), 0);
    ASSERT_EQ(request->GetRecvBufferSize(), 300000u);
    const unsigned char* bytes = request->GetRecvBuffer();
    // Byte i should be i % 256, so zero bytes occur all through the body and the last byte is 223.
    // Mismatches are counted rather than checked one by one, so that a shifted body gives one
    // failure instead of thousands.
    size_t wrong = 0;
    for (size_t i = 0; i < 300000; ++i)
        if (bytes[i] != i % 256) ++wrong;
    EXPECT_EQ(wrong, 0u);
}

TEST_F(CurlRequestTest, RefusedConnectionGivesLibcurlsCode) {
    int port = LoopbackServer::closedPort();
    ASSERT_GT(port, 0);
    CCurlRequest* request = CCurlRequest::Create();
    request->Get("http://127.0.0.1:" + std::to_string(port) + "/text/x");
    EXPECT_EQ(request->GetResultCode(), CURLE_COULDNT_CONNECT);
    // No answer came, so there is no HTTP status; the reason is found in the result code and the
    // error text.
    EXPECT_EQ(request->GetHttpStatus(), 0);
    EXPECT_STRNE(request->GetErrorText(), "");
    EXPECT_EQ(request->GetReqResult(), CThreadRequest::kResultFailed);
}

TEST_F(CurlRequestTest, SlowAnswerPastTheTotalTimeOutTimesOut) {
    CCurlRequest* request = CCurlRequest::Create();
    // The limit must run out before the server answers /slow/4, so the request ends with libcurl's
    // timeout code and not with a status.
    request->SetTimeOut(1, 1);
    request->Get(server.url("/slow/4"));
    EXPECT_EQ(request->GetResultCode(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(request->GetReqResult(), CThreadRequest::kResultFailed);
}

TEST_F(CurlRequestTest, MalformedAddressFailsWithoutSending) {
    CCurlRequest* request = CCurlRequest::Create();
    request->Get("nosuchscheme://127.0.0.1/");
    EXPECT_EQ(request->GetResultCode(), CURLE_UNSUPPORTED_PROTOCOL);
}

TEST_F(CurlRequestTest, AnAnswerPastTheReceiveBoundFailsAndKeepsNothingPastIt) {
    struct Case {
        std::size_t bound;
        int result;
    };
    // The server announces its length, so an answer that is too long is refused at once.
    const Case cases[] = {{300000, 0}, {299999, CURLE_FILESIZE_EXCEEDED}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        CCurlRequest* request = CCurlRequest::Create();
        request->SetMaxReceiveSize(c.bound);
        request->Get(server.url("/binary/300000"));
        EXPECT_EQ(request->GetResultCode(), c.result);
        // With bound 0 there is nothing to compare against, so the full body size takes its place.
        EXPECT_LE(request->GetRecvBufferSize(), c.bound ? c.bound : 300000u);
    }
    // Bytes that pass the bound are refused as they arrive as well.
    CCurlRequest* request = CCurlRequest::Create();
    // Receive is called directly, without a transfer. Ten bytes fill the bound exactly and are
    // taken; the eleventh is refused and must not be stored, so the size stays 10.
    request->SetMaxReceiveSize(10);
    EXPECT_TRUE(request->Receive("0123456789", 10));
    EXPECT_FALSE(request->Receive("x", 1));
    EXPECT_EQ(request->GetRecvBufferSize(), 10u);
}

TEST_F(CurlRequestTest, OnlyHttpAndHttpsAreSpoken) {
    // libcurl itself can handle schemes such as file, so the refusal has to come from how the
    // request limits its protocols. No byte may have been received either.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        CCurlRequest* request = CCurlRequest::Create();
        request->Get(url);
        EXPECT_EQ(request->GetResultCode(), CURLE_UNSUPPORTED_PROTOCOL);
        EXPECT_EQ(request->GetRecvBufferSize(), 0u);
    }
}

TEST_F(CurlRequestTest, PostSendsTheBodyBytesAndTheHeaders) {
    // The length is given because the literal holds a zero byte at which a plain conversion would
    // stop: 8 characters, the zero and "tail" make 13.
    std::string body("name=a&b\0tail", 13);  // an embedded zero byte goes out too
    CCurlRequest* request = CCurlRequest::Create();
    request->AddHeader("X-Test: seven");
    request->SetPostFields(body);
    request->Post(server.url("/echo"));
    ASSERT_EQ(request->GetResultCode(), 0);
    // The echo answers with the method, the X-Test value, the body length and the body, so one
    // comparison covers all four.
    EXPECT_EQ(request->GetRecvText(), "POST|seven|13|" + body);
}

TEST_F(CurlRequestTest, PostWithoutABodySendsLengthZero) {
    CCurlRequest* request = CCurlRequest::Create();
    request->Post(server.url("/echo"));
    ASSERT_EQ(request->GetResultCode(), 0);
    // Same form as above: no X-Test header, length 0 and an empty body.
    EXPECT_EQ(request->GetRecvText(), "POST||0|");
}

TEST_F(CurlRequestTest, ASecondAttemptStartsFromAnEmptyBuffer) {
    // One object makes three attempts. The text, and the result code, must come from the latest
    // one: the code goes from 22 back to 0, and "status 404" must not be left in front of "again".
    CCurlRequest* request = CCurlRequest::Create();
    request->Get(server.url("/text/first"));
    request->Get(server.url("/status/404"));
    EXPECT_EQ(request->GetResultCode(), 22);
    EXPECT_EQ(request->GetRecvText(), "status 404");
    request->Get(server.url("/text/again"));
    EXPECT_EQ(request->GetResultCode(), 0);
    EXPECT_EQ(request->GetRecvText(), "again");
}

}  // namespace
