/*
 * Sends the chat client's requests to a local HTTP server and checks the code and data that reach
 * the callback, as well as the method and body that reached the server. A test prepares the reply,
 * starts a request, and then keeps the game running until the callback has stored its answer. The
 * last test uses a second server that holds its answer back, to measure the timeout.
 */
#include <doctest/doctest.h>

#include <mutex>

#include "chat/sdk/ChatApiClient.h"
#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/HttpUtil.h"
#include "net/NetSettings.h"
#include "protocol/chat/VantorChat.pb.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

namespace {

using VelkChat::ChatApiClient;
using VelkChat::ChatErrorCode;

/// A chat service that answers every request with the same prepared body, and notes the last request.
struct ChatService {
    ChatService() {
        const auto serve = [this](const httplib::Request& request, httplib::Response& answer) {
            // The server calls this on a thread of its own, while the test reads the noted request
            // on the main one.
            const std::lock_guard lock(mutex);
            method = request.method;
            body = request.body;
            answer.set_content(reply, "application/json");
        };
        server.Post(".*", serve).Get(".*", serve);
        server.Start();
        game.Start();
        NetSettings::Current().chatKey = std::string(32, 'c');
        NetSettings::Current().httpIv = std::string(16, 'i');
    }

    // Only the two addresses used by these tests are filled in, so other calls on this client have
    // nowhere to go.
    ChatApiClient Client() {
        VelkChat::AwsLambdaUrl urls;
        urls.TopicCountUrl = server.Url("/count");
        urls.QueryClientUrl = server.Url("/online");
        return ChatApiClient("chatDomain", urls);
    }
    template <class T>
    std::pair<int32_t, T> Await(std::optional<std::pair<int32_t, T>>& answer) {
        // Answers arrive while the game runs, so waiting means running it. REQUIRE leaves the test
        // if nothing comes, and the empty optional is then never read.
        REQUIRE(game.RunUntil([&] { return answer.has_value(); }, 30));
        return *answer;
    }

    TestEngine game;
    TestHttpServer server;
    std::mutex mutex;
    std::string method;
    std::string body;
    std::string reply;
};

}  // namespace

TEST_CASE("a chat service reply gives its data with code 2000, and the type's default with any other code") {
    ChatService service;
    // Each row gives a reply with the code and count that the callback must receive. A code sent
    // by the service, such as 4002, is passed on with a count of 0. Data of the wrong type and
    // numbers that do not fit give SerializationFailed, and an empty body gives
    // ServerUnknownError.
    const struct {
        const char* reply;
        int32_t code;
        int32_t count;
    } cases[] = {{R"({"code":2000,"data":7})", 2000, 7},
                 {R"({"code":4002})", 4002, 0},
                 {R"({"code":2000,"data":"seven"})", ChatErrorCode::SerializationFailed, 0},
                 // Numbers that no whole number holds.
                 {R"({"code":3e124})", ChatErrorCode::SerializationFailed, 0},
                 {R"({"code":2000.5})", ChatErrorCode::SerializationFailed, 0},
                 {R"({"code":2000,"data":1e300})", ChatErrorCode::SerializationFailed, 0},
                 {"", ChatErrorCode::ServerUnknownError, 0}};
    for (const auto& row : cases) {
        CAPTURE(row.reply);
        service.reply = row.reply;
        // A reply that cannot be used is logged as an error of the service.
        std::optional<ExpectedError> logged;
        // The test relies on these two codes bounding a range in the enum. The expectation lasts
        // until the end of this row, so it covers the whole request and does not reach into the
        // next one.
        if (row.code >= ChatErrorCode::ServerUnknownError && row.code <= ChatErrorCode::SerializationFailed) {
            logged.emplace("request path");
        }
        std::optional<std::pair<int32_t, int32_t>> answer;
        int answers = 0;
        // The client is a temporary that is gone before the reply arrives, so a request must not
        // depend on it. The callback writes to locals of this loop pass, which is why the pass
        // waits for the answer before it ends.
        service.Client().GetTopicSubCount({"3017:hall:1", "3017"}, [&](int32_t code, const int32_t& count) {
            ++answers;
            answer.emplace(code, count);
        });
        CHECK(service.Await(answer) == std::make_pair(row.code, row.count));
        // The extra half second gives a mistaken second callback time to show up.
        service.game.RunSeconds(0.5);
        CHECK(answers == 1);
    }
    // The body noted last belongs to the last row, but each row sends the same one. The comparison
    // is by text, so the order of the fields counts.
    CHECK(service.body == R"({"topic":"3017:hall:1","appId":"3017"})");
}

