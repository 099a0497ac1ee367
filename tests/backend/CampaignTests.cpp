/*
 * Plays campaign battles against the server by sending the client's own requests: an entry,
 * optionally a revive or a reset, then a report that settles the battle. Most cases read the
 * player's state through a login step before and after, and judge the server by the difference.
 * Levels in requests count from one, while the stored chapter counts the stages passed, so the
 * furthest stage open is chapter plus one. A report that claims waves has to follow an advance of
 * the game's clock.
 */
#include <chrono>

#include "backend/ServerRig.h"
#include "backend/store/Database.h"
#include "data/Tables.h"
#include "game/state/PlayerProgress.h"
#include "net/wire/Base64.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "tables/Stage.h"
#include "tables/Weapon.h"

namespace {

/// What the server will give the client at its next login.
struct Holdings {
    uint32_t gold = 0;
    uint32_t diamond = 0;
    // Unlike the other three, this is not a field of the person itself: it comes out of the UD
    // message packed inside it.
    int stamina = 0;
    uint32_t rank = 0;
};

// Names no passed waves, so a battle settled with it claims none; cases that need waves, purchases
// or other drops add them to the result. The one drop is two pieces of item 110045, as an item's
// id is 11 * 10000 plus its row.
PlaneTcp::ReqNormalLevelOverAboutData Report(int level, int coins) {
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(level);
    report.set_coincount(coins);
    report.set_coinrate(100);
    GoodsItem& drop = *report.add_dropgoodsitemlist();
    drop.set_itemid(11 * 10000 + 45);
    drop.set_count(2);
    return report;
}

}  // namespace

struct CampaignRig : ServerRig {
    // Asks the server anew at each call, so two calls around an action show what that action
    // changed in the stored state and not what a client believes.
    Holdings Held() {
        PlaneTcp::ReqLoginStepTwo two;
        const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
        UD ud;
        // The text has three characters in front of its base64, which must be cut off before
        // decoding.
        const auto bytes = wire::FromBase64(std::string_view(person.ud()).substr(3));
        REQUIRE(bytes);
        REQUIRE(ud.ParseFromString(*bytes));
        // The order must follow the fields of Holdings, since the values are matched by position;
        // the person's level becomes the rank.
        return {person.gold(), person.diamond(), ud.staminacount(), person.level()};
    }
    // For entries that should succeed. A case that expects an entry to be turned down sends the
    // request through Refusal and checks the code.
    PlaneTcp::RespNormalLevelEnterNew Enter(int level) {
        PlaneTcp::ReqNormalLevelEnterNew enter;
        enter.set_level(level);
        return Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
    }
    /// The time in which a stage's waves are flown, before its report: none is passed sooner than 3 s.
    void Fly() { game.Clock().Advance(std::chrono::minutes(2)); }
};

TEST_CASE_FIXTURE(CampaignRig, "a stage is paid once on entry and settled once, however often either is sent") {
    LogIn();
    const Holdings before = Held();
    Enter(1);
    // A resumed battle sends its entry again.
    Enter(1);
    // Two entries but one price of 5, because the second finds the first battle still open and
    // resumes it.
    CHECK(Held().stamina == before.stamina - 5);

    const auto first = Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120));
    // The reply to the first was lost, and the report comes again after the time-out.
    const auto again = Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120));
    CHECK(first.coincount() == 120);
    // Compared byte for byte: the repeat has to bring back the first reply whole, not a new
    // settlement that happens to pay the same.
    CHECK(again.SerializeAsString() == first.SerializeAsString());
    CHECK(Held().gold == before.gold + 120);

    // A second battle with the same report is a battle of its own.
    Enter(1);
    // The report equals the earlier one in every field, so only the entry between them tells the
    // server that this is a new battle. Gold therefore rises by 120 twice and stamina falls by 5
    // twice.
    Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120));
    const Holdings after = Held();
    CHECK(after.gold == before.gold + 240);
    CHECK(after.stamina == before.stamina - 10);
}

