// What the chat service answers, as the chat library reads it: whatever body comes to any of its calls, JSON in the
// service's envelope or an enciphered message, the call answers its handler exactly once.

#include <fuzzer/FuzzedDataProvider.h>

#include <mutex>

#include "chat/sdk/ChatApiClient.h"
#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/HttpUtil.h"
#include "fuzz/Fuzz.h"
#include "net/NetSettings.h"
#include "protocol/chat/VantorChat.pb.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

namespace {

using VelkChat::ChatApiClient;

/// A chat service that answers every request with the body of the input, in an engine with no window.
struct ChatRig {
    // The server and the engine are started once, on the first input, and kept for the rest;
    // between inputs only the reply changes.
    static ChatRig& Get() {
        static ChatRig rig;
        return rig;
    }

    // Every end point gets the same address, so what sets one call apart from another is how the
    // client reads the body that comes back.
    ChatApiClient Client() const {
        VelkChat::AwsLambdaUrl urls;
        for (std::string* url : {&urls.InitUrl, &urls.SensitiveUrl, &urls.TopicCountUrl, &urls.QueryRangeIndexMsgUrl,
                                 &urls.FindAvailableTopicUrl, &urls.TopicSubListUrl, &urls.QueryDateMsgUrl,
                                 &urls.FindTopicPrefixUrl, &urls.TopicInviteUrl, &urls.QueryClientUrl}) {
            *url = server.Url("/chat");
        }
        return ChatApiClient("chatDomain", urls);
    }

    /// Sends one call, and steps the engine until it has answered; then a little longer, to see no second answer.
    void Ask(const std::function<void(const std::function<void()>& answered)>& call) {
        // The count goes up on any answer, with whatever code. The first wait ends at one answer
        // or fails at its limit; the second leaves time for a surplus answer to raise the count to
        // 2.
        int answers = 0;
        call([&answers] { ++answers; });
        if (!engine.RunUntil([&] { return answers > 0; }, 20)) Fail("a call was never answered");
        engine.RunSeconds(0.05);
        if (answers != 1) Fail("a call answered more than once");
    }

    // Returns a copy, made while the lock is still held, so the server can send it while a later
    // SetReply replaces the original.
    std::string Reply() {
        const std::lock_guard lock(mutex);
        return reply;
    }
    void SetReply(std::string body) {
        const std::lock_guard lock(mutex);
        reply = std::move(body);
    }

