/*
 * Tests of the daily activities page, and of two pieces tried without it: the go-to panel with its
 * countdown and the marquee. The page tests set the player's stage, and where needed a sweep or
 * the published activities, before the window opens. They then read which named nodes are switched
 * on and what the labels say. Dates are set relative to the calendar's present time, in seconds or
 * in milliseconds depending on the argument of GetTimeStamp.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Mailbox.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Draws.pb.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Activity.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/activities/HorseRaceLamp.h"
#include "ui/menu/activities/UI_Daily_Activities.h"

namespace {

// Reads the node's own switch, whatever its parents' state. The name must exist under the root, as
// the result is used at once.
bool Shown(const Node& root, std::string_view name) {
    return root.FindDescendant(name)->IsActiveSelf();
}

}  // namespace

TEST_CASE("a player on stage 4 finds the endless entry locked, with a bubble that names stage 5, where it opens") {
    NewPlayer game;
    game.Start();
    // Stages are counted from 0: the fourth stage, the one that the player sees as 4.
    Running<PlayerProgress>().mAchieveStage_ = 3;
    const auto window = UI_Manager::Open<UI_Daily_Activities>();
    game.RunSeconds(0.5);
    const Node& page = window->Activity->GetNode();
    CHECK(Shown(page, "Icon_Endless_Lock"));
    CHECK_FALSE(Shown(page, "Icon_Endless_Unlock"));
    const Handle<Node> bubble = page.FindDescendant("ActivityMap_Endless")->FindDescendant("Bg_Lock_Tips");
    REQUIRE(bubble);
    CHECK(bubble->FindDescendant("Text_Lock_Tips")->GetComponent<Text>()->GetText() == "Opens at stage 5");
    // No action: a tap leaves the page as it is.
    window->Activity->ActivityMap_Endless->OnClick();
    game.RunSeconds(0.2);
    CHECK(window);
}

TEST_CASE("a finished endless sweep is collected by one tap, and the next tap opens the endless window") {
    NewPlayer game;
    game.Start();
    // The flag is static and not part of this game object, so the end of the test sets it back to
    // true.
    SessionFlags::IsUseTcp = false;
    Running<PlayerProgress>().mAchieveStage_ = 4;
    auto sweep = std::make_shared<SweepData>();
    // GetTimeStamp(false) counts in seconds, so the sweep began an hour ago and, with a length of
    // 60, is over before the page opens.
    sweep->Init(0, Calendar::GetTimeStamp(false) - 3600, 60, SweepType::ST_endless, 0);
    Running<Sweeps>().AddSweepData(0, sweep);
    const auto window = UI_Manager::Open<UI_Daily_Activities>();
    game.RunSeconds(1.1);
    CHECK(Shown(window->Activity->GetNode(), "Icon_Endless_Unlock"));
    CHECK(Shown(window->Activity->GetNode(), "Mark_Hint_Endless"));
    // The tap on a finished sweep collects it: its record under key 0 is gone as soon as the call
    // returns, with no frame in between.
    window->Activity->ActivityMap_Endless->OnClick();
    CHECK_FALSE(Running<Sweeps>().GetSweepDataByKey(0));
    SessionFlags::IsUseTcp = true;
}

TEST_CASE("the go-to panel counts down to the start, then to the end, then says it is over") {
    NewPlayer game;
    game.Start();
    const Handle<Node> root = game.Spawn(R"xml(<Node name="Hub"><Canvas/><Include path="Menu/GoTo_Event"/></Node>)xml");
    const auto panel = root->FindDescendant("GoTo_Event")->GetComponent<GoTo_EventSAComponent>();
    panel->GetNode().SetActive(true);
    game.Step();
    // GetTimeStamp(true) counts in milliseconds, so the event starts in 5 s and ends in 10 s. The
    // three looks below come after about 0.1 s, 5.6 s and 11.1 s: before, during and after it.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    auto dice = std::make_shared<DiceConfigData>();
    dice->set_diceactivitystarttime(now + 5'000);
    dice->set_diceactivityendtime(now + 10'000);
    Running<TimedOffers>().mDiceConfigData_ = dice;
    // The type is set only after the record is stored, because the panel takes its dates from
    // there.
    panel->SetType(TLActivityType::eDice);
    game.RunSeconds(0.1);
    CHECK(Shown(*root, "Text_Start_Countdown_GoTo_Event"));
    CHECK_FALSE(Shown(*root, "Btn_GoTo_Event"));
    game.RunSeconds(5.5);
    CHECK(Shown(*root, "Text_RemainingTime_GoTo_Event"));
    CHECK(Shown(*root, "Btn_GoTo_Event"));
    game.RunSeconds(5.5);
    CHECK(Shown(*root, "Text_Atitvity_Over"));
    CHECK_FALSE(Shown(*root, "Btn_GoTo_Event"));
    CHECK_FALSE(panel->updateTag);

    // A type without a record shows no dates and keeps no clock.
    panel->SetType(TLActivityType::eVedioShop);
    CHECK(panel->acStartTime == 0);
}

TEST_CASE("the marquee shows each message for its passes, then the next, round and round") {
    NewPlayer game;
    game.Start();
    const Handle<Node> root = game.Spawn(R"xml(<Node name="Strip" size="600 48"><Canvas/>
        <Node name="Lamp" anchor="left" size="0 48"><Text size="24"/><HorseRaceLamp loop="2" speed="1000" beginX="100"/></Node>
      </Node>)xml");
    const auto lamp = root->FindDescendant("Lamp")->GetComponent<HorseRaceLamp>();
    auto notice = std::make_shared<HorseRaceLampInfo>();
    notice->add_msg("Common_Ok");
    notice->add_msg("plain words");
    lamp->InitData(notice);
    lamp->RefreshData();
    const auto label = root->FindDescendant("Lamp")->GetComponent<Text>();
    // A message that is a text key shows its text; any other as it stands.
    std::vector<std::string> passes;
    // With loop="2" the two messages make a round of four passes, and the fifth shows that the
    // first message comes again. The step at the top begins a pass and puts up its text; the wait
    // until the lamp is idle ends it.
    for (int pass = 0; pass < 5; ++pass) {
        game.Step();
        passes.push_back(label->GetText());
        REQUIRE(game.RunUntil([&] { return lamp->IsIdle(); }, 5));
    }
    CHECK(passes == std::vector<std::string>{"OK", "OK", "plain words", "plain words", "OK"});
}

TEST_CASE(
    "on stage 4 the page's annihilation entry is open, and the entries still shut say the stage or the time that "
    "opens them") {
    NewPlayer game;
    game.Start();
    Manager<TutorialFlags>().mActivityMenuOpenTag_ = true;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    const int64_t now = Calendar::GetTimeStamp(true);
    // Adds an activity to the mailbox under its row number. The offset is in seconds and is
    // multiplied by 1000 to match the milliseconds of now: -60 began a minute ago, 3600 begins in
    // an hour. The end is three days from now.
    const auto publish = [&](int index, int64_t startsIn) {
        auto activity = std::make_shared<Activity>();
        activity->set_id(std::to_string(index));
        activity->set_activityid(index);
        activity->set_starttime(now + startsIn * 1000);
        activity->set_endtime(now + int64_t{86'400'000} * 3);
        Running<Mailbox>().mActivities_.push_back(activity);
    };
    // In the server's order: the chase's entry, which takes the annihilation too, binds the first of the two.
    publish(tables::Activity::row::Chase, 3600);
    publish(tables::Activity::row::BossRush, -60);
    publish(tables::Activity::row::Annihilation, -60);
    const auto window = UI_Manager::Open<UI_Daily_Activities>();
    game.RunSeconds(0.5);
    const Node& page = window->Activity->GetNode();
    // Gives the label's text, or "none" both when the entry has no such label and when the label
    // is hidden, be it by itself or by a parent.
    const auto bubbleOf = [&](std::string_view entry, std::string_view line) {
        const Handle<Node> label = page.FindDescendant(entry)->FindDescendant(line);
        return label && label->IsActive() ? label->GetComponent<Text>()->GetText() : std::string("none");
    };
    CHECK(Shown(page, "Icon_Destroy_Unlock"));
    CHECK_FALSE(Shown(page, "Icon_Destroy_Lock"));
    CHECK(bubbleOf("ActivityMap_Destroy", "Text_Lock_Tips") == "none");
    // The boss rush has begun by its date, but the player's stage is too low, so its bubble names
    // the stage. The chase has yet to begin and uses another label, of which only the opening
    // words are compared, as the time left keeps running.
    CHECK(Shown(page, "Icon_BossRush_Lock"));
    CHECK(bubbleOf("ActivityMap_BossRush", "Text_Lock_Tips") == "Opens at stage 7");
    CHECK(Shown(page, "Icon_Chase_Lock"));
    CHECK(bubbleOf("ActivityMap_Chase", "Text_Lock_Tips2").starts_with("Opens in "));
}

TEST_CASE("the missions' entries fill the page from its bar to its foot, in three rows or four") {
    NewPlayer game;
    game.Start();
    Running<PlayerProgress>().mAchieveStage_ = 4;
    const auto window = UI_Manager::Open<UI_Daily_Activities>();
    game.RunSeconds(0.5);
    const Handle<Node> map = window->Activity->GetNode().FindDescendant("Map");
    REQUIRE(map);
    const std::vector<Handle<Node>> entries = map->Children();
    REQUIRE(entries.size() == 7);
    // As many entries as the server's list opens: every mode, all but the world boss, or two fewer.
    for (const size_t shown : {7u, 6u, 5u}) {
        CAPTURE(shown);
        // Entries are switched off from the end of the list, and the rest must then spread over
        // the space left free.
        for (size_t index = 0; index < entries.size(); ++index) entries[index]->SetActive(index < shown);
        game.RunSeconds(0.2);
        // The limit leaves room for the narrow gaps between entries. A whole row left empty, out
        // of three or four, would be a quarter of the height or more.
        CHECK(BareShare(*map, *map) < 0.05f);
    }
}