TEST_CASE_FIXTURE(CampaignRig, "a battle that the client gave up is over: the same stage entered again is paid again") {
    LogIn();
    const Holdings before = Held();
    Enter(1);
    // The player declined to resume it, or the play page found none to resume.
    Get<PlaneTcp::RespResetGameStatus>(PlaneTcp::ReqResetGameStatus());
    // Without the reset this would resume the open battle for nothing; after it, a second 5 is
    // taken, which makes 10.
    Enter(1);
    CHECK(Held().stamina == before.stamina - 10);
}

TEST_CASE_FIXTURE(CampaignRig,
                  "a new player's first battle is entered free until a battle is settled, whatever the flag") {
    LogIn();
    const Holdings before = Held();
    PlaneTcp::ReqNormalLevelEnterNew first;
    first.set_level(1);
    first.set_firstenter(true);
    // A copy is sent, because the same request, flag included, is entered twice more below.
    Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::ReqNormalLevelEnterNew(first));
    CHECK(Held().stamina == before.stamina);
    // Left in the battle, the game flies it again as its first: the same battle, resumed.
    Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::ReqNormalLevelEnterNew(first));
    CHECK(Held().stamina == before.stamina);
    PlaneTcp::ReqLoginStepTwo two;
    // No battle is settled yet, so login must still show the steering lesson as untaught;
    // otherwise the game would skip it for a player who left halfway.
    CHECK_FALSE(Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo(two))
                    .person()
                    .teachtags()
                    .isshowbattletutorialmovetag());
    Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120));
    // Once settled, login hands the steering lesson back as taught, so that the game does not fly it again, even if
    // the device lost its own flag or the server never heard it.
    CHECK(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person().teachtags().isshowbattletutorialmovetag());

    // A device that says the lesson is still to come gets no free battle.
    PlaneTcp::ReqUpdateTeachVars untaught;
    // The client now claims the opposite of what login has just said.
    untaught.mutable_teachvars()->set_isshowbattletutorialmovetag(false);
    Get<PlaneTcp::RespUpdateTeachVars>(std::move(untaught));
    Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(first));
    // The entry carried its first-enter flag again, yet the usual 5 is taken: a settled battle
    // outweighs both the flag and the tag.
    CHECK(Held().stamina == before.stamina - 5);
}

TEST_CASE_FIXTURE(CampaignRig,
                  "only the latest battle's kept replies stay in the store, and its repeat still gets its reply") {
    LogIn();
    // Opens the server's store directly and counts this player's kept replies. A query without a
    // value gives -1, which the check for more than zero below would catch.
    const auto kept = [&] {
        backend::Database db(ServerStore());
        return db.QueryInt("SELECT COUNT(*) FROM replies WHERE uuid = ?", {uuid}).value_or(-1);
    };
    Enter(1);
    Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120));
    // The number of replies that one battle leaves is measured rather than fixed, as the case only
    // needs it to stay the same from battle to battle.
    const int64_t oneBattle = kept();
    CHECK(oneBattle > 0);
    for (int battle = 0; battle < 3; ++battle) {
        Enter(1);
        // The coins differ by battle, 120, 121 and 122, so that a replayed reply shows which
        // battle it belongs to.
        Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 120 + battle));
        CHECK(kept() == oneBattle);
    }
    const Holdings before = Held();
    // Nothing was entered since the last settlement, so this counts as its repeat whatever it
    // claims: the reply says 122, from the third battle, not 500, and no gold is added.
    const auto again = Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 500));
    CHECK(again.coincount() == 122);
    CHECK(Held().gold == before.gold);
}

