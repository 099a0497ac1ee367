// The other players of the world: seeded rivals on the boards, with cards and bases; the computer's opponents; and
// HTTP requests that act only for the account of their session.

#include <doctest/doctest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <set>

#include "backend/Backend.h"
#include "backend/ServerRig.h"
#include "backend/core/Accounts.h"
#include "backend/core/GameTables.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/http/RankingBoards.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/store/Schema.h"
#include "backend/world/ComputerOpponents.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Raider.h"
#include "backend/world/RankCeilings.h"
#include "backend/world/Rivals.h"
#include "data/table/DataSets.h"
#include "engine/platform/Folders.h"
#include "net/wire/Aes.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/TempFolder.h"
#include "support/client/HomeBaseLayout.h"
#include "support/client/HostileClient.h"
#include "tables/Cannon.h"
#include "tables/Platform.h"

namespace {

using Json = nlohmann::json;

/// The HTTP side of a hostile server, as any program on the machine could speak to it.
struct HttpSide {
    explicit HttpSide(HostileServer& server) : settings(server.Server().Settings()), http(settings.httpRoot) {}

    static httplib::Headers Session(const std::string& ticket) {
        if (ticket.empty()) return {};
        return {{"Authorization", "Bearer " + ticket}};
    }
    template <class Resp>
    Resp Put(const std::string& path, const google::protobuf::Message& request, const std::string& ticket) {
        const auto body = wire::AesEncryptToBase64(request.SerializeAsString(), settings.httpKey, settings.httpIv);
        const auto answer = http.Put(path, Session(ticket), body.value(), "text/plain");
        REQUIRE(answer);
        CHECK(answer->status == 200);
        Resp reply;
        REQUIRE(
            reply.ParseFromString(wire::AesDecryptFromBase64(answer->body, settings.httpKey, settings.httpIv).value()));
        return reply;
    }
    Json Rank(const std::string& function, const Json& body, const std::string& ticket = {}) {
        const auto answer = http.Post("/default/" + function, Session(ticket), body.dump(), "application/json");
        REQUIRE(answer);
        return Json::parse(answer->body);
    }
    Json Board(const std::string& rankId) {
        return Rank("Rank_GetRankFromHttp", {{"appId", "3017"}, {"rankId", rankId}, {"partitionId", 1}})["rankArray"];
    }
    ReqCommitRankingList CardOf(const Json& entry) {
        ReqCommitRankingList card;
        const auto bytes =
            wire::AesDecryptFromBase64(entry["userInfo"].get<std::string>(), settings.httpKey, settings.httpIv);
        REQUIRE(bytes);
        REQUIRE(card.ParseFromString(*bytes));
        return card;
    }

    backend::ClientSettings settings;
    httplib::Client http;
};

/// A device that logs in and keeps the HTTP session that its login hands out.
struct Player : HostileClient {
    Player(HostileServer& server, std::string device) : HostileClient(server, std::move(device)) {
        LogIn();
        ticket = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::LoginStepOne, PlaneTcp::ReqLoginStepOne()).loginstamp();
    }
    std::string ticket;
};

/// Everything that the store holds of one player's card and scores, to compare before and after.
std::string CardAndScores(HostileServer& server, const std::string& uuid) {
    backend::Database db(server.StoreFile());
    std::string all = backend::Accounts::LoadRecord(db, uuid).SerializeAsString();
    db.Query("SELECT board, score, user_info FROM rankings WHERE uid = ? ORDER BY board", {uuid},
             [&](const backend::Row& row) { all += row.Text(0) + std::to_string(row.Int(1)) + row.Text(2); });
    return all;
}

std::vector<backend::Rival> SeedAlone(uint64_t seed) {
    TempFolder folder;
    backend::Database db(folder.Path() / "store.sqlite");
    backend::CreateSchema(db);
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    backend::Rivals::Seed(db, *tables, TestServerKeys(), seed, HostileServer::kStartMillis);
    return backend::Rivals::All(db);
}

}  // namespace

