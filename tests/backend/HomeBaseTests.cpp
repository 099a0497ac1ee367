// The player's home base as the server keeps it: what login carries, the first-entry gift, and the platforms and
// bosses that progress opens, all surviving the next login.

#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Layout.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/client/HostileClient.h"

namespace {

// Repeats the third login step alone, so a test can call it again after a change to see what the
// server stored. The client has to be logged in already.
HomelandPlayer LoginHomeland(HostileClient& client) {
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(client.uuid);
    const auto reply = client.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three));
    REQUIRE(reply.syncdata().has_homelandplayerconfig());
    return reply.syncdata().homelandplayerconfig();
}

// Leaves the type index at its default of 0, which stands for the welcome gift; another index is
// refused.
PlaneTcp::RespPopUpReward WelcomeGift(HostileClient& client) {
    return client.Get<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, PlaneTcp::ReqPopUpReward());
}

// Sets the stage outright, so it can also take a player back, as the platform test does from 29 to
// 21.
void ReachStage(HostileServer& server, HostileClient& client, uint32_t stage) {
    server.EditRecord(client.uuid, [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(stage); });
}

/// Adds to what the player owns of the homeland, as purchases and forging would.
void GiveStock(HostileServer& server, const std::string& uuid, const std::function<void(backend::HomeBase&)>& give) {
    // Works on the store file through its own connection and not through a request, so no rule of
    // the game checks what is given. The callback changes the loaded base in memory, and without
    // the Save at the end the change would be lost.
    backend::Database db(server.StoreFile());
    backend::HomeBase home = backend::HomeBase::Open(db, uuid);
    give(home);
    home.Save(db);
}

/// A player past the third deck's stage with the starter deck laid out.
struct BaseFixture {
    // Declared before the player, which is built from it; members are destroyed in reverse order,
    // so the server also outlives the client.
    HostileServer server;
    HostileClient player{server};
    // The stage has to be set before the gift, which is refused below stage 15. Afterwards deck 0
    // holds the outpost with one flak on slot 0, and two more flaks are in store.
    BaseFixture() {
        player.LogIn();
        ReachStage(server, player, 29);
        WelcomeGift(player);
    }

    // Deck and slot are signed so that a test can send -1. A removal goes by deck and slot, and
    // its callers pass 0 as the id. The tests read the result with std::get, which throws when the
    // server gave the other kind of answer, so the call itself checks acceptance or refusal.
    std::variant<PlaneTcp::RespHomelandSetCannon, uint32_t> SetCannon(int deck, int slot, uint32_t id, bool remove) {
        PlaneTcp::ReqHomelandSetCannon request;
        request.set_position(deck);
        request.set_equipindex(slot);
        request.mutable_cannon()->set_itemid(id);
        request.set_isremove(remove);
        return player.Send<PlaneTcp::RespHomelandSetCannon>(PlaneTcp::HomelandSetCannon, std::move(request));
    }
    std::variant<PlaneTcp::RespHomelandSetPlatform, uint32_t> SetPlatform(int deck, uint32_t id, bool remove) {
        PlaneTcp::ReqHomelandSetPlatform request;
        request.set_position(deck);
        request.mutable_platform()->set_itemid(id);
        request.set_isremove(remove);
        return player.Send<PlaneTcp::RespHomelandSetPlatform>(PlaneTcp::HomelandSetPlatform, std::move(request));
    }
    // Sends a duration of 1 on purpose: the end time that comes back must follow the booster's
    // kind and not this number.
    std::variant<PlaneTcp::RespHomelandSetSkillItem, uint32_t> SetBooster(int slot, uint32_t id) {
        PlaneTcp::ReqHomelandSetSkillItem request;
        request.set_position(slot);
        request.set_skillitemid(id);
        request.set_skillduration(1);
        return player.Send<PlaneTcp::RespHomelandSetSkillItem>(PlaneTcp::HomelandSetSkillItem, std::move(request));
    }
};

// In the ids used here, platforms begin with 110, cannons with 111 and bosses with 112. The middle
// three digits choose the kind, and the last three vary within it: kRedoubt + 5 still names a
// redoubt.
constexpr uint32_t kFlakWhite = 111'000'001;
constexpr uint32_t kSpreadWhite = 111'005'001;
constexpr uint32_t kRedoubt = 110'001'001;

}  // namespace