TEST_CASE_FIXTURE(CampaignRig, "what was never entered, lies past the frontier or cannot be paid is refused") {
    LogIn();
    const Holdings before = Held();
    // No battle has been entered at all, hence 404; the report further down meets an open battle
    // of another stage and gets 400.
    CHECK(Refusal<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 500)) == 404);
    PlaneTcp::ReqNormalLevelEnterNew far;
    // A new player has passed no stage, so the fourth lies well past the frontier.
    far.set_level(4);
    CHECK(Refusal<PlaneTcp::RespNormalLevelEnterNew>(std::move(far)) == 1007);
    Enter(1);
    PlaneTcp::ReqBattleRevive revive;
    revive.set_usetype(2);
    CHECK(Refusal<PlaneTcp::RespBattleRevive>(std::move(revive)) == 1002);
    // The open battle is of stage 1, and a report for stage 2 must not settle it.
    CHECK(Refusal<PlaneTcp::RespNormalLevelOverAboutData>(Report(2, 500)) == 400);
    const Holdings after = Held();
    // A refusal has to leave the holdings as they were. Stamina is not compared, because the entry
    // to stage 1 succeeded and took its price.
    CHECK(after.gold == before.gold);
    CHECK(after.diamond == before.diamond);
}

TEST_CASE_FIXTURE(CampaignRig, "the doubled gold of a battle goes once, and no higher than the battle paid") {
    LogIn();
    const uint32_t gold = Held().gold;
    Enter(1);
    Get<PlaneTcp::RespNormalLevelOverAboutData>(Report(1, 80));
    PlaneTcp::ReqGameOverDoubleCoin doubling;
    // Asks for far more than the battle paid: of the 5000 claimed, only its 80 are granted.
    doubling.set_coincount(5000);
    const auto reply = Get<PlaneTcp::RespGameOverDoubleCoin>(PlaneTcp::ReqGameOverDoubleCoin(doubling));
    CHECK(reply.increase().gold() == 80);
    CHECK(Refusal<PlaneTcp::RespGameOverDoubleCoin>(PlaneTcp::ReqGameOverDoubleCoin(doubling)) == 1005);
    // 80 from the settlement and 80 from the one doubling; the refused second request adds
    // nothing.
    CHECK(Held().gold == gold + 160);
}

TEST_CASE_FIXTURE(CampaignRig, "a stage whose every wave was passed moves the frontier on, and its experience counts") {
    LogIn();
    Enter(1);
    auto report = Report(1, 10);
    // More waves than the stage has, which stands for all of them passed.
    report.set_passwavecount(99);
    Fly();
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    PlaneTcp::ReqLoginStepTwo two;
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    CHECK(person.stage().chapter() == 1);
    CHECK(person.stage().wave() == 0);
    // Experience can turn into a rank, so the two are summed and a gain shows in either form.
    CHECK(person.level() + person.exp() > 1);
    // With one stage passed, the second has to be open.
    Enter(2);
}

TEST_CASE_FIXTURE(CampaignRig,
                  "a holiday's tokens from a battle are paid only once the frontier has reached stage two") {
    LogIn();
    server->Server().StartEventNow("Christmas");
    constexpr uint32_t kStocking = 11 * 10000 + 50;
    // Reads the tokens from a fresh login; a bag without an entry for them counts as zero.
    const auto stockings = [&] {
        PlaneTcp::ReqLoginStepTwo two;
        const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
        for (const GoodsItem& goods : person.goodpackage().items())
            if (goods.itemid() == kStocking) return goods.count();
        return 0u;
    };
    // Stage 2 is flown both times, so the stored frontier is the only thing that decides whether
    // the tokens are paid.
    for (const uint32_t frontier : {1u, 2u}) {
        CAPTURE(frontier);
        // Written anew in each round, so the outcome of the first battle cannot set the frontier
        // for the second.
        EditRecord([&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(frontier); });
        const uint32_t before = stockings();
        Enter(2);
        PlaneTcp::ReqNormalLevelOverAboutData report = Report(2, 10);
        report.set_passwavecount(3);
        GoodsItem& token = *report.add_dropgoodsitemlist();
        token.set_itemid(kStocking);
        // Four tokens for three waves: at frontier 1 none of them reach the bag, at frontier 2 all
        // four do.
        token.set_count(4);
        Fly();
        Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
        CHECK(stockings() - before == (frontier < 2 ? 0 : 4));
    }
}

