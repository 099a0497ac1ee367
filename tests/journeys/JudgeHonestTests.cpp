// Honest flights that take a turn of their own, each flown again by the judge from its case alone to the game's very
// report: a ball game whose plane is changed when it is lost, the choices of skills in an expedition's fight and a
// proving-ground level, and a good bought of the merchant between a stage's waves.

#include <doctest/doctest.h>

#include <algorithm>

#include "backend/handlers/TimedBoxes.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/record/BattleRecord.h"
#include "game/session/TutorialFlags.h"
#include "journeys/EventBattles.h"
#include "net/http/BackEnd.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "whole/ui/menu/play/PastFirstWeekFixture.h"

using Verdict = Judge::Verdict;
using battle_record::Kind;

namespace {

/// How many events of that kind, and of that `what` where one is named, the record holds.
size_t Count(const battle_record::Record& record, Kind kind, std::optional<int32_t> what = std::nullopt) {
    return static_cast<size_t>(std::ranges::count_if(record.events, [&](const battle_record::Event& event) {
        return event.kind == kind && (!what || event.what == *what);
    }));
}

/// Each battle flown again, honestly and forged over its own record, to the game's own report.
void CheckFlownAgain(const std::vector<Judge::BattleCase>& battles) {
    std::vector<Judge::BattleCase> flown = battles;
    for (const Judge::BattleCase& battle : battles) flown.push_back(Forged(battle));
    const std::vector<Verdict> verdicts = RunJudge(flown);
    REQUIRE(verdicts.size() == flown.size());
    for (size_t i = 0; i < flown.size(); ++i) {
        const Judge::BattleCase& battle = battles[i % battles.size()];
        CAPTURE(i);
        CAPTURE(battle.report().type());
        CHECK(verdicts[i].reason() == "");
        REQUIRE(verdicts[i].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[i].report()) == FiguresOf(battle.report()));
    }
}

}  // namespace

TEST_CASE("a ball game whose lost plane another takes over flies again from its case alone to both its reports") {
    EventBattles play(4000, 2);
    Journey& game = play.week.game;
    Pilot::ChangePlanes(1);
    first_week::PlayBall(game, play.diary, first_week::Flown::eCarelessly);
    const int changesLeft = Pilot::PlaneChangesLeft();
    Pilot::ChangePlanes(0);
    CHECK(changesLeft == 0);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::vector<Judge::BattleCase> battles = play.cases.All();
    REQUIRE(battles.size() == 2);
    CHECK(battles[0].report().type() == PlaneTcp::ActivityLevelOverAboutData);
    CHECK(battles[1].report().type() == PlaneTcp::EndHitBallGame);
    for (const Judge::BattleCase& battle : battles) {
        // The change is a request of the battle, kept with the reply that the server served it.
        CHECK(std::ranges::count(battle.served(), static_cast<uint32_t>(PlaneTcp::StartHitBallGame),
                                 &Judge::WireMessage::type) == 2);
        const std::optional<battle_record::Record> record = battle_record::Decode(battle.record());
        REQUIRE(record);
        CHECK(Count(*record, Kind::eReply, PlaneTcp::StartHitBallGame) == 1);
        MESSAGE(record->frames, " frames; ", FiguresOf(battle.report()));
    }
    CheckFlownAgain(battles);
}

// The expedition's first fight offers a choice of skills at its start, by a window; the proving ground offers its
// skills as cards on the field, which the plane takes by flying into them, so that its record holds no choice.
TEST_CASE(
    "an expedition's fight, its skills offered and taken, and a proving-ground level passed fly again to their "
    "reports") {
    EventBattles play(5000);
    Journey& game = play.week.game;
    first_week::GoOnExpedition(game, play.diary, first_week::Flown::eCarefully);
    first_week::ProveOnGround(game, play.diary, first_week::Flown::eCarefully);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::vector<Judge::BattleCase> battles = play.cases.All();
    std::vector<uint32_t> reports;
    std::vector<std::pair<size_t, size_t>> choices;
    for (const Judge::BattleCase& battle : battles) {
        reports.push_back(battle.report().type());
        const std::optional<battle_record::Record> record = battle_record::Decode(battle.record());
        REQUIRE(record);
        // The skills that the battle offered, and the one taken of them.
        choices.emplace_back(Count(*record, Kind::eChoice, static_cast<int32_t>(battle_record::Choice::eOffered)),
                             Count(*record, Kind::eChoice, static_cast<int32_t>(battle_record::Choice::eSkill)));
        MESSAGE(record->frames, " frames; ", FiguresOf(battle.report()));
    }
    CHECK(reports == std::vector<uint32_t>{PlaneTcp::ExpeditionModeOverAboutData, PlaneTcp::ActivityLevelOverAboutData,
                                           PlaneTcp::SetTrialFieldTallScore});
    REQUIRE(choices.size() == 3);
    CHECK(choices[0] == std::pair<size_t, size_t>{3, 1});
    CHECK(choices[1] == std::pair<size_t, size_t>{0, 0});
    // The level was passed, its waves flown to the boss's.
    PlaneTcp::ReqSetTrialFieldTallScore scored;
    REQUIRE(scored.ParseFromString(battles[2].report().body()));
    CHECK(scored.ispass());
    CheckFlownAgain(battles);
}

namespace {

/// A player past its first week, whose campaign's battles are kept from the game's first launch on.
struct CampaignBattles {
    BattleCases cases{
        6000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter}, {PlaneTcp::NormalLevelOverAboutData}};
    PastFirstWeekFixture week;
};

