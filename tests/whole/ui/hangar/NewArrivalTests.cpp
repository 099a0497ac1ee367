/*
 * Covers the two windows that announce a new plane or a new pilot. The first tests grant the
 * newcomer through the roster and expect the window to come by itself, once; a later one opens the
 * windows with no newcomer at all. The card tests create the window and hand it the record
 * directly, then compare its texts with that record and measure how closely the frame ends under
 * the last part. Windows are closed before another of the same name is opened, since the node
 * paths would otherwise be shared.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/PilotSkill.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/Roster.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/hangar/UI_GetNewPilot.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE("the analytics hear of every new plane and pilot but the starting ones") {
    struct Case {
        int index;
        std::string_view plane;
        std::string_view pilot;
    };
    // Each index is asked of both windows, and an empty string means that no event is sent. Index
    // 0 is silent for both, 7, 10 and 14 speak for a plane only, and 15 and -1 stand for numbers
    // outside the known ones. The names are compared letter for letter, capitals included.
    for (const Case& c : {Case{0, "", ""}, Case{1, "text,unlock_Comet", "text,unlock_yoco"},
                          Case{6, "text,unlock_grey", "text,unlock_sila"}, Case{7, "text,unlock_Missile", ""},
                          Case{10, "text,unclock_sacredbell", ""}, Case{14, "text,unlock_magicmirror", ""},
                          Case{15, "", ""}, Case{-1, "", ""}}) {
        CAPTURE(c.index);
        CHECK(UI_GetNewPlane::UnlockEventOf(c.index) == c.plane);
        CHECK(UI_GetNewPilot::UnlockEventOf(c.index) == c.pilot);
    }
}

TEST_CASE_FIXTURE(
    InHangar,
    "a plane that joins is announced once with its own picture, and its window gives the hangar back its anchors") {
    Roster& roster = Running<Roster>();
    const auto plane = roster.GetAllPlaneDataDic().at(1);
    // Only a plane not yet owned is announced, as the second grant below shows, so the test is
    // meaningless if the player already has this one.
    REQUIRE_FALSE(plane->mGotTag_);
    const Handle<Node> show = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_show");

    roster.GrantPlane(1);
    game.Step(2);
    const auto window = UI_Manager::GetInstance()->GetWindow<UI_GetNewPlane>(UI_GetNewPlane::kName);
    REQUIRE(window);
    CHECK(plane->mGotTag_);
    CHECK(window->Plane() == plane);
    CHECK(game.Read("UI_GetNewPlane/Text_PlaneName") == plane->mName_());
    // The icon arrives through a callback that may run later, so this variable has to outlive the
    // steps that follow; it is required only after them.
    std::shared_ptr<Sprite> own;
    plane->GetUnLockedIcon([&](std::shared_ptr<Sprite> sprite) { own = std::move(sprite); });
    game.Step(2);
    const auto picture = window->GetNode().FindDescendant("RI_HeroModelView")->GetComponent<Image>();
    REQUIRE(own);
    REQUIRE(picture->GetSprite());
    // Names are compared rather than pointers, so the window may hold a Sprite object of its own
    // for the same picture.
    CHECK(picture->GetSprite()->name == own->name);
    CHECK_FALSE(window->LeavesAnchors());
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GetNewPlane");

    // Lowered first, so that finding it raised afterwards proves that closing the window did it.
    Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = false;
    game.PressBack();
    game.Step(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));
    CHECK(Manager<MainMenuFlags>().IsBackFromTurialPlaneGift);
    // The object is looked up before the grant and may not be registered in this scene; the check
    // then falls away instead of failing.
    if (show) CHECK_FALSE(show->IsActiveSelf());

    // Owned now: a second grant says nothing.
    roster.GrantPlane(1);
    game.Step(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));
}

TEST_CASE_FIXTURE(InHangar,
                  "a pilot who joins is announced over the reward burst, which opens and then keeps turning") {
    Roster& roster = Running<Roster>();
    const auto pilot = roster.GetCurPilotDataByType(PilotType::PilotIndex1);
    REQUIRE(pilot);
    REQUIRE_FALSE(pilot->mGotTag_);

    roster.GrantPilot(PilotType::PilotIndex1);
    game.Step(2);
    const auto window = UI_Manager::GetInstance()->GetWindow<UI_GetNewPilot>(UI_GetNewPilot::kName);
    REQUIRE(window);
    CHECK(window->Pilot() == pilot);
    CHECK(game.Read("UI_GetNewPilot/Text_PilotName") == pilot->mName_());
    const auto reward = window->GetNode().FindDescendant("Reward_Anim")->GetComponent<SkeletonGraphic>();
    REQUIRE(reward);
    // The burst plays "show" first and must have passed to "stand" within 1.5 seconds. The look
    // three seconds later makes sure that it stays there and neither stops nor opens again.
    CHECK(reward->CurrentClip() == "show");
    game.RunSeconds(1.5);
    CHECK(reward->CurrentClip() == "stand");
    game.RunSeconds(3);
    CHECK(reward->CurrentClip() == "stand");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GetNewPilot");

    game.Tap("UI_GetNewPilot/Btn_Close");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPilot::kName));
}

TEST_CASE_FIXTURE(InHangar, "opened with nothing to announce, the windows show no name and still close") {
    // No InitWithData follows, so the window has no record to read. The name must stay empty and
    // closing must not depend on a newcomer; one window is closed by its button, the other by the
    // back key.
    Open<UI_GetNewPlane>(UI_GetNewPlane::kName);
    CHECK(game.Read("UI_GetNewPlane/Text_PlaneName").empty());
    game.Tap("UI_GetNewPlane/Btn_Close");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));

    Open<UI_GetNewPilot>(UI_GetNewPilot::kName);
    CHECK(game.Read("UI_GetNewPilot/Text_PilotName").empty());
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPilot::kName));
}

namespace {

/// The frame's own edge under its body, and a gap between two parts at most.
constexpr float kFrameEdge = 50.f;

/// How far the frame reaches past the last part of a card: the room that it leaves empty under that part.
float RoomUnder(const Node& window, std::string_view last) {
    const Rect frame = window.FindDescendant("Panel")->GetComponent<UiRect>()->ScreenRect();
    const Rect part = window.FindDescendant(last)->GetComponent<UiRect>()->ScreenRect();
    // The nearer of the two edges counts, so the result does not depend on which way y runs. A
    // frame from 100 to 900 with a part from 130 to 400 gives the smaller of 500 and 30, that is
    // 30. Pass the last part only: one near the frame's top would give the gap above it instead.
    return std::min(std::abs(frame.Max().y - part.Max().y), std::abs(part.Min().y - frame.Min().y));
}

/// How far the skill's box reaches under the last line of its text.
float RoomUnderSkill(const Node& window, std::string_view box, std::string_view text) {
    // Measures the drawn letters rather than the text's own rectangle, which can be taller than
    // its words. Without letters there is nothing to measure and the test stops.
    const std::optional<Rect> letters = LettersOnScreen(*window.FindDescendant(text));
    REQUIRE(letters);
    // Both values are lower edges: letters that end at 318 in a box that starts at 300 leave 18,
    // which passes the callers' limit of 24.
    return letters->y - window.FindDescendant(box)->GetComponent<UiRect>()->ScreenRect().y;
}

/// The card's story of the newcomer, and its hit points and attack at its level.
void CheckFacts(Journey& game, std::string_view window, std::string_view story, const RosterRecord& newcomer) {
    const std::string path(window);
    CHECK(game.Read(path + "/" + std::string(story)) == newcomer.mDescription_());
    CHECK(game.Read(path + "/Text_Hp") == std::to_string(newcomer.GetRealHpValue()));
    CHECK(game.Read(path + "/Text_Atk") == std::to_string(newcomer.GetRealAtkValue()));
}

}  // namespace

TEST_CASE_FIXTURE(InHangar,
                  "a new plane's card gives its grade, what it is, its numbers and its skill, and ends under them") {
    // An empty skill also says that the card must hide its skill box; the last field names the
    // part under which the frame has to end.
    struct Case {
        int plane;
        std::string_view skill;
        std::string_view last;
    };
    // The starting plane brings no skill: its card ends under its numbers.
    for (const Case& c : {Case{1, "Head Start", "PlaneSkillInfo"}, Case{0, "", "Stats"}}) {
        CAPTURE(c.plane);
        const auto plane = Running<Roster>().GetAllPlaneDataDic().at(c.plane);
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GetNewPlane>(UI_GetNewPlane::kName);
        REQUIRE(window);
        // The record is handed over directly instead of being granted, because a grant says
        // nothing for a plane that is already owned.
        window->InitWithData(plane);
        game.RunSeconds(0.5);
        CheckFacts(game, UI_GetNewPlane::kName, "Text_PlaneDesc", *plane);
        const Node& card = window->GetNode();
        CHECK(card.FindDescendant("Icon_PlaneType")->IsActive());
        // Checked in both directions: the box must show for a plane with a skill and be off for
        // one without, or the frame would reserve room for it.
        CHECK(card.FindDescendant("PlaneSkillInfo")->IsActive() == !c.skill.empty());
        if (!c.skill.empty()) CHECK(game.Read("UI_GetNewPlane/Text_SkillName") == c.skill);
        CHECK(RoomUnder(card, c.last) < kFrameEdge);
        // A skill of one line leaves no empty band in its box.
        if (!c.skill.empty()) CHECK(RoomUnderSkill(card, "PlaneSkillInfo", "Text_PlaneSkill") < 24.f);
        game.Tap("UI_GetNewPlane/Btn_Close");
        // Lets the window close before the next round creates another under the same name.
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(InHangar,
                  "a new pilot's card gives who the pilot is, the numbers and the skill, and ends under them") {
    const auto pilot = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex1);
    REQUIRE(pilot);
    // The expected skill texts are read through this pointer, so the test stops here rather than
    // follow a null one.
    REQUIRE(pilot->mPilotSkill_);
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GetNewPilot>(UI_GetNewPilot::kName);
    REQUIRE(window);
    window->InitWithData(pilot);
    game.RunSeconds(0.5);
    CheckFacts(game, UI_GetNewPilot::kName, "Text_PilotDesc", *pilot);
    CHECK(game.Read("UI_GetNewPilot/Text_SkillName") == pilot->mPilotSkill_->mName_());
    CHECK(game.Read("UI_GetNewPilot/Text_SkillDesc") == pilot->mPilotSkill_->mDescription_());
    CHECK(RoomUnder(window->GetNode(), "SkillInfo") < kFrameEdge);
    CHECK(RoomUnderSkill(window->GetNode(), "SkillInfo", "Text_SkillDesc") < 24.f);
}