TEST_CASE_FIXTURE(ClientServerRig, "a settlement's experience raises the rank as the client counts it, from rank 0") {
    LogIn();
    // The client's own progress object is the yardstick: it gets the same start and the same
    // experience as the server, and the two results must match.
    PlayerProgress& client = Running<PlayerProgress>();
    struct Case {
        uint32_t rank;
        uint32_t exp;
    };
    // A new player; one short of the next rank; the highest rank, which keeps its experience one short.
    for (const Case start : {Case{0, 0}, Case{0, 99}, Case{4, 0}, Case{99, 0}}) {
        CAPTURE(start.rank);
        CAPTURE(start.exp);
        // Each case overwrites rank and experience in the stored record, so none builds on the
        // battle before it.
        EditRecord([&](PlaneTcp::Person& record) {
            record.set_level(start.rank);
            record.set_exp(start.exp);
        });
        PlaneTcp::ReqLoginStepTwo before;
        // Read after the edit and before the battle, so the difference below holds only what the
        // settlement gave.
        const uint32_t gems = Get<PlaneTcp::RespLoginStepTwo>(std::move(before)).person().diamond();

        PlaneTcp::ReqNormalLevelEnterNew enter;
        enter.set_level(1);
        Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_passwavecount(3);
        // Three waves need at least 9 s at 3 s each, which a minute covers.
        game.Clock().Advance(std::chrono::minutes(1));
        Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));

        client.mRankLevel_ = static_cast<int>(start.rank);
        client.mRankExp_ = static_cast<int>(start.exp);
        // Level 1 is row 0 of the stage table: its fixed experience plus its experience per wave
        // for the 3 waves reported.
        client.AddRankExp(Cell(tables::Stage::Exp, 0) + Cell(tables::Stage::ExpPerWave, 0) * 3);
        PlaneTcp::ReqLoginStepTwo after;
        const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(after)).person();
        CHECK(person.level() == static_cast<uint32_t>(client.mRankLevel_));
        CHECK(person.exp() == static_cast<uint32_t>(client.mRankExp_));
        // Each rank gained brings 20 diamonds. At the highest rank the difference is zero, so no
        // diamonds may come either.
        CHECK(person.diamond() - gems == 20 * (person.level() - start.rank));
    }
}

TEST_CASE_FIXTURE(CampaignRig, "a settlement pays the gems' gold and what the shop could sell, and no more") {
    LogIn();
    const Holdings before = Held();
    PlaneTcp::ReqLoginStepTwo first;
    const PlayerMirror bagBefore = PlayerMirror::OfPerson(Get<PlaneTcp::RespLoginStepTwo>(std::move(first)).person());
    Enter(1);
    auto report = Report(1, 100);
    // Takes out the two pieces that Report puts in, so that changes in the bag can come only from
    // the shop.
    report.clear_dropgoodsitemlist();
    report.set_expgemcount(5);
    // The merchant comes after the boss waves: a battle that bought from it has passed them.
    report.set_passwavecount(10);
    report.set_expshopbuycount(2);
    // One line of the shop's goods as reported, with the number that should really arrive in the
    // bag.
    struct Bought {
        uint32_t row;
        uint32_t count;
        int64_t granted;
    };
    // Two purchases: materials come 3 at a time, so 6 in all, the shop's gold is counted with the coins, and keys are
    // not sold.
    const std::vector<Bought> bought{{0, 3, 3}, {2, 100, 3}, {4, 200, 0}, {8, 1, 0}};
    // The limit of 6 is shared in the order of the list: row 0 claims 3 and gets them, row 2
    // claims 100 and gets the 3 left, and the key of row 8 gets none.
    for (const Bought& item : bought) {
        GoodsItem& goods = *report.add_ingameshopgoodsitemlist();
        goods.set_itemid(11 * 10000 + item.row);
        goods.set_count(item.count);
    }
    Fly();
    const auto reply = Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    // The first stage pays 20 gold a gem.
    CHECK(reply.exchangecoincount() == 5 * 20);
    CHECK(reply.gameshopgoodrewards().empty());

    PlaneTcp::ReqLoginStepTwo after;
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(after)).person();
    // 100 coins and 100 for the gems make 200 in all; the 200 reported under row 4 must not be
    // paid on top.
    CHECK(person.gold() == before.gold + 100 + reply.exchangecoincount());
    const PlayerMirror bag = PlayerMirror::OfPerson(person);
    for (const Bought& item : bought) {
        CAPTURE(item.row);
        const uint32_t key = 11 * 10000 + item.row;
        const auto held = [&](const PlayerMirror& mirror) {
            const auto found = mirror.bag.find(key);
            return found == mirror.bag.end() ? 0 : found->second;
        };
        // Row 4 is left out, as the shop's gold is already judged by the person's gold above.
        if (item.row != 4) CHECK(held(bag) - held(bagBefore) == item.granted);
    }
}