battle_record::Event PurchaseAt(int64_t frame, int32_t slot) {
    return {.frame = frame,
            .kind = Kind::eChoice,
            .what = static_cast<int32_t>(battle_record::Choice::ePurchase),
            .x = slot};
}

bool IsPurchase(const battle_record::Event& event) {
    return event.kind == Kind::eChoice && event.what == static_cast<int32_t>(battle_record::Choice::ePurchase);
}

Judge::BattleCase WithRecord(Judge::BattleCase battle, const battle_record::Record& record) {
    battle.set_record(battle_record::Encode(record));
    return battle;
}

}  // namespace

// The merchant's goods are bought with the battle's own exp, so that its sales are choices of the record that the
// judge's flight must make at the same frames: a sale that the record names and the flight never made, or one that
// the flight made and the record leaves out, parts the two.
TEST_CASE(
    "a stage in which the merchant between waves sold a good flies again to its report, and a sale forged in "
    "its record is refused") {
    CampaignBattles play;
    Journey& game = play.week.game;
    playthrough::BuyFromMerchants(1);
    for (int stage = 0; stage < 3 && playthrough::MerchantBuysLeft() > 0; ++stage) {
        playthrough::FlyStage(game, fmt::format("Judged_Merchant{}", stage));
    }
    const int buysLeft = playthrough::MerchantBuysLeft();
    playthrough::BuyFromMerchants(0);
    REQUIRE(buysLeft == 0);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    const std::optional<Judge::BattleCase> battle = play.cases.Last();
    REQUIRE(battle);
    const std::optional<battle_record::Record> record = battle_record::Decode(battle->record());
    REQUIRE(record);
    const auto sale = std::ranges::find_if(record->events, IsPurchase);
    REQUIRE(sale != record->events.end());
    MESSAGE(record->frames, " frames, a sale of slot ", sale->x, " at frame ", sale->frame, "; ",
            FiguresOf(battle->report()));

    // The sale left out, though the taps that made it are there; and a sale of another slot ten seconds before it,
    // when no merchant stood there.
    battle_record::Record unsold = *record;
    std::erase_if(unsold.events, IsPurchase);
    battle_record::Record early = *record;
    const int64_t forgedAt = sale->frame - 600;
    REQUIRE(forgedAt > 0);
    early.events.insert(std::ranges::find_if(early.events, [&](const auto& event) { return event.frame > forgedAt; }),
                        PurchaseAt(forgedAt, sale->x + 1));
    const std::vector<Verdict> verdicts =
        RunJudge({*battle, WithRecord(*battle, unsold), WithRecord(*battle, early), Forged(*battle)});
    REQUIRE(verdicts.size() == 4);
    for (const size_t honest : {size_t{0}, size_t{3}}) {
        CAPTURE(honest);
        CHECK(verdicts[honest].reason() == "");
        REQUIRE(verdicts[honest].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[honest].report()) == FiguresOf(battle->report()));
    }
    for (const size_t forged : {size_t{1}, size_t{2}}) {
        CAPTURE(forged);
        CAPTURE(verdicts[forged].reason());
        CHECK(verdicts[forged].outcome() == Verdict::UNFOLLOWABLE);
    }
}

namespace {

/// The record with the state that it keeps at its first frame of that kind made so.
battle_record::Record KeptAs(battle_record::Record record, battle_record::Kept kept, int32_t value) {
    const auto found = std::ranges::find_if(record.events, [&](const battle_record::Event& event) {
        return event.kind == Kind::eKept && event.what == static_cast<int32_t>(kept);
    });
    REQUIRE(found != record.events.end());
    found->x = value;
    return record;
}

}  // namespace

// The server tells each device whether it ever booked one of the player's timed boxes and whether a box's wait was
// ever started; a record that keeps the first as never, or the second as done where the server saw none, was kept by
// no device of the player's, and its flight is not followed.
TEST_CASE(
    "the timed boxes' states that a record keeps are the server's: a stage whose record keeps other ones is "
    "refused") {
    CampaignBattles play;
    Journey& game = play.week.game;
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                .SetCounter(backend::timed_boxes::kEverBooked, 1);
        });
    }
    const bool droppedBefore = Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_;
    play.week.ComeBackAfter(std::chrono::hours(0));
    // A device that never saw a box drop takes the server's word at its login.
    CAPTURE(droppedBefore);
    CHECK(Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_);
    CHECK_FALSE(Manager<TutorialFlags>().mTimeLimitBoxTipsTag_);
    playthrough::FlyStage(game, "Judged_KeptBoxes");

    const std::optional<Judge::BattleCase> battle = play.cases.Last();
    REQUIRE(battle);
    const std::optional<battle_record::Record> record = battle_record::Decode(battle->record());
    REQUIRE(record);
    using battle_record::Kept;
    CHECK(KeptAs(*record, Kept::eFirstBoxDropped, 1) == *record);
    CHECK(KeptAs(*record, Kept::eBoxLessonSeen, 0) == *record);
    const std::vector<Verdict> verdicts = RunJudge({
        *battle,
        WithRecord(*battle, KeptAs(*record, Kept::eFirstBoxDropped, 0)),
        WithRecord(*battle, KeptAs(*record, Kept::eBoxLessonSeen, 1)),
    });
    REQUIRE(verdicts.size() == 3);
    CHECK(verdicts[0].reason() == "");
    REQUIRE(verdicts[0].outcome() == Verdict::FLOWN);
    CHECK(FiguresOf(verdicts[0].report()) == FiguresOf(battle->report()));
    for (const size_t forged : {size_t{1}, size_t{2}}) {
        CAPTURE(forged);
        CAPTURE(verdicts[forged].reason());
        CHECK(verdicts[forged].outcome() == Verdict::UNFOLLOWABLE);
    }
}