TEST_CASE("a new world's rivals are made from its seed: the same seed makes the same players") {
    const auto first = SeedAlone(7);
    const auto again = SeedAlone(7);
    const auto other = SeedAlone(8);
    REQUIRE(first.size() == backend::Rivals::kCount);
    CHECK(again.front().uuid == first.front().uuid);
    CHECK(again.back().name == first.back().name);
    CHECK(other.front().uuid != first.front().uuid);

    std::set<std::string> uuids;
    std::set<std::string> names;
    for (const backend::Rival& rival : first) {
        CAPTURE(rival.name);
        uuids.insert(rival.uuid);
        names.insert(rival.name);
        CHECK(rival.name.size() <= 15);
        CHECK(rival.country.size() == 2);
        CHECK(std::ranges::all_of(rival.country, [](char c) { return c >= 'A' && c <= 'Z'; }));
    }
    CHECK(uuids.size() == first.size());
    CHECK(names.size() == first.size());
}

TEST_CASE("a fresh server lists 100 rows on the power board, strongest first with ties, each with a card") {
    HostileServer server;
    HttpSide side(server);
    const Json board = side.Board("power");
    REQUIRE(board.size() == 100);
    int ties = 0;
    for (size_t i = 1; i < board.size(); ++i) {
        CHECK(board[i]["score"] <= board[i - 1]["score"]);
        ties += board[i]["score"] == board[i - 1]["score"];
    }
    CHECK(ties > 0);

    // What a tap on a row shows: the card of the player that the row names, from the game server.
    Player viewer(server, "viewer");
    const ReqCommitRankingList onBoard = side.CardOf(board[0]);
    PlaneTcp::ReqQueryPlayerInformation query;
    query.add_uuid(board[0]["uid"].get<std::string>());
    const auto cards =
        viewer.Get<PlaneTcp::RespQueryPlayerInformation>(PlaneTcp::QueryPlayerInformation, std::move(query));
    REQUIRE(cards.playerarray_size() == 1);
    const PlayerInformation& card = cards.playerarray(0);
    CHECK(card.namestr() == onBoard.namestr());
    CHECK(card.countrycode() == onBoard.countrycode());
    CHECK(card.iconindex() == onBoard.iconindex());
    CHECK(card.level() > 0);
    CHECK(card.equipedeqs_size() == 2);
    // Levels go by row, as the card's reader takes them.
    REQUIRE(static_cast<int>(card.curplaneindex()) < card.gettedplanelv_size());
    CHECK(card.gettedplanelv(static_cast<int>(card.curplaneindex())) > 1);

    // Every board the client reads has its rivals; the stage boards hold minus the clear time.
    for (const char* rankId : {"endless_mode", "world_boss", "trial_field", "illegal_zone", "chapter_first_0"})
        CHECK_MESSAGE(side.Board(rankId).size() == 100, rankId);
    CHECK(side.Board("chapter_quick_3")[0]["score"] < 0);
    const Json rush = side.Rank("Rank_GetRankWithTimer", {{"rankId", "boss_rush"}, {"partitionId", 1}});
    CHECK(rush["rankArray"][0]["timer"] > 0);
    CHECK(side.Rank("Rank_GetRuntimeRank", {{"rankId", "homeland"}})["rankArray"].size() == 100);
}

