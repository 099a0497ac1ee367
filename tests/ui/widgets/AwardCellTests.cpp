/*
 * Checks two displays of stage awards, the main task's list and the level box, and how each claims
 * a reached award. Both compare an award with the player's achieved stage and wave. The fixture
 * builds a window with a recycling list and one template for each kind of row; SetData then hands
 * over the awards, and the game is stepped so that the cells exist before they are looked up.
 * Stages count from 0 in the data and from 1 on the screen.
 */
#include <doctest/doctest.h>

#include "data/stages/StageAward.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "support/Gestures.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/lists/AchievementScrollController.h"

namespace {

// The template itself is inactive, so only the cells made from it can be seen. "Reach {0}-{1}" is
// filled with the award's stage and wave.
constexpr std::string_view kTaskCell = R"xml(
    <Node name="TaskCell" active="false" size="600 190"><AchievementTaskCell/>
      <Node name="Text_LevelNum"><Text/></Node><Node name="Text_RewardTips"><Text text="Reach {0}-{1}"/></Node>
      <Node name="RewardList"><RowLayout/></Node><Node name="Bg_Complete"/><Node name="Text_Claimed"/>
      <Node name="Btn_Claim" size="100"><Image/><Button/></Node><Node name="Btn_Unclaimed"/>
      <Node name="Bg_Achievement_Claim"/><Node name="Bg_Achievement_Claimed"/>
    </Node>)xml";

/// The main task's list, with the progress at stage 3, wave 5.
struct MainTask {
    MainTask() {
        game.Start();
        game.Spawn(std::string(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="600 1000"><RecycleScroller/>
    <AchievementScrollController scroller="." difctCellTemplate="DifctCell" taskCellTemplate="TaskCell" lockCellTemplate="LockCell"/>
  </Node>
  <Node name="DifctCell" active="false" size="600 140"><AchievementDifctCell/>
    <Node name="Obj_Simple"/><Node name="Obj_Hard"/><Node name="Obj_Hell"/>
  </Node>)xml") + std::string(kTaskCell) +
                   R"xml(
  <Node name="LockCell" active="false" size="600 200"><AchievementLockCell lockItemList="Feature0; Feature1"/>
    <Node name="LockTitle"><Text text="Opens at {0}-{1}"/></Node><Node name="Feature0"/><Node name="Feature1"/>
  </Node>
</Node>)xml");
        // The progress is set before a test calls SetData, because the cells read it to decide
        // what can be claimed.
        Running<PlayerProgress>().mAchieveStage_ = 3;
        Running<PlayerProgress>().mAchieveWave_ = 5;
        controller = Scenes::Find("List")->GetComponent<AchievementScrollController>();
    }
    // A lock index of 0 or more makes the row an announcement of that feature; the default of -1
    // leaves it an ordinary award. It is static so that the level box's test can use it without
    // the list.
    static std::shared_ptr<StageAward> Award(int stage, int wave, int lock = -1) {
        auto award = std::make_shared<StageAward>();
        award->mStage_ = stage;
        award->mWave_ = wave;
        award->mLockIndex_ = lock;
        award->mAwardList_ = {{11, 4, 300}};
        return award;
    }
    // Looked up by name each time, and only there once the game has been stepped after SetData.
    // Shows relies on the cell being there.
    Handle<Node> Cell(int index) const { return Scenes::Find("Window")->FindDescendant(Format("Cell_{0}", index)); }
    bool Shows(int index, std::string_view part) const { return Cell(index)->FindDescendant(part)->IsActiveSelf(); }

    NewPlayer game;
    Handle<AchievementScrollController> controller;
};

}  // namespace

TEST_CASE_FIXTURE(MainTask, "an award is claimable once its stage and wave are reached") {
    // Without its server the game claims on the device.
    *SessionFlags::IsUseTcp = false;
    // With the progress at stage 3, wave 5, the first award is just reached and the second is one
    // wave too far. The third asks for wave 9, but of an earlier stage, so its wave no longer
    // matters.
    auto awards = std::make_shared<AchievementScrollController::Awards>(
        AchievementScrollController::Awards{Award(3, 5), Award(3, 6), Award(2, 9)});
    controller->SetData(awards);
    game.Step(3);
    CHECK(Shows(0, "Btn_Claim"));
    CHECK(Shows(1, "Btn_Unclaimed"));
    CHECK_FALSE(Shows(1, "Btn_Claim"));
    CHECK(Shows(2, "Btn_Claim"));
    // Stage 3 is shown as 4 while wave 5 stays 5, hence "4-5".
    CHECK(Cell(0)->FindDescendant("Text_LevelNum")->GetComponent<Text>()->GetText() == "4-5");
    CHECK(Cell(0)->FindDescendant("Text_RewardTips")->GetComponent<Text>()->GetText() == "Reach 4-5");
    CHECK(Cell(0)->FindDescendant("RewardList")->ChildCount() == 1);

    // The tap goes to a point where the button can really be reached, so something lying over it
    // would make the test fail, which a direct OnClick would not notice.
    const auto point = Pointers::FindReachablePoint(*Cell(0)->FindDescendant("Btn_Claim"));
    REQUIRE(point);
    TapAt(game, *point);
    // The list shares these award objects with the test, so the claim can be read from the award
    // itself.
    CHECK((*awards)[0]->mGotTag_);
    CHECK(Shows(0, "Text_Claimed"));
    CHECK_FALSE(Shows(0, "Btn_Claim"));
}