TEST_CASE_FIXTURE(CampaignRig, "a piece that the merchant's random piece rolled into is kept, one for each purchase") {
    LogIn();
    // The campaign's merchant sells one random white piece; row 0 of the weapons is white and row 3 purple.
    const auto piece = [](int row) {
        // Rows lie 1000 apart in an id, so the piece of row 3 is that of row 0 plus 3000.
        return static_cast<uint32_t>(tables::Weapon::kNumber * 1'000'000 + row * 1000 + 1);
    };
    const auto held = [&](uint32_t id) {
        PlaneTcp::ReqLoginStepTwo two;
        const PlayerMirror mirror = PlayerMirror::OfPerson(Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person());
        // Finds only the entry whose second key part is 0; a missing one counts as none held.
        const auto found = mirror.equipment.find({id, 0});
        return found == mirror.equipment.end() ? int64_t{0} : found->second;
    };
    // A running total that starts from what the player already owns; each settlement adds what it
    // should grant.
    int64_t expected = held(piece(0));
    // The stage's own drops may hold the same piece: the plan's come first, then the merchant's.
    const auto settle = [&](int purchases) {
        int64_t planned = 0;
        const PlaneTcp::RespNormalLevelEnterNew entry = Enter(1);
        for (const PlaneTcp::DropInfo& wave : entry.dropinfo()) {
            for (const EquipmentItem& dropped : wave.equipments())
                planned += dropped.itemid() == piece(0) ? dropped.count() : 0;
        }
        // The report below claims two white pieces, so no more than two can be granted, however
        // many were planned.
        planned = std::min<int64_t>(planned, 2);
        // Purchases fill only what the plan leaves of the two. With one purchase, a plan of 0
        // gives 1, a plan of 1 gives 1 + 1, and a plan of 2 gives 2 with nothing from the
        // merchant.
        expected += planned + std::min<int64_t>(2 - planned, purchases);
        auto report = Report(1, 10);
        report.set_passwavecount(10);
        report.set_expshopbuycount(purchases);
        for (const auto& [row, count] : {std::pair{0, 2}, std::pair{3, 1}}) {
            EquipmentItem& reported = *report.add_dropeuqipitemlist();
            reported.set_itemid(piece(row));
            reported.set_count(static_cast<uint32_t>(count));
        }
        Fly();
        Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    };
    settle(1);
    CHECK(held(piece(0)) == expected);
    // The merchant's random piece is white, so a purchase cannot account for the purple one.
    CHECK(held(piece(3)) == 0);
    // With no purchase reported, a reported piece is only a drop, and a drop must have been planned.
    settle(0);
    CHECK(held(piece(0)) == expected);
}

