/*
 * Requests to the back end and the ranking service are sent to a local HTTP server, and the cases
 * check both what was sent and what the callbacks make of the reply. A case prepares one reply
 * with Answer, starts a request whose callback writes a short text into heard, and then waits in
 * Heard while the game runs. Last and Sent give access to the request as the server received it.
 * Back end messages travel as encrypted protobuf, while the ranking requests are plain JSON with a
 * player's card inside. A reply stays in place until the next Answer, so several requests may
 * share one.
 */
#include <doctest/doctest.h>
#include <google/protobuf/text_format.h>

#include <mutex>

#include "data/activities/TrialFieldData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/platform/HttpRequest.h"
#include "game/session/SessionFlags.h"
#include "game/session/WarZones.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/ServerSync.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/NetSettings.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "net/ranking/VelkRank.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "protocol/http/Startup.pb.h"
#include "support/TestHttpServer.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

using Lines = RecordingHost::Lines;

// Limit handed to RunUntil, so that a callback or request that does not come fails the case
// instead of hanging it.
constexpr double kPatience = 50;

/// A back end and ranking service that answer everything with the same prepared body, and note the last request.
struct BackEndRig : NewPlayer {
    // One slot serves the whole conversation: the server writes path and body, and Answer sets
    // reply and status.
    struct Exchange {
        std::string path, body, reply;
        int status = 200;
    };

    BackEndRig() {
        // The handler runs on a thread of the server while the case runs on its own, so the
        // exchange is touched under the lock.
        const auto serve = [this](const httplib::Request& request, httplib::Response& answer) {
            const std::lock_guard lock(mutex);
            exchange.path = request.path;
            exchange.body = request.body;
            answer.status = exchange.status;
            answer.set_content(exchange.reply, "text/plain");
        };
        server.Put(".*", serve).Post(".*", serve);
        server.Start();
        // Assigning the whole struct also puts the settings not named here back to their defaults.
        NetSettings::Current() = {
            .httpRoot = server.Url(), .httpKey = "0123456789abcdef0123456789abcdef", .httpIv = "1234567890123456"};
    }

    // Turns protobuf text format into a body as the back end would send it. A misspelt field stops
    // the case here rather than showing up later as a bad reply.
    template <class Message>
    static std::string Enciphered(const std::string& text) {
        Message message;
        REQUIRE(google::protobuf::TextFormat::ParseFromString(text, &message));
        return HTTPSendClient::Encrypt(message.SerializeAsString());
    }
    // Replaces the whole exchange, which also clears the noted path and body; a later wait for a
    // path cannot be satisfied by an older request.
    void Answer(std::string reply, int status = 200) {
        const std::lock_guard lock(mutex);
        exchange = {.reply = std::move(reply), .status = status};
    }
    Exchange Last() {
        const std::lock_guard lock(mutex);
        return exchange;
    }
    // Undoes the encryption of the last request body and parses it; if either step fails, the case
    // ends.
    template <class Request>
    Request Sent() {
        Request request;
        REQUIRE(request.ParseFromString(HTTPSendClient::Decrypt(Last().body).value()));
        return request;
    }
    /// What the next callback notes.
    std::string Heard() {
        // Stepping the game is what lets the callback run. The note is taken out as it is read, so
        // the next call waits for a new one.
        REQUIRE(RunUntil([this] { return heard.has_value(); }, kPatience));
        return *std::exchange(heard, {});
    }
    // A null list is noted as "none" and an empty list as an empty text, which keeps a failure
    // apart from a board without rows.
    RankingRelay::PageCallback NoteRows() {
        return [this](const SharedList<RankingShowData>* rows) {
            heard = rows ? "" : "none";
            for (const auto& row : rows ? *rows : SharedList<RankingShowData>()) {
                *heard += fmt::format("{} '{}' {} {}s {}/{}; ", row->mUuid_, row->mNameStr_, row->mScore_, row->mTime_,
                                      row->mVipIndex_, row->mMonthCardIndex_);
            }
        };
    }

