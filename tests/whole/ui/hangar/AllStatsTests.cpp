/*
 * Opens the statistics window on a new player's game and holds its texts, its lines and its layout
 * against the player's data. The window's own count of effect lines is compared both with the
 * nodes on show and with a count worked out from the roster, so neither side is taken on its own
 * word. Wherever a test changes the pilot's or the plane's state, it closes the window first and
 * opens it anew before reading again.
 */
#include <doctest/doctest.h>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/StageSkill.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "game/session/PlaneSelection.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/stats/PlayerStats.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "tables/StageSkill.h"
#include "ui/hangar/UI_AllStats.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE("percentages round up to whole ones, but not for a hair of float error, in the language's order") {
    NewPlayer game;
    struct Case {
        float value;
        std::string_view text;
    };
    // 0.123 is 12.3 percent and goes up to 13; 1.005 is 100.5 and goes up to 101. The float 1.2f
    // is really about 1.20000005, so a bare ceiling of its exact hundredfold would give 121
    // instead of 120.
    for (const Case& c : {Case{1.f, "100%"}, Case{0.05f, "5%"}, Case{1.2f, "120%"}, Case{0.f, "0%"},
                          Case{0.123f, "13%"}, Case{1.005f, "101%"}, Case{0.3f, "30%"}, Case{2.5f, "250%"}}) {
        CAPTURE(c.value);
        CHECK(UI_AllStats::FormatPercent(c.value) == c.text);
    }
    UseLanguage("TR");
    CHECK(UI_AllStats::FormatPercent(0.123f) == "%13");
    // CHECK, unlike REQUIRE, lets the test run on after a failure, so this line is reached even
    // when the Turkish text is wrong.
    UseLanguage("English");
}

namespace {

/// The special-effect lines that are on show.
int ShownLines(const UI_AllStats& window) {
    int shown = 0;
    for (const Handle<Node>& node : window.GetNode().FindDescendant("Content")->Children())
        if (node->IsActiveSelf() && node->Name() == "Text_SpecialStats") ++shown;
    return shown;
}

/// The pilot's attributes that no number shows and that have a sentence, and the pilot's skill.
int PilotLines() {
    Roster& roster = Running<Roster>();
    int lines = 0;
    // The comparison is strict: eCoin itself and the types before it add no line, nor does a later
    // type whose description is empty.
    for (const auto& [type, value] : roster.GetAllPilotAttribute())
        if (type > PilotExtraABType::eCoin && !roster.GetPilotAttributeDesc(type).empty()) ++lines;
    const auto pilot = roster.GetCurPilotData();
    // The brackets matter: without them the sum would become the condition, and the result would
    // be 1 or 0 whatever the number of lines. With no current pilot the skill adds nothing.
    return lines + (pilot && pilot->mPilotSkill_ ? 1 : 0);
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "the statistics window shows the player's numbers and a line for each special effect") {
    const PlayerStats& stats = Running<PlayerStats>();
    auto window = Open<UI_AllStats>(UI_AllStats::kName);
    CHECK(game.Read("UI_AllStats/Text_AtkNum") == std::to_string(stats.GetPlayerBaseAttackValue()));
    CHECK(game.Read("UI_AllStats/Text_HpNum") == std::to_string(stats.GetPlayerBaseMaxHp()));
    // The speed is shown turned round, so a smaller base value reads as a higher percentage: 0.8
    // gives 2 - 0.8 = 1.2, shown as 120%.
    CHECK(game.Read("UI_AllStats/Text_AtkSpdNum") == UI_AllStats::FormatPercent(2.f - stats.GetPlayerBaseAtkSpeed()));
    // A new player has no gold bonus.
    CHECK(game.Read("UI_AllStats/Text_CoinDropsNum") == "100%");
    for (const char* number : {"Text_CritRNum", "Text_CritDNum", "Text_DodgeRNum", "Text_ItemEffectNum"})
        CHECK(game.Read(std::string("UI_AllStats/") + number).ends_with("%"));
    // The baseline, taken before either subcase brings the pilots in.
    const int belowPilots = window->SpecialLines();
    CHECK(ShownLines(*window) == belowPilots);
    CHECK(window->GetNode().FindDescendant("Text_NotYet")->IsActiveSelf() == (belowPilots == 0));
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("AllStats");

    // The backdrop closes it, as the close button and the back key do.
    game.Tap("UI_AllStats/Backdrop");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_AllStats::kName));

    // doctest runs the whole test once for each subcase, with a fresh fixture, so each condition
    // is tried without the other.
    SUBCASE("pilots count from their stage on") {
        ReachStage(5);
    }
    SUBCASE("or when the pilot's skill is unlimited") {
        Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_ = true;
    }
    window = Open<UI_AllStats>(UI_AllStats::kName);
    CHECK(window->SpecialLines() == belowPilots + PilotLines());
    CHECK(ShownLines(*window) == window->SpecialLines());
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_AllStats::kName));
}

