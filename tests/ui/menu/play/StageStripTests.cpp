/*
 * Checks how a stage is chosen on the play page: which stages are visible, what the page's cell
 * says about the current one, and how the selector and the chevrons change it. Two values drive it
 * all, the frontier in PlayerProgress and the current stage in CurrentBattle, and both are written
 * before the page opens because opening reads them and may move the frontier. The cell and the
 * selector share one set of world models, which moves between them. The models load over several
 * frames, so cases that look at them first wait for asyncCount to reach 16.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "support//Gestures.h"
#include "support/framework/Language.h"
#include "ui/menu/play/OfflinePage.h"
#include "ui/menu/play/StageSAComponent.h"
#include "ui/menu/play/StageStepButtons.h"
#include "ui/menu/play/UI_SelectStage.h"
#include "ui/widgets/scroll/TListView.h"

namespace {

PlayerProgress& Progress() {
    return Running<PlayerProgress>();
}

// Finds the selector's list by name and dereferences it unchecked, so the selector must be open.
TListView& List() {
    return *Scenes::Find("Stage_ItemList")->GetComponent<TListView>();
}

std::string Read(std::string_view name) {
    return Scenes::Find(name)->GetComponent<Text>()->GetText();
}

// A node that does not exist counts as not shown, whereas Read needs its node to be there.
bool Shown(std::string_view name) {
    const auto node = Scenes::Find(name);
    return node && node->IsActive();
}

// Opens the selector through the cell's own method rather than a tap, and gives the window two
// frames to come up. The page must be open already. The instance's handle is empty while no
// selector is open, so it is required before it is handed on.
Handle<UI_SelectStage> OpenSelector(OfflinePage& menu, const Handle<Page_PlaySAComponent>& page) {
    page->Stage->OpenSelector();
    menu.game.Step(2);
    const auto selector = *UI_SelectStage::mInstance_;
    REQUIRE(selector);
    return selector;
}

/// The selector over the play page, on the frontier's stage, whose first clear still waits.
Handle<UI_SelectStage> OpenSelectorOnFrontier(OfflinePage& menu) {
    // Frontier and current stage are the same here, so the selector comes up on a stage that is
    // reached but not cleared, the kind that shows its first-clear box.
    constexpr int kFrontier = 3;
    Progress().mAchieveStage_ = kFrontier;
    Manager<CurrentBattle>().SetCurrentStageIndex(kFrontier);
    return OpenSelector(menu, menu.Open());
}

}  // namespace

TEST_CASE("the visible stages run to the end of the frontier's band, and its teaser ends them") {
    OfflinePage menu;
    struct Case {
        int frontier;
        int firstSort, lastSort;
        bool hard;
    };
    // Frontiers 0 and 14 are the two ends of the first band and give the same list; 15 is the
    // first of the next band and stretches the list to 28.
    for (const Case& c : {Case{0, 0, 14, false}, Case{14, 0, 14, false}, Case{15, 0, 28, true}}) {
        CAPTURE(c.frontier);
        Progress().mAchieveStage_ = c.frontier;
        const auto visible = StageSAComponent::VisibleStages();
        // The checks below read the last entry and the one before it.
        REQUIRE(visible.size() >= 2);
        CHECK(visible.front()->mSortId_ == c.firstSort);
        // A teaser is told by its negative sort id. It closes the list, so the last real stage is
        // the one before it.
        CHECK(visible.back()->mSortId_ < 0);
        CHECK(visible[visible.size() - 2]->mSortId_ == c.lastSort);
        CHECK(StageSAComponent::OpensHard(visible) == c.hard);
        // The first band's teaser is gone once its band is passed.
        CHECK(std::ranges::count_if(visible, [](const auto& stage) { return stage->mSortId_ < 0; }) == 1);
    }
}

TEST_CASE("a frontier whose every wave is cleared moves on when the cell is made, and the cell tells the waves") {
    OfflinePage menu;
    // Back from a battle: on the first visit of a run the frontier would stay on its last wave.
    Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
    Progress().mAchieveStage_ = 2;
    // A wave count equal to the stage's own means that all its waves are cleared; opening the page
    // then has to turn stage 2 into stage 3 with no waves.
    Progress().mAchieveWave_ = Running<StageCatalogue>().GetStageData(2)->mWaveCount_;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    const auto page = menu.Open();
    CHECK(Progress().mAchieveStage_ == 3);
    CHECK(Progress().mAchieveWave_ == 0);
    const int waves = Running<StageCatalogue>().GetStageData(1)->mWaveCount_;
    // The current stage 1 lies behind the frontier, so it reads as complete, with the same number
    // on both sides.
    CHECK(page->Stage->Text_TMP_StageComplete->GetText() == Format("Waves {0}/{0}", waves));
    CHECK(page->Stage->Text_TMP_Stage->GetText() == "Cloud Sea");
    // The worlds load one after another, the current one first, and only it shows.
    REQUIRE(menu.game.RunUntil([&] { return page->Stage->asyncCount == 16; }, 5));
    const auto& models = page->Stage->Models()->mModelList_;
    CHECK(models[1]->IsActiveSelf());
    CHECK_FALSE(models[0]->IsActiveSelf());
    CHECK(models[1]->LocalPosition().x == doctest::Approx(5.5f));
}

TEST_CASE("the selector chooses any reached stage, never one beyond the frontier nor the teaser") {
    OfflinePage menu;
    Progress().mAchieveStage_ = 3;
    Progress().mAchieveWave_ = 4;
    Manager<CurrentBattle>().SetCurrentStageIndex(3);
    const auto page = menu.Open();
    REQUIRE(menu.game.RunUntil([&] { return page->Stage->asyncCount == 16; }, 5));
    const auto selector = OpenSelector(menu, page);
    CHECK(selector->CurrentIndex() == 3);
    // The frontier tells the waves reached so far, 4 of its count; a stage beyond it tells 0, as
    // item 6 does further down.
    CHECK(Read("UI_SelectStage/Panel/Text_TMP_StageComplete") ==
          Format("Waves 4/{0}", Running<StageCatalogue>().GetStageData(3)->mWaveCount_));
    CHECK(Read("UI_SelectStage/Panel/Text_TMP_Stage") == "Scrap Belt");
    CHECK_FALSE(Shown("UI_SelectStage/Panel/Text_Unlocked"));
    CHECK(Shown("UI_SelectStage/Panel/FirstReward_List"));
    // The first-clear box ends under its row of skills, whatever their count.
    const Handle<Node> skills = Scenes::Find("UI_SelectStage/Panel/FirstReward_List/Rewards/Content/Skills");
    REQUIRE(skills);
    // Screen rectangles run upwards, so the smallest Min().y is the bottom of the lowest cell. The
    // huge start value survives if no cell is active, which the REQUIRE below catches before the
    // gap is judged.
    float lowest = 1e9f;
    for (const Handle<Node>& cell : skills->Children()) {
        if (cell->IsActiveSelf()) lowest = std::min(lowest, cell->GetComponent<UiRect>()->ScreenRect().Min().y);
    }
    const Rect box = Scenes::Find("UI_SelectStage/Panel/FirstReward_List")->GetComponent<UiRect>()->ScreenRect();
    REQUIRE(lowest < 1e9f);
    CHECK(lowest - box.Min().y < 24.f);

    // Item 6 lies beyond the frontier of 3: the list may be scrolled there and the selector
    // follows, but the Select button goes away. The wait lets the list come to rest before the
    // index is read.
    List().ScrollToItem(6, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f);
    menu.game.RunSeconds(1.5);
    CHECK(selector->CurrentIndex() == 6);
    CHECK_FALSE(Shown("UI_SelectStage/Panel/Btn_Select"));
    CHECK(Read("UI_SelectStage/Panel/Text_TMP_StageComplete").starts_with("Waves 0/"));

    // The teaser is the list's last item. It has neither a Select button nor rewards, and shows
    // the text about the new difficulty instead.
    const int teaser = List().ItemCount() - 1;
    List().ScrollToItem(teaser, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f);
    menu.game.RunSeconds(1.5);
    CHECK(selector->CurrentIndex() == teaser);
    CHECK_FALSE(Shown("UI_SelectStage/Panel/Btn_Select"));
    CHECK_FALSE(Shown("UI_SelectStage/Panel/FirstReward_List"));
    CHECK(Shown("UI_SelectStage/Panel/Text_Stage_NewDifficulty"));

    // Stage 1 is cleared already, so its rewards show as unlocked and the first-clear box is gone.
    List().ScrollToItem(1, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f);
    menu.game.RunSeconds(1.5);
    CHECK(selector->CurrentIndex() == 1);
    CHECK(Shown("UI_SelectStage/Panel/Text_Unlocked"));
    CHECK_FALSE(Shown("UI_SelectStage/Panel/FirstReward_List"));
    // Confirming writes the current stage and closes the window; until then scrolling has changed
    // the selector's index alone.
    Scenes::Find("UI_SelectStage/Panel/Btn_Select")->GetComponent<Button>()->OnClick();
    menu.game.Step(2);
    CHECK(Manager<CurrentBattle>().mCurrentStageIndex_ == 1);
    CHECK_FALSE(*UI_SelectStage::mInstance_);
    // The worlds come back to the cell, with the chosen one shown.
    const auto& models = page->Stage->Models()->mModelList_;
    CHECK(models[1]->IsActiveSelf());
    CHECK_FALSE(models[3]->IsActiveSelf());
    // The models are the same nodes as before, hung under the page's holder again two levels down.
    // Left under the closed selector, they would be missing from the page.
    CHECK(models[1]->Parent()->Parent() == page->GetNode().FindDescendant("StageModelHolder"));
}

TEST_CASE("a first-clear reward's detail, once tapped away, leaves nothing over the Select button") {
    OfflinePage menu;
    const auto selector = OpenSelectorOnFrontier(menu);
    // The detail asked for below is number 0, so there must be at least one skill to show.
    REQUIRE_FALSE(selector->UnlockedSkills().empty());
    UI_Manager::Refresh("SelectStage_Skill_Info_Show", "0");
    menu.game.RunSeconds(1);
    REQUIRE(Shown("UI_SelectStage/SelectStage_Item_Desc"));
    Scenes::Find("UI_SelectStage/SelectStage_Item_Desc")->GetComponent<Button>()->OnClick();
    menu.game.RunSeconds(1);
    // Faded but still there, the full-screen panel would take every tap meant for the window.
    CHECK_FALSE(Shown("UI_SelectStage/SelectStage_Item_Desc"));
    // Asks for the same detail again: putting it away must not keep it from returning, both active
    // and faded in.
    UI_Manager::Refresh("SelectStage_Skill_Info_Show", "0");
    menu.game.RunSeconds(1);
    CHECK(Shown("UI_SelectStage/SelectStage_Item_Desc"));
    CHECK(Scenes::Find("UI_SelectStage/SelectStage_Item_Desc")->GetComponent<CanvasGroup>()->Alpha() > 0.9f);
}

TEST_CASE("each card that a first clear unlocks is named under its picture, all of them side by side in the box") {
    OfflinePage menu;
    const auto selector = OpenSelectorOnFrontier(menu);
    menu.game.RunSeconds(0.5);
    const auto& skills = selector->UnlockedSkills();
    REQUIRE_FALSE(skills.empty());
    Node& box = *selector->GetNode().FindDescendant("FirstReward_List");
    const Rect inside = box.GetComponent<UiRect>()->ScreenRect();
    std::vector<Handle<Node>> cards;
    // The row may hold other children and inactive cells, so only active cells named SkillItem are
    // counted. They must match the skills one for one, since the loop below compares them by
    // index.
    for (const Handle<Node>& child : box.FindDescendant("Skills")->Children())
        if (child->Name() == "SkillItem" && child->IsActive()) cards.push_back(child);
    REQUIRE(cards.size() == skills.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        CAPTURE(i);
        const Text& name = *cards[i]->FindDescendant("Text_SkillName")->GetComponent<Text>();
        CHECK(name.GetText() == skills[i]->mName_());
        CHECK_FALSE(name.Overflows());
        const Rect picture = UiRect::Of(*cards[i]->FindDescendant("Icon_Skill")).ScreenRect();
        const Rect words = UiRect::Of(name.GetNode()).ScreenRect();
        // With y running upwards, the top of the words may be no higher than the bottom of the
        // picture, give or take one unit.
        CHECK(words.Max().y <= picture.Min().y + 1.f);
        CHECK(picture.width >= 72.f);
        const Rect card = UiRect::Of(*cards[i]).ScreenRect();
        CHECK(card.Min().y >= inside.Min().y);
        CHECK(card.Max().y <= inside.Max().y);
    }
    // One row: the cards past the box's edge are reached by sliding it, and its first card stands in the box.
    const Rect first = UiRect::Of(*cards.front()).ScreenRect();
    CHECK(first.Min().x >= inside.Min().x);
    CHECK(first.Max().x <= inside.Max().x);
    // Equal bottoms mean a single row; a card wrapped onto a second line would stand at another
    // height.
    for (const Handle<Node>& card : cards)
        CHECK(UiRect::Of(*card).ScreenRect().Min().y == doctest::Approx(first.Min().y));
}

TEST_CASE("the first clear's cards name their rewards in one size, inside their cells, in every script") {
    // The language is switched after the menu is built and before the page opens, so the cards are
    // laid out in it from the start.
    for (const std::string_view language : {"English", "JA", "AR"}) {
        CAPTURE(language);
        OfflinePage menu;
        UseLanguage(language);
        // The frontier whose first clear brings the heavy rockets, the row's longest names.
        constexpr int kFrontier = 6;
        Progress().mAchieveStage_ = kFrontier;
        Manager<CurrentBattle>().SetCurrentStageIndex(kFrontier);
        const auto selector = OpenSelector(menu, menu.Open());
        menu.game.RunSeconds(0.5);
        std::vector<const Text*> names;
        for (const Handle<Node>& child :
             selector->GetNode().FindDescendant("FirstReward_List")->FindDescendant("Skills")->Children())
            if (child->Name() == "SkillItem" && child->IsActive())
                names.push_back(child->FindDescendant("Text_SkillName")->GetComponent<Text>().Get());
        // The row must be long enough for the comparison to mean something, and front() needs at
        // least one name.
        REQUIRE(names.size() >= 4);
        for (const Text* name : names) {
            CAPTURE(name->GetText());
            // Measured on the laid-out text: a name shrunk by itself to fit its cell would differ
            // from the first one.
            CHECK(name->Layout().fontSize == doctest::Approx(names.front()->Layout().fontSize));
            CHECK_FALSE(name->Overflows());
            // Clear of the cell's frame on either side.
            const Rect cell = UiRect::Of(*name->GetNode().Parent()).ScreenRect();
            const Rect words = UiRect::Of(name->GetNode()).ScreenRect();
            CHECK(words.Min().x - cell.Min().x >= 8.f);
            CHECK(cell.Max().x - words.Max().x >= 8.f);
        }
        // Put back at the end of each round, because other cases compare stage names and wave
        // texts in English.
        UseLanguage("English");
    }
}

TEST_CASE("the first clear's box fills the page between the stage's words and its Select button") {
    OfflinePage menu;
    const auto selector = OpenSelectorOnFrontier(menu);
    menu.game.RunSeconds(0.5);
    const auto screen = [&](std::string_view name) {
        return UiRect::Of(*selector->GetNode().FindDescendant(name)).ScreenRect();
    };
    const Rect words = screen("Text_TMP_StageDesc");
    const Rect box = screen("FirstReward_List");
    const Rect select = screen("Btn_Select");
    // Screen rectangles run upwards: the box stands under the words and over the button, with no more than a
    // button's height of page between them.
    constexpr float kMostGap = 96.f;
    // Each pair is checked twice: here that the box does not overlap its neighbours by more than a
    // unit, and below that it does not stand too far from them. Together they force the box to
    // fill the space.
    CHECK(box.Max().y <= words.Min().y + 1.f);
    CHECK(select.Max().y <= box.Min().y + 1.f);
    CHECK(words.Min().y - box.Max().y <= kMostGap);
    CHECK(box.Min().y - select.Max().y <= kMostGap);
}

TEST_CASE("a chevron steps to the neighbouring reached stage, never past the frontier nor onto the teaser") {
    struct Case {
        int current, step, frontier, visible, target;
    };
    // The arguments are the current stage, the step, the frontier and the number of visible
    // entries, and -1 means there is nowhere to go. From 13 with the frontier at 14 a step leads
    // to 14, the last real stage. From 14 with the frontier at 15 the next index, 15, is reached
    // by number but is the last of the 16 entries, the teaser, so the answer is still -1.
    for (const Case& c : {Case{2, -1, 3, 16, 1}, Case{2, 1, 3, 16, 3}, Case{0, -1, 3, 16, -1}, Case{3, 1, 3, 16, -1},
                          Case{13, 1, 14, 16, 14}, Case{14, 1, 14, 16, -1}, Case{14, 1, 15, 16, -1}}) {
        CAPTURE(c.current);
        CAPTURE(c.step);
        CAPTURE(c.frontier);
        CHECK(StageStepButtons::StepTarget(c.current, c.step, c.frontier, c.visible) == c.target);
    }
}

TEST_CASE("the chevrons beside the world change the stage when tapped, and show only where there is one to go to") {
    OfflinePage menu;
    Progress().mAchieveStage_ = 2;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    const auto page = menu.Open();
    REQUIRE(menu.game.RunUntil([&] { return page->Stage->asyncCount == 16; }, 5));
    const auto chevron = [&](std::string_view name) { return page->GetNode().FindDescendant(name); };
    // Taps the screen at the chevron's centre instead of calling OnClick, so the tap has to find
    // the chevron itself rather than the stage cell, which would open the selector.
    const auto tap = [&](std::string_view name) {
        TapAt(menu.game, chevron(name)->GetComponent<UiRect>()->ScreenRect().Center());
        menu.game.RunSeconds(0.5);
    };
    // Stage 1 under a frontier of 2 has a reached neighbour on either side, so both chevrons show.
    CHECK(chevron("Btn_PreviousStage")->IsActive());
    CHECK(chevron("Btn_NextStage")->IsActive());

    tap("Btn_NextStage");
    // A tap on a chevron is the chevron's: the selector stays shut.
    CHECK_FALSE(*UI_SelectStage::mInstance_);
    CHECK(Manager<CurrentBattle>().mCurrentStageIndex_ == 2);
    CHECK(page->Stage->Text_TMP_Stage->GetText() == "Low Orbit");
    CHECK(page->Stage->Models()->mModelList_[2]->IsActiveSelf());
    CHECK_FALSE(page->Stage->Models()->mModelList_[1]->IsActiveSelf());
    // Stage 2 is the frontier, so there is no further stage to step to.
    CHECK_FALSE(chevron("Btn_NextStage")->IsActive());

    // Two steps back, from 2 over 1 to 0, where the chevron that was used disappears and the other
    // one is back.
    tap("Btn_PreviousStage");
    tap("Btn_PreviousStage");
    CHECK(Manager<CurrentBattle>().mCurrentStageIndex_ == 0);
    CHECK_FALSE(chevron("Btn_PreviousStage")->IsActive());
    CHECK(chevron("Btn_NextStage")->IsActive());
}

TEST_CASE("straight after the battle that cleared it, the frontier stays on its last wave") {
    OfflinePage menu;
    // With this flag set, the same full wave count that moves the frontier on in the earlier case
    // must leave it at 2, and the wave is set back by one to the last.
    Manager<SessionFlags>().mFirstGoToMainMenuTag = true;
    const int waves = Running<StageCatalogue>().GetStageData(2)->mWaveCount_;
    Progress().mAchieveStage_ = 2;
    Progress().mAchieveWave_ = waves;
    menu.Open();
    CHECK(Progress().mAchieveStage_ == 2);
    CHECK(Progress().mAchieveWave_ == waves - 1);
}

#include <cmath>

TEST_CASE("the world of the current stage stands in the middle of its view, and in the selector follows the list") {
    // Arabic stands for the scripts that run from right to left, where the list's order on the
    // screen may be the other way round.
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        OfflinePage menu;
        UseLanguage(language);
        Progress().mAchieveStage_ = 3;
        Manager<CurrentBattle>().SetCurrentStageIndex(1);
        const auto page = menu.Open();
        REQUIRE(menu.game.RunUntil([&] { return page->Stage->asyncCount == 16; }, 5));
        menu.game.Step(2);
        // Corners 0 and 2 lie opposite each other, so the mean of their x is the middle whatever
        // the view's pivot.
        const auto middleOf = [](Node& view) {
            const auto corners = UiRect::Of(view).WorldCorners();
            return (corners[0].x + corners[2].x) / 2.f;
        };
        const auto& models = page->Stage->Models()->mModelList_;
        const auto onScreen = [](const Handle<Node>& model) { return model->Position().x; };
        const Handle<Node> pageView = page->GetNode().FindDescendant("RI_StageModelView");
        REQUIRE(pageView);
        // The current stage is 1 while the frontier is 3, so this also shows that the view centres
        // on the chosen stage and not on the furthest one.
        CHECK(std::abs(onScreen(models[1]) - middleOf(*pageView)) < 4.f);

        const auto selector = OpenSelector(menu, page);
        // Scrolling the list must carry the worlds along, so that the model of item 2 ends in the
        // middle of the selector's view at its largest scale.
        List().ScrollToItem(2, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f);
        menu.game.RunSeconds(1.5);
        REQUIRE(selector->CurrentIndex() == 2);
        const Handle<Node> view = selector->GetNode().FindDescendant("RI_StageModelView");
        REQUIRE(view);
        CHECK(std::abs(onScreen(models[2]) - middleOf(*view)) < 4.f);
        CHECK(models[2]->LocalScale().x == doctest::Approx(StageSAComponent::StageModelMaxScale));
        // The stage before stands on the side where its item of the list stands.
        const bool beforeOnTheRight = middleOf(List().GetItem(1)->GetNode()) > middleOf(*view);
        // The side is taken from the list itself and not fixed as left or right, so the same check
        // holds in both languages.
        CHECK((onScreen(models[1]) > onScreen(models[2])) == beforeOnTheRight);
        UseLanguage("English");
    }
}