TEST_CASE("login carries the homeland with its running season, an empty base for a new player") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    const HomelandPlayer base = LoginHomeland(player);
    CHECK(base.platformarray_size() == 0);
    REQUIRE(base.homelandbattlepassconfigs_size() == 1);
    const HLBattlePassConfig& season = base.homelandbattlepassconfigs(0);
    // The season's times are in milliseconds like the server's clock, while the end times of
    // boosters are in seconds. The season includes its start and excludes its end.
    CHECK(season.starttime() <= static_cast<uint64_t>(server.now));
    CHECK(season.endtime() > static_cast<uint64_t>(server.now));
    CHECK(season.rewardsscores_size() > 0);
    CHECK(base.versionid() != 0);
    // The four booster slots are sent even when nothing runs, with the end times in a second list
    // of the same length.
    CHECK(base.skillitemarray_size() == 4);
    CHECK(base.skillendtimestamparray_size() == 4);
    CHECK(player.LoginRecord().homeplatformarray_size() == 0);
}

TEST_CASE(
    "the first-entry gift lays out the starter deck once, and a repeat, as after a lost answer, brings the same goods "
    "and grants nothing") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // Not before the homeland opens.
    ReachStage(server, player, 14);
    // The refusal at stage 14 does not use up the gift, which is still given at 15.
    player.Refusal<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, PlaneTcp::ReqPopUpReward());
    ReachStage(server, player, 15);
    const auto first = WelcomeGift(player);
    REQUIRE(first.platformarray_size() == 1);
    const HLPlatformConfigData& deck = first.platformarray(0);
    CHECK(deck.position() == 0);
    CHECK(deck.platform().itemid() == 110'000'001);
    REQUIRE(deck.hl_cannondata_size() == 1);
    CHECK(deck.hl_cannondata(0).cannon().itemid() == 111'000'001);
    CHECK(deck.hl_cannondata(0).equipbatteryindex() == 0);
    REQUIRE(first.increase().platformarray_size() == 1);
    CHECK(first.increase().platformarray(0).position() == 0);
    REQUIRE(first.increase().cannonarray_size() == 1);
    // The count is the stock in store and leaves out the mounted flak: the gift is three flaks,
    // one on the deck and two here.
    CHECK(first.increase().cannonarray(0).count() == 2);

    // The game that lost the first answer asks again on its next entry, and puts what comes in place of its own.
    const auto again = WelcomeGift(player);
    REQUIRE(again.increase().platformarray_size() == 1);
    CHECK(again.increase().platformarray(0).SerializeAsString() ==
          first.increase().platformarray(0).SerializeAsString());
    REQUIRE(again.increase().cannonarray_size() == 1);
    // The count inside has to stay at 2; a second grant would have made it 4.
    CHECK(again.increase().cannonarray(0).SerializeAsString() == first.increase().cannonarray(0).SerializeAsString());
    REQUIRE(again.platformarray_size() == 1);
    CHECK(again.platformarray(0).SerializeAsString() == deck.SerializeAsString());

    // Another gift than the welcome one does not exist.
    PlaneTcp::ReqPopUpReward other;
    other.set_typeindex(1);
    player.Refusal<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, std::move(other));

    // A fresh login has the deck and the stock; the first platform, given, is not granted again by progress.
    CHECK(LoginHomeland(player).platformarray(0).SerializeAsString() == deck.SerializeAsString());
    const PlaneTcp::Person record = player.LoginRecord();
    REQUIRE(record.homeplatformarray_size() == 1);
    CHECK(record.homeplatformarray(0).position() == 0);
    REQUIRE(record.homecannonarray_size() == 1);
    CHECK(record.homecannonarray(0).count() == 2);
    PlaneTcp::ReqUnlockHomelandStage unlock;
    // Asks for platform 0, which the gift already gave, and boss 0, which is new. The reply lists
    // what this request granted, so the platform list comes back empty while the boss list has one
    // entry.
    unlock.add_platformidarray(0);
    unlock.add_bossidarray(0);
    const auto opened = player.Get<PlaneTcp::RespUnlockHomelandStage>(PlaneTcp::UnlockHomelandStage, std::move(unlock));
    CHECK(opened.homeplatformarray_size() == 0);
    CHECK(opened.homebossarray_size() == 1);
    const PlaneTcp::Person later = player.LoginRecord();
    CHECK(later.homeplatformarray_size() == 1);
    REQUIRE(later.homebossplanearray_size() == 1);
    CHECK(later.homebossplanearray(0).itemid() == 112'000'001);
    // A position of -1 marks a boss that is owned but stands on no deck; platforms use the same
    // value.
    CHECK(later.homebossplanearray(0).position() == -1);
    CHECK(later.homebossplanearray(0).level() == 1);
}

