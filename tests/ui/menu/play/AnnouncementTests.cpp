/*
 * Checks the play menu's announcements by running frames until windows appear or go, and by
 * reading the texts and rectangles they show. The unlock announcement is timed by itself, then
 * followed through the novice week and the battle pass, where the page waits for it to leave
 * before it goes on. The new-stage window is checked for its skills, their details and its layout.
 * The last tests cover the idle reward's stage cell and its bonus arithmetic. Stages and progress
 * are set on shared managers before the window or cell that reads them is made.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/skills/StageSkill.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/ActivityTips.h"
#include "game/session/GameQueries.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/TaskBook.h"
#include "protocol/common/BattlePasses.pb.h"
#include "ui/menu/play/OfflinePage.h"
#include "ui/menu/play/Plane_TimeBonus_Item_StageSAComponent.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"
#include "ui/menu/play/UI_StageUnlocked.h"

namespace {

/// Seconds from the opening to the window's end.
double SecondsShown(OfflinePage& menu, UnlockMenuModule module, bool tapAfterOneSecond = false) {
    const auto window = UI_Main_SkillEquip_Unlock::Open(module);
    REQUIRE(window);
    const double opened = Time::RealNow();
    for (int frame = 0; frame < 60 * 10 && window; ++frame) {
        menu.game.Step();
        // The tap waits both for the second to pass and for the window to accept taps.
        if (tapAfterOneSecond && Time::RealNow() - opened >= 1.0 && window->IsWaitingForTap()) {
            window->GetNode().FindDescendant("Panel")->GetComponent<Button>()->OnClick();
            // Cleared after the click, so the window is tapped once and not on each later frame.
            tapAfterOneSecond = false;
        }
    }
    return window ? -1 : Time::RealNow() - opened;
}

}  // namespace

TEST_CASE("an announcement flies off by itself 30 frames and 2.7 s after it opens, unless it waits for a tap") {
    OfflinePage menu;
    // 30 frames at 60 a second are 0.5 s, so 3.2 s in all. The tolerance is relative: 0.02 * (1 +
    // 3.2) allows about 0.08 s, or five frames.
    CHECK(SecondsShown(menu, UnlockMenuModule::EEndless) == doctest::Approx(0.5 + 2.7).epsilon(0.02));
    CHECK(SecondsShown(menu, UnlockMenuModule::EModuleCount) == doctest::Approx(0.5 + 1.0).epsilon(0.03));
    // This one waits for a tap that is not given, so it outlasts the 600 frames and yields -1.
    CHECK(SecondsShown(menu, UnlockMenuModule::ERecast) < 0);
    // The untapped window is still open and has to be removed before the next one is timed.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    menu.game.Step();
    // Tapped at 1.0 s, it stays a further 2.7 s, so the count starts at the tap and not at the
    // opening.
    CHECK(SecondsShown(menu, UnlockMenuModule::EEvolution, true) == doctest::Approx(1.0 + 2.7).epsilon(0.03));
}

TEST_CASE("the novice week is announced once, and its entry's content shows when the announcement has gone") {
    OfflinePage menu;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    const auto page = menu.Open();
    UI_Manager::Refresh("Enter_PagePlay");
    CHECK(Manager<ActivityTips>().mNoviceTaskUnlock);
    CHECK(page->Btn_Novice7Days->GetNode().IsActiveSelf());
    // The entry's button is there at once, but its content stays hidden while the announcement is
    // on its way.
    CHECK_FALSE(page->Novice7Days_Content->IsActiveSelf());
    REQUIRE(menu.game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_Main_SkillEquip_Unlock>()); }, 2));
    CHECK(UI_Manager::Find<UI_Main_SkillEquip_Unlock>()->CurrentArt()->Name() == "NoviceTask_Unlock");
    REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Main_SkillEquip_Unlock>(); }, 5));
    CHECK(page->Novice7Days_Content->IsActiveSelf());
    CHECK(Manager<TutorialFlags>().mJustShowAFK_NewUser);
    // The same refresh that brought the announcement must now bring nothing, even after a second's
    // wait.
    UI_Manager::Refresh("Enter_PagePlay");
    menu.game.RunSeconds(1);
    CHECK_FALSE(UI_Manager::Find<UI_Main_SkillEquip_Unlock>());
}

TEST_CASE("the battle pass's announcement holds the start button back until it has gone") {
    OfflinePage menu;
    Running<SeasonPass>().mBattlePassConfig = std::make_shared<BattlePassConfig>();
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    const auto page = menu.Open();
    bool acted = false;
    page->UnlockBattlePassAnimation([&] { acted = true; });
    CHECK(page->battlePassShowed);
    CHECK(page->Bg_Token->GetNode().IsActiveSelf());
    REQUIRE(menu.game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_Main_SkillEquip_Unlock>()); }, 2));
    // The callback stands for what the page does next; it must not run while the window is still
    // up.
    CHECK_FALSE(acted);
    REQUIRE(menu.game.RunUntil([&] { return acted; }, 5));
    CHECK_FALSE(page->battlePassShowed);
    // Once is enough.
    acted = false;
    // With nothing left to announce the callback runs inside the call itself, so no frame is
    // stepped before the check.
    page->UnlockBattlePassAnimation([&] { acted = true; });
    CHECK(acted);
    CHECK_FALSE(page->battlePassShowed);
}

TEST_CASE("a new stage's announcement lists its skills, each of which shows its detail") {
    OfflinePage menu;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    const auto skills = GameQueries::getUnluckStageSkills(1);
    // Index 1 is read below, so there must be at least two skills.
    REQUIRE(skills.size() >= 2);
    const auto window = UI_Manager::Open<UI_StageUnlocked>();
    menu.game.Step(2);
    REQUIRE(window->LockedSkills().size() == skills.size());
    const Handle<Node> row = window->GetNode().FindDescendant("NewSkill_ItemList");
    CHECK(row->ChildCount() == static_cast<int>(skills.size()));
    // The stage index counts from zero and the title from one: index 1 reads as stage 2.
    CHECK(window->GetNode().FindDescendant("Text_NewStage")->GetComponent<Text>()->GetText() == "Stage 2");
    UI_Manager::Refresh("StageUnlocked_Skill_Info_Show", "1");
    const Handle<Node> detail = window->GetNode().FindDescendant("StageUnlocked_Item_Desc");
    CHECK(detail->IsActiveSelf());
    CHECK(detail->FindDescendant("Text_Name")->GetComponent<Text>()->GetText() == skills[1]->mName_());
    // A negative index, a word and a number past the end must all be ignored, leaving a window
    // that can still be closed.
    for (const char* bad : {"-1", "x", "99"}) UI_Manager::Refresh("StageUnlocked_Skill_Info_Show", bad);
    window->GetNode().FindDescendant("Btn_Close")->GetComponent<Button>()->OnClick();
    menu.game.Step(2);
    CHECK_FALSE(UI_Manager::Find<UI_StageUnlocked>());
}

TEST_CASE("a new stage's skills are named under their icons, and the frame ends under their rows, at its button") {
    OfflinePage menu;
    // Seven skills and ten in two rows, three in one, and a stage that brings none.
    int bare = 2;
    while (!GameQueries::getUnluckStageSkills(bare).empty()) ++bare;
    for (const int stage : {1, 2, 6, bare}) {
        CAPTURE(stage);
        Manager<CurrentBattle>().SetCurrentStageIndex(stage);
        const auto skills = GameQueries::getUnluckStageSkills(stage);
        const auto window = UI_Manager::Open<UI_StageUnlocked>();
        menu.game.RunSeconds(0.6);
        const Node& root = window->GetNode();
        const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
        const Rect button = rectOf(*root.FindDescendant("Btn_Close"));
        const Rect frame = rectOf(*root.FindDescendant("Panel"));
        // The whole frame has to fit on a screen 1280 high; y grows upward, so Min is the lower
        // edge.
        CHECK(frame.Min().y >= 0.f);
        CHECK(frame.Max().y <= 1280.f);
        // Above the button stands the last thing shown: the skills' last row, or the stage's description.
        float lowest = rectOf(*root.FindDescendant("Text_StageDesc")).Min().y;
        size_t named = 0;
        std::set<float> sizes;
        for (const Handle<Node>& cell : root.FindDescendant("NewSkill_ItemList")->Children()) {
            // Hidden cells are skipped, or they would count as named and pull the lowest edge
            // down.
            if (!cell->IsActive()) continue;
            const Text& text = *cell->FindDescendant("Text_SkillName")->GetComponent<Text>();
            CHECK(text.GetText() == skills.at(named++)->mName_());
            sizes.insert(text.FontSize());
            lowest = std::min(lowest, rectOf(*cell).Min().y);
        }
        CHECK(named == skills.size());
        // The names read in one size.
        CHECK(sizes.size() <= 1);
        CHECK(lowest >= button.Max().y);
        // Together with the line above, the gap over the button is at least 0 and less than 40.
        CHECK(lowest - button.Max().y < 40.f);
        UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_StageUnlocked::NAME, true);
        menu.game.Step(2);
    }
}

TEST_CASE("every ten proving-ground levels add a hundred per cent to the next bonus, every fifty to all five") {
    struct Case {
        int levels;
        std::array<int, 5> bonuses;
    };
    // 37 levels hold three full tens, so the first three bonuses get 100. 64 hold six: five fill
    // the whole row once, and the sixth raises the first bonus to 200.
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0}}, Case{37, {100, 100, 100, 0, 0}},
                          Case{50, {100, 100, 100, 100, 100}}, Case{64, {200, 100, 100, 100, 100}}}) {
        CAPTURE(c.levels);
        // Bonuses are numbered from 1 and the array from 0.
        for (int k = 1; k <= 5; ++k)
            CHECK(Plane_TimeBonus_Item_StageSAComponent::BonusPercent(c.levels, k) == c.bonuses[k - 1]);
    }
}

TEST_CASE("the idle reward's stage cell names the next stage and wave, or the last one when all are cleared") {
    OfflinePage menu;
    const auto open = [&](int type, bool unlocked) {
        const auto cell = Instantiate(*Assets::LoadPrefab("Menu/Plane_TimeBonus_Item_Stage"), Node::Create("Row"))
                              ->GetComponent<Plane_TimeBonus_Item_StageSAComponent>();
        cell->InitData(type, unlocked);
        menu.game.Step();
        return cell;
    };
    // Progress names the stage by a zero-based index, so 4 is shown as stage 5, while the wave is
    // shown as it is.
    Running<PlayerProgress>().mAchieveStage_ = 4;
    Running<PlayerProgress>().mAchieveWave_ = 6;
    auto cell = open(Plane_TimeBonus_Item_StageSAComponent::kMainStage, true);
    CHECK(cell->Text_Stage_Level->GetText() == "Stage 5, wave 6");
    CHECK(cell->Btn_GoTo->GetNode().IsActiveSelf());
    // A stage not begun has no wave to name.
    Running<PlayerProgress>().mAchieveWave_ = 0;
    CHECK(open(Plane_TimeBonus_Item_StageSAComponent::kMainStage, true)->Text_Stage_Level->GetText() == "Stage 5");
    // Progress equal to the stage count means that no stage is left. Adding one would name a stage
    // that does not exist, so the cell stays on the last one and drops its go-to button.
    Running<PlayerProgress>().mAchieveStage_ = Running<StageCatalogue>().GetAllStagesCount();
    cell = open(Plane_TimeBonus_Item_StageSAComponent::kMainStage, true);
    CHECK(cell->Text_Stage_Level->GetText() ==
          Format("Stage {0}, wave 10", Running<StageCatalogue>().GetAllStagesCount()));
    CHECK_FALSE(cell->Btn_GoTo->GetNode().IsActiveSelf());
    // The lock comes from the argument alone: progress still says that all stages are cleared.
    cell = open(Plane_TimeBonus_Item_StageSAComponent::kMainStage, false);
    CHECK(cell->Text_Locked_Stage->GetText() == "Opens at stage 3");
    CHECK(cell->Icon_Lock->IsActiveSelf());
    CHECK_FALSE(cell->Btn_GoTo->GetNode().IsActiveSelf());
}