TEST_CASE("a rival's base is laid out from the homeland tables; the computer's opponents have made-up cards and none") {
    HostileServer server;
    Player viewer(server, "viewer");
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    const std::string rival = HttpSide(server).Board("power")[5]["uid"];

    PlaneTcp::ReqHomelandQueryPlayer ask;
    ask.set_tplayer(rival);
    const auto base = viewer.Get<PlaneTcp::RespHomelandQueryPlayer>(PlaneTcp::HomelandQueryPlayer,
                                                                    PlaneTcp::ReqHomelandQueryPlayer(ask));
    REQUIRE(base.platformarray_size() == 3);
    for (const HLPlatformConfigData& deck : base.platformarray()) {
        const int platform = static_cast<int>(deck.platform().itemid() / 1000 % 1000);
        CHECK(deck.platform().itemid() / 1'000'000 == 110);
        int energy = tables->Read(tables::Platform::Energy, platform) +
                     tables->Read(tables::Platform::EnergyPerLevel, platform) * (deck.platform().level() - 1);
        CHECK_FALSE(deck.hl_cannondata().empty());
        for (const HLCannonConfigData& gun : deck.hl_cannondata()) {
            const int row = static_cast<int>(gun.cannon().itemid() / 1000 % 1000);
            const int level = static_cast<int>(gun.cannon().itemid() % 1000);
            CHECK(gun.cannon().itemid() / 1'000'000 == 111);
            energy -= tables->Read(tables::Cannon::Energy, row) +
                      tables->Read(tables::Cannon::EnergyPerLevel, row) * (level - 1);
        }
        CHECK(energy >= 0);
        CHECK(deck.boss().itemid() / 1'000'000 == 112);
        CHECK(deck.boss().level() >= 1);
    }

    const std::string robot = backend::ComputerOpponents::Uuid(17);
    CHECK(robot.find("_dummuy") != std::string::npos);
    CHECK(backend::ComputerOpponents::NumberOf(robot) == 17);
    ask.set_tplayer(robot);
    CHECK(viewer
              .Get<PlaneTcp::RespHomelandQueryPlayer>(PlaneTcp::HomelandQueryPlayer,
                                                      PlaneTcp::ReqHomelandQueryPlayer(ask))
              .platformarray_size() == 0);
    ask.set_tplayer("nobody");
    CHECK(viewer.Refusal<PlaneTcp::RespHomelandQueryPlayer>(PlaneTcp::HomelandQueryPlayer,
                                                            PlaneTcp::ReqHomelandQueryPlayer(ask)) != 0);

    const auto cardOf = [&](const std::string& uuid) {
        PlaneTcp::ReqQueryPlayerInformation query;
        query.add_uuid(uuid);
        const auto reply =
            viewer.Get<PlaneTcp::RespQueryPlayerInformation>(PlaneTcp::QueryPlayerInformation, std::move(query));
        REQUIRE(reply.playerarray_size() == 1);
        return reply.playerarray(0);
    };
    const PlayerInformation card = cardOf(robot);
    CHECK(card.namestr().starts_with("Player"));
    CHECK(card.countrycode().size() == 2);
    CHECK(card.SerializeAsString() == cardOf(robot).SerializeAsString());
    CHECK(cardOf(backend::ComputerOpponents::Uuid(18)).namestr() != card.namestr());
}