TEST_CASE_FIXTURE(BaseFixture, "cannons go on the slots that the platform's energy carries, and back to store") {
    // Four spreads, so that the deck's energy, and not the stock, stops the third one below. A
    // spread takes 3 and a flak 2.
    GiveStock(server, player.uuid, [](backend::HomeBase& home) { home.CannonEntry(kSpreadWhite).set_count(4); });
    // The outpost carries 12: the starter's flak (2) and two more (4), then two spreads (6) fill it.
    const auto placed = std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 1, kFlakWhite, false));
    // What comes back is the new stock of the kind, not the change: 2 - 1 = 1.
    REQUIRE(placed.increase().cannonarray_size() == 1);
    CHECK(placed.increase().cannonarray(0).count() == 1);
    const auto last = std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 2, kFlakWhite, false));
    CHECK(last.increase().cannonarray(0).count() == 0);  // the last unit: the new count is 0, and it is sent
    std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 3, kSpreadWhite, false));
    std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 4, kSpreadWhite, false));
    CHECK(std::get<uint32_t>(SetCannon(0, 5, kSpreadWhite, false)) != 0);  // 15 over 12
    CHECK(std::get<uint32_t>(SetCannon(0, 5, kFlakWhite, false)) != 0);    // none left in store
    CHECK(std::get<uint32_t>(SetCannon(1, 0, kFlakWhite, false)) != 0);    // no platform on deck 1
    CHECK(std::get<uint32_t>(SetCannon(0, -1, kSpreadWhite, false)) != 0);
    CHECK(std::get<uint32_t>(SetCannon(0, 0, 111'999'001, false)) != 0);  // no such row

    // A spread in place of a flak on slot 0 takes 13; taking slot 2's flak off first leaves room for it.
    CHECK(std::get<uint32_t>(SetCannon(0, 0, kSpreadWhite, false)) != 0);
    // Takes the deck from 12 to 10, so the swap below comes to 10 - 2 + 3 = 11 and fits. The flak
    // returns to store, which had none.
    const auto off = std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 2, 0, true));
    CHECK(off.increase().cannonarray(0).count() == 1);
    const auto swapped = std::get<PlaneTcp::RespHomelandSetCannon>(SetCannon(0, 0, kSpreadWhite, false));
    // A swap changes two stocks: the kind placed comes first, then the kind that came off.
    REQUIRE(swapped.increase().cannonarray_size() == 2);
    CHECK(swapped.increase().cannonarray(0).count() == 1);     // spreads: 4 - 2 - 1
    CHECK(swapped.increase().cannonarray(1).count() == 2);     // flaks: the one from slot 0 is back
    CHECK(std::get<uint32_t>(SetCannon(0, 2, 0, true)) != 0);  // slot 2 is empty now

    // It all holds at the next login.
    const HomelandPlayer base = LoginHomeland(player);
    REQUIRE(base.platformarray_size() == 1);
    // Pairs of slot and cannon id. Slot 2 must be missing altogether, since an empty slot is not
    // sent, and the rest must come in slot order.
    std::vector<std::pair<int, uint32_t>> slots;
    for (const auto& cannon : base.platformarray(0).hl_cannondata())
        slots.emplace_back(cannon.equipbatteryindex(), cannon.cannon().itemid());
    CHECK(slots == std::vector<std::pair<int, uint32_t>>{
                       {0, kSpreadWhite}, {1, kFlakWhite}, {3, kSpreadWhite}, {4, kSpreadWhite}});
}

