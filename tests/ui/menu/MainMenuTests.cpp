/*
 * Drives the main menu by taps on its tabs, by events sent through UI_Manager::Refresh and by
 * direct calls, and reads the pages, marks, lessons and pop-up windows that follow. InMenu starts
 * the game in the menu's scene. Whatever the menu must find on entry, such as a battle's result,
 * is set in the `before` callback, which runs ahead of Start. Much of that state lives in managers
 * and static flags and not in the menu. Many tests depend on timing, since announcements, windows
 * and lessons wait for each other.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/EndlessRecord.h"
#include "game/payments/Purchases.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/Gestures.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/UI_MainMenu2.h"

/// Reaches into the menu for what a player cannot see from outside.
class MainMenuProbe {
public:
    explicit MainMenuProbe(UI_MainMenu& menu) : menu(menu) {}

    int Shields() const { return menu.mSheildCount; }
    bool Shown(std::string_view mark) const { return menu.GetNode().FindDescendant(mark)->IsActiveSelf(); }
    std::string Count() const { return menu.Text_TMP_Num_Equip->GetText(); }
    // Enters a page without its tab, so that a test can pass a number that no tab has.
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
    // Everything up to `before` happens ahead of Start, because the menu acts on this state as it
    // opens. State set after the constructor has to reach the menu in another way, by an event or
    // a call. `frontier` is a stage counted from 0. The 0.1 s at the end gives the menu's window
    // time to open before it is fetched, so time measured by a test starts that much later than
    // the menu.
    explicit InMenu(std::vector<std::string_view> standIns = {}, int frontier = 0, bool firstVisit = false,
                    const std::function<void()>& before = {}) {
        for (const std::string_view name : standIns) AddFile(fmt::format("Windows/Test/{}.xml", name), kStandIn);
        Running<PlayerProgress>().mAchieveStage_ = frontier;
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = !firstVisit;
        if (before) before();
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
    // Names the lesson that is running, or gives an empty string when there is none, so that a
    // test can compare without looking for null.
    static std::string Tutoring() {
        const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
        return running ? running->Name : std::string();
    }

    Handle<UI_MainMenu> menu;
};

// Gives a point at which a tap reaches the node, which need not be its middle. When there is no
// such point the result is (-1, -1), outside the screen, and a tap there meets no tab.
Vec2 CentreOf(const Node& node) {
    return Pointers::FindReachablePoint(node).value_or(Vec2(-1.f));
}

// Gives the difference between the wanted count and the one held, which may be negative: with 5
// held and 0 wanted it gives -5.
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
    // The handle is empty because the old page was destroyed and not just hidden. Handles into a
    // page do not outlive a change of tab.
    CHECK_FALSE(play);
    CHECK(game.menu->LastMenuIndex() == UI_MainMenu::kShopPage);

    // There are five tabs, so 7 is no page. The call must change nothing and leave the shop where
    // it is.
    game.Probe().EnterPage(7);
    CHECK(game.menu->CurrentPageObject()->Name() == "Page_Shop");

    // IsExist is static and outlives the menu, so the menu's end has to clear it. The step lets
    // the destruction take effect first.
    game.menu->GetNode().Destroy();
    game.Step();
    CHECK_FALSE(UI_MainMenu::IsExist);
}

TEST_CASE("on the first visit the player is led to the talents, and the tabs take no other tap meanwhile") {
    InMenu game({}, 0, true);
    game.RunSeconds(3);
    CHECK(game.Tutoring() == "Afk");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MainMenu_Afk");
    // The wrong tab is tapped first: while the lesson runs the tap is lost and the play page
    // stays. The talents' tab, to which the lesson leads, still takes its tap.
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
    // "Close" adds a shield and "Open" lifts one: 3 - 2 leaves 1, and the canvas still takes no
    // touch. Of the two further "Open" events the first brings the count to 0 and the second must
    // leave it there. At -1, the next "Close" would only bring it back to 0 and shield nothing.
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
    InMenu game({}, UnlockStages::UL_Endless);
    game.RunSeconds(3);
    std::vector<bool> called;
    // The result says at once that something is due, while the callback comes much later. It is
    // still unused after both announcements and at the start of the lesson, and is called once,
    // with true, after the return from the activities.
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

    // Plays the part of the player's return from the activities, which the menu notices within the
    // next 0.1 s.
    Manager<MainMenuFlags>().IsBackFromActivity = true;
    game.RunSeconds(0.1);
    CHECK(called == std::vector<bool>{true});
}

// The lead cuts the menu's button out of a mask that takes every other touch: under the world chat, opened before the
// announcements came, the player could tap nothing at all.
TEST_CASE("the lead to the daily activities waits until no window covers the menu") {
    InMenu game({"UI_OverTheMenu"}, UnlockStages::UL_Endless);
    game.RunSeconds(3);
    REQUIRE(game.menu->CheckUnlockAndShowFlyEffect([](bool) {}, 0));
    REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>("UI_OverTheMenu"));
    // Both announcements still come over the covered menu; only the lesson has to wait.
    for (int announcement = 0; announcement < 2; ++announcement) {
        REQUIRE(game.RunUntil([] { return InMenu::IsOpen("UI_Main_SkillEquip_Unlock"); }, 5));
        game.Close("UI_Main_SkillEquip_Unlock");
    }
    // Twice the time within which the lesson starts on an uncovered menu, so its absence here is
    // due to the window and not to a look taken too early.
    game.RunSeconds(1);
    CHECK(game.Tutoring().empty());
    game.Close("UI_OverTheMenu");
    game.RunSeconds(0.5);
    CHECK(game.Tutoring() == "Tap_DailyActivities");
}

TEST_CASE("back from clearing stage index 3, the new stage and each module are shown in turn, and then the lesson") {
    // The two flags make this entry a return from a battle that opened a new stage, and not the
    // first entry of the session.
    InMenu game({}, UnlockStages::UL_Endless, false, [] {
        Manager<BattleResult>().IsUnluckStage = true;
        Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
    });
    std::vector<std::string> shown;
    // The loop takes whichever window comes, notes its kind and closes it so that the next one can
    // open. The order is compared as a whole afterwards, so a failure shows the full sequence.
    for (int window = 0; window < 3; ++window) {
        REQUIRE(game.RunUntil(
            [] { return InMenu::IsOpen("UI_StageUnlocked") || InMenu::IsOpen("UI_Main_SkillEquip_Unlock"); }, 5));
        const bool stage = game.IsOpen("UI_StageUnlocked");
        shown.push_back(stage ? "stage" : "module");
        // The lesson must not start while the stage's window is up.
        if (stage) CHECK(game.Tutoring().empty());
        game.Close(stage ? "UI_StageUnlocked" : "UI_Main_SkillEquip_Unlock");
        game.RunSeconds(0.2);
    }
    CHECK(shown == std::vector<std::string>{"stage", "module", "module"});
    game.RunSeconds(1);
    CHECK(game.Tutoring() == "Tap_DailyActivities");
}

TEST_CASE("back from a ranking, the activities open, and the ranking 0.3 s later; an upgrade goes to its page") {
    InMenu game({}, 4, false, [] {
        Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ = 2;
        Manager<EndlessRecord>().BackMainMenuIndex = UI_MainMenu::UpgradeOp::eUpgradeTanlent;
    });
    // The request is used up on entry: it is already back at eNone when the constructor returns,
    // though the page itself turns later. A later visit to the menu therefore does not repeat it.
    CHECK(Manager<EndlessRecord>().BackMainMenuIndex == UI_MainMenu::UpgradeOp::eNone);
    game.RunSeconds(0.2);
    CHECK(game.IsOpen("UI_Daily_Activities"));
    CHECK_FALSE(game.IsOpen("UI_Ranking"));
    // Counted from the start, the two looks come after about 0.3 s and 0.65 s, one on each side of
    // the ranking's delay.
    game.RunSeconds(0.35);
    CHECK(game.IsOpen("UI_Ranking"));
    // -1 means that no ranking is waiting, so this request too is met only once.
    CHECK(Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ == -1);
    game.RunSeconds(0.5);
    CHECK(game.menu->HVPageView()->CurrentPage() == UI_MainMenu::kTalentPage);
}

TEST_CASE("back by the settlement's plane upgrade as the weapon lesson starts, the lesson's tab takes the tap") {
    // At the third stage the menu teaches the weapon's level-up on its way back; the plane window that the way back
    // opens 0.6 s later would lie under the lesson's dimming, over the menu's tab that the lesson marks.
    InMenu game({}, 3, false, [] {
        Manager<EndlessRecord>().BackMainMenuIndex = UI_MainMenu::UpgradeOp::eUpgradePlane;
        Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
        Manager<PlayerHistory>().mUpgradeEquipmentTag_ = false;
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        SetHeld(ItemType::eGold, 100'000);
        SetHeld(ItemType::eMaterialWeapon, 100);
    });
    game.RunSeconds(2);
    REQUIRE(game.Tutoring() == "EquipLv");
    CHECK_FALSE(game.IsOpen("UI_SelectPlane"));
    // The step's number is kept from before the tap. A greater one afterwards shows that the
    // lesson itself took the tap and moved on.
    const int step = UI_TutorManager::GetInstance()->GetCurrentRunningDataIndex();
    // The point is asked for directly and not through CentreOf, so that a covered tab stops the
    // test here and does not end in a tap at (-1, -1).
    const std::optional<Vec2> tab =
        Pointers::FindReachablePoint(*game.menu->HVPageView()->Icons[UI_MainMenu::kEquipPage]);
    REQUIRE(tab.has_value());
    TapAt(game, *tab);
    game.RunSeconds(1);
    CHECK(UI_TutorManager::GetInstance()->GetCurrentRunningDataIndex() > step);
}

TEST_CASE("the chests are announced once the hangar opens, and their lesson follows the announcement") {
    // Nothing else is due to pop up on this visit.
    InMenu game({}, 1, false, [] { Manager<MenuMarks>().mAutoPopToSignTag_ = true; });
    game.RunSeconds(3);
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    // The menu is already open when the flag changes, and this event makes it look at the flags
    // again. The tab is unlocked by the time the call returns, while the announcement takes a
    // little longer.
    UI_Manager::Refresh("CheckOpen");
    CHECK_FALSE(game.menu->HVPageView()->LockFlags[UI_MainMenu::kEquipPage]);
    CHECK(Manager<ActivityTips>().mChestBoxUnlock);
    REQUIRE(game.RunUntil([] { return InMenu::IsOpen("UI_Main_SkillEquip_Unlock"); }, 2));
    CHECK(game.Tutoring().empty());
    game.Close("UI_Main_SkillEquip_Unlock");
    game.RunSeconds(0.2);
    CHECK(game.Tutoring() == "OpenBox");
}

TEST_CASE("the shop's mark lights for a login gift that is a day old or more, as the unsigned difference says") {
    struct Case {
        int64_t ageSeconds;
        bool shown;
    };
    // 86400 s is exactly one day and lights the mark; one second less does not. An age of -60 puts
    // the start a minute ahead of now, and the unsigned difference wraps round to a huge number,
    // which counts as older than a day.
    for (const auto [age, shown] : {Case{86400, true}, Case{86399, false}, Case{-60, true}}) {
        CAPTURE(age);
        InMenu game({}, 2, false, [age] {
            PersonFields& person = Manager<PersonFields>();
            // Both daily gifts count as taken, so that they cannot light the mark and the login
            // gift alone decides.
            person.isDailyDiamondGot = person.isDailyGoldGot = true;
            auto offers = std::make_shared<PaymentKAC>();
            offers->mutable_logingift()->set_starttime(static_cast<uint64_t>(Calendar::GetTimeStamp(false) - age));
            Running<Purchases>().mPaymentKAC_ = offers;
        });
        // The first check comes in the menu's first frame.
        CHECK(game.Probe().Shown("Mark_Hint_Shop") == shown);
    }
}

TEST_CASE("modules are announced only at their own stage, and those of the equipment page only there") {
    struct Case {
        int stage;
        bool due;
    };
    // The player's own stage stays at 1 in every round, so the result hangs on the stage passed to
    // the call: 3 and 7 have something to announce; 2, 10 and 16 have nothing.
    for (const auto [stage, due] : {Case{2, false}, Case{3, true}, Case{7, true}, Case{10, false}, Case{16, false}}) {
        CAPTURE(stage);
        InMenu game({}, 1);
        game.RunSeconds(3);
        // The callback may be empty, as here, where only the result is of interest.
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
    // A cap of 10 leaves both pieces room to rise, and the parts given below pay for one level of
    // each, which makes the count 2.
    weapon->mLvUpMaxLvVal_ = armour->mLvUpMaxLvVal_ = 10;
    SetHeld(ItemType::eMaterialWeapon, 5);
    SetHeld(ItemType::eMaterialAmor, 5);
    // Every piece in the bag is made old and worn, so that only the cap and the cost decide what
    // is counted.
    for (auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) piece->SetNew(false);
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) piece->mEquiped_ = true;
    game.menu->RefreshAssemblyNewTip();
    CHECK(game.Probe().Shown("Mark_UpgradeNum_Equip"));
    CHECK(game.Probe().Count() == "2");

    // A piece at its cap never counts.
    armour->mLv_ = armour->mLvUpMaxLvVal_;
    game.menu->RefreshAssemblyNewTip();
    CHECK(game.Probe().Count() == "1");
    // The armour is at its cap and the weapon's parts are gone, so nothing is left to count. The
    // mark is then hidden and does not show a 0.
    SetHeld(ItemType::eMaterialWeapon, 0);
    game.menu->RefreshAssemblyNewTip();
    CHECK_FALSE(game.Probe().Shown("Mark_UpgradeNum_Equip"));
}

TEST_CASE("won keys fly into their counter, which counts up from what the player had before") {
    InMenu game;
    // The player already holds the keys when the flight begins. The counter therefore starts from
    // the keys held less the keys won, 3 - 3 = 0, and reaches 3 as they arrive. No good keys were
    // won, so their group stays hidden.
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

TEST_CASE("the server's notice shows when the menu opens, a later one as it comes, and each once") {
    const auto notice = [](std::string text) {
        auto made = std::make_shared<Notice>();
        made->set_msg(std::move(text));
        made->set_type(0);
        return made;
    };
    // This notice arrives before there is a menu to hear of it, so the menu has to look for it as
    // it opens.
    InMenu game({}, 0, false, [&] { Running<Mailbox>().CheckNotice(notice("Maintenance at noon")); });
    const auto popup = [] { return UI_Manager::GetInstance()->GetWindow("UI_Notice_Popup", UILayer::kTopMost); };
    REQUIRE(popup());
    UI_Manager::GetInstance()->RemoveWindowByObj(popup(), true);
    game.RunSeconds(0.5);
    REQUIRE_FALSE(popup());
    // The menu hears a notice that comes while it is open.
    Running<Mailbox>().CheckNotice(notice("Double gold this weekend"));
    game.RunSeconds(0.1);
    REQUIRE(popup());
    UI_Manager::GetInstance()->RemoveWindowByObj(popup(), true);
    game.RunSeconds(0.5);
    // A general refresh makes the menu look again, and a notice that has been shown must not come
    // back.
    UI_Manager::Refresh("BACK_END_REFRESH");
    game.RunSeconds(0.1);
    CHECK_FALSE(popup());
}

TEST_CASE("a forced update saves, leaves the menu for the splash and forbids play") {
    InMenu game;
    // The address is static and not tied to this game, so the test clears it again at its end.
    LoginState::ForceUpdateAppUrl = std::string("https://example.org/store");
    UI_MainMenu::CheckAppForceUpdate();
    game.RunSeconds(1);
    CHECK_FALSE(SessionFlags::IsCanPlay);
    CHECK(Scenes::CurrentName() == "Scene_Splash");
    // With no way out of the prompt.
    const Handle<Node> prompt = UI_Manager::GetInstance()->GetWindow("UI_VersionPrompt", UILayer::kTopMost);
    REQUIRE(prompt);
    CHECK_FALSE(prompt->FindDescendant("Btn_Close")->IsActive());
    LoginState::ForceUpdateAppUrl = std::string();
}

TEST_CASE(
    "the plainer menu shows the plane in use and turns it only on its page, and its start button starts one "
    "battle") {
    InMenu game;
    const auto plain = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_MainMenu2>(UI_MainMenu2::NAME);
    game.RunSeconds(0.5);
    const Handle<Node> model = plain->GetNode().FindDescendant("RI_HeroModelView");
    std::shared_ptr<Sprite> own;
    // The sprite comes through a callback, which need not run within the call, so two frames pass
    // before it is used.
    Running<Roster>().GetPlayerPlaneData()->GetUnLockedIcon(
        [&](std::shared_ptr<Sprite> sprite) { own = std::move(sprite); });
    game.Step(2);
    REQUIRE(own);
    REQUIRE(model->GetComponent<Image>()->GetSprite());
    // The names are compared and not the pointers, as two requests for one icon need not give the
    // same object.
    CHECK(model->GetComponent<Image>()->GetSprite()->name == own->name);
    // On the first page a drag must not turn the model. On page 1 the same drag of 30 turns it by
    // -30, which reads as 330 in angles from 0 to 360. Back on page 0 one more drag leaves it at
    // 330, so the turn is kept but does not grow.
    InputControl::Instance()->EVENT_MOUSE_DRAG(Vec2(30.f, 5.f));
    CHECK(model->LocalEuler().y == doctest::Approx(0.f));
    const auto centre = [](const Handle<Node>& node) { return node->GetComponent<UiRect>()->ScreenRect().Center().x; };
    const Handle<Node> start = plain->GetNode().FindDescendant("Btn_StartGame");
    CHECK(centre(start) == doctest::Approx(360.f));
    plain->HVPageView()->CurrentPage(1);
    InputControl::Instance()->EVENT_MOUSE_DRAG(Vec2(30.f, 5.f));
    CHECK(model->LocalEuler().y == doctest::Approx(330.f));
    // The plane's page slides in where the first one was, and the start button out of sight.
    game.RunSeconds(0.5);
    CHECK(centre(model) == doctest::Approx(360.f));
    CHECK(centre(start) < 0.f);
    plain->HVPageView()->CurrentPage(0);
    InputControl::Instance()->EVENT_MOUSE_DRAG(Vec2(30.f, 5.f));
    CHECK(model->LocalEuler().y == doctest::Approx(330.f));

    const auto button = start->GetComponent<Button>();
    button->OnClick();
    // The first click shuts the button within the call itself, before any frame passes, so a quick
    // second tap cannot start another battle.
    CHECK_FALSE(button->IsInteractable());
    CHECK(Manager<CurrentBattle>().GetGameState() == GameState::eReadyPlay);
    CHECK(InMenu::IsOpen("UI_LoadingSpine"));
}

TEST_CASE("back with a new stage, the battle's coins fly in the bar above its window and never across its texts") {
    constexpr int kHoldBackPriority = 20000;
    // The window opens before the coins set out, or, held back by another pop-up, while they are on their way.
    for (const bool heldBack : {false, true}) {
        CAPTURE(heldBack);
        InMenu game({"UI_HoldBack"}, 3, false, [] {
            Manager<BattleResult>().IsUnluckStage = true;
            Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
            Running<BattleTally>().mGoldInBattle_ = 340;
        });
        if (heldBack) {
            UI_Manager::GetInstance()->AddPopUiAction(kHoldBackPriority, [] {
                return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>("UI_HoldBack");
            });
        }
        int coinFrames = 0;
        for (int frame = 0; frame < 240; ++frame) {
            game.Step();
            if (frame == 30) InMenu::Close("UI_HoldBack");
            const Handle<Node> unlocked = UI_Manager::GetInstance()->GetWindow("UI_StageUnlocked");
            const Handle<Node> collect = UI_Manager::GetInstance()->GetWindow("UI_CollectItem");
            if (!unlocked || !collect) continue;
            // The texts are measured afresh in each frame, so that the check holds while the
            // window is still moving into place.
            std::vector<Rect> texts;
            for (const std::string_view name : {"Text_Title", "Title", "Text_NewStage", "Text_StageDesc"})
                texts.push_back(unlocked->FindDescendant(name)->GetComponent<UiRect>()->ScreenRect());
            std::vector<Handle<Node>> coins;
            // Coins may lie at any depth under the collecting window, so the walk goes down
            // through all children. It is a std::function because the lambda has to call itself by
            // name.
            const std::function<void(const Node&)> gather = [&](const Node& node) {
                for (const Handle<Node>& child : node.Children()) {
                    if (child->Name().starts_with("FlyCoin")) coins.push_back(child);
                    gather(*child);
                }
            };
            gather(*collect);
            for (const Handle<Node>& coin : coins) {
                // A coin that is switched off or shrunk to nothing is not seen and cannot cover a
                // text.
                if (!coin->IsActive() || coin->LocalScale().x <= 0.f) continue;
                ++coinFrames;
                const Rect seen = coin->GetComponent<UiRect>()->ScreenRect();
                CAPTURE(frame);
                for (const Rect& text : texts) CHECK_FALSE(seen.Overlaps(text));
            }
        }
        // Without this the test would also pass if no coin had ever been in sight together with
        // the stage's window.
        CHECK(coinFrames > 0);
    }
}

TEST_CASE("the tab bar's frame stands on the page's own tab, with the dividers beside it, in Arabic as in English") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        InMenu game({}, 0, false, [language] { UseLanguage(language); });
        game.RunSeconds(1);
        HVPageView& view = *game.menu->HVPageView();
        const auto middle = [](Node& node) { return UiRect::Of(node).ScreenRect().Center().x; };
        // The menu opens on the play page, so going to the shop and back makes the frame move both
        // times.
        for (const int page : {UI_MainMenu::kShopPage, UI_MainMenu::kPlayPage}) {
            CAPTURE(page);
            TapAt(game, CentreOf(*view.Icons[page]));
            game.RunSeconds(0.6);
            REQUIRE(view.CurrentPage() == page);
            CHECK(std::abs(middle(*view.SelectTab()) - middle(*view.Icons[page])) < 4.f);
            // No divider cuts through the frame.
            const Rect frame = UiRect::Of(*view.SelectTab()).ScreenRect();
            for (const Handle<Node>& bar : view.Bars) {
                const float x = middle(*bar);
                // A divider may stand on the frame's edge, with 4 units to spare, but not inside
                // it: for a frame from 100 to 200 one at 103 passes and one at 150 fails. The
                // second pair of parentheses is needed because doctest cannot take an expression
                // with || apart.
                CHECK((x <= frame.Min().x + 4.f || x >= frame.Max().x - 4.f));
            }
        }
        // The language is set back to English, so that Arabic does not stay on after the last
        // round.
        UseLanguage("English");
    }
}

TEST_CASE("while the lucky epic chest runs, the shop tab wears its mark on a corner, a chest on a badge") {
    InMenu game({}, 2, false, [] {
        auto box = std::make_shared<LuckyEpicBox>();
        // In milliseconds: the chest's time began an hour ago and ends in a day, so it is running
        // now.
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        box->set_starttime(now - 3'600'000);
        box->set_endtime(now + 86'400'000);
        Running<TimedOffers>().mLuckyEpicBoxData = box;
    });
    game.RunSeconds(0.5);
    const Node& tab = *game.menu->HVPageView()->Icons[UI_MainMenu::kShopPage];
    const Handle<Node> mark = tab.FindDescendant("Mark_Hint_EpicUp");
    REQUIRE(mark);
    REQUIRE(mark->IsActive());
    // Not a bare tile: it shows what it is for.
    const Handle<Node> chest = mark->FindDescendant("Icon");
    REQUIRE(chest);
    CHECK(chest->GetComponent<Image>()->GetSprite());
    // It stands on the corner, as the red dot does on the other, and leaves the bag in sight.
    const Rect badge = UiRect::Of(*mark).ScreenRect();
    const Rect icon = UiRect::Of(*tab.FindDescendant("Icon")).ScreenRect();
    // The sides of the overlap, held at 0 where the two do not meet. Without that, two negative
    // sides would multiply into a positive area.
    const float wide = std::max(0.f, std::min(badge.Max().x, icon.Max().x) - std::max(badge.x, icon.x));
    const float high = std::max(0.f, std::min(badge.Max().y, icon.Max().y) - std::max(badge.y, icon.y));
    // At most half of the badge may lie over the bag, and the badge may have at most a fifth of
    // the icon's area. A badge of 40 by 40, area 1600, may thus cover up to 800 of an icon, which
    // must itself measure 8000 or more.
    CHECK(wide * high <= 0.5f * badge.width * badge.height);
    CHECK(badge.width * badge.height <= 0.2f * icon.width * icon.height);
}
