/*
 * Exercises the HTTP half of the net layer against a small server run by the test itself. The rig
 * starts that server, points the global settings at it and hands requests to NetManager. The
 * server's handler notes each name it decrypts in one list, and the callbacks note each outcome in
 * another. A test sends first, then runs game frames until enough outcomes are in, and then
 * compares both lists, so order and repeats count as much as content. The cases on addresses,
 * settings and send codes need no traffic at all.
 */
#include <doctest/doctest.h>

#include "net/NetSettings.h"
#include "net/http/AesHelper.h"
#include "net/http/BackEnd.h"
#include "net/http/DownloadHelper.h"
#include "net/http/HTTPSendClient.h"
#include "net/http/NetConfig.h"
#include "net/http/NetManager.h"
#include "net/wire/Aes.h"
#include "protocol/http/Profile.pb.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "support/net/ArchiveFiles.h"
#include "support/net/answers/NetHostStandIn.h"

namespace {

using Lines = RecordingHost::Lines;

// The handler decrypts with the same pair that the settings give the client, so both ends change
// together. AES takes 32 characters as a 256-bit key and 16 as an initial vector of one block.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "1234567890123456";
constexpr double kPatience = 50;

/// A back end that echoes the name to be checked. It refuses "busy" once, and answers "garbage" with that.
struct HttpRig {
    HttpRig() {
        // The name is noted before the status is chosen, so a refused request counts as received
        // too. httplib calls handlers on its own threads, which is why the handler touches only a
        // concurrent queue and an atomic flag.
        server.Put("/index/verifyNameValid", [this](const httplib::Request& put, httplib::Response& answer) {
            ReqCheckPlayerName request;
            request.ParseFromString(wire::AesDecryptFromBase64(put.body, kKey, kIv).value());
            received.Enqueue(request.namestr());
            RespCheckPlayerName reply;
            reply.set_namestr(request.namestr());
            const std::string body = wire::AesEncryptToBase64(reply.SerializeAsString(), kKey, kIv).value();
            answer.set_content(request.namestr() == "garbage" ? "<garbage>" : body, "text/plain");
            // The first "busy" finds the flag false and gets a 500; its repeat finds it true and
            // keeps the 200. The name is compared first, so other requests leave the flag alone.
            if (request.namestr() == "busy" && !wasBusy.exchange(true)) answer.status = 500;
        });
        server.Get("/file", [](auto&, httplib::Response& answer) { answer.set_content("12345", "text/plain"); });
        server.Start();
        // Assigning a whole new object puts every field not named here back to its default, so
        // nothing set by an earlier test stays.
        NetSettings::Current() = {.httpRoot = server.Url(), .httpKey = kKey, .httpIv = kIv};
    }

    static std::shared_ptr<Protocol<>> Named(const std::string& name) {
        ReqCheckPlayerName request;
        request.set_namestr(name);
        return MakeProtocol(request);
    }
    // Queues a request and notes its outcome as code and name. A reply that cannot be converted is
    // noted with a dash: "200 -" for an unreadable body, "0 -" when there was no answer.
    void Send(const std::string& name) {
        NetManager::SendInternal(Named(name), SendType::eForceOnce, [this](const NetResponse<>& reply) {
            const auto typed = NetResponse<RespCheckPlayerName>::ConvertForm(reply);
            replies.push_back(
                fmt::format("{} {}", reply.ResponseCode, typed ? typed->data->protocolData()->namestr() : "-"));
        });
    }
    // False if too few replies came in time. More than count also passes, so tests compare the
    // whole list afterwards to catch extra ones.
    bool AwaitReplies(size_t count) {
        return game.RunUntil([&] { return replies.size() >= count; }, kPatience);
    }
    // Empties the queue, so a second call returns only what arrived since the first.
    Lines Received() {
        Lines names;
        while (const auto name = received.TryDequeue()) names.push_back(*name);
        return names;
    }

    // Members are destroyed in reverse order: the game and the server go before the lists and the
    // flag that callbacks and handlers write to.
    ConcurrentQueue<std::string> received;
    std::atomic<bool> wasBusy = false;
    Lines replies;
    TestHttpServer server;
    TestEngine game;
    RecordingHost& host = RecordingHost::Installed();
};

}  // namespace

