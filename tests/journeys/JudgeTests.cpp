#include <doctest/doctest.h>

#include "game/record/BattleRecord.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

using Verdict = Judge::Verdict;
using namespace playthrough;

namespace {

/// The record with its checksum made good again, so that only what it says is wrong with it.
std::string Resealed(const battle_record::Record& record) {
    return battle_record::Encode(record);
}

Judge::BattleCase WithRecord(Judge::BattleCase battle, std::string record) {
    battle.set_record(std::move(record));
    return battle;
}

}  // namespace

TEST_CASE("the judge flies a new player's first battle again from its case alone, to the very same report") {
    BattleCases cases(1000, {PlaneTcp::NormalLevelEnterNew}, {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    game.Begin();
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "FirstBattle");
    const std::optional<Judge::BattleCase> battle = cases.Last();
    REQUIRE(battle);
    const std::optional<battle_record::Record> record = battle_record::Decode(battle->record());
    REQUIRE(record);
    CHECK(record->frames > 60 * 10);
    MESSAGE(record->frames, " frames, ", record->events.size(), " events, ", battle->record().size(), " bytes; ",
            FiguresOf(battle->report()));

    // Each refusal in one process, after an honest flight and before another: a refused case leaves nothing behind.
    battle_record::Record late = *record;
    late.events.back().frame = late.frames + 5;
    battle_record::Record shuffled = *record;
    // A finger's first move put before its going down.
    const auto down = std::ranges::find(shuffled.events, battle_record::Kind::eDown, &battle_record::Event::kind);
    REQUIRE(down + 1 < shuffled.events.end());
    std::iter_swap(down, down + 1);
    std::string flipped = battle->record();
    flipped[flipped.size() / 2] ^= 0x10;
    // The plane left where it starts, and the same flight under another seed: the judge flies what the case says.
    battle_record::Record still = *record;
    std::erase_if(still.events, [](const battle_record::Event& event) {
        return event.kind == battle_record::Kind::eDown || event.kind == battle_record::Kind::eMove ||
               event.kind == battle_record::Kind::eUp;
    });
    // A rival's state that the server never relayed.
    battle_record::Record told = *record;
    told.events.insert(told.events.begin() + 2, {.frame = 0, .kind = battle_record::Kind::eOutside, .bytes = "won"});
    // The same flight with a mouse that moves about with its button up, as at a desk: a hover steers nothing.
    battle_record::Record hovered = *record;
    for (const int64_t frame : {int64_t{1}, record->frames / 3, record->frames / 2}) {
        const auto at = std::ranges::find_if(hovered.events, [&](const auto& event) { return event.frame > frame; });
        hovered.events.insert(at, {.frame = frame,
                                   .kind = battle_record::Kind::eMove,
                                   .what = battle_record::kMouseFinger,
                                   .x = battle_record::BitsOf(100.f + static_cast<float>(frame % 500)),
                                   .y = battle_record::BitsOf(640.f)});
    }
    Judge::BattleCase reseeded = *battle;
    reseeded.set_seed(battle->seed() + 1);
    Judge::BattleCase hurried = *battle;
    hurried.set_millissinceentry(record->frames * 1000 / 60 / 2);

    const std::vector<Verdict> verdicts = RunJudge({
        *battle,
        WithRecord(*battle, ""),
        WithRecord(*battle, battle->record().substr(0, battle->record().size() / 2)),
        WithRecord(*battle, battle->record() + battle->record()),
        WithRecord(*battle, Resealed(shuffled)),
        WithRecord(*battle, flipped),
        hurried,
        *battle,
        WithRecord(*battle, Resealed(still)),
        reseeded,
        WithRecord(*battle, Resealed(told)),
        WithRecord(*battle, Resealed(hovered)),
    });
    REQUIRE(verdicts.size() == 12);
    for (const size_t honest : {size_t{0}, size_t{7}, size_t{11}}) {
        CAPTURE(honest);
        CHECK(verdicts[honest].reason() == "");
        REQUIRE(verdicts[honest].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[honest].report()) == FiguresOf(battle->report()));
        CHECK(verdicts[honest].flownframes() == record->frames);
        CHECK(verdicts[honest].reachedend());
    }
    CHECK(verdicts[1].outcome() == Verdict::NO_RECORD);
    for (const size_t refused : {2, 3, 4, 5, 10}) {
        CAPTURE(refused);
        CHECK(verdicts[refused].outcome() == Verdict::UNFOLLOWABLE);
    }
    CHECK(verdicts[6].outcome() == Verdict::TOO_LONG);
    for (const size_t other : {8, 9}) {
        CAPTURE(other);
        CAPTURE(verdicts[other].reason());
        CHECK((verdicts[other].outcome() != Verdict::FLOWN ||
               FiguresOf(verdicts[other].report()) != FiguresOf(battle->report())));
    }
}

// Each battle of the first two days is flown again to its very report. The second day's stages are flown by touch,
// as every battle that a judge must follow: the perfect player's pace makes the plane proof against shots, strikes
// down what comes in reach, takes the skills on offer by hand and marks the gems' lesson as seen, none of which a
// record carries.
TEST_CASE("every battle of a new player's first two days, the endless run among them, flies again to its report") {
    BattleCases cases(2000, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::HalfNormalLevelEnter, PlaneTcp::EndlessEnterNew},
                      {PlaneTcp::NormalLevelOverAboutData, PlaneTcp::EndlessModeOverAboutData});
    Journey game;
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    first_week::NextDay(game, diary);
    for (int stage = 0; stage < 2; ++stage) {
        const std::string shot = fmt::format("Judged_Day2_Stage{}", PlayerMirror::OfGame().stage);
        FlyStage(game, shot);
        FollowLessonsOnReturn(game, diary.taught, shot);
    }
    REQUIRE(
        first_week::EnterActivity(game, "ActivityMap_Endless", "UI_Endless_Main", {"UI_Endless_Main/Btn_StartGame"}));
    FlyBattleToItsEnd(game, "Judged_Endless", false);

    const std::vector<Judge::BattleCase> battles = cases.All();
    REQUIRE(battles.size() >= 4);
    CHECK(battles.back().report().type() == PlaneTcp::EndlessModeOverAboutData);
    const std::vector<Verdict> verdicts = RunJudge(battles);
    REQUIRE(verdicts.size() == battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
        CAPTURE(i);
        CAPTURE(verdicts[i].reason());
        REQUIRE(verdicts[i].outcome() == Verdict::FLOWN);
        CHECK(FiguresOf(verdicts[i].report()) == FiguresOf(battles[i].report()));
    }
}