TEST_CASE_FIXTURE(InHangar, "the statistics window names the skills that the flown plane brings") {
    Roster& roster = Running<Roster>();
    std::shared_ptr<PlayerPlaneData> plane;
    // With no break, the last plane that has skills is the one kept.
    for (const auto& [row, candidate] : roster.GetAllPlaneDataDic())
        if (!candidate->mSkillList_.empty()) plane = candidate;
    REQUIRE(plane);
    // Counted before the selection changes, so that the difference afterwards is the plane's
    // skills alone.
    const int without = Open<UI_AllStats>(UI_AllStats::kName)->SpecialLines();
    game.PressBack();
    game.RunSeconds(0.5);

    Manager<PlaneSelection>().mCurSelectedPlaneIndex_ = plane->mDataIndex_;
    const auto window = Open<UI_AllStats>(UI_AllStats::kName);
    CHECK(window->SpecialLines() == without + static_cast<int>(plane->mSkillList_.size()));
    const auto first = BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, plane->mSkillList_[0]);
    REQUIRE(first);
    bool named = false;
    for (const Handle<Node>& node : window->GetNode().FindDescendant("Content")->Children())
        if (node->IsActiveSelf() && node->GetComponent<Text>()->GetText() == first->mDescription_()) named = true;
    CHECK(named);
    CHECK_FALSE(window->GetNode().FindDescendant("Text_NotYet")->IsActiveSelf());
}

TEST_CASE_FIXTURE(InHangar,
                  "the statistics' box of effects is as tall as its lines, or one line's holding the word that there "
                  "are none") {
    const auto box = [](const UI_AllStats& window) { return Named<UiRect>(window.GetNode(), "Specials").ScreenRect(); };
    constexpr float kLine = 64.f, kSpacing = 8.f, kPadding = 12.f;
    auto window = Open<UI_AllStats>(UI_AllStats::kName);
    game.RunSeconds(0.5);
    REQUIRE(window->SpecialLines() == 0);
    const Rect none = box(*window);
    // 2 * 12 + 64 = 88: one line's height, though there are no lines.
    CHECK(none.height == doctest::Approx(2 * kPadding + kLine));
    const Rect word = Named<UiRect>(window->GetNode(), "Text_NotYet").ScreenRect();
    CHECK(word.y >= none.y);
    CHECK(word.Max().y <= none.Max().y);
    game.PressBack();
    game.RunSeconds(0.5);

    // The plane that brings the most skills: each is a line, and the box ends under the last.
    Roster& roster = Running<Roster>();
    std::shared_ptr<PlayerPlaneData> plane;
    // The strict comparison keeps the first of several planes with equally many skills.
    for (const auto& [row, candidate] : roster.GetAllPlaneDataDic())
        if (!plane || candidate->mSkillList_.size() > plane->mSkillList_.size()) plane = candidate;
    REQUIRE(plane);
    REQUIRE_FALSE(plane->mSkillList_.empty());
    Manager<PlaneSelection>().mCurSelectedPlaneIndex_ = plane->mDataIndex_;
    window = Open<UI_AllStats>(UI_AllStats::kName);
    game.RunSeconds(0.5);
    const int lines = window->SpecialLines();
    REQUIRE(lines > 0);
    const Rect some = box(*window);
    // Spacing lies only between lines, hence one less than their number: three lines give 24 + 192
    // + 16 = 232.
    CHECK(some.height == doctest::Approx(2 * kPadding + lines * kLine + (lines - 1) * kSpacing));
    // Starts above any real position; if no child were active, it would stay there and fail the
    // last check.
    float lowest = 1e9f;
    for (const Handle<Node>& node : window->GetNode().FindDescendant("Content")->Children())
        if (node->IsActiveSelf()) lowest = std::min(lowest, UiRect::Of(*node).ScreenRect().y);
    // The two checks bound the lowest line from both sides: not below the box's foot, and at most
    // the padding and one unit of rounding above it.
    CHECK(lowest >= some.y);
    CHECK(lowest - some.y <= kPadding + 1.f);
}

TEST_CASE_FIXTURE(InHangar,
                  "each figure of the statistics stands clear of its name, which wraps rather than run into it") {
    auto window = Open<UI_AllStats>(UI_AllStats::kName);
    game.RunSeconds(1.5);
    Layouts::Flush();
    const Handle<Node> numbers = window->GetNode().FindDescendant("Numbers");
    REQUIRE(numbers);
    int cells = 0;
    for (const Handle<Node>& cell : numbers->Children()) {
        CAPTURE(cell->Name());
        const Handle<Node> label = cell->Find("Label");
        REQUIRE(label);
        for (const Handle<Node>& part : cell->Children()) {
            // Other parts of a cell, such as pictures, may lie under the label; only the figures
            // are held clear of it.
            if (part == label || !part->Name().starts_with("Text_")) continue;
            CHECK_FALSE(UiRect::Of(*label).ScreenRect().Overlaps(UiRect::Of(*part).ScreenRect()));
            ++cells;
        }
    }
    // Without this count the test would pass having compared nothing, were the nodes renamed.
    // Eight is also the number of figures read by name in the first test of the window.
    CHECK(cells == 8);
}