TEST_CASE_FIXTURE(HttpRig, "an error status holds up the queue until the player has the request repeated") {
    for (const char* name : {"busy", "garbage", "last"}) Send(name);
    REQUIRE(game.RunUntil([&] { return !host.errorWindows.empty(); }, kPatience));
    // One more second with the window open shows that "garbage" and "last" wait behind "busy"
    // instead of overtaking it.
    game.RunSeconds(1);
    CHECK(replies.empty());

    host.errorWindows[0].confirm();
    REQUIRE(AwaitReplies(3));
    CHECK(Received() == Lines{"busy", "busy", "garbage", "last"});
    // Three outcomes for four requests: the 500 itself never reaches the callback. An unreadable
    // body with status 200 does, and opens no window.
    CHECK(replies == Lines{"200 busy", "200 -", "200 last"});
    CHECK(host.errorWindows.size() == 1);
}

TEST_CASE_FIXTURE(HttpRig, "a request that gets no reply, or cannot be made, calls back empty and opens no window") {
    // Filled only in the subcase that logs an error, yet alive until the test ends, so it covers
    // the sending below.
    std::optional<ExpectedError> error;
    SUBCASE("nobody listens") {
        NetSettings::Current().httpRoot = "http://127.0.0.1:1";
    }
    SUBCASE("no key") {
        NetSettings::Current().httpKey.clear();
        error.emplace("the HTTP key is too short");
    }
    Send("one");
    Send("two");
    REQUIRE(AwaitReplies(2));
    CHECK(replies == Lines{"0 -", "0 -"});
    CHECK(host.errorWindows.empty());
}

TEST_CASE_FIXTURE(HttpRig, "an aborted client drops its requests, and the next request makes a new one") {
    Send("dropped");
    HTTPSendClient::GetInstance()->AbortAndDestroy();
    Send("kept");
    REQUIRE(AwaitReplies(1));
    // The exact list shows that the dropped request does not call back even with an empty reply.
    CHECK(replies == Lines{"200 kept"});
}

TEST_CASE_FIXTURE(HttpRig, "addresses are made from the settings, with each value of the query escaped") {
    NetSettings::Current() = NetSettings::Parse(R"({"httpRoot": "https://abc123.example", "httpIv": "1234567890123456",
        "assetRoot": "https://a", "rankingRoots": {"default": "https://d", "eu": "https://e", "eu/Rank_GetRuntimeRank": "https://f"}})");
    host.config = {{NetHost::Config::eCountry, "a&b"}, {NetHost::Config::eAppId, "77"}};
    host.language = 4;
    BackEnd::UUID("x y#");
    CHECK(BackEnd::GetURL(24).starts_with("https://abc123.example/index/updateForeverMonthCardDate?model=Linux%20"));
    // The uuid "x y#" becomes x%20y%23, and the country "a&b" is put in capitals before its
    // ampersand is escaped.
    CHECK(BackEnd::GetURL(24).ends_with("&uuid=x%20y%23&lang=kr&country=A%26B&v=1.0%20beta&os=linux&api_v=38001"));
    CHECK(NetConfig::GetPath(20) == "https://abc123.example");
    CHECK(NetConfig::GetPath(3, "/own") == "https://abc123.example/own");
    CHECK(NetConfig::AddrPrefix() == "abc123");
    CHECK(NetConfig::GetAbcUrlPrefix(57) == "https://a/77/57/");
    // A short key is filled up to 32 characters: 20 given and 12 digits added.
    CHECK(Velk::Net::AesHelper::Key(std::string(20, 'k')) == std::string(20, 'k') + "123456789012");

    CHECK(NetConfig::CommitRankDataInNoZoneUrl() == "https://d/default/Rank_SetRuntimeRank");
    host.region = "eu";
    CHECK(NetConfig::GetRankDataUrl() == "https://e/default/Rank_GetRankFromHttp");
    // The longest match wins: "eu/Rank_GetRuntimeRank" is taken before "eu", which served the
    // address above. The region picks the root only; the path keeps its "default".
    CHECK(NetConfig::GetRankDataInNoZoneUrl() == "https://f/default/Rank_GetRuntimeRank");
}

