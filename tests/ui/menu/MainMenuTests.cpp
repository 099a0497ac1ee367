#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/EndlessRecord.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/LoginState.h"
#include "support/Gestures.h"
#include "support/Screenshot.h"
#include "support/client/NewPlayer.h"
#include "ui/menu/UI_MainMenu.h"

/// Reaches into the menu for what a player cannot see from outside.
class MainMenuProbe {
public:
    explicit MainMenuProbe(UI_MainMenu& menu) : menu(menu) {}

    int Shields() const { return menu.mSheildCount; }
    bool Shown(std::string_view mark) const { return menu.GetNode().FindDescendant(mark)->IsActiveSelf(); }
    std::string Count() const { return menu.Text_TMP_Num_Equip->GetText(); }
    void EnterPage(int page) { menu.OnPageEnter(page, nullptr); }

    UI_MainMenu& menu;
};

namespace {

/// A window that does nothing but exist, in place of another area's.
constexpr std::string_view kStandIn =
    R"(<Node><Canvas/><UI_Window autoRegister="false" canvasRenderModeUseCamera="true"/>
  <UI_StoryText/><Node name="Btn_Close" size="100"><Image/><Button calls="Close"/></Node></Node>)";

/// A player in the menu's scene, who has bought the first talent unless `firstVisit`; the stand-ins are opened by
/// name like the windows that they replace.
struct InMenu : NewPlayer {
    explicit InMenu(std::vector<std::string_view> standIns = {}, int frontier = 0, bool firstVisit = false) {
        for (const std::string_view name : standIns) AddFile(fmt::format("Windows/Test/{}.xml", name), kStandIn);
        Running<PlayerProgress>().mAchieveStage_ = frontier;
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = !firstVisit;
        Start("Scene_MainMenu");
        RunSeconds(0.1);
        menu = UI_Manager::GetInstance()->GetWindow<UI_MainMenu>(UI_MainMenu::NAME);
        REQUIRE(menu);
    }

    MainMenuProbe Probe() const { return MainMenuProbe(*menu); }
    static bool IsOpen(std::string_view name) { return UI_Manager::GetInstance()->IsWindowExist(name); }
    static void Close(std::string_view name) {
        UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow(name), true);
    }
    static std::string Tutoring() {
        const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
        return running ? running->Name : std::string();
    }

    Handle<UI_MainMenu> menu;
};

Vec2 CentreOf(const Node& node) {
    return Pointers::FindReachablePoint(node).value_or(Vec2(-1.f));
}

void SetHeld(ItemType type, int count) {
    NewPlayer::Give(type, count - NewPlayer::CountOf(type));
}

}  // namespace

TEST_CASE("the menu opens on the play page; a tab makes its page afresh and removes the one before") {
    InMenu game;
    game.RunSeconds(3);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MainMenu");
    CHECK(UI_MainMenu::IsExist);
    CHECK(game.menu->HVPageView()->CurrentPage() == UI_MainMenu::kPlayPage);
    const Handle<Node> play = game.menu->CurrentPageObject();
    CHECK(play->Name() == "Page_Play");
    // Equipment and ranks start locked, and a new player has no reason to open them.
    CHECK(game.menu->HVPageView()->LockFlags == std::vector<bool>{false, true, false, false, true});

    TapAt(game, CentreOf(*game.menu->HVPageView()->Icons[UI_MainMenu::kShopPage]));
    game.RunSeconds(0.5);
    CHECK(game.menu->CurrentPageObject()->Name() == "Page_Shop");
    CHECK_FALSE(play);
    CHECK(game.menu->LastMenuIndex() == UI_MainMenu::kShopPage);

    game.Probe().EnterPage(7);
    CHECK(game.menu->CurrentPageObject()->Name() == "Page_Shop");

    game.menu->GetNode().Destroy();
    game.Step();
    CHECK_FALSE(UI_MainMenu::IsExist);
}

TEST_CASE("on the first visit the player is led to the talents, and the tabs take no other tap meanwhile") {
    InMenu game({}, 0, true);
    game.RunSeconds(3);
    CHECK(game.Tutoring() == "Afk");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MainMenu_Afk");
    TapAt(game, CentreOf(*game.menu->HVPageView()->Icons[UI_MainMenu::kShopPage]));
    game.RunSeconds(0.5);
    CHECK(game.menu->HVPageView()->CurrentPage() == UI_MainMenu::kPlayPage);
    TapAt(game, CentreOf(*game.menu->HVPageView()->Icons[UI_MainMenu::kTalentPage]));
    game.RunSeconds(0.5);
    CHECK(game.menu->HVPageView()->CurrentPage() == UI_MainMenu::kTalentPage);
    CHECK(game.menu->CurrentPageObject()->Name() == "Page_Talent");
    game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MainMenu_Talent");
}

