#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend/ServerRig.h"
#include "game/session/SessionFlags.h"
#include "net/NetSettings.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "net/wire/Aes.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Startup.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace {

struct HttpRig : ServerRig {
    HttpRig() {
        BackEnd::IsLogin = true;
        SessionFlags::IsUseTcp = true;
    }
    /// The answer to a PUT of the message, deciphered.
    template <class Resp>
    Resp Put(const std::string& path, const google::protobuf::Message& request) {
        const httplib::Headers session{{"Authorization", "Bearer " + sessionTicket}};
        const auto answer =
            Http().Put(path, session, HTTPSendClient::Encrypt(request.SerializeAsString()), "text/plain");
        REQUIRE(answer);
        CHECK(answer->status == 200);
        Resp reply;
        REQUIRE(reply.ParseFromString(HTTPSendClient::Decrypt(answer->body).value()));
        return reply;
    }
    nlohmann::json Rank(const std::string& function, const nlohmann::json& body) {
        const httplib::Headers session{{"Authorization", "Bearer " + sessionTicket}};
        const auto answer = Http().Post("/default/" + function, session, body.dump(), "application/json");
        REQUIRE(answer);
        return nlohmann::json::parse(answer->body);
    }
    httplib::Client Http() { return httplib::Client(NetSettings::Current().httpRoot); }
};

}  // namespace

TEST_CASE_FIXTURE(HttpRig, "start-up hears a notice that lets it go on, and where the bundles lie") {
    std::optional<uint32_t> type;
    BackEnd::GetStopServerNotice([&](bool, const Notice* notice) { type = notice ? notice->type() : 99; });
    REQUIRE(game.RunUntil([&] { return type.has_value(); }));
    CHECK(*type != 1);
    CHECK(*type != 99);

    const auto bundles = Put<RespAssetbundles>("/user/assetbundle", ReqAssetbundles());
    CHECK(bundles.success());
    CHECK(bundles.jsonversion() >= 1);
    REQUIRE(bundles.assetbundles_size() > 0);

    // The download server gives a bundle's length before its bytes, and nothing outside its folder.
    const AssetBundleItem& first = bundles.assetbundles(0);
    const std::string path = first.url().substr(NetSettings::Current().httpRoot.size());
    const auto head = Http().Head(path);
    REQUIRE(head);
    CHECK(head->status == 200);
    const auto full = Http().Get(path);
    REQUIRE(full);
    CHECK(head->get_header_value("Content-Length") == std::to_string(full->body.size()));
    CHECK(Http()
              .Get(bundles.asseturlprefix().substr(NetSettings::Current().httpRoot.size()) + "Dependence.json")
              ->status == 200);
    for (const char* outside : {"/assets/..%2Fbackend%2Fkeys.json", "/assets/.hidden", "/assets/a/../../x"}) {
        CAPTURE(std::string(outside));
        CHECK(Http().Get(outside)->status == 404);
    }
}

TEST_CASE_FIXTURE(HttpRig, "what cannot be read, or is not served, is refused with status 200 and no success") {
    const auto garbage = Http().Put("/index/verifyNameValid", "not base64 at all", "text/plain");
    REQUIRE(garbage);
    CHECK(garbage->status == 200);
    RespCheckPlayerName unread;
    REQUIRE(unread.ParseFromString(HTTPSendClient::Decrypt(garbage->body).value()));
    CHECK_FALSE(unread.success());
    CHECK_FALSE(Put<RespGetSignReward>("/user/signReward", ReqGetSignReward()).success());

    ReqCheckPlayerName name;
    name.set_namestr("Ace");
    CHECK(Put<RespCheckPlayerName>("/index/verifyNameValid", name).valid());
    name.set_namestr(std::string(65, 'a'));
    CHECK_FALSE(Put<RespCheckPlayerName>("/index/verifyNameValid", name).valid());
}

TEST_CASE_FIXTURE(HttpRig, "the card that others see changes only for a player who owns its plane and pilot") {
    LogIn();
    ReqCommitPlayerInfo card;
    card.mutable_request()->set_uuid(uuid);
    card.set_namestr("Nova");
    card.set_curplaneindex(3);
    CHECK_FALSE(Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", card).success());
    card.set_curplaneindex(0);
    CHECK(Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", card).success());
    card.mutable_request()->set_uuid("nobody");
    CHECK_FALSE(Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", card).success());

    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    CHECK(Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo(two)).person().namestr() == "Nova");

    // An avatar is a row of the table, and a pilot's portrait (row 22 on) that of a pilot owned: else the card keeps
    // the avatar that it had.
    card.mutable_request()->set_uuid(uuid);
    for (const uint32_t avatar : {5U, 25U, 4'000'000'000U}) {
        card.set_iconindex(avatar);
        CHECK(Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", card).success());
    }
    CHECK(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person().iconindex() == 5);
}

TEST_CASE_FIXTURE(HttpRig, "a board keeps each player's best score, highest first, apart from other boards") {
    LogIn();
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(20); });
    const auto put = [&](const char* board, int64_t score, int32_t partition) {
        const auto reply = Rank("Rank_SetRankFromHttp", {{"appId", "a"},
                                                         {"uid", uuid},
                                                         {"userInfo", "card"},
                                                         {"rankId", board},
                                                         {"partitionId", partition},
                                                         {"score", score}});
        CHECK(reply["error"] == 0);
        CHECK(reply["partitionId"] == partition);
    };
    const auto page = [&](const char* board, int32_t partition) {
        return Rank("Rank_GetRankFromHttp", {{"appId", "a"}, {"rankId", board}, {"partitionId", partition}});
    };
    // Stage 15 has no seeded rivals: the board holds the player alone.
    put("chapter_quick_15", -300, 7);
    put("chapter_quick_15", -200, 7);
    put("chapter_quick_15", -400, 7);
    put("chapter_quick_15", -100, 8);
    const auto kept = page("chapter_quick_15", 7);
    REQUIRE(kept["rankArray"].size() == 1);
    CHECK(kept["rankArray"][0]["uid"] == uuid);
    CHECK(kept["rankArray"][0]["score"] == -200);
    CHECK(kept["countryId"] == "DefaultGlobal");
    CHECK(page("chapter_quick_15", 8)["rankArray"][0]["score"] == -100);

    CHECK(Rank("Rank_SetRuntimeRank", {{"uid", ""}})["error"] == 1);
    const auto broken = Http().Post("/default/Rank_GetRuntimeRank", "{", "application/json");
    CHECK(nlohmann::json::parse(broken->body)["error"] == 1);
}