TEST_CASE("server settings take a host with or without a port, and refuse what they do not know") {
    NetSettings settings;
    // The brackets keep the colons of an IPv6 address apart from the one before a port. They are
    // not stored, and without a port 5326 is used.
    settings.SetServer("[::1]");
    CHECK((settings.host == "::1" && settings.port == 5326));
    settings.SetServer("game.example:81");
    CHECK((settings.host == "game.example" && settings.port == 81));
    CHECK_THROWS_AS(settings.SetServer("game.example:http"), FormatError);
    // In turn: not an object, a misspelt key, a port given as text, and a port out of range.
    for (const char* bad : {"[]", R"({"hots": ""})", R"({"port": "1"})", R"({"port": 0})"}) {
        CHECK_THROWS_AS(NetSettings::Parse(bad), FormatError);
    }
}

TEST_CASE("every send code that has a path belongs to a message of the API") {
    std::set<uint16_t> codes;
    // Only the files listed here are searched, so a new file of messages with send codes has to be
    // added.
    for (const char* name : {"Draws", "Profile", "Rankings", "Startup", "Store", "TimedRefresh"}) {
        const auto* file =
            ReqBase::descriptor()->file()->pool()->FindFileByName(fmt::format("protocol/http/{}.proto", name));
        for (int i = 0; i < file->message_type_count(); ++i) {
            codes.insert(Protocol<>::GetSendCode(file->message_type(i)->full_name()));
        }
    }
    for (uint16_t code = 0; code <= 25; ++code) {
        CAPTURE(code);
        // Exactly one side may be true, so this fails both for a path without a message and for a
        // message without a path.
        CHECK(Protocol<>::GetRequestUrl(code).empty() != codes.contains(code));
    }
}

TEST_CASE_FIXTURE(HttpRig, "a new uuid changes the archive and the envelope, unless it could be a path") {
    BackEnd::UUID("abc");
    // The same uuid again must not open the archive a second time, as the list below shows.
    BackEnd::UUID("abc");
    const ExpectedError refused("could be a path");
    for (const char* uuid : {"..", ".", "../x", "a\\b"}) BackEnd::UUID(uuid);
    CHECK(host.openedArchives == Lines{"abc"});
    CHECK(host.uuid == "abc");

    const ReqBase envelope = BackEnd::mReqBase();
    CHECK((envelope.uuid() == "abc" && envelope.appid() == "3017" && envelope.apiversion() == 38001));
    CHECK(envelope.timestamp() == TestEngine::kStartUtcMillis / 1000);
    CHECK((envelope.token().size() == 24 && envelope.token() != BackEnd::token()));
    // MD5 gives 32 hex digits for "abc"; the short form leaves out the first 8 and keeps these 24.
    CHECK(BackEnd::Md5Encrypt("abc", true) == "3cd24fb0d6963f7d28e17f72");
}

TEST_CASE_FIXTURE(HttpRig, "the cache takes over the anonymous records, and sends its queue and then its list") {
    // Written before the cache is first asked for, since the cache takes these records over when
    // it is made for a known uuid.
    PutArchiveFile("0-netcache.text", R"({"mList":[{"sendCode":10,"tryCount":1,"data":{"mData":[18,1,97]}}]})");
    host.uuid = "abc";
    NetCaches& cache = NetManager::mNetCache();
    CHECK(
        ArchiveJson("abc-netcache.text") ==
        R"({"newFlag":"saved","version":2,"mList":[{"sendCode":10,"tryCount":1,"data":{"mData":[18,1,97]}}],"mServerUserId_":"abc"})");
    CHECK_FALSE(ArchiveBase::HasExist("0-netcache.text"));
    cache.Add(NetCache::Kept(Named("b")), true);
    // This record has already used up its tries, so it is not taken and "spent" never reaches the
    // server.
    cache.Add(std::make_shared<NetCache>(NetCache{10, NetCaches::kTryLimit, Named("spent")}), false);
    cache.AddTemp(NetCache::Kept(Named("first")), false);

    host.inBattle = true;
    cache.OnUpdate();
    CHECK_FALSE(host.connectingShown);
    host.inBattle = false;
    // The comma runs one update of the cache in each frame, throws its result away, and lets the
    // count decide.
    REQUIRE(game.RunUntil([&] { return cache.OnUpdate(), received.Count() == 3; }, kPatience));
    CHECK(Received() == Lines{"first", "a", "b"});
    // A second cache read from the archive is empty too, so sent records have also left the saved
    // file.
    CHECK(NetCaches("abc").IsEmpty());

    host.uuid = "other";
    // The uuid has changed since the last call, so the cache passes to the new owner and this
    // record is not kept.
    cache.Add(NetCache::Kept(Named("stray")), false);
    CHECK((cache.IsEmpty() && cache.mServerUserId() == "other" && !ArchiveBase::HasExist("abc-netcache.text")));
}