TEST_CASE("input shields nest: each one lifts only the one laid last, and none goes below nothing") {
    InMenu game;
    for (int i = 0; i < 3; ++i) UI_Manager::Refresh("ShieldAllInput", "Close");
    for (int i = 0; i < 2; ++i) UI_Manager::Refresh("ShieldAllInput", "Open");
    CHECK(game.Probe().Shields() == 1);
    CHECK_FALSE(game.menu->GetComponent<Canvas>()->IsHitTestable());
    UI_Manager::Refresh("ShieldAllInput", "Open");
    UI_Manager::Refresh("ShieldAllInput", "Open");
    CHECK(game.Probe().Shields() == 0);
    CHECK(game.menu->GetComponent<Canvas>()->IsHitTestable());
}

TEST_CASE("reaching stage 4 announces the equipment skill, then endless mode, then leads to the daily activities") {
    InMenu game({"UI_Daily_Activities"}, UnlockStages::UL_Endless);
    game.RunSeconds(3);
    std::vector<bool> called;
    REQUIRE(game.menu->CheckUnlockAndShowFlyEffect([&](bool flag) { called.push_back(flag); }, 0));
    game.RunSeconds(0.5);
    REQUIRE(game.IsOpen("UI_Main_SkillEquip_Unlock"));
    game.Close("UI_Main_SkillEquip_Unlock");
    game.RunSeconds(0.5);
    // The second waits for the first to go.
    REQUIRE(game.IsOpen("UI_Main_SkillEquip_Unlock"));
    CHECK(game.Tutoring().empty());
    game.Close("UI_Main_SkillEquip_Unlock");
    game.RunSeconds(0.5);
    CHECK(game.Tutoring() == "Tap_DailyActivities");
    CHECK(called.empty());

    Manager<MainMenuFlags>().IsBackFromActivity = true;
    game.RunSeconds(0.1);
    CHECK(called == std::vector<bool>{true});
}

TEST_CASE("modules are announced only at their own stage, and those of the equipment page only there") {
    struct Case {
        int stage;
        bool due;
    };
    for (const auto [stage, due] : {Case{2, false}, Case{3, true}, Case{7, true}, Case{10, false}, Case{16, false}}) {
        CAPTURE(stage);
        InMenu game({}, 1);
        game.RunSeconds(3);
        CHECK(game.menu->CheckUnlockAndShowFlyEffect({}, stage) == due);
        game.RunSeconds(0.5);
        // The equipment page's modules wait for that page.
        CHECK(game.IsOpen("UI_Main_SkillEquip_Unlock") == (due && stage != UnlockStages::UL_EquipRecast));
    }
}

TEST_CASE("the equipment tab counts the worn pieces whose next level the player can pay for") {
    InMenu game;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto weapon = NewPlayer::Wear(EquipGoodPos::eWeapon, "PulseBlue");
    const auto armour = NewPlayer::Wear(EquipGoodPos::eArmor, "AlloyBlue");
    weapon->mLvUpMaxLvVal_ = armour->mLvUpMaxLvVal_ = 10;
    SetHeld(ItemType::eMaterialWeapon, 5);
    SetHeld(ItemType::eMaterialAmor, 5);
    for (auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) piece->SetNew(false);
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) piece->mEquiped_ = true;
    game.menu->RefreshAssemblyNewTip();
    CHECK(game.Probe().Shown("Mark_UpgradeNum_Equip"));
    CHECK(game.Probe().Count() == "2");

    // A piece at its cap never counts.
    armour->mLv_ = armour->mLvUpMaxLvVal_;
    game.menu->RefreshAssemblyNewTip();
    CHECK(game.Probe().Count() == "1");
    SetHeld(ItemType::eMaterialWeapon, 0);
    game.menu->RefreshAssemblyNewTip();
    CHECK_FALSE(game.Probe().Shown("Mark_UpgradeNum_Equip"));
}

TEST_CASE("won keys fly into their counter, which counts up from what the player had before") {
    InMenu game;
    SetHeld(ItemType::eKeyEpic, 3);
    Manager<BattleScore>().FlyEpicCount = 3;
    Manager<BattleScore>().FlyGoodCount = 0;
    UI_Manager::Refresh("UIMainMenu_ShowFlyKey");
    CHECK(game.menu->EpicShowCount == 0);
    CHECK(game.Probe().Shown("Group_Epic"));
    CHECK_FALSE(game.Probe().Shown("Group_Good"));
    CHECK(game.menu->isFlying);
    // A second event while they fly changes nothing.
    UI_Manager::Refresh("UIMainMenu_ShowFlyKey");
    game.RunSeconds(5);
    CHECK(game.menu->EpicShowCount == 3);
    CHECK(game.menu->GetNode().FindDescendant("Text_EpicNum")->GetComponent<Text>()->GetText() == "x3");
    CHECK_FALSE(game.menu->isFlying);
}

TEST_CASE("a forced update saves, leaves the menu for the splash and forbids play") {
    InMenu game;
    LoginState::ForceUpdateAppUrl = std::string("https://example.org/store");
    UI_MainMenu::CheckAppForceUpdate();
    game.RunSeconds(1);
    CHECK_FALSE(SessionFlags::IsCanPlay);
    CHECK(Scenes::CurrentName() == "Scene_Splash");
    LoginState::ForceUpdateAppUrl = std::string();
}