    // The mutex and the exchange stand before the server, so they are destroyed after it and
    // outlast its handlers.
    std::mutex mutex;
    Exchange exchange;
    TestHttpServer server;
    RecordingHost& host = RecordingHost::Installed();
    std::optional<std::string> heard;
};

}  // namespace

TEST_CASE_FIXTURE(BackEndRig, "the gate opens at once, after two frames, or not at all") {
    struct Case {
        bool online, loggedIn, loggingIn, useTcp;
        std::string outcome;
        int frames;
        Lines tips;
    };
    // Being offline refuses at once with a tip, even when logged in, and a finished login passes
    // at once. Without a login the request passes after 2 frames, but a login still in progress
    // refuses it then, with the tip. With TCP off the wait lasts 302 frames and ends in a refusal
    // without a tip.
    for (const Case& given :
         {Case{false, true, false, true, "refused", 0, {"39"}}, Case{true, true, false, true, "sent", 0, {}},
          Case{true, false, false, true, "sent", 2, {}}, Case{true, false, true, true, "refused", 2, {"39"}},
          Case{true, false, false, false, "refused", 302, {}}}) {
        host.online = given.online;
        BackEnd::IsLogin = given.loggedIn;
        BackEnd::IsLoginRequesting = given.loggingIn;
        SessionFlags::IsUseTcp = given.useTcp;
        BackEnd::GetInstance()->StartRoutine(
            BackEnd::CheckNetValidAndWait([this] { heard = "sent"; }, [this] { heard = "refused"; }));
        int frames = 0;
        // The note is looked at before the first step, so 0 frames means that the callback ran
        // inside StartRoutine. The bound of 1000 ends the loop if neither callback runs.
        for (; !heard && frames < 1000; ++frames) Step();
        CHECK(frames == given.frames);
        CHECK(Heard() == given.outcome);
        CHECK(std::exchange(host.tips, {}) == given.tips);
        CHECK_FALSE(host.connectingShown);
    }
}

TEST_CASE_FIXTURE(BackEndRig,
                  "a notice is asked for under the device's name, and an error report reaches the server on one line, "
                  "ending with a backslash and the letter n") {
    host.config[NetHost::Config::eDeviceUuid] = "abc";
    Answer(Enciphered<RespStopServerNotice>("respBase { timestamp: 1234 }"));
    BackEnd::GetStopServerNotice([this](bool has, const Notice* notice) { heard = has || notice ? "some" : "none"; });
    CHECK(Heard() == "none");
    // The time is taken from the reply even though it carries no notice.
    CHECK(host.serverTime == 1234);
    // The request holds 32 hexadecimal digits in place of the configured name.
    CHECK(Sent<ReqStopServerNotice>().reqbase().uuid() == "900150983cd24fb0d6963f7d28e17f72");

    ServerSync::UploadErrorMsg("Archive Load Error | FileName a\n | Exception b\nc");
    // UploadErrorMsg is given no callback, so the arrival of the request at the server is what is
    // waited for.
    REQUIRE(RunUntil([this] { return Last().path == "/archive/errorLog"; }, kPatience));
    // Each line break became a space, which is why two spaces stand before the bar, and the
    // closing \\n is a backslash and a letter rather than a break.
    CHECK(Sent<ReqLogErr>().error() == "Archive Load Error | FileName a  | Exception b c\\n");
}

TEST_CASE_FIXTURE(BackEndRig, "unusable replies and a closed gate end in the callbacks' failure values") {
    Answer("<garbage>");
    BackEnd::GetAssetBundleInfo([this](const auto* bundles) { heard = bundles ? "some" : "none"; }, {});
    CHECK(Heard() == "none");
    // The bundle request fails without a tip and is only tracked, while the name check on the same
    // bad reply shows one.
    CHECK((host.tips.empty() && host.tracked == Lines{"NetError", "dataerror"}));
    BackEnd::CheckPlayerName("Ace",
                             [this](bool ok, bool valid, auto& name) { heard = Format("{0}{1}", ok || valid, name); });
    // Both flags are false and the name arrives empty, so nothing follows the word.
    CHECK(Heard() == "False");
    CHECK(host.tips == Lines{"42"});

    const auto translate = [this](const char* reply) {
        Answer(Enciphered<RespTranslate>(reply));
        BackEnd::GetChatTranslate("hi", "de", "", [this](bool ok, auto&, auto& text) { heard = ok ? text : "failed"; });
        return Heard();
    };
    CHECK(translate("success: true translatedText: 'hallo'") == "hallo");
    // A success field left out reads as false in protobuf, so the text is ignored although it is
    // there.
    CHECK(translate("translatedText: 'hallo'") == "failed");
    host.online = false;
    // The prepared reply claims success without a text and would give an empty note; "failed"
    // shows that it was not used.
    CHECK(translate("success: true") == "failed");
}