TEST_CASE_FIXTURE(HttpRig,
                  "a record added again is the same record: its tries add up to the limit, and its owner sees them") {
    host.uuid = "abc";
    NetCaches& cache = NetManager::mNetCache();
    const auto record = NetCache::Kept(Named("again"));
    // Four calls more than the limit: the surplus ones must neither raise the count nor lengthen
    // the list.
    for (int attempt = 0; attempt < NetCaches::kTryLimit + 4; ++attempt) cache.Add(record, true);
    CHECK(record->tryCount == NetCaches::kTryLimit);
    REQUIRE(cache.List().size() == static_cast<size_t>(NetCaches::kTryLimit));
    CHECK(std::ranges::all_of(cache.List(), [&](const auto& kept) { return kept == record; }));
    // The list holds the same record many times, and one call takes out a single entry.
    cache.Remove(record);
    CHECK(cache.List().size() == static_cast<size_t>(NetCaches::kTryLimit - 1));
}

TEST_CASE_FIXTURE(HttpRig, "a message that waits too long behind the cache joins it") {
    NetManager::mNetCache().Add(NetCache::Kept(Named("old")), false);
    NetManager::AddClient(HTTPSendClient::GetInstance());
    NetManager::SendInternalUntilClean(Named("new"), SendType::eCacheForce, {});
    // The two runs, 2.9 and 3.1 seconds in all, lie on either side of the limit after which the
    // waiting message is put into the cache.
    game.RunSeconds(2.9);
    CHECK(host.connectingShown);
    game.RunSeconds(0.2);
    CHECK(NetManager::mNetCache().List().size() == 2);
    CHECK((!host.connectingShown && Received().empty()));
}

TEST_CASE_FIXTURE(HttpRig, "an HTTP login that never answers fails once, after its time-out") {
    std::vector<bool> results;
    NetManager::DoLogin("id", [&](bool succeeded) { results.push_back(succeeded); }, 10);
    game.RunSeconds(9.9);
    CHECK(results.empty());
    // Runs well past the ten seconds, so a second failure would show up in the list.
    game.RunSeconds(5);
    CHECK(results == std::vector{false});
}

TEST_CASE_FIXTURE(HttpRig, "a download reports its size and its time, and nothing once it is disposed of") {
    DownloadHelper download(server.Url("/file"), 50);
    CHECK((download.keepWaiting() && download.TotalDownloadLength() == 0));
    const RoutineHandle waiting = BackEnd::GetInstance()->StartRoutine(download.StartWait());
    REQUIRE(game.RunUntil([&] { return !waiting.IsRunning(); }, kPatience));
    // Starting a finished download again must leave its body and length as they are.
    download.Start();
    CHECK(download.DownloadHandler()->Body() == "12345");
    CHECK((download.TotalDownloadLength() == 5 && !download.HasError() && !download.IsTimeOut()));
    // The time-out is judged by the time passed since the start, so even a completed download
    // reports it after 50 seconds.
    game.RunSeconds(51);
    CHECK(download.IsTimeOut());
    download.Dispose();
    CHECK((download.IsComplete() && download.CurrentDownloadLength() == 0 && !download.IsTimeOut()));
}