TEST_CASE_FIXTURE(CampaignRig, "the furthest stage's entry deals a rolled first-clear piece to each boss wave, once") {
    LogIn();
    const auto reach = [&](uint32_t stage, uint32_t wave) {
        EditRecord([&](PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(stage);
            record.mutable_stage()->set_wave(wave);
        });
    };
    // The furthest stage is chapter + 1: with chapter 1, level 2 is dealt its pieces, while with
    // chapter 2 the same level is a stage behind and gets none.
    struct Case {
        uint32_t chapter;
        uint32_t wave;
        int level;
        bool dealt;
    };
    // The furthest stage pays them, but not the first one, a stage behind the frontier, or waves already passed.
    for (const Case& given : {Case{1, 0, 2, true}, Case{0, 0, 1, false}, Case{2, 0, 2, false}, Case{1, 99, 2, false}}) {
        CAPTURE(given.chapter);
        CAPTURE(given.wave);
        reach(given.chapter, given.wave);
        const auto entry = Enter(given.level);
        // Both sides are booleans, so this holds exactly when pieces are present in the cases that
        // expect them and absent in the others.
        CHECK(entry.firstdropinfo().empty() != given.dealt);
        for (const PlaneTcp::DropInfo& wave : entry.firstdropinfo()) {
            CHECK(wave.items().empty());
            REQUIRE(wave.equipments_size() == 1);
        }
        // A resumed battle gets the same.
        CHECK(Enter(given.level).SerializeAsString() == entry.SerializeAsString());
        // Settling closes the battle. Left open, it could be resumed by the next case at the same
        // level, which would then get this one's drops.
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(given.level);
        if (!entry.firstdropinfo().empty()) *report.add_dropeuqipitemlist() = entry.firstdropinfo(0).equipments(0);
        Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    }
}

TEST_CASE_FIXTURE(CampaignRig, "a settlement grants the first-clear pieces that the entry dealt, and no others") {
    LogIn();
    // One stage passed makes stage 2 the furthest, whose entry deals the first-clear pieces.
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(1); });
    PlaneTcp::ReqLoginStepTwo first;
    const PlayerMirror before = PlayerMirror::OfPerson(Get<PlaneTcp::RespLoginStepTwo>(std::move(first)).person());
    const auto entry = Enter(2);
    // Must stop the case here, since the next line takes the first wave without looking.
    REQUIRE_FALSE(entry.firstdropinfo().empty());
    const EquipmentItem& dealt = entry.firstdropinfo(0).equipments(0);
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(2);
    *report.add_dropeuqipitemlist() = dealt;
    EquipmentItem& forged = *report.add_dropeuqipitemlist();
    // Another id than the dealt piece, reported beside it in the same settlement, so that the two
    // can be told apart.
    forged.set_itemid(dealt.itemid() + 1000);
    forged.set_count(1);
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    PlaneTcp::ReqLoginStepTwo after;
    const PlayerMirror held = PlayerMirror::OfPerson(Get<PlaneTcp::RespLoginStepTwo>(std::move(after)).person());
    // Adds up every entry with this id, whatever the second part of its key, so a granted piece is
    // found wherever it is filed.
    const auto count = [](const PlayerMirror& mirror, uint32_t id) {
        int64_t total = 0;
        for (const auto& [key, pieces] : mirror.equipment) total += key.first == id ? pieces : 0;
        return total;
    };
    CHECK(count(held, dealt.itemid()) - count(before, dealt.itemid()) == 1);
    CHECK(count(held, forged.itemid()) == count(before, forged.itemid()));
}

TEST_CASE_FIXTURE(CampaignRig,
                  "a stage past a band's teaser is fought and settled as itself, not as the row before it") {
    LogIn();
    // The frontier is the first hard stage: the sixteenth, which the table holds after the first band's teaser.
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(15); });
    PlaneTcp::ReqLoginStepTwo first;
    const PlaneTcp::Person before = Get<PlaneTcp::RespLoginStepTwo>(std::move(first)).person();
    Enter(16);
    auto report = Report(16, 10);
    // Thirty waves take at least 90 s at 3 s each, which the two minutes of Fly cover.
    report.set_passwavecount(30);
    Fly();
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    PlaneTcp::ReqLoginStepTwo two;
    const PlaneTcp::Person after = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    // The frontier moves from 15 to 16 only if the battle is settled as the sixteenth stage with
    // all its waves passed.
    CHECK(after.stage().chapter() == 16);
    // Its thirty waves bring their experience; the teaser has none to give.
    CHECK(after.level() * 100000 + after.exp() > before.level() * 100000 + before.exp());
}
