#include "backend/ServerRig.h"
#include "backend/StoreRig.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/store/Database.h"
#include "game/Facets.h"
#include "game/state/Wallet.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/game/NewPlayer.h"
#include "support/net/WireClient.h"

TEST_CASE_FIXTURE(ServerRig, "a new device logs in once through an upload, and gets the first day's goods") {
    LogIn();
    CHECK(uploads == 1);
    CHECK(uuid.size() == 36);

    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    CHECK(person.gold() == 700);
    CHECK(person.diamond() == 0);
    CHECK(person.namestr() == "Ace");
    CHECK(person.has_equipmentpackage());
    CHECK(person.equipmentpackage().items_size() == 1);
    CHECK(person.gettedplane_size() == 1);
    CHECK(person.ud().starts_with("UD1"));
    CHECK(person.videoadshopdata_size() == 8);
    CHECK(person.dailyvars().dailytaskstr().empty());
    // The upload leaves the account a new player's, whose seven days of tasks and offers are shown.
    CHECK(person.istcpnewuser());

    // The same device again, after the link was lost: the same account, whose upload now only tells the play time.
    server->Server().DropConnections();
    game.RunSeconds(1);
    tcp->Reset();
    LogIn();
    CHECK(uploads == 2);
    PlaneTcp::ReqLoginStepTwo again;
    again.set_uuid(uuid);
    CHECK(Get<PlaneTcp::RespLoginStepTwo>(std::move(again)).person().gold() == 700);

    // A week from registering, the player is new no longer, and is shown what every other player is.
    server->Server().ShiftClock(7 * int64_t{86'400'000} - 60'000);
    PlaneTcp::ReqLoginStepTwo lastDay;
    lastDay.set_uuid(uuid);
    CHECK(Get<PlaneTcp::RespLoginStepTwo>(std::move(lastDay)).person().istcpnewuser());
    server->Server().ShiftClock(60'000);
    PlaneTcp::ReqLoginStepTwo weekOn;
    weekOn.set_uuid(uuid);
    CHECK_FALSE(Get<PlaneTcp::RespLoginStepTwo>(std::move(weekOn)).person().istcpnewuser());
}

namespace {

/// As the client logs in: the first step asks for the record, the upload answers, the first step goes on. Gives the
/// record that the login then sends.
PlaneTcp::Person LogInUploading(StoreRig& rig, const PlaneTcp::Person& sent) {
    REQUIRE(rig.Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne()).needsync());
    PlaneTcp::ReqUploadPersonData upload;
    *upload.mutable_person() = sent;
    rig.Get<PlaneTcp::RespUploadPersonData>(PlaneTcp::ReqUploadPersonData(upload));
    CHECK(rig.Refusal<PlaneTcp::RespUploadPersonData>(std::move(upload)) == 1005);
    CHECK_FALSE(rig.Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne()).needsync());
    return rig.Person();
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig,
                  "every later login takes the play time from the client's upload, and only that, and "
                  "never less than the server had") {
    const auto logInWith = [&](const PlaneTcp::Person& sent) { return LogInUploading(*this, sent); };
    CHECK(Person().gametime() == 0);
    PlaneTcp::Person sent;
    sent.set_gametime(3'605);
    sent.set_gold(999'999);
    sent.set_namestr("Someone else");
    sent.set_killcount(50);
    sent.mutable_stage()->set_chapter(9);
    const PlaneTcp::Person later = logInWith(sent);
    CHECK(later.gametime() == 3'605);
    CHECK(later.gold() == 700);
    CHECK(later.namestr() == "Ace");
    CHECK(later.killcount() == 0);
    CHECK(later.stage().chapter() == 0);

    // A device whose saves are older than the server's figure.
    sent.set_gametime(600);
    CHECK(logInWith(sent).gametime() == 3'605);
    sent.set_gametime(3'610);
    CHECK(logInWith(sent).gametime() == 3'610);
}

// No request of their own carries these: only the blob of the login's upload does, and the login gives it back.
TEST_CASE_FIXTURE(StoreRig, "the marks that the game keeps in its blob stay at the next login, moved only its way") {
    const auto keptAfter = [&](const UD& marks) {
        PlaneTcp::Person sent;
        backend::WriteUd(sent, marks);
        return backend::ReadUd(LogInUploading(*this, sent));
    };
    const auto now = static_cast<uint64_t>(TestEngine::kStartUtcMillis / 1000);
    UD marks;
    marks.set_isshowwishbattlefly(true);
    marks.set_isnolimitpilotskill(true);
    // Needs 0 and 2 given up; no need has a seventh bit or more.
    marks.set_udnocheckindexbit(0b101 | 1 << 6 | 1 << 30);
    // A first offer a day ahead of the server's clock.
    marks.set_showremoteplanegifttime(now + 86'400);
    // Counts and goods are the server's.
    marks.set_staminacount(999);
    marks.set_signeddays(7);
    marks.set_wishindex(201'003);
    marks.set_udtotalpaytimes(40);
    marks.set_udtotalpayvalue("999.99");
    marks.set_goldchesttimestamp(1);
    UD kept = keptAfter(marks);
    CHECK(kept.isshowwishbattlefly());
    CHECK(kept.isnolimitpilotskill());
    CHECK(kept.udnocheckindexbit() == 0b101);
    CHECK(kept.showremoteplanegifttime() == 0);
    CHECK(kept.staminacount() == 20);
    CHECK(kept.signeddays() == 0);
    CHECK(kept.wishindex() == 0);
    CHECK(kept.udtotalpaytimes() == 0);
    CHECK(kept.udtotalpayvalue() == "0.00");
    CHECK(kept.goldchesttimestamp() == -1);

    // A save that has lost them clears nothing; a need given up since adds to those kept; the first offer is kept.
    UD later;
    later.set_udnocheckindexbit(0b010);
    later.set_showremoteplanegifttime(now - 60);
    kept = keptAfter(later);
    CHECK(kept.isshowwishbattlefly());
    CHECK(kept.isnolimitpilotskill());
    CHECK(kept.udnocheckindexbit() == 0b111);
    CHECK(kept.showremoteplanegifttime() == now - 60);
    // An offer said to come later does not move the first one on.
    later.set_showremoteplanegifttime(now);
    CHECK(keptAfter(later).showremoteplanegifttime() == now - 60);
}

TEST_CASE_FIXTURE(StoreRig, "the wish made in the wishing bottle is in the next login's blob") {
    CHECK(backend::ReadUd(Person()).wishindex() == 0);
    PlaneTcp::ReqWishingBottle wish;
    wish.set_wishequipindex(3'003);
    Get<PlaneTcp::RespWishingBottle>(std::move(wish));
    const UD ud = backend::ReadUd(Person());
    CHECK(ud.wishindex() == 3'003);
    CHECK(ud.wishratecount() == 0);
}

TEST_CASE_FIXTURE(ServerRig, "a request for another account, or of a type with no handler, is refused") {
    LogIn();
    const std::string own = uuid;
    uuid = "00000000-0000-0000-0000-000000000000";
    CHECK(Refusal<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()) == 403);
    uuid = own;
    CHECK(Refusal<PlaneTcp::RespResetUserData>(PlaneTcp::ReqResetUserData()) == 501);
}

TEST_CASE_FIXTURE(ServerRig, "the server's day and week end on the injected clock, and login renews the day's counts") {
    LogIn();
    const auto first = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne());
    CHECK(first.curdayweekindex() == 1);
    CHECK(first.currentdayovertime() == TestEngine::kStartUtcMillis + int64_t{12} * 3'600'000);
    CHECK(first.currentweekovertime() == TestEngine::kStartUtcMillis + (6 * 24 + 12) * 3'600'000ll);

    const auto dailyState = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return backend::ReadUd(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person());
    };
    const UD monday = dailyState();
    CHECK(monday.staminacount() == 20);
    // In seconds, as the client counts its stamina.
    CHECK(monday.staminatimestamp() / 60 == static_cast<uint64_t>(TestEngine::kStartUtcMillis / 60'000));
    CHECK(monday.endlessremaininigtimes() == 1);
    CHECK(monday.goldchestadtimes() == 10);
    CHECK(monday.adturntabletimes() == 5);
    CHECK(monday.getstaminafreetimes() == 5);
    CHECK(monday.dropequipmaxcount() == 15);
    // The first day's first battle pays as any other: to the client, the day's double is already spent.
    CHECK(monday.everydayfirstplaystage());

    game.Clock().Advance(std::chrono::hours(24 * 6));
    CHECK_FALSE(dailyState().everydayfirstplaystage());
    CHECK(dailyState().lastresetdailytimestamp() == first.currentweekovertime() - int64_t{24} * 3'600'000);
    const auto sunday = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne());
    CHECK(sunday.curdayweekindex() == 7);
    CHECK(sunday.currentdayovertime() == first.currentweekovertime());
    CHECK(sunday.lastlogintimestamp().seconds() * 1000 >= TestEngine::kStartUtcMillis);
}

TEST_CASE_FIXTURE(ServerRig, "the stage skills already shown stay marked at the next login, as the last set sent") {
    LogIn();
    const auto marked = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        const UD ud = backend::ReadUd(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person());
        return std::vector<int>(ud.newmarkedskillindexs().begin(), ud.newmarkedskillindexs().end());
    };
    CHECK(marked().empty());
    for (const std::vector<int>& sent : {std::vector<int>{3, 5}, std::vector<int>{3, 5, 9}}) {
        PlaneTcp::ReqNewMarkedSkill request;
        for (const int skill : sent) request.add_newmarkedskillindexs(skill);
        Get<PlaneTcp::RespNewMarkedSkill>(std::move(request));
        CHECK(marked() == sent);
    }
    // The rest of the day's record is untouched.
    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    CHECK(backend::ReadUd(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person()).staminacount() == 20);
}

// The client reads these from the blob after the lessons.
TEST_CASE_FIXTURE(ServerRig,
                  "the lent plane's dialog and the endless chest lesson, once reported, stay at the next login") {
    LogIn();
    const auto blob = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return backend::ReadUd(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person());
    };
    CHECK_FALSE(blob().ispopsilver());
    CHECK(blob().endlesstutorvalue_() == 0);
    PlaneTcp::ReqUpdateTeachVars lessons;
    lessons.mutable_teachvars()->set_ispopsilver(true);
    lessons.mutable_teachvars()->set_endlesstutorvalue(1);
    Get<PlaneTcp::RespUpdateTeachVars>(std::move(lessons));
    CHECK(blob().ispopsilver());
    CHECK(blob().endlesstutorvalue_() == 1);
}

namespace {

/// A new player of the real game, on the game's own server.
struct MirrorRig : NewPlayer {
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
};

}  // namespace

TEST_CASE_FIXTURE(MirrorRig, "a new game's goods, hangar and rank are all on the server after the first login") {
    const std::vector<std::string> none;
    const auto first = CheckLedgerMirrorsGame(*server);
    CAPTURE(Join(first, "\n"));
    CHECK(first == none);

    // The server stops and starts again on the same store: nothing is lost.
    server->DestroyComponentNow();
    server = LocalServer::Start(ServerRig::Keys());
    CHECK(CheckLedgerMirrorsGame(*server) == none);

    // What the ledger failed to mirror shows, by name.
    Running<Wallet>().mGold += 5;
    Wear(EquipGoodPos::eArmor, "AlloyWhite");
    const auto lines = CheckLedgerMirrorsGame(*server);
    CHECK(lines.size() == 3);
    CHECK(lines.front() == "gold: 705 in the game, 700 on the server");
}

namespace {

/// Everything that the store holds of one player, as text.
std::string StoreOf(const std::string& uuid) {
    backend::Database db(ServerStore());
    std::string dump;
    const auto add = [&](const backend::Row& row) {
        for (int column = 0; column < 3; ++column) dump += row.Text(column) + "|";
        dump += "\n";
    };
    db.Query("SELECT kind, id, amount FROM holdings WHERE uuid = ? ORDER BY kind, id", {uuid}, add);
    db.Query("SELECT name, value, '' FROM counters WHERE uuid = ? ORDER BY name", {uuid}, add);
    db.Query("SELECT record, need_sync, sync_version FROM accounts WHERE uuid = ?", {uuid}, add);
    return dump;
}

}  // namespace

TEST_CASE_FIXTURE(ServerRig, "refusals change nothing in the ledger") {
    LogIn();
    const std::string own = uuid;
    const std::string before = StoreOf(own);
    struct Case {
        const char* what;
        std::function<uint32_t()> ask;
        uint32_t code;
    };
    const Case cases[] = {
        {"an upload claimed twice",
         [&] { return Refusal<PlaneTcp::RespUploadPersonData>(PlaneTcp::ReqUploadPersonData()); }, 1005},
        {"a piece that the player lacks",
         [&] {
             PlaneTcp::ReqChangeEquipment wear;
             wear.mutable_equipitem()->set_itemid(3'005'001);
             return Refusal<PlaneTcp::RespChangeEquipment>(std::move(wear));
         },
         404},
        {"a slot that does not exist",
         [&] {
             PlaneTcp::ReqChangeEquipment wear;
             wear.set_equipindex(8);
             return Refusal<PlaneTcp::RespChangeEquipment>(std::move(wear));
         },
         400},
        {"an avatar that does not exist",
         [&] {
             PlaneTcp::ReqChangeHeadPhoto avatar;
             avatar.set_headindex(100'000);
             return Refusal<PlaneTcp::RespChangeHeadPhoto>(std::move(avatar));
         },
         404},
        {"a name too long",
         [&] {
             PlaneTcp::ReqUpdateUsername name;
             name.set_username(std::string(65, 'x'));
             return Refusal<PlaneTcp::RespUpdateUsername>(std::move(name));
         },
         400},
        {"a name of blanks only",
         [&] {
             PlaneTcp::ReqUpdateUsername name;
             name.set_username(" \t\n\u3000 ");
             return Refusal<PlaneTcp::RespUpdateUsername>(std::move(name));
         },
         400},
        {"another account's uuid",
         [&] {
             uuid = "00000000-0000-4000-8000-000000000000";
             const uint32_t code = Refusal<PlaneTcp::RespUpdateTeachVars>(PlaneTcp::ReqUpdateTeachVars());
             uuid = own;
             return code;
         },
         403},
    };
    for (const Case& refused : cases) {
        CAPTURE(refused.what);
        CHECK(refused.ask() == refused.code);
        CHECK(StoreOf(own) == before);
    }
}

TEST_CASE_FIXTURE(ServerRig, "the server's heartbeats keep a client's link up, and a silent peer is let go") {
    LogIn();
    const backend::ClientSettings settings = server->Server().Settings();
    WireClient silent(settings.port, settings.publicKey, "silent-device", [&] { game.Step(); });
    game.RunSeconds(60);
    CHECK(tcp->IsConnect());
    CHECK(silent.WaitForClose());
    CHECK(server->Server().ConnectionCount() == 1);
}

TEST_CASE_FIXTURE(ServerRig, "a player counts as new at each login of the seven days from registering, and not after") {
    LogIn();
    const auto isNew = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person().istcpnewuser();
    };
    CHECK(isNew());
    // Each request runs the game's clock on by some frames.
    game.Clock().Advance(std::chrono::hours(7 * 24) - std::chrono::minutes(1));
    CHECK(isNew());
    game.Clock().Advance(std::chrono::minutes(1));
    CHECK_FALSE(isNew());
    game.Clock().Advance(std::chrono::hours(24));
    CHECK_FALSE(isNew());
}

TEST_CASE_FIXTURE(ServerRig, "the record counts the days on which the player logged in, each once, gaps and all") {
    LogIn();
    const auto loginDays = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person().cumulativelogindays();
    };
    // The first login's record has counted its day already.
    CHECK(loginDays() == 1);
    CHECK(loginDays() == 1);
    server->Server().ShiftClock(int64_t{86'400'000});
    CHECK(loginDays() == 2);
    CHECK(loginDays() == 2);
    // A day away breaks no run: the third day of logins is the fourth of the calendar.
    server->Server().ShiftClock(2 * int64_t{86'400'000});
    CHECK(loginDays() == 3);
}