TEST_CASE_FIXTURE(MainTask, "separators come before announcements, and the first announcement names the first stage") {
    // The stages -11 and -10 stand for separators, Hard and Simple. The second of them also
    // carries lock index 3 and must still come out as a separator, so the stage is judged before
    // the lock.
    controller->SetData(std::make_shared<AchievementScrollController::Awards>(
        AchievementScrollController::Awards{Award(-11, 0), Award(-10, 0, 3), Award(7, 2, 0), Award(7, 2, 1)}));
    game.Step(3);
    CHECK(Shows(0, "Obj_Hard"));
    CHECK_FALSE(Shows(0, "Obj_Simple"));
    CHECK(Shows(1, "Obj_Simple"));
    // Both announcements hold stage 7, wave 2. Only the second is shown as 8-2; the first in the
    // list reads 2-1 whatever its award says.
    CHECK(Cell(2)->FindDescendant("LockTitle")->GetComponent<Text>()->GetText() == "Opens at 2-1");
    CHECK(Shows(2, "Feature0"));
    CHECK(Cell(3)->FindDescendant("LockTitle")->GetComponent<Text>()->GetText() == "Opens at 8-2");
    CHECK(Shows(3, "Feature1"));
    CHECK_FALSE(Shows(3, "Feature0"));
}

#include "game/state/Wallet.h"
#include "game/state/rewards/StageAwards.h"
#include "ui/widgets/cells/Main_LevelBox.h"

TEST_CASE("a level box opens only near the front of the strip, and claims a reached award") {
    NewPlayer game;
    *SessionFlags::IsUseTcp = false;
    game.Start();
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Running<PlayerProgress>().mAchieveWave_ = 5;
    auto& awards = Running<StageAwards>().GetStageAwardList();
    awards.push_back(MainTask::Award(3, 5));
    // The box is given a position in the player's award list and not the award, so the new award's
    // place at the end is worked out here.
    const int index = static_cast<int>(awards.size()) - 1;
    const auto box = game.Spawn(R"xml(<Node name="Box" size="160"><Canvas/><Main_LevelBox/>
      <Node name="Middle_left"/><Node name="Front_left"/><Node name="Rear_left"/><Node name="Bg_Icon"/>
      <Node name="Text_Level"><Text/></Node><Node name="Box_Reward"/><Node name="clickBtn"><Image/><Button/></Node>
    </Node>)xml")
                         ->GetComponent<Main_LevelBox>();
    // The second number is the box's place on the strip: 3 gives the rear look and "stand3", and
    // 1, set further down, the middle look and "stand1".
    box->SetData(index, 3);
    CHECK(box->ChestAnimation() == "stand3");
    CHECK(box->Rear_left->IsActiveSelf());
    box->ChangeIndex(1);
    CHECK(box->ChestAnimation() == "stand1");
    CHECK(box->Middle_left->IsActiveSelf());
    game.Step();
    const int gold = Running<Wallet>().GoldCount();
    box->clickBtn->OnClick();
    // The award is marked at the click itself, while the chest's animation needs the 0.7 seconds
    // that follow.
    CHECK(awards[index]->mGotTag_);
    game.RunSeconds(0.7);
    CHECK(box->ChestAnimation() == "stand2");
    // The box's own bubble was never shown, but the award's rewards are granted all the same.
    CHECK(Running<Wallet>().GoldCount() == gold + 300);
    // Moving to the rear brings back "stand3", even though the box has been claimed.
    box->ChangeIndex(3);
    CHECK(box->ChestAnimation() == "stand3");
    // An index of -1 means that there is no award behind the box, so it only fills its place.
    box->SetData(-1, 4);
    CHECK(box->IsPlaceholder());
}
