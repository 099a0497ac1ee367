// Another player raids the base while its owner plays: the owner's game hears it as it happens.

#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "data/items/BaseItemData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/Mailbox.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Screenshot.h"
#include "support/client/HomeBaseLayout.h"
#include "support/client/ServerStore.h"
#include "support/net/WireClient.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_Home_Idle.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

/// Three decks of one platform, one cannon and one guardian each, and the score.
HomelandPlayer BaseOf(int score) {
    HomelandPlayer base;
    base.set_rankscore(score);
    LayThreeDecks(base, /*guardians=*/true);
    return base;
}

/// The gold that the base's production run under way will yield, as the game holds it.
int64_t GoldOfTheRun() {
    // Adds up each held reward whose type and data index are 11 and 4. Null entries are skipped,
    // and with no matching entry the sum is 0, so a game that holds no run cannot pass for one
    // that holds 3400.
    int64_t gold = 0;
    for (const auto& item : Manager<HomelandRecord>().mHomelandTotalOfflineRewards)
        if (item && item->mDataTypeIndex_ == 11 && item->mDataIndex_ == 4) gold += item->mCount_;
    return gold;
}

// Sends one request as the given player and insists on an accepted answer: a missing reply, a
// refusal or a payload that does not parse as Reply ends the test there. Reply stands first among
// the template parameters so that a caller names it alone and Request is deduced.
template <class Reply, class Request>
Reply Ask(WireClient& client, const std::string& uuid, int handler, Request& request) {
    const auto reply = client.Ask(handler, request, uuid);
    REQUIRE(reply);
    REQUIRE_FALSE(reply->Refused());
    Reply parsed;
    REQUIRE(parsed.ParseFromString(reply->payload));
    return parsed;
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a player raided while playing sees it at once: the notice, the mail, and the production run's "
                  "figures and the logs as the server holds them") {
    Running<PlayerProgress>().mAchieveStage_ = 16;
    const std::string own = BackEnd::UUID();
    // The player's base runs its production, on the server as in the game.
    const int64_t now = Calendar::GetTimeStamp(false);
    {
        HomelandPlayer base = BaseOf(400);
        // The clock is in seconds here. The run began one hour ago and ends seven hours from now,
        // so it is still under way when the raid is over.
        base.set_timestamp(now - 3600);
        base.set_endtimestamp(now + int64_t{7} * 3600);
        base.mutable_totalofflinereward()->set_gold(3400);
        backend::Database db(ServerStore());
        backend::HomeBases::Save(db, own, base);
        // The server's store and the running game are given the same base, so both start from 3400
        // gold and a later difference can only come from what happens in between.
        Running<HomelandSync>().CheckHomelandPlayer(std::make_shared<HomelandPlayer>(base));
    }
    // Fixes the starting figure in the game. The wait at the end compares the game with the
    // server, and means something only if the game held the full amount before the raid.
    REQUIRE(GoldOfTheRun() == 3400);
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);

    // Another player, on another device, raids it.
    const backend::ClientSettings settings =
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Settings();
    // The server runs as a component of the game's own scene, so the raider's client is handed a
    // callback that steps the game.
    WireClient raider(settings.port, settings.publicKey, "raider-device", [this] { game.Step(); });
    const std::string raiderUuid = raider.LogIn();
    {
        backend::Database db(ServerStore());
        // The raider's record, base and raid offer are written in one transaction. The offer pairs
        // the raider with the owner's uuid, the same target that the invade request names below.
        db.InTransaction([&] {
            PlaneTcp::Person record = backend::Accounts::LoadRecord(db, raiderUuid);
            record.mutable_stage()->set_chapter(16);
            backend::Accounts::SaveRecord(db, raiderUuid, record);
            backend::HomeBases::Save(db, raiderUuid, BaseOf(300));
            db.Execute("INSERT INTO home_raid_offers (uuid, target) VALUES (?, ?)", {raiderUuid, own});
        });
    }
    PlaneTcp::ReqHomelandInvade invade;
    invade.set_tplayer(own);
    const int64_t started =
        Ask<PlaneTcp::RespHomelandInvade>(raider, raiderUuid, PlaneTcp::HomelandInvade, invade).invadetimestamp();
    // The raid is fought for as long as its three decks take, the raider's link kept alive meanwhile.
    for (int second = 0; second < 30; second += 5) {
        // Six rounds of five seconds make the 30 seconds of the raid, with one query from the
        // raider after each round.
        game.RunSeconds(5);
        PlaneTcp::ReqQueryHomelandInformation look;
        Ask<PlaneTcp::RespQueryHomelandInformation>(raider, raiderUuid, PlaneTcp::QueryHomelandInformation, look);
    }
    PlaneTcp::ReqVerifyInvadeResult report;
    report.set_tplayer(own);
    // The start time that the server gave in its answer to the invasion goes back unchanged, so
    // the report speaks of that same raid.
    report.set_invadetimestamp(started);
    report.set_beated(3);
    report.set_isdefeated(true);
    // One entry for each deck, in agreement with the count of three beaten decks set above.
    for (int deck = 0; deck < 3; ++deck) report.add_defeatarray(true);
    Ask<PlaneTcp::RespVerifyInvadeResult>(raider, raiderUuid, PlaneTcp::VerifyInvadeResult, report);

    // The game hears it, with the production window open: the run's figures are the server's at once.
    int64_t serverGold = 0;
    {
        backend::Database db(ServerStore());
        // The expected figure is read from the store instead of being worked out here, so the test
        // does not depend on how the loot is reckoned.
        serverGold = backend::HomeBases::Load(db, own)->totalofflinereward().gold();
    }
    // The raid must have cost something. If the server still held 3400, the wait below would be
    // met by figures that the game had never changed.
    REQUIRE(serverGold < 3400);
    bool noticed = false;
    // The notice is remembered once seen: a tip may be gone again before the gold changes, and the
    // two need not be true in the same frame.
    REQUIRE(game.RunUntil(
        [&] {
            for (const auto& tip : Journey::FindAll("UI_Tips_Common"))
                if (const auto label = tip->GetComponentInChildren<Text>())
                    noticed = noticed || label->GetText() == "Your base was raided";
            return noticed && GoldOfTheRun() == serverGold;
        },
        20));
    const auto& mails = Running<Mailbox>().NetEmails();
    CHECK(std::ranges::any_of(mails, [](const auto& mail) { return mail && mail->id().starts_with("raid."); }));
    const auto& logs = Manager<HomelandRecord>().mHLDefenceInfoRF_;
    // The raid is looked up by the raider's uuid in two lists of the game: the defence log here,
    // and the list of attacks below.
    CHECK(std::ranges::any_of(logs, [&](const auto& raid) { return raid && raid->uuid() == raiderUuid; }));
    const auto& avengeable = Manager<HomelandRecord>().mHLAttackInfoRF_;
    CHECK(std::ranges::any_of(avengeable, [&](const auto& raid) { return raid && raid->uuid() == raiderUuid; }));
    // The owner began with a score of 400 and loses 60 by the raid, which leaves 340.
    CHECK(Manager<HomelandStanding>().mHLRankScore_ == 400 - 60);
    Screenshot().Keep("UI_Home_Idle_RaidedNow");
}