TEST_CASE("the online query lists its one client as an array") {
    ChatService service;
    service.reply = R"({"code":2000,"data":{"client":[{"clientId":"bob","online":true}]}})";
    std::optional<std::pair<int32_t, ChatApiClient::QueryClientOnlineResp>> answer;
    service.Client().QueryClientOnline({"3017", {"bob"}},
                                       [&](int32_t code, const auto& reply) { answer.emplace(code, reply); });
    const auto [code, reply] = service.Await(answer);
    CHECK(code == 2000);
    REQUIRE(reply.client.size() == 1);
    CHECK(reply.client[0].online);
    // Even a single client has to be sent as a list.
    CHECK(service.body == R"({"appId":"3017","client":["bob"]})");
}

TEST_CASE("an enciphered reply decodes to its message, a plain one to nothing, and a GET sends no body") {
    ChatService service;
    com::velkgames::chat::entity::AdminList admins;
    admins.add_admin("gm-1");
    // The reply is enciphered with the key that the client itself uses, as the service would do.
    service.reply = VelkChat::Utils::AesHelper::Encrypt(admins.SerializeAsString(), VelkChat::HttpUtil::EncryptKey());
    using List = com::velkgames::chat::entity::AdminList;
    // Sends the same text with either method, so the checks below can tell whether it was left out
    // or enciphered. It waits for the answer before returning, because the callback writes to a
    // local.
    const auto ask = [&](VelkChat::HttpUtil::HttpReqMethod method) {
        std::optional<std::pair<int32_t, List>> answer;
        VelkChat::HttpUtil::GetInstance()->DoHttpRequest<List>(
            method, service.server.Url("/chat/adminlist"), "ignored",
            [&](int32_t code, const List& list) { answer.emplace(code, list); });
        return service.Await(answer);
    };

    const auto [code, list] = ask(VelkChat::HttpUtil::HttpReqMethod::Get);
    CHECK(code == 2000);
    CHECK(list.admin(0) == "gm-1");
    CHECK(service.method == "GET");
    // The text was handed over for the GET too, but must not be sent.
    CHECK(service.body.empty());

    ask(VelkChat::HttpUtil::HttpReqMethod::Post);
    // A POST carries the text enciphered, so it has to be deciphered before the comparison.
    CHECK(VelkChat::Utils::AesHelper::Decrypt(service.body, VelkChat::HttpUtil::EncryptKey()) == "ignored");

    service.reply = "not enciphered";
    CHECK(ask(VelkChat::HttpUtil::HttpReqMethod::Get).first == ChatErrorCode::ServerUnknownError);
}

TEST_CASE("a chat service that never answers times out once, after ten seconds") {
    ChatService service;
    // Atomic because the test sets it while the server's thread reads it. It is declared before
    // the server, so it is still there while the server shuts down.
    std::atomic<bool> released = false;
    TestHttpServer silent;
    silent.Post(".*", [&released](const httplib::Request&, httplib::Response&) {
        // Holds the request for up to 3000 × 10 ms = 30 seconds, well past the expected timeout,
        // but looks at the flag often enough to stop early.
        for (int wait = 0; wait < 3000 && !released; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    silent.Start();
    VelkChat::AwsLambdaUrl urls;
    urls.TopicCountUrl = silent.Url("/count");
    ChatApiClient client("chatDomain", urls);
    int answers = 0;
    int32_t code = 0;
    client.GetTopicSubCount({"t", "3017"}, [&](int32_t given, const int32_t&) {
        ++answers;
        code = given;
    });
    service.game.RunSeconds(9.5);
    // Still silent at 9.5 seconds, so a timeout that is set too short fails here. The wait that
    // follows allows five more seconds for the answer.
    CHECK(answers == 0);
    REQUIRE(service.game.RunUntil([&] { return answers > 0; }, 5));
    CHECK(code == ChatErrorCode::ServerTimeout);
    // One more second shows that the timeout is reported only once.
    service.game.RunSeconds(1);
    CHECK(answers == 1);
    // Lets the held request return, so that the server need not wait out the rest of the 30
    // seconds when it stops.
    released = true;
}