TEST_CASE_FIXTURE(BaseFixture, "platforms and bosses go on open decks, and a platform taken off takes its cannons") {
    GiveStock(server, player.uuid, [](backend::HomeBase& home) {
        // The entry is a reference into the base, so the values set here are what Save writes.
        // Level 3 differs from a fresh platform's, which lets the test see that the server's level
        // is used.
        HLPlatformItem& redoubt = home.PlatformEntry(kRedoubt);
        redoubt.set_count(1);
        redoubt.set_level(3);
        home.BossEntry(112'000'001).set_count(1);
    });
    // One stage below the opening of deck 1, with the redoubt already owned, so the stage is what
    // refuses it.
    ReachStage(server, player, 21);
    CHECK(std::get<uint32_t>(SetPlatform(1, kRedoubt, false)) != 0);  // deck 1 opens at 22
    ReachStage(server, player, 22);
    CHECK(std::get<uint32_t>(SetPlatform(1, 110'002'001, false)) != 0);  // not owned
    // Placement names the kind; the level is the server's.
    const auto placed = std::get<PlaneTcp::RespHomelandSetPlatform>(SetPlatform(1, kRedoubt + 5, false));
    // Deck 0 still has its outpost, so the layout now has two entries. The index in this array is
    // not the deck number: once deck 0 is emptied below, deck 1 moves to index 0.
    REQUIRE(placed.platformarray_size() == 2);
    CHECK(placed.platformarray(1).position() == 1);
    CHECK(placed.platformarray(1).platform().level() == 3);
    REQUIRE(placed.increase().platformarray_size() == 1);
    CHECK(placed.increase().platformarray(0).position() == 1);

    // The outpost off deck 0: its flak goes back to store, and the empty deck leaves the layout.
    const auto off = std::get<PlaneTcp::RespHomelandSetPlatform>(SetPlatform(0, 0, true));
    REQUIRE(off.platformarray_size() == 1);
    CHECK(off.platformarray(0).position() == 1);
    REQUIRE(off.increase().cannonarray_size() == 1);
    // The two flaks in store and the one that stood on the deck.
    CHECK(off.increase().cannonarray(0).count() == 3);
    // The platform stays owned and just loses its place, which -1 says.
    CHECK(off.increase().platformarray(0).position() == -1);

    PlaneTcp::ReqHomelandSetBoss boss;
    // The boss request carries the boss id in its platform field.
    boss.mutable_platform()->set_itemid(112'000'001);
    boss.set_position(1);
    const auto guarded = player.Get<PlaneTcp::RespHomelandSetBoss>(PlaneTcp::HomelandSetBoss, std::move(boss));
    CHECK(guarded.platformarray(0).boss().itemid() == 112'000'001);
    CHECK(guarded.change().bossplanearray(0).position() == 1);
    // The boss is checked in both places that login reports it: the player's record with its
    // position, and the deck in the homeland layout.
    const PlaneTcp::Person record = player.LoginRecord();
    REQUIRE(record.homebossplanearray_size() == 1);
    CHECK(record.homebossplanearray(0).position() == 1);
    CHECK(LoginHomeland(player).platformarray(0).has_boss());
}