TEST_CASE_FIXTURE(BackEndRig, "another player's profile is laid over our own tables") {
    // The lists are uneven on purpose: two planes against four levels, two pieces of equipment,
    // and a talent with a repeated index.
    Answer(Enciphered<RespPlayerInfo>(
        "success: true nameStr: 'Ace' gettedPlane: [2, 5] gettedPlaneLv: [7, 8, 9, 10] "
        "equipedEqs { itemId: 3002000 } equipedEqs { itemId: 3001005 } talent { index: [9, 9] level: 4 } "
        "equipedCnsArray { crystalNucleusArray { index: 1 itemId: 1170003 isUnlock: true } }"));
    std::shared_ptr<PlayerInfo> profile;
    BackEnd::GetPlayerInfo("other", [&](bool, auto info) { heard = (profile = info)->mNameStr_; });
    REQUIRE(Heard() == "Ace");

    std::string planes;
    for (int row = 0; row < 6; ++row) {
        planes +=
            fmt::format("{}{} ", profile->mPlaneDataDic_[row].owned ? '+' : '-', profile->mPlaneDataDic_[row].level);
    }
    // Plane numbers start at 0 here. Row 0 is owned although the reply does not name it, and rows
    // 0 and 2 take levels 7 and 9 by position. Rows 1 and 3 have levels in the list but are not
    // owned and stay at 1, and row 5 is owned but lies past the list's end, so it gets 1.
    CHECK(planes == "+7 -1 +9 -1 -1 +1 ");
    // The weapon slot shows the level 0 of 3002000 and not the 5 of 3001005.
    CHECK(profile->mEquipedEquipmentDic_[EquipGoodPos::eWeapon]->mLv_ == 0);
    // The talent is kept under key 0, not under the 9 that the message repeats.
    CHECK((profile->mTalentLvDic_.size() == 1 && profile->mTalentLvDic_[TalentType{0}] == 4));
    CHECK(profile->mCrystalInlaidDic_[0]->GetCrystalData(1)->mDataIndex_ == 3);
}

TEST_CASE_FIXTURE(BackEndRig, "a clear time is posted as a negative score, and its page reads it back") {
    BackEnd::UUID("me");
    Answer("{}");
    RankingRelay::CommitStageRankingList(12, false, 95, [this](bool ok) { heard = ok ? "ok" : "failed"; });
    CHECK(Heard() == "ok");
    ReqSetRankData posted;
    Section::Read(Last().body, [&](Section& keys) { posted.Keys(keys); });
    CHECK(Last().path == "/default/Rank_SetRankFromHttp");
    // The card is encrypted, so it is swapped for a fixed word and the rest of the body can be
    // compared to the letter. 95 seconds are sent as -95, which makes a shorter time the larger
    // score.
    CHECK(ReplaceAll(Last().body, posted.userInfo, "CARD") ==
          R"({"appId":"3017","uid":"me","userInfo":"CARD","rankId":"chapter_quick_12","partitionId":-1,)"
          R"("countryId":"_","mode":0,"score":-95})");

    // The first row's card cannot be read and is left out, so one card remains. The second returns
    // the posted card in URL encoding.
    Answer(R"({"partitionId":7,"rankArray":[{"uid":"bad","userInfo":"?"},{"uid":"me","score":-95,"userInfo":")" +
           UrlEncode(posted.userInfo) + R"("}]})");
    RankingRelay::GetStageRankingList(12, false, 0, 0, [this](const Repeated<StageRankingShowData>* cards, int zone) {
        REQUIRE(cards->size() == 1);
        const StageRankingShowData& card = cards->Get(0);
        heard = fmt::format("{} s, zone {}, {} plane", card.ranktime(), zone, card.gettedplane_size());
    });
    CHECK(Heard() == "95 s, zone 7, 1 plane");
}

