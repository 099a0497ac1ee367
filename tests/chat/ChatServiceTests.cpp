/*
 * Looks up chat players through a real HTTP round trip and checks what the cache asks for, what it
 * keeps and which name it shows. The fixture's route decrypts the question, answers for the
 * players it knows and counts the requests, so a test can tell a kept answer from a fresh one. The
 * setup runs in order: key and iv, route, server, engine, main-thread queue, and last the chat
 * service, which takes the server's address.
 */
#include <doctest/doctest.h>

#include <atomic>
#include <map>

#include "chat/VantorChatService.h"
#include "chat/sdk/HttpUtil.h"
#include "chat/sdk/MainThreadCall.h"
#include "net/NetSettings.h"
#include "protocol/chat/VantorChat.pb.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

namespace {

namespace entity = com::velkgames::chat::entity;

const std::string kAce = "a1b2c3d4-0000-4000-8000-00000000000a";
const std::string kBo = "a1b2c3d4-0000-4000-8000-00000000000b";
const std::string kNoName = "a1b2c3d4-0000-4000-8000-00000000000c";
const std::string kStranger = "a1b2c3d4-0000-4000-8000-00000000000d";

/// The chat service over a GM route of the test's own, which knows three players, one of them without a name.
struct OverGmRoute : TestEngine {
    OverGmRoute() {
        NetSettings::Current().chatKey = "0123456789abcdef0123456789abcdef";
        NetSettings::Current().httpIv = "fedcba9876543210";
        server.Post("/chat/getPlayerInfo", [this](const httplib::Request& request, httplib::Response& response) {
            ++asked;
            // The request is already counted here, so one that ends in a 500 shows up in asked
            // too.
            if (down) return (void)(response.status = 500);
            entity::ReqSimplePlayerInfo question;
            question.ParseFromString(VelkChat::Utils::AesHelper::Decrypt(request.body, HttpUtil().EncryptKey()));
            lastAsked = static_cast<int>(question.uuid_size());
            entity::RespSimplePlayerInfo reply;
            const std::map<std::string, std::string> names{{kAce, "Ace"}, {kBo, "Bo"}, {kNoName, ""}};
            for (const std::string& uuid : question.uuid()) {
                const auto found = names.find(uuid);
                // An unknown id is left out of the reply, whereas kNoName is found and sent with
                // an empty name; the tests expect a different stand-by name for each.
                if (found == names.end()) continue;
                entity::SimplePlayerInfo& info = *reply.add_info();
                info.set_uuid(uuid);
                info.set_namestr(found->second);
                info.set_sexindex(1);
                info.set_monthcardindex(2);
                info.set_country("FR");
            }
            response.set_content(
                VelkChat::Utils::AesHelper::Encrypt(reply.SerializeAsString(), HttpUtil().EncryptKey()), "text/plain");
        });
        server.Start();
        Start();
        // The network stack makes the chat's queue in the game.
        VelkChat::MainThreadCall::GetInstance();
        VantorChatService::Init({}, server.Url(), "3017", kAce, {});
    }
    static VelkChat::HttpUtil& HttpUtil() { return *VelkChat::HttpUtil::GetInstance(); }

    std::map<std::string, SimpleUserInfo> Lookup(std::vector<std::string> ids) {
        // Empty until the callback has run, which lets RunUntil tell "no answer yet" from an
        // answer with no players in it.
        std::optional<std::map<std::string, SimpleUserInfo>> result;
        cache.GetSimpleUserInfoByClientIds(std::move(ids),
                                           [&](const auto& found, const ChatError&) { result = found; });
        REQUIRE(RunUntil([&] { return result.has_value(); }));
        return *result;
    }

    TestHttpServer server;
    SimpleUserInfoCache cache;
    // Atomic because the server runs the handler on a thread of its own while the test reads and
    // sets these.
    std::atomic<int> asked = 0;
    std::atomic<int> lastAsked = 0;
    std::atomic<bool> down = false;
};

}  // namespace

TEST_CASE_FIXTURE(OverGmRoute, "administrators need no request, and a page of lines asks once for its senders") {
    const std::string& second = SimpleUserInfoCache::_gmList[1];
    const auto admins = Lookup({second, second});
    REQUIRE(admins.size() == 1);
    const SimpleUserInfo& admin = admins.at(second);
    CHECK(admin.nameStr == "2");
    CHECK(admin.isAdmin);
    CHECK(admin.sexIndex == 2);
    CHECK(admin.country == VantorChatService::kWorldCode);
    CHECK(asked == 0);

    std::vector<std::string> page;
    // Fifty lines fall to three senders, 17, 17 and 16 times, so lastAsked must be 3 and not 50.
    for (int line = 0; line < 50; ++line) page.push_back(line % 3 == 0 ? kAce : line % 3 == 1 ? kBo : kNoName);
    const auto senders = Lookup(page);
    CHECK(asked == 1);
    CHECK(lastAsked == 3);
    CHECK(senders.at(kAce).nameStr == "Ace");
    CHECK(senders.at(kAce).monthCardIndex == 2);
    CHECK_FALSE(senders.at(kAce).isAdmin);
    CHECK(senders.at(kNoName).nameStr == kNoName);
    // The same page again sends nothing, so the player without a name was kept as well.
    Lookup(page);
    CHECK(asked == 1);
}

TEST_CASE_FIXTURE(OverGmRoute,
                  "a player the route does not know, or a route that fails, shows a stand-by name asked for again") {
    auto summaries = Lookup({kStranger});
    // Cut to 15 characters, here a1b2c3d4-0000-4, while a known player without a name shows the
    // whole id.
    CHECK(summaries.at(kStranger).nameStr == kStranger.substr(0, 15));
    CHECK(summaries.at(kStranger).sexIndex == 2);
    Lookup({kStranger});
    // Two look-ups made two requests: a stand-by entry is shown but does not count as an answer to
    // keep.
    CHECK(asked == 2);

    down = true;
    summaries = Lookup({kBo});
    CHECK(summaries.at(kBo).nameStr == kBo.substr(0, 15));
    down = false;
    CHECK(Lookup({kBo}).at(kBo).nameStr == "Bo");
    // Two for the stranger, one that failed for Bo and one that brought his name.
    CHECK(asked == 4);
}