TEST_CASE("an HTTP request made with one account's session never changes another's card or scores") {
    HostileServer server;
    HttpSide side(server);
    Player victim(server, "victim");
    Player cheat(server, "cheat");

    // The victim's own card and score, with the victim's own session.
    ReqCommitPlayerInfo own;
    own.mutable_request()->set_uuid(victim.uuid);
    own.set_namestr("Victim");
    CHECK(side.Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", own, victim.ticket).success());
    const Json score{{"appId", "3017"},   {"uid", victim.uuid}, {"userInfo", "victim's card"},
                     {"rankId", "power"}, {"partitionId", 1},   {"score", 900}};
    CHECK(side.Rank("Rank_SetRankFromHttp", score, victim.ticket)["error"] == 0);
    const std::string before = CardAndScores(server, victim.uuid);
    const StoreHoldings held = victim.Holdings();

    ReqCommitPlayerInfo rename = own;
    rename.set_namestr("Owned");
    rename.set_signstr("hacked");
    rename.set_iconindex(3);
    Json forged = score;
    forged["userInfo"] = "the cheat's card";
    forged["score"] = int64_t{1} << 62;
    Json homeland{{"appId", "445566947"}, {"uid", victim.uuid}, {"rankId", "homeland"}, {"score", 1}};
    for (const std::string& ticket : {std::string(), cheat.ticket, std::string(48, 'a')}) {
        CAPTURE(ticket);
        CHECK_FALSE(side.Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", rename, ticket).success());
        CHECK(side.Rank("Rank_SetRankFromHttp", forged, ticket)["error"] == 1);
        CHECK(side.Rank("Rank_SetRankWithTimer", forged, ticket)["error"] == 1);
        CHECK(side.Rank("Rank_SetRuntimeRank", homeland, ticket)["error"] == 1);
    }
    CHECK(CardAndScores(server, victim.uuid) == before);
    CHECK(victim.Holdings().GrownSince(held).empty());
    CHECK(victim.LoginRecord().namestr() == "Victim");

    // The cheat's own score of 2^62 is cut to what the cheat's record allows, far below the seeded rivals.
    forged["uid"] = cheat.uuid;
    CHECK(side.Rank("Rank_SetRankFromHttp", forged, cheat.ticket)["error"] == 0);
    const Json board = side.Board("power");
    backend::Database db(server.StoreFile());
    const int64_t cut = std::stoll(
        db.QueryText("SELECT CAST(score AS TEXT) FROM rankings WHERE uid = ? AND board LIKE '%power%'", {cheat.uuid})
            .value_or("-1"));
    // A new player's plane, pilot and weapon at level 1.
    CHECK(cut == backend::RankCeilings::kPowerBase + 3 * backend::RankCeilings::kPowerPerLevel);
    CHECK(cut < board[0]["score"].get<int64_t>());
    CHECK(board[0]["uid"] != cheat.uuid);

    // A stage that the record has not reached takes no clear time at all.
    Json stage{{"uid", cheat.uuid}, {"rankId", "chapter_quick_30"}, {"partitionId", 1}, {"score", -5}};
    CHECK(side.Rank("Rank_SetRankFromHttp", stage, cheat.ticket)["error"] == 1);

    // A new login hands out a new ticket, and the old one writes nothing.
    const std::string old = cheat.ticket;
    cheat.ticket =
        cheat.Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::LoginStepOne, PlaneTcp::ReqLoginStepOne()).loginstamp();
    CHECK(cheat.ticket != old);
    ReqCommitPlayerInfo self;
    self.mutable_request()->set_uuid(cheat.uuid);
    self.set_namestr("Cheater");
    CHECK_FALSE(side.Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", self, old).success());
    CHECK(side.Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", self, cheat.ticket).success());
    CHECK(cheat.LoginRecord().namestr() == "Cheater");
}

namespace {

/// A base of three decks with a gun and a guardian each, and a production run under way.
void GiveBase(HostileServer& server, const std::string& uuid, int score) {
    HomelandPlayer base;
    base.set_rankscore(score);
    LayThreeDecks(base, /*guardians=*/true);
    base.mutable_totalofflinereward()->set_gold(10'000);
    GoodsItem& fort = *base.mutable_totalofflinereward()->add_goods();
    fort.set_itemid(110103);
    fort.set_count(40);
    backend::Database db(server.StoreFile());
    backend::HomeBases::Save(db, uuid, base);
}

HomelandPlayer BaseOf(HostileServer& server, const std::string& uuid) {
    backend::Database db(server.StoreFile());
    return backend::HomeBases::Load(db, uuid).value();
}

/// Opens a raid of the raider on the defender's base, as the raider's list offered it: the report of that raid, with
/// its start, for the test to fill with what it beat.
PlaneTcp::ReqVerifyInvadeResult OpenRaid(HostileServer& server, Player& raider, const std::string& defender) {
    backend::Database(server.StoreFile())
        .Execute("INSERT INTO home_raid_offers (uuid, target) VALUES (?, ?)", {raider.uuid, defender});
    PlaneTcp::ReqHomelandInvade invade;
    invade.set_tplayer(defender);
    PlaneTcp::ReqVerifyInvadeResult report;
    report.set_tplayer(defender);
    report.set_invadetimestamp(
        raider.Get<PlaneTcp::RespHomelandInvade>(PlaneTcp::HomelandInvade, std::move(invade)).invadetimestamp());
    return report;
}

}  // namespace

TEST_CASE("the raider strikes the player's base at the calendar's time, and the base keeps what it destroyed") {
    HostileServer server;
    Player player(server, "defender");
    GiveBase(server, player.uuid, 400);
    const auto look = [&] {
        return player.Get<PlaneTcp::RespQueryHomelandInformation>(PlaneTcp::QueryHomelandInformation,
                                                                  PlaneTcp::ReqQueryHomelandInformation());
    };
    CHECK(look().defenseinformation_size() == 0);

    // The raider's row runs each evening at 19:00; the server's day starts at noon.
    constexpr int64_t kHour = 3'600'000;
    const int64_t evening = HostileServer::kStartMillis + 7 * kHour;
    server.now = evening - 1;
    CHECK(look().defenseinformation_size() == 0);
    server.now = evening + kHour / 2;
    const auto logs = look();
    REQUIRE(logs.defenseinformation_size() == 1);
    const HomelandAttackInformation& raid = logs.defenseinformation(0);
    CHECK(raid.timestamp() == evening / 1000);
    CHECK(raid.defeatarray_size() == 3);
    const int beaten = static_cast<int>(std::ranges::count(raid.defeatarray(), true));
    // The world's seed has this raid beat two decks, so that it takes something.
    REQUIRE(beaten == 2);
    CHECK(raid.isdefeated() == (beaten == 3));
    CHECK(raid.endtimestamp() == raid.timestamp() + backend::Raider::kRevengeSeconds);

    // What it destroyed: the production it took is gone from the run and marked as lost; the ladder score fell.
    const HomelandPlayer base = BaseOf(server, player.uuid);
    CHECK(raid.gotitem().gold() == 10'000u * beaten * backend::Raider::kLootPercentPerDeck / 100);
    CHECK(base.totalofflinereward().gold() + raid.gotitem().gold() == 10'000u);
    REQUIRE(base.offlinerewardarray_size() == 1);
    CHECK(base.offlinerewardarray(0).isdestroy());
    CHECK(base.offlinerewardarray(0).reward().SerializeAsString() == raid.gotitem().SerializeAsString());
    CHECK(base.rankscore() == 400 - raid.deltascore());
    CHECK(logs.attackinformation_size() == (beaten > 0 ? 1 : 0));

    // The raider is a seeded rival, whose base can be looked at for revenge.
    PlaneTcp::ReqHomelandQueryPlayer ask;
    ask.set_tplayer(raid.uuid());
    CHECK(player.Get<PlaneTcp::RespHomelandQueryPlayer>(PlaneTcp::HomelandQueryPlayer, std::move(ask))
              .platformarray_size() == 3);

    // Looking again strikes nothing new; three evenings later the two raids in between and tonight's are there, and
    // the login's homeland record carries the log.
    CHECK(look().defenseinformation_size() == 1);
    server.now = evening + 3 * (24 * kHour) + kHour / 2;
    const auto later = look();
    REQUIRE(later.defenseinformation_size() == 4);
    CHECK(later.defenseinformation(3).timestamp() == (evening + 3 * (24 * kHour)) / 1000);
    // The raids on the base stay in their log once avenged or too old to avenge: only tonight's is still open.
    CHECK(std::ranges::any_of(later.attackinformation(), [&](const HomelandAttackInformation& one) {
        return one.timestamp() == raid.timestamp() && !one.isrevenged();
    }));
    const int64_t nowSeconds = server.now / 1000;
    CHECK(std::ranges::count_if(later.attackinformation(), [&](const HomelandAttackInformation& one) {
              return !one.isrevenged() && one.endtimestamp() > nowSeconds;
          }) <= 1);

    // The same raid, run on another server of the same seed, is the same raid.
    HostileServer twin;
    Player again(twin, "defender");
    GiveBase(twin, again.uuid, 400);
    PlaneTcp::ReqQueryHomelandInformation first;
    again.Get<PlaneTcp::RespQueryHomelandInformation>(PlaneTcp::QueryHomelandInformation, std::move(first));
    twin.now = evening + kHour / 2;
    const auto twinLogs = again.Get<PlaneTcp::RespQueryHomelandInformation>(PlaneTcp::QueryHomelandInformation,
                                                                            PlaneTcp::ReqQueryHomelandInformation());
    REQUIRE(twinLogs.defenseinformation_size() == 1);
    CHECK(twinLogs.defenseinformation(0).uuid() == raid.uuid());
}

TEST_CASE("the homeland board shows the ladder score of the server's record, falling as well as rising") {
    HostileServer server;
    HttpSide side(server);
    Player defender(server, "defender");
    Player raider(server, "raider");
    raider.utcMillis = [&server] { return server.now; };
    server.EditRecord(raider.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(15); });
    GiveBase(server, defender.uuid, 400);
    GiveBase(server, raider.uuid, 300);
    // The running season's board, which the client names by the season that login gives it.
    const PlaneTcp::Syncdata sync =
        defender.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, PlaneTcp::ReqLoginStepTri()).syncdata();
    REQUIRE(sync.homelandplayerconfig().homelandbattlepassconfigs_size() > 0);
    const int season = sync.homelandplayerconfig().homelandbattlepassconfigs(0).battlepassseasion();
    // The defender is far down the board, below the seeded rivals: read its row in the store.
    const auto boardScore = [&](const std::string& uuid) {
        backend::Database db(server.StoreFile());
        return db
            .QueryInt("SELECT score FROM rankings WHERE uid = ? AND board = ?",
                      {uuid, backend::RankingBoardKey(backend::ranking_kinds::kRuntime, "homeland", season, 0)})
            .value_or(-1);
    };
    // Whatever the client says, the board takes the record's score, and the card.
    Json write{
        {"appId", "445566947"}, {"uid", defender.uuid}, {"rankId", "homeland"}, {"version", season}, {"score", 99'999}};
    write["userInfo"] = "the defender's card";
    CHECK(side.Rank("Rank_SetRuntimeRank", write, defender.ticket)["error"] == 0);
    CHECK(boardScore(defender.uuid) == 400);

    // A raid that beats all three decks takes 60 from the defender, and the board follows without a write. The
    // raider's list offered the defender.
    PlaneTcp::ReqVerifyInvadeResult report = OpenRaid(server, raider, defender.uuid);
    report.set_beated(3);
    report.set_isdefeated(true);
    for (int deck = 0; deck < 3; ++deck) report.add_defeatarray(true);
    server.now += 30'000;
    const auto result = raider.Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, std::move(report));
    CHECK(result.deltascore() == 60);
    // The trophies won count towards the raider's pass of the season.
    CHECK(result.battlepassmainscore() == result.playerdelta());
    CHECK(result.playerdelta() > 0);
    CHECK(boardScore(defender.uuid) == 340);
    CHECK(BaseOf(server, defender.uuid).rankscore() == 340);
    // A lower write than before is kept too, as the record's score.
    write["score"] = 1;
    CHECK(side.Rank("Rank_SetRuntimeRank", write, defender.ticket)["error"] == 0);
    CHECK(boardScore(defender.uuid) == 340);
}

TEST_CASE("the homeland board keeps a season's latest ladder score from the server's record, and its card") {
    HostileServer server;
    HttpSide side(server);
    Player player(server, "raider");
    const auto baseAt = [&](int score) {
        HomelandPlayer base;
        base.set_rankscore(score);
        backend::Database db(server.StoreFile());
        backend::HomeBases::Save(db, player.uuid, base);
    };
    /// The board's whole entry of the player, which may be past the first page.
    const auto entryOf = [&](int season) {
        side.Rank("Rank_GetRuntimeRank", {{"rankId", "homeland"}, {"version", season}});
        backend::Database db(server.StoreFile());
        Json entry;
        db.Query("SELECT score, user_info FROM rankings WHERE board = ? AND uid = ?",
                 {backend::RankingBoardKey(backend::ranking_kinds::kRuntime, "homeland", season, 0), player.uuid},
                 [&](const backend::Row& row) { entry = Json{{"score", row.Int(0)}, {"userInfo", row.Text(1)}}; });
        return entry;
    };
    const auto write = [&](int score, const std::string& card) {
        const Json body{
            {"uid", player.uuid}, {"rankId", "homeland"}, {"version", 5}, {"score", score}, {"userInfo", card}};
        return side.Rank("Rank_SetRuntimeRank", body, player.ticket)["error"];
    };

    baseAt(1200);
    // The score told is not the one kept: the server's record of the base is.
    CHECK(write(99'999, "the raider's card") == 0);
    CHECK(entryOf(5)["score"] == 1200);
    // Trophies fall, and a write without a card keeps the one that the board holds.
    baseAt(900);
    CHECK(write(900, "") == 0);
    CHECK(entryOf(5)["score"] == 900);
    CHECK(entryOf(5)["userInfo"] == "the raider's card");
    {
        backend::Database db(server.StoreFile());
        backend::home_season::WriteBoard(db, player.uuid, 850, 5);
    }
    CHECK(entryOf(5)["score"] == 850);
    CHECK(entryOf(5)["userInfo"] == "the raider's card");
    // Each season has its own board, which starts with the other players' standing scores.
    const Json next = side.Rank("Rank_GetRuntimeRank", {{"rankId", "homeland"}, {"version", 6}})["rankArray"];
    CHECK(entryOf(6).is_null());
    CHECK(next.size() == 100);
}

TEST_CASE("a raid on a player's base is mailed to its victim and pushed to the victim's open game as it happens") {
    HostileServer server;
    Player defender(server, "defender");
    Player raider(server, "raider");
    raider.utcMillis = [&server] { return server.now; };
    server.EditRecord(raider.uuid, [](PlaneTcp::Person& record) {
        record.mutable_stage()->set_chapter(15);
        record.set_namestr("Raider Ace");
    });
    GiveBase(server, defender.uuid, 400);
    GiveBase(server, raider.uuid, 300);
    PlaneTcp::ReqVerifyInvadeResult report = OpenRaid(server, raider, defender.uuid);
    report.set_beated(2);
    report.set_isdefeated(false);
    for (const bool fell : {true, true, false}) report.add_defeatarray(fell);
    server.now += 30'000;
    raider.Get<PlaneTcp::RespVerifyInvadeResult>(PlaneTcp::VerifyInvadeResult, std::move(report));

    // The victim's game hears the mail, which names the raider and the decks that fell.
    const auto push = defender.NextPush(PlaneTcp::Nt_NewEmail);
    REQUIRE(push);
    PlaneTcp::NotifyNewEmail news;
    REQUIRE(news.ParseFromString(push->payload));
    REQUIRE(news.emails_size() == 1);
    const Email& mail = news.emails(0);
    CHECK(mail.id().starts_with("raid."));
    CHECK(mail.desc().find("Raider Ace") != std::string::npos);
    CHECK(mail.desc().find('2') != std::string::npos);
    CHECK(mail.sender() == raider.uuid);
    // The raider hears nothing of it; the box keeps the mail for a game that was not open.
    CHECK_FALSE(raider.NextPush(PlaneTcp::Nt_NewEmail, 200));
    const auto box = defender.Get<PlaneTcp::RespPullEmails>(PlaneTcp::PullEmails, PlaneTcp::ReqPullEmails());
    CHECK(std::ranges::any_of(box.emals(), [&](const Email& kept) { return kept.id() == mail.id(); }));
}

TEST_CASE("the raider draws its rivals and their luck with the server's draw secret, as every other draw") {
    // Five evenings of raids on one base, as a server of that secret strikes them.
    const auto raids = [](uint64_t secret) {
        HostileServer server([secret](backend::BackendOptions& options) { options.drawSecret = secret; });
        Player player(server, "defender");
        GiveBase(server, player.uuid, 400);
        const auto look = [&] {
            return player.Get<PlaneTcp::RespQueryHomelandInformation>(PlaneTcp::QueryHomelandInformation,
                                                                      PlaneTcp::ReqQueryHomelandInformation());
        };
        look();
        server.now = HostileServer::kStartMillis + int64_t{5} * 24 * 3'600'000;
        std::string drawn;
        const auto logs = look();
        for (const HomelandAttackInformation& raid : logs.defenseinformation()) {
            drawn += raid.uuid() + ":";
            for (const bool beaten : raid.defeatarray()) drawn += beaten ? '1' : '0';
            drawn += " ";
        }
        return drawn;
    };
    const std::string plain = raids(0);
    REQUIRE_FALSE(plain.empty());
    const std::string secret = raids(0x3C6E'F372'FE94'F82B);
    CHECK(secret != plain);
    CHECK(raids(0x3C6E'F372'FE94'F82B) == secret);
}