TEST_CASE_FIXTURE(BaseFixture, "a booster runs for its kind's hours whatever the request says, one kind to a base") {
    // Two boosters of the same kind, so that one may replace the other in its slot but not run
    // beside it.
    constexpr uint32_t kCannonAttack1 = 110'123;
    constexpr uint32_t kCannonAttack2 = 110'124;
    server.Fund(player.uuid, [](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, kCannonAttack1, 2);
        ledger.Grant(backend::Holding::eGoods, kCannonAttack2, 1);
    });
    const auto first = std::get<PlaneTcp::RespHomelandSetSkillItem>(SetBooster(0, kCannonAttack1));
    CHECK(first.skillitemleft() == 1);
    REQUIRE(first.skillitemarray_size() == 4);
    CHECK(first.skillitemarray(0) == kCannonAttack1);
    // The server's clock is in milliseconds and the end time in seconds. Twelve hours are 43200
    // seconds, against the duration of 1 that was requested.
    CHECK(first.skillendtimestamparray(0) == server.now / 1000 + int64_t{12} * 3600);
    CHECK(std::get<uint32_t>(SetBooster(2, kCannonAttack2)) != 0);  // the same kind runs in slot 0
    // The slots are 0 to 3, so 4 is the first one past the end.
    CHECK(std::get<uint32_t>(SetBooster(4, kCannonAttack1)) != 0);
    CHECK(std::get<uint32_t>(SetBooster(1, 110'050)) != 0);  // no booster
    // Slot 0 accepts the kind that slot 2 refused, because the running booster gives way. The
    // refusal must not have taken the single unit, or there would be none to use here.
    const auto replaced = std::get<PlaneTcp::RespHomelandSetSkillItem>(SetBooster(0, kCannonAttack2));
    CHECK(replaced.skillitemarray(0) == kCannonAttack2);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kCannonAttack2) == 0);
    CHECK(std::get<uint32_t>(SetBooster(1, kCannonAttack2)) != 0);  // none left
    const HomelandPlayer base = LoginHomeland(player);
    CHECK(base.skillitemarray(0) == kCannonAttack2);
    CHECK(base.isshowbooster());
}

TEST_CASE("the timed refresh sends the base again once it changed, and not before") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // Done before the login that supplies the version list, so that the gift is the one change
    // between the two refreshes. Stage 15 is the first that allows it.
    ReachStage(server, player, 15);
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(player.uuid);
    // The version list from login stands for what the game already holds.
    const std::string held = player.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three))
                                 .syncdata()
                                 .initializetimedrefreshdataversionliststr();
    // Sends the login's list both times, so a difference between the two replies comes from the
    // server's side.
    const auto refresh = [&] {
        PlaneTcp::ReqGetTimedRefreshDatas request;
        request.set_versionliststr(held);
        return player.Get<PlaneTcp::RespGetTimedRefreshDatas>(PlaneTcp::GetTimedRefreshDatas, std::move(request));
    };
    CHECK_FALSE(refresh().has_homelandplayerconfig());
    WelcomeGift(player);
    const auto after = refresh();
    REQUIRE(after.has_homelandplayerconfig());
    REQUIRE(after.homelandplayerconfig().platformarray_size() == 1);
    CHECK(after.homelandplayerconfig().platformarray(0).platform().itemid() == 110'000'001);
}

TEST_CASE("the platforms and bosses that the ladder opens are granted once the base has held their score") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // Asks for the same platform and boss each time. A score that is too low does not refuse the
    // request; it leaves the reply's lists empty.
    const auto unlock = [&] {
        PlaneTcp::ReqUnlockHomelandStage request;
        request.add_platformidarray(1);  // the redoubt, at 600
        request.add_bossidarray(1);      // the hydra, at 1200
        return player.Get<PlaneTcp::RespUnlockHomelandStage>(PlaneTcp::UnlockHomelandStage, std::move(request));
    };
    // Sets the highest score and the current one apart, because either of them can open something.
    const auto hold = [&](int highest, int now) {
        GiveStock(server, player.uuid, [&](backend::HomeBase& home) {
            home.Record().set_highestscore(highest);
            home.Record().set_rankscore(now);
        });
    };
    // One point below the redoubt's 600.
    hold(599, 599);
    CHECK(unlock().homeplatformarray_size() == 0);
    // A score that fell after it reached 600 keeps the redoubt open; the hydra waits for 1200.
    hold(600, 400);
    const auto opened = unlock();
    REQUIRE(opened.homeplatformarray_size() == 1);
    CHECK(opened.homeplatformarray(0).itemid() == 110'001'001);
    CHECK(opened.homebossarray_size() == 0);
    // The highest score is left at 600 while the current one reaches 1200, and the hydra opens:
    // the larger of the two counts.
    hold(600, 1200);
    const auto second = unlock();
    // The redoubt was granted by the request before, so asking again brings nothing.
    CHECK(second.homeplatformarray_size() == 0);
    REQUIRE(second.homebossarray_size() == 1);
    CHECK(second.homebossarray(0).itemid() == 112'001'001);
    // Three requests named the redoubt, and the record holds it once.
    CHECK(player.LoginRecord().homeplatformarray_size() == 1);
}