TEST_CASE_FIXTURE(BackEndRig, "dummy players get names and badges by the kind of board, and the player is found") {
    // Ten known names replace the catalogue's own, so that a dummy's name can be recognised.
    auto& opponents = Running<ModeCatalogue>().mTrialFieldRankAIDataDic_;
    opponents.clear();
    for (int row = 0; row < 10; ++row) {
        (opponents[row] = std::make_shared<TrialFieldRankAIData>())->mEnglishName_ = fmt::format("AI{}", row);
    }
    BackEnd::UUID("me");
    // The player's row disagrees with its card on purpose, with timer 6 against a rank time of 2
    // and uid me against uuid app, to show which source is used.
    Answer(R"({"partitionId":4,"rankArray":[{"uid":"dummy-p-3","score":30,"timer":5},{"uid":"dummy-p-x","score":20},)"
           R"({"uid":"me","score":10,"timer":6,"userInfo":")" +
           Enciphered<ReqCommitRankingList>("nameStr: 'Ace' uuid: 'app' rankTime: 2") + R"("}]})");

    RankingRelay::GetRankingListInRunTime(RankType::RT_Homeland, 0, 0, NoteRows());
    // The player's time of 2 comes from the card, but the id and the score come from the row. A
    // dummy whose id ends without a number gets no name and no badges, and the timer of 5 is not
    // shown for the other.
    CHECK(Heard() == "dummy-p-3 'AI1' 30 0s 3/3; dummy-p-x '' 20 0s 0/0; me 'Ace' 10 2s 0/0; ");
    // This request does not remember the zone; GetRankingList below stores the reply's 4 under its
    // board.
    CHECK(Manager<WarZones>().mPlayerWarZoneIDByRankTypeDic_.empty());
    RankingRelay::GetRankingList(RankType::RT_Power, 0, 0, NoteRows());
    CHECK(Heard().starts_with("dummy-p-3 'AI1' 30 0s 1/0; "));
    CHECK(Manager<WarZones>().mPlayerWarZoneIDByRankTypeDic_[RankType::RT_Power] == 4);

    RankingRelay::GetSelfRankInfo(RankType::RT_BossRush, [this](bool, const Rankings::ExRankData& own) {
        heard = fmt::format("#{} {} {}s", own.mRank_, own.mHighestScore_, own.mTime_);
    });
    // The rank is the place in the reply, third, and the time here is the row's 6 rather than the
    // card's 2.
    CHECK(Heard() == "#3 10 6s");
}

TEST_CASE_FIXTURE(BackEndRig, "a failing ranking service is heard of, and a score of 0 is not sent") {
    // A callback from this call would arrive during one of the waits below and fail the case
    // there.
    RankingRelay::CommitRankingListInTime(RankType::RT_BossRush, 0, 0, "", "Ace",
                                          [](bool, int) { FAIL("called back"); });
    // The first body is valid JSON spoilt by its status, the next two are not JSON, and the last
    // has a row that is not an object.
    for (const auto& [body, status] :
         {std::pair{"{}", 500}, {"<html>", 200}, {"", 200}, {R"({"rankArray":[1]})", 200}}) {
        Answer(body, status);
        RankingRelay::GetRankingList(RankType::RT_Power, 0, 0, NoteRows());
        CHECK(Heard() == "none");
    }
    RankingRelay::CommitRankingListInTime(
        RankType::RT_BossRush, 9, 0, "", "Ace", [this](bool, int score) { heard = std::to_string(score); }, 61);
    // The prepared reply is still the last unusable one, yet the callback gets the score that was
    // sent.
    CHECK(Heard() == "9");
    CHECK(Last().body.ends_with(R"("mode":0,"score":9,"timer":61})"));
}