    TestEngine engine;
    TestHttpServer server;
    // Guards the reply, which the fuzz target writes and the server's handler reads on a thread of
    // its own.
    std::mutex mutex;
    std::string reply;

private:
    ChatRig() {
        const auto serve = [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(Reply(), "application/json");
        };
        // The pattern matches any path, for both methods, so no call can miss the reply through
        // its route. The routes are in place before the server starts to listen.
        server.Post(".*", serve).Get(".*", serve);
        server.Start();
        engine.Start();
        NetSettings::Current().chatKey = std::string(32, 'c');
        NetSettings::Current().httpIv = std::string(16, 'i');
    }
};

// Turns the plain "answered" callback into a handler for any type of result. Code and value are
// ignored, because a refusal counts as an answer just as a success does. The callback is captured
// by copy, since the handler may run after the call that took it has returned.
template <class T>
ChatApiClient::Handler<T> Once(const std::function<void()>& answered) {
    return [answered](int32_t, const T&) { answered(); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChatRig& rig = ChatRig::Get();
    FuzzedDataProvider input(data, size);
    // Taken from the end of the data before the body is read, which leaves the body everything in
    // front. A last byte of 14 gives 14 % 12 = 2, the range query.
    const int call = input.ConsumeIntegralInRange(0, 11);
    const std::string body = input.ConsumeRemainingBytesAsString();
    using List = com::velkgames::chat::entity::AdminList;
    // The game's own routes answer enciphered bodies.
    rig.SetReply(call >= 10 ? VelkChat::Utils::AesHelper::Encrypt(body, VelkChat::HttpUtil::EncryptKey()) : body);
    // The reply is set before any request goes out, so the server cannot answer this call with the
    // body of the previous input.
    const ChatApiClient client = rig.Client();
    rig.Ask([&](const std::function<void()>& answered) {
        using C = ChatApiClient;
        // A copy that can be changed, as the captured client is const. It is gone once this lambda
        // returns, while the engine is stepped only afterwards, so a later answer must not depend
        // on it.
        ChatApiClient api = client;
        switch (call) {
            case 0:
                // The arguments of the calls are fixed; the input varies only which call is made
                // and what comes back.
                return api.Init({"alice", "3017"}, Once<C::InitResp>(answered));
            case 1:
                return api.UpdateSensitive({"0"}, Once<C::UpdateSensitiveResp>(answered));
            case 2:
                return api.GetRangeIndexMessageList({"t", "3017", 0, 9},
                                                    Once<std::vector<C::TalkHistoryResp>>(answered));
            case 3:
                return api.GetDateMessageList({"t", "3017", 0, 9, 5}, Once<std::vector<C::TalkHistoryResp>>(answered));
            case 4:
                return api.GetTopicSubCount({"t", "3017"}, Once<int32_t>(answered));
            case 5:
                return api.GetTopicSubList({"t", "3017"}, Once<std::vector<C::TopicSubResp>>(answered));
            case 6:
                return api.FindAvailableTopic({"t", "3017", 4}, Once<C::FindPrefixRoomIdResp>(answered));
            case 7:
                return api.FindPrefixRoomId({"t", "3017", 4}, Once<std::vector<C::FindPrefixRoomIdResp>>(answered));
            case 8:
                return api.QueryClientOnline({"3017", {"bob"}}, Once<C::QueryClientOnlineResp>(answered));
            case 9:
                return api.CallClient({"3017", "alice", "bob", "t"}, Once<bool>(answered));
            default: {
                // Calls 10 and 11 go past the client straight to the HTTP layer, as GET and POST.
                // Their body was enciphered above, so the input's bytes can get as far as the
                // reading of the list instead of failing at the cipher.
                const auto method =
                    call == 10 ? VelkChat::HttpUtil::HttpReqMethod::Get : VelkChat::HttpUtil::HttpReqMethod::Post;
                VelkChat::HttpUtil::GetInstance()->DoHttpRequest<List>(
                    method, rig.server.Url("/chat/adminlist"), "asked",
                    [answered](int32_t, const List&) { answered(); });
            }
        }
    });
    return 0;
}

// Each of the twelve calls has at least one seed. Call 4 has two: a count, and a bare code with no
// data.
std::vector<std::string> Seeds() {
    // The last byte chooses the call, by its value modulo twelve.
    const std::pair<int, std::string> replies[] = {
        {0, R"({"code":2000,"data":{"mqtt":[{"url":"tcp://127.0.0.1:1883","wsUrl":"","enable":true}],)"
            R"("offlineMessage":[{"topicId":"3017:duel:9","startTime":1772452800000,"inviterId":"bob"}],)"
            R"("mute":[{"topicId":"3017:hall:1","clientId":"alice","muteBy":"gm","muteUntil":1772452900000}]}})"},
        {1, R"({"code":2000,"data":{"newContent":"foo\nbar"}})"},
        {2, R"({"code":2000,"data":[{"topic":"t","sender":"bob","qos":1,"created":5,"retain":false,"id":3,)"
            R"("payload":"CgNib2I="}]})"},
        {3, R"({"code":2000,"data":[]})"},
        {4, R"({"code":2000,"data":7})"},
        {4, R"({"code":4002})"},
        {5, R"({"code":2000,"data":[{"clientId":"bob","topic":"t","qos":0,"created":1}]})"},
        {6, R"({"code":2000,"data":{"roomId":"3017:hall:2","num":3}})"},
        {7, R"({"code":2000,"data":[{"roomId":"3017:hall:1","num":1500}]})"},
        {8, R"({"code":2000,"data":{"client":[{"clientId":"bob","online":true}]}})"},
        {9, R"({"code":2000,"data":true})"},
    };
    std::vector<std::string> seeds;
    // The call's number goes behind the body, where the target takes it from: the reply for call 9
    // ends in the byte 9.
    for (const auto& [call, reply] : replies) seeds.push_back(reply + static_cast<char>(call));
    com::velkgames::chat::entity::AdminList admins;
    admins.add_admin("gm-1");
    // The message is stored plain, since the target enciphers it before serving it. The last
    // bytes, 10 and 11, send the same list through GET and then POST.
    seeds.push_back(admins.SerializeAsString() + '\x0a');
    seeds.push_back(admins.SerializeAsString() + '\x0b');
    return seeds;
}
