// The homeland's hub and the defence of the base, played against the game's own server.

#include <doctest/doctest.h>

#include <cstdlib>

#include "backend/calendar/Calendar.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Rivals.h"
#include "battle/field/homeland/HL_Platform.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/client/ServerStore.h"
#include "support/game/HomeBaseState.h"
#include "support/journey/Playthrough.h"
#include "support/ui/WindowCheck.h"
#include "ui/homeland/HomeBaseView.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/homeland/UI_HomeDefense.h"
#include "ui/homeland/UI_Home_BoosterPop.h"
#include "ui/homeland/UI_Home_Idle.h"
#include "ui/homeland/UI_Home_Initial.h"
#include "ui/homeland/UI_RescueHomeMaterial.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/widgets/layout/UIScreenShot.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/homeland/AtHomeBase.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

// The cases look up one cannon kind by this id on both sides: the client's stock takes it cast to
// int, the server's base takes it as it is. After the first entry two of them lie in store, and
// the one that the starter deck carries is not counted among those two.
constexpr uint32_t kFlak = 111'000'001;

// The platform that the server's record must hold as its single entry after the first entry to the
// hub.
constexpr uint32_t kOutpost = 110'000'001;

// Reads where the menu's main rectangle stands, through the component on the main camera that
// holds it. The cases use it as the sign of who has the screen: (-2000, 0) while the hub is open,
// (0, 0) once the menu is back in view.
Vec2 MenuPosition() {
    const auto backdrop = Camera::Main()->GetComponent<UIScreenShot>();
    REQUIRE(backdrop);
    REQUIRE(backdrop->mMainUIRectTransform_);
    return backdrop->mMainUIRectTransform_->AnchoredPosition();
}

bool IsOpen(std::string_view window) {
    return UI_Manager::GetInstance()->IsWindowExist(window);
}

/// Where each drawn part of the deck's mounts and of the cannons on them lies on the screen.
std::vector<Rect> CannonsOnScreen(const UI_HomeDefense& view) {
    std::vector<Rect> drawnParts;
    for (const Handle<HL_PlatformItem>& slot : view.PlatformModel()->mBatteryList_) {
        // The search starts at the slot's parent, not at the slot, so that parts hanging beside
        // the slot's node are found too. It gives one rectangle for each renderer and not one
        // around them all, which leaves the gaps between the parts free.
        for (const Handle<Renderer>& drawn : slot->GetNode().Parent()->GetComponentsInChildren<Renderer>()) {
            const std::optional<Bounds> bounds = drawn->WorldBounds();
            // A renderer with nothing to draw has no place on the screen, and a rectangle made
            // from it would stand for a part that nobody sees.
            if (!bounds || bounds->IsEmpty()) continue;
            // The corners start inverted, so the first projected point replaces both. The upper
            // one needs lowest(), because min() of a float is the smallest positive number and
            // would hide negative coordinates.
            Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            // All eight corners of the box are projected. Which of them ends up outermost on the
            // screen depends on the camera, so projecting only the minimum and the maximum could
            // give too small a rectangle.
            for (const float y : {bounds->min.y, bounds->max.y})
                for (const float x : {bounds->min.x, bounds->max.x})
                    for (const float z : {bounds->min.z, bounds->max.z}) {
                        const Vec2 at(Camera::Main()->WorldToScreen(Vec3(x, y, z)));
                        low = glm::min(low, at), high = glm::max(high, at);
                    }
            drawnParts.push_back(Rect::FromCorners(low, high));
        }
    }
    return drawnParts;
}

/// A player in the menu who has reached the stage, here and on the server, with the tips shown counted.
struct HomeBaseFixture : PlayPageFixture {
    // The stage decides what the homeland offers: at 15 the first entry brings its gift, at 14 the
    // server refuses it, and at 21 the second deck is still locked behind stage 23. The listener
    // stores the number of each tip in the order shown, so a case can count how often one came up.
    explicit HomeBaseFixture(int stage = 29) {
        InHangar::ReachStage(stage);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    /// Through the play page's homeland button and the curtain, as a player enters.
    Handle<UI_Home_Initial> EnterHub() {
        OpenPage(true);
        game.Tap("Btn_HomeEvent");
        // The homeland's bundle comes with the game's downloads, on the first entry.
        REQUIRE(game.RunUntil([] { return IsOpen("UI_Tips_StartGame_Download") || IsOpen("UI_Home_Initial"); }, 10));
        // The wait above accepts either window, because the download question comes only while the
        // bundle is still to be fetched. The long wait that follows covers the download as well as
        // the curtain.
        if (IsOpen("UI_Tips_StartGame_Download")) game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        game.WaitFor("UI_Home_Initial", 60);
        // FollowLesson returns at once with no words if no lesson is running yet, so the hub gets
        // a second to begin its own before it is asked.
        game.RunSeconds(1);
        hubLesson = FollowLesson();
        return UI_Manager::Find<UI_Home_Initial>();
    }

    /// From the hub's deck, through the curtain.
    Handle<UI_HomeDefense> EnterDefence() {
        // EnterHub also plays the hub's lesson to its end, so the tap on the deck below is not
        // spent on a lesson step. A case that wants the defence's lesson still running has to walk
        // this way itself, without this method.
        EnterHub();
        game.Tap("UI_Home_Initial/Platform_View");
        game.WaitFor("UI_HomeDefense");
        game.RunSeconds(1.5);
        defenceLesson = FollowLesson();
        return UI_Manager::Find<UI_HomeDefense>();
    }

    /// The lesson of a first visit, read and tapped through as a player does: in the middle of the screen, where the
    /// defence's lesson cuts out its deck. Gives the instructor's words in the order they came.
    std::vector<std::string> FollowLesson() {
        std::vector<std::string> words;
        // Each round runs at least a second, and there are at most eight, so a lesson that hangs
        // ends the loop and fails at the check below instead of running forever. A round that
        // finds no words on show is used up without a tap.
        for (int step = 0; step < 8 && UI_TutorManager::GetInstance()->IsTutoring(); ++step) {
            game.RunSeconds(1);
            // Only a step that shows its words waits for the tap; the lesson's fading end lets taps through.
            bool waiting = false;
            for (const Handle<Node>& said : Journey::FindAll("Words")) {
                const auto text = said->GetComponent<Text>();
                if (!text || !said->IsActive()) continue;
                waiting = true;
                // Only the last entry is compared. A text that still stands in the next round is
                // kept once, while the same text coming back after a different one would be listed
                // again.
                if (words.empty() || words.back() != text->GetText()) words.push_back(text->GetText());
            }
            if (!waiting) continue;
            // Pictures are kept only when the environment asks for them. The counter belongs to
            // the fixture and runs on from the hub's lesson into the defence's, so the second
            // lesson does not overwrite the first one's pictures.
            if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("HomeLesson" + std::to_string(++lessonPictures));
            game.TapAt(Screen::kRect.Size() / 2.f);
        }
        game.RunSeconds(0.5);
        // The callers go on to tap buttons, which a lesson still running could take for itself, so
        // the case stops here if one is left.
        REQUIRE_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
        return words;
    }

    /// Touches a mount of the deck on the stage, once what the menu announced by itself behind the homeland's
    /// windows is put away, as a player would have done.
    void TouchSlot(const UI_HomeDefense& window, int slot) {
        REQUIRE(window.PlatformModel());
        const Handle<HL_PlatformItem> mount = window.PlatformModel()->mBatteryList_.at(slot);
        // A mount is an object of the scene and not a node of the UI, so there is no path to tap.
        // Its world position is projected to the screen and that point is touched.
        const Vec3 world = Camera::Main()->WorldToScreen(mount->GetNode().Position());
        const Vec2 point(world.x, world.y);
        // Windows over the mount are taken away one at a time, four at most, with a short run
        // after each so that the next hit test sees the screen without it. Nothing hit at the
        // point means that the way to the mount is free.
        for (int round = 0; round < 4; ++round) {
            Handle<Node> over = Pointers::HitTest(point);
            if (!over) break;
            // The hit test gives the innermost node, perhaps a picture deep in a window. The climb
            // stops at the node whose grandparent is the UI root, which is the window's own root
            // and the one that the manager can remove.
            while (over->Parent() && over->Parent()->Parent() &&
                   over->Parent()->Parent()->Name() != "VELK_UI_ROOT_NODE")
                over = over->Parent();
            // Should the defence itself cover its mount, the case fails here instead of closing
            // the very window it is about.
            REQUIRE(over->Name() != "UI_HomeDefense");
            UI_Manager::GetInstance()->RemoveWindowByObj(over, true);
            game.RunSeconds(0.2);
        }
        game.TapAt(point);
        game.RunSeconds(1);
    }

    /// Another player's base of `type`, opened as a row of the raid window opens it: in place of every pop-up, behind
    /// the homeland's curtain.
    void OpenOtherBase(int type) {
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        // The callback runs when the curtain calls it, so the booster list and the time are read
        // then and not at the call of this method. What the other base is to show, such as its
        // layout and its boosters, has to be in the managers before. The end is given in seconds,
        // an hour ahead.
        UI_Loading_Home::PopHomelandLoading([type] {
            home_base_view::Open(type, true, 29, Manager<HomelandBoosters>().mHLOtherBoosterList_,
                                 Calendar::GetTimeStamp(false) + 3600);
        });
        game.WaitFor("UI_HomeDefense");
    }

    /// Closes the window whose root `root` is, and lets the base behind it settle.
    void CloseWindowOf(Node& root) {
        // The window is removed by its node and not by its name. The run afterwards lets it go
        // before a loop opens the next window of the same name.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&root), true);
        game.RunSeconds(0.5);
    }

    // Gives the raw text of a label in the defence, colour tags included, which is why the energy
    // checks compare with the whole tagged string. The defence has to be open.
    std::string Label(std::string_view path) {
        const Handle<Node> node = UI_Manager::GetInstance()->GetWindow("UI_HomeDefense")->FindDescendant(path);
        REQUIRE(node);
        return node->GetComponent<Text>()->GetText();
    }

    std::vector<int> tips;
    // These two are written by EnterHub and EnterDefence, and stay empty when no lesson came up,
    // which some cases check for.
    std::vector<std::string> hubLesson;
    std::vector<std::string> defenceLesson;
    int lessonPictures = 0;
};

}  // namespace

TEST_CASE("the homeland's first entry lays out the starter deck, and the hub's ways back put the menu in view") {
    // The three ways out below are subcases, so the whole case runs once for each of them with a
    // fresh fixture: the checks before them are repeated, and the two checks at the end hold for
    // every way.
    HomeBaseFixture game(15);
    const auto hub = game.EnterHub();
    REQUIRE(hub);
    CHECK(MenuPosition() == Vec2(-2000.f, 0.f));
    // The starter deck comes with the server's answer, after the hub is already open, so it is
    // waited for. Key 0 is the first deck.
    REQUIRE(game.game.RunUntil([] { return Manager<HomelandLayouts>().mHLPlatformConfigDataDic_.contains(0); }, 5));
    CHECK(hub->CurrentPlatform() == 0);
    CHECK(Manager<PersonFields>().mIsHomelandTutor2);
    // The first visit's lesson: what the hub is for, then where its defence is laid out.
    CHECK(game.hubLesson == std::vector<std::string>{Localizer::Get("Tutorial_Hint_HomeWelcome"),
                                                     Localizer::Get("Tutorial_Hint_HomeDeck")});
    CHECK(Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->mCount_ == 2);
    const backend::HomeBase base = BaseOnServer();
    REQUIRE(base.Record().platformarray_size() == 1);
    CHECK(base.Record().platformarray(0).platform().itemid() == kOutpost);

    SUBCASE("the back button") {
        game.game.Tap("UI_Home_Initial/Btn_Back");
    }
    SUBCASE("the back key, with the rules closed first") {
        game.game.Tap("UI_Home_Initial/Btn_Info");
        // The first press may close only the rules and must leave the hub standing; the second one
        // leaves the hub.
        game.game.PressBack();
        CHECK(IsOpen("UI_Home_Initial"));
        game.game.PressBack();
    }
    SUBCASE("the season's end, through its notice") {
        // The running configuration is copied, changed and put in the old one's place, so the
        // object that others may hold stays as it was. The end lies 1000 milliseconds back, since
        // GetTimeStamp(true) counts in milliseconds and GetTimeStamp(false) in seconds.
        auto ended = std::make_shared<HLBattlePassConfig>(*Running<TimedOffers>().mHLBattlePassConfig_);
        ended->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true) - 1000));
        Running<TimedOffers>().mHLBattlePassConfig_ = ended;
        game.game.WaitFor("UI_Date_Update");
        game.game.Tap("UI_Date_Update/Btn_Date_Update");
    }
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_Initial"); }, 5));
    CHECK(MenuPosition() == Vec2(0.f));
}

TEST_CASE("the hub's season reads as the number of the game's weekly season, the number of every player's board") {
    HomeBaseFixture game(15);
    const auto hub = game.EnterHub();
    REQUIRE(hub);
    // Counted from the game's first season, the week of its calendar's start, as the server numbers the board.
    constexpr int64_t kWeekMillis = 7 * int64_t{86'400'000};
    // Whole weeks gone by, plus one, so that the first week is number 1 and not 0. Fifteen days
    // after the start, 1,296,000,000 ms divided by 604,800,000 gives 2, and the season is the
    // third.
    const int64_t week = (Calendar::GetTimeStamp(true) - backend::Calendar::kEpochMillis) / kWeekMillis + 1;
    CHECK(Manager<HomelandPass>().mHL_BP_Version_ == week);
    // The label joins its words to the number with a no-break space, so a comparison with an
    // ordinary space would fail.
    const Handle<Node> label = hub->GetNode().FindDescendant("Text_Season_Num");
    REQUIRE(label);
    // "No." marks it as the season's number, rather than a count of the weeks that the player has flown.
    CHECK(label->GetComponent<Text>()->GetText() == fmt::format("Season No.\u00A0{}", week));
}

TEST_CASE("the hub's booster slots say which are free, and the one a booster works in shows the booster alone") {
    HomeBaseFixture game(15);
    const auto hub = game.EnterHub();
    REQUIRE(hub);
    const uint64_t end = static_cast<uint64_t>(Calendar::GetTimeStamp(false)) + 3600;
    // The two lists run in parallel, one entry for each slot: the booster's id, with 0 for a free
    // slot, and its end in seconds. The last argument picks the player's own list; the case of
    // another player's base passes false.
    Manager<HomelandBoosters>().CheckBoosterList(std::vector<uint32_t>{0, 110'123, 0, 0},
                                                 std::vector<uint64_t>{0, end, 0, 0}, true);
    Manager<HomelandBoosters>().mIsShowBoosterPlat = true;
    hub->ShowBoosterItem();
    game.game.Step();
    for (int slot = 1; slot <= 4; ++slot) {
        CAPTURE(slot);
        const Handle<Node> node = hub->GetNode().FindDescendant(fmt::format("Booster_Add{}", slot));
        REQUIRE(node);
        const Handle<Node> free = node->FindDescendant("Free");
        REQUIRE(free);
        // The second entry of the lists above, index 1, belongs to the node numbered 2, because
        // the slots' names count from 1.
        const bool filled = slot == 2;
        CHECK(free->IsActive() == !filled);
        CHECK(node->GetComponent<Image>()->IsEnabled() == !filled);
    }
}

// A right-to-left row starts at its right: a player's first booster, in the first slot, stands there in Arabic.
TEST_CASE("the booster slots of the hub and of the defence run from where the language reads, the first slot first") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        HomeBaseFixture game;
        // The language is set before the hub and the defence are opened, so both are built in it.
        UseLanguage(language);
        home_base_state::LaidOut();
        REQUIRE(game.EnterHub());
        const auto slotsRead = [&](std::string_view windowName) {
            CAPTURE(windowName);
            const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(windowName);
            REQUIRE(window);
            std::vector<float> across;
            for (int slot = 1; slot <= 4; ++slot) {
                const Handle<Node> node = window->FindDescendant(fmt::format("Booster_Add{}", slot));
                REQUIRE(node);
                const float x = node->GetComponent<UiRect>()->ScreenRect().Center().x;
                // For Arabic the centres are negated, so one ascending check serves both
                // directions. Slots 1 to 4 at 600, 450, 300 and 150 become -600, -450, -300 and
                // -150, which is sorted just as 150 to 600 is in English.
                across.push_back(language == "AR" ? -x : x);
            }
            CHECK(std::ranges::is_sorted(across));
            const Handle<Node> first = window->FindDescendant("Booster_Add1");
            // A slot's own picture is switched off where a booster works, so this shows that the
            // booster stands in the first slot, and not merely that the slots are in order.
            CHECK_FALSE(first->GetComponent<Image>()->IsEnabled());
        };
        slotsRead("UI_Home_Initial");
        game.game.Tap("UI_Home_Initial/Platform_View");
        game.game.WaitFor("UI_HomeDefense");
        game.game.RunSeconds(1.5);
        // The defence's lesson is played here by hand. EnterDefence would enter the hub a second
        // time, and the hub's slots had to be read before leaving it.
        game.FollowLesson();
        slotsRead("UI_HomeDefense");
        // Other cases compare with English labels, such as "Stage 23", so the language is put
        // back.
        UseLanguage("English");
    }
}

TEST_CASE("the material window's way to the raids opens them over the hub, and not once the hub has been left") {
    HomeBaseFixture game(15);
    REQUIRE(game.EnterHub());
    // A first visit is made and left again beforehand, so that the download question and the
    // lesson are over and cannot come between the material window and the raids.
    game.game.Tap("UI_Home_Initial/Btn_Back");
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_Initial"); }, 5));
    REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_RescueHomeMaterial::kName));
    game.game.RunSeconds(0.5);
    game.game.Tap("UI_RescueHomeMaterial/Btn_MD_GoTo");
    game.game.WaitFor("UI_Home_Initial");
    // Long enough for the hub to stand, but short of the raids' opening, so the tap on the way
    // back falls into the gap between the two.
    game.game.RunSeconds(0.3);
    bool left = false;
    // The empty subcase is needed: it gives the case a run in which nobody leaves the hub, beside
    // the one that leaves it.
    SUBCASE("the hub stays") {}
    SUBCASE("the hub is left before the raids open") {
        // As when a raid started from the hub meanwhile takes it away with the menu's scene.
        left = true;
        game.game.Tap("UI_Home_Initial/Btn_Back");
    }
    // One wait serves both runs: the raids have time to open over a hub that stayed, and a late
    // opening after the hub was left would have time to show itself.
    game.game.RunSeconds(3);
    CHECK(IsOpen("UI_HomeAtk") == !left);
    CHECK(IsOpen("UI_Home_Initial") == !left);
}

TEST_CASE("a hub whose first-entry gift is refused still sets itself up, without the lesson") {
    HomeBaseFixture game(14);
    // The game thinks the homeland open; the server, which decides, does not.
    Running<PlayerProgress>().mAchieveStage_ = 15;
    // This has to stand before the entry, because the server's refusal is logged on the way into
    // the hub.
    const ExpectedError refused("error code:");
    const auto hub = game.EnterHub();
    REQUIRE(hub);
    // The flag stays down, so the lesson does not count as seen by a player who got no deck to be
    // shown.
    CHECK_FALSE(Manager<PersonFields>().mIsHomelandTutor2);
    CHECK(game.hubLesson.empty());
    CHECK(Manager<HomelandLayouts>().mHLPlatformConfigDataDic_.empty());
    game.game.PressBack();
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_Initial"); }, 5));
    CHECK(MenuPosition() == Vec2(0.f));
}

TEST_CASE("a cannon chosen for placement goes on the mount touched, as far as the platform's energy carries it") {
    HomeBaseFixture game;
    const auto defence = game.EnterDefence();
    REQUIRE(defence);
    // The first look at the defence has its lesson: the deck cut out of the dimming, then the buttons below it.
    CHECK(game.defenceLesson == std::vector<std::string>{Localizer::Get("Tutorial_Hint_DefenceDeck"),
                                                         Localizer::Get("Tutorial_Hint_DefenceLists")});
    CHECK(Manager<PersonFields>().mIsHomelandTutor3);
    CHECK_FALSE(defence->GetNode().FindDescendant("Tutor_Button")->IsActiveSelf());
    CHECK(defence->SelectedDeck() == 0);
    // The one flak of the starter deck takes 2 of the 12; the number is green while the deck keeps
    // within its energy.
    CHECK(game.Label("Text_Cannon_Energy_Num") == "<color=#00FF00>2</color>/12");

    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    // The choice is set directly, as a copy of the stock's record, so that later changes of the
    // stock do not reach into it. The refresh then tells the mounts to show which of them can take
    // the cannon.
    layouts.mCurSelectCannonData_ = Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->Clone();
    UI_Manager::Refresh("SetAllCanEquipBatteryOutline");
    CHECK(defence->PlatformModel()->mBatteryList_.at(3)->IsOutlined());
    game.TouchSlot(*defence, 1);
    // The placement counts once the server's record shows it. From here on both sides must agree:
    // two cannons on the deck, and one of the two in store gone.
    REQUIRE(game.game.RunUntil([] { return BaseOnServer().Record().platformarray(0).hl_cannondata_size() == 2; }, 5));
    CHECK(BaseOnServer().Stock().cannonarray(0).count() == 1);
    CHECK(Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->mCount_ == 1);
    CHECK(defence->PlatformModel()->mBatteryList_.at(1)->IsPutCannon());
    // With the cannon placed the choice is cleared, and the outlines that invited it go from the
    // other mounts too.
    CHECK_FALSE(defence->PlatformModel()->mBatteryList_.at(3)->IsOutlined());
    CHECK(layouts.mCurSelectCannonData_ == nullptr);
    // A second flak adds its 2 to the 2 already used.
    CHECK(game.Label("Text_Cannon_Energy_Num") == "<color=#00FF00>4</color>/12");

    SUBCASE("and is there at the next login") {
        game.game.Relaunch();
        // The scene alone is not enough: the layout comes from the server, so the login has to be
        // through as well before it is waited for.
        REQUIRE(
            game.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        REQUIRE(
            game.game.RunUntil([] { return Manager<HomelandLayouts>().mHLPlatformConfigDataDic_.contains(0); }, 10));
        CHECK(Manager<HomelandLayouts>().mHLPlatformConfigDataDic_.at(0)->mHL_CannnonConfigDataList_.size() == 2);
        CHECK(Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->mCount_ == 1);
        return;
    }

    // Three beams of the deck's 12 leave no room for a flak: the tip, and nothing sent.
    auto beams = std::make_shared<HL_CannonData>();
    beams->InitData(111, 10, 1, 1);
    auto& deck = *layouts.mHLPlatformConfigDataDic_.at(0);
    deck.mHL_CannnonConfigDataList_.clear();
    for (int slot = 0; slot < 3; ++slot) {
        auto placed = std::make_shared<HL_CannonConfigData>();
        placed->Init(beams, slot);
        deck.mHL_CannnonConfigDataList_.push_back(placed);
    }
    layouts.mCurSelectCannonData_ = Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->Clone();
    game.TouchSlot(*defence, 3);
    CHECK(std::ranges::count(game.tips, 184) == 1);
    CHECK(BaseOnServer().Record().platformarray(0).hl_cannondata_size() == 2);
    defence->RefreshAHE();
    CHECK(game.Label("Text_Cannon_Energy_Num") == "<color=#00FF00>12</color>/12");
    // A fourth beam, as another window's layout would bring, shows the deck over its energy.
    auto fourth = std::make_shared<HL_CannonConfigData>();
    fourth->Init(beams, 3);
    deck.mHL_CannnonConfigDataList_.push_back(fourth);
    defence->RefreshAHE();
    CHECK(game.Label("Text_Cannon_Energy_Num") == "<color=#FF0000>16</color>/12");
}

TEST_CASE("a cannon chosen for placement that the forge has spent meanwhile is not placed, and the choice is gone") {
    HomeBaseFixture game;
    const auto defence = game.EnterDefence();
    REQUIRE(defence);
    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    // The copy is made while two flaks are still in store, so the choice goes on saying that there
    // are some after the stock has run out.
    layouts.mCurSelectCannonData_ = Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->Clone();
    UI_Manager::Refresh("SetAllCanEquipBatteryOutline");
    // The forge takes every flak in store, here and on the server, and its answer brings the stock anew.
    {
        backend::Database db(ServerStore());
        // The block closes the database before the game goes on. Changes to the opened base stay
        // in memory until Save, and the entry is kept with a count of 0 instead of being removed.
        backend::HomeBase base = backend::HomeBase::Open(db, PlayerOnServer(db));
        REQUIRE(base.FindCannon(kFlak));
        base.FindCannon(kFlak)->set_count(0);
        base.Save(db);
    }
    auto spent = Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->Clone();
    spent->mCount_ = 0;
    // The same change on the client's side. The check after it makes sure that the record was
    // replaced by the empty one and that nothing was added to the old count.
    Manager<HomelandStock>().AddHLCannonData(spent, false);
    REQUIRE(Manager<HomelandStock>().GetHLCannonDataById(static_cast<int>(kFlak))->mCount_ == 0);

    game.TouchSlot(*defence, 1);
    game.game.RunSeconds(1);
    // No failure in the log, still one cannon on the server's deck and an empty mount here show
    // together that the touch had no effect. The choice and the outlines must go all the same, or
    // the next touch would try again.
    CHECK(LogWatch::TakeFailures().empty());
    CHECK(BaseOnServer().Record().platformarray(0).hl_cannondata_size() == 1);
    CHECK_FALSE(defence->PlatformModel()->mBatteryList_.at(1)->IsPutCannon());
    CHECK(layouts.mCurSelectCannonData_ == nullptr);
    CHECK_FALSE(defence->PlatformModel()->mBatteryList_.at(3)->IsOutlined());
}

TEST_CASE("a mount touched while the defence's lesson waits for its deck opens no pop-up, and the lesson goes on") {
    HomeBaseFixture game;
    // EnterDefence is not used because it would play the defence's lesson to the end, and this
    // case needs it waiting for its tap.
    game.EnterHub();
    game.game.Tap("UI_Home_Initial/Platform_View");
    game.game.WaitFor("UI_HomeDefense");
    game.game.RunSeconds(1.5);
    REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
    const auto defence = UI_Manager::Find<UI_HomeDefense>();
    REQUIRE(defence);
    REQUIRE(defence->PlatformModel());
    const auto& mounts = defence->PlatformModel()->mBatteryList_;
    // The mount that carries the starter cannon is searched for, so the case does not depend on
    // which slot the gift fills.
    const auto placed = std::ranges::find_if(mounts, [](const auto& mount) { return mount->IsPutCannon(); });
    REQUIRE(placed != mounts.end());
    // The starter deck's cannon, in the lesson's cut-out.
    const Vec3 world = Camera::Main()->WorldToScreen((*placed)->GetNode().Position());
    // The point is tapped directly. TouchSlot would first remove whatever lies over the mount, and
    // that could be the lesson itself.
    game.game.TapAt(Vec2(world.x, world.y));
    game.game.RunSeconds(1);
    CHECK_FALSE(IsOpen(UI_HomeCannonPop::kName));
    // Fails if the lesson does not come to its end, so it shows that the tap on the mount did not
    // break it off.
    game.FollowLesson();
    CHECK_FALSE(defence->GetNode().FindDescendant("Tutor_Button")->IsActiveSelf());
}

TEST_CASE("a cannon taken off its mount by its pop-up is taken off once, and the closing pop-up takes no more taps") {
    HomeBaseFixture game;
    const auto defence = game.EnterDefence();
    REQUIRE(defence);
    // Gold and material for a step up, here and on the server.
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, AtHomeBase::kGold, false);
    // With gold and material at hand a step up could not be turned away for want of means, so a
    // tap on the upgrade button below really puts the closing pop-up to the test.
    NewPlayer::Give(ItemType::eFort, AtHomeBase::kFort);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGold, 0, AtHomeBase::kGold);
        ledger.Grant(backend::Holding::eGoods, AtHomeBase::kFortKey, AtHomeBase::kFort);
    });
    const auto& mounts = defence->PlatformModel()->mBatteryList_;
    const auto placed = std::ranges::find_if(mounts, [](const auto& mount) { return mount->IsPutCannon(); });
    REQUIRE(placed != mounts.end());
    game.TouchSlot(*defence, static_cast<int>(placed - mounts.begin()));
    const auto popup = UI_Manager::Find<UI_HomeCannonPop>();
    REQUIRE(popup);
    // What the menu announced by itself meanwhile is put away, as a player would, and the finger finds the two
    // buttons once the pop-up stands.
    for (const std::string& window : game.game.OpenWindows()) {
        if (window != "UI_MainMenu" && window != "UI_HomeDefense" && window != UI_HomeCannonPop::kName)
            UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow(window), true);
    }
    // Runs the game until a finger could reach the button, since the pop-up may still be moving or
    // covered. Both points are taken before the first tap, because later the pop-up is closing and
    // its buttons may no longer be found.
    const auto pointOf = [&](std::string_view button) {
        const Handle<Node> node = popup->GetNode().FindDescendant(button);
        REQUIRE(node);
        std::optional<Vec2> point;
        REQUIRE(game.game.RunUntil([&] { return (point = Pointers::FindReachablePoint(*node)).has_value(); }, 5));
        return *point;
    };
    const Vec2 remove = pointOf("Btn_Unequip");
    const Vec2 upgrade = pointOf("Btn_Equip_Upgrade");
    game.game.TapAt(remove);
    REQUIRE(game.game.RunUntil([&] { return !(*placed)->IsPutCannon(); }, 5));
    // The answer is in, and the pop-up is still on its way out: a second removal, or a step up of the cannon that
    // has left its mount, would be refused.
    REQUIRE(popup);
    // Raw points again: the taps have to land where the buttons stood, whether or not the pop-up
    // still answers.
    game.game.TapAt(remove);
    game.game.TapAt(upgrade);
    game.game.WaitUntilGone(UI_HomeCannonPop::kName);
    game.game.RunSeconds(1);
    CHECK(LogWatch::TakeFailures().empty());
    // One cannon was on the deck, so exactly one removal leaves it empty; the clean log above
    // shows that no second request was turned down.
    CHECK(BaseOnServer().Record().platformarray(0).hl_cannondata_size() == 0);
}

TEST_CASE("the defence's attack counts each running cannon booster in turn, and a locked deck names its stage") {
    // Stage 21 lies below the 23 at which the second deck opens, so its tab must show the lock.
    HomeBaseFixture game(21);
    const auto defence = game.EnterDefence();
    REQUIRE(defence);
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow("UI_HomeDefense");
    CHECK_FALSE(window->FindDescendant("Btn_Platform2")->GetComponent<Toggle>()->IsInteractable());
    CHECK(window->FindDescendant("Platform2_Locked")->IsActive());
    CHECK(game.Label("Text_Platform2_Locked") == "Stage 23");
    // The lock covers the whole tab, so that its own name does not show through under the stage's.
    const Node& cover = *window->FindDescendant("Platform2_Locked");
    CHECK(cover.GetComponent<Image>()->GetColor().a == 1.f);
    const Rect name = window->FindDescendant("Btn_Platform2")->Find("Label")->GetComponent<UiRect>()->ScreenRect();
    const Rect covered = cover.GetComponent<UiRect>()->ScreenRect();
    // Both corners of the tab's own name must lie within the cover. The upper one is drawn in by
    // one unit, so that a name ending exactly on the cover's edge still counts as covered.
    CHECK(covered.Contains(name.Min()));
    CHECK(covered.Contains(name.Max() - Vec2(1.f)));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("HomeDefenceLockedDecks");
    // The outpost at level 1 (40) and one flak (50): 90; +10 % and then +20 % on the flak: 55, then 66.
    CHECK(game.Label("Text_Cannon_Atk_Num") == "90");
    const uint64_t end = static_cast<uint64_t>(Calendar::GetTimeStamp(false)) + 3600;
    Manager<HomelandBoosters>().CheckBoosterList(std::vector<uint32_t>{110'123, 110'124, 0, 0},
                                                 std::vector<uint64_t>{end, end, 0, 0}, true);
    defence->RefreshAHE();
    // The boosters multiply one after the other: 50 becomes 55 and then 66, and with the
    // platform's 40 that makes 106. Added up to 30 % they would give 65 and a total of 105. The
    // platform itself gets no share of them.
    CHECK(game.Label("Text_Cannon_Atk_Num") == "106");
    // One that has ended counts no more.
    Manager<HomelandBoosters>().CheckBoosterList(std::vector<uint32_t>{110'123, 110'124, 0, 0},
                                                 std::vector<uint64_t>{end, 1, 0, 0}, true);
    defence->RefreshAHE();
    // The second booster's end is 1, a second stamp long past, so only the first still counts: 40
    // and 55 make 95.
    CHECK(game.Label("Text_Cannon_Atk_Num") == "95");

    // The pages rise and go by taps and the back key: the platforms with the outpost, then the cannons in store.
    for (const char* page : {"Platform", "Cannon", "Boss"}) {
        CAPTURE(page);
        game.game.Tap(std::string("UI_HomeDefense/Btn_") + page);
        game.game.RunSeconds(1);
        CHECK(window->FindDescendant(std::string("Select") + page)->IsActive());
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(std::string("HomeDefence") + page);
        // The back key closes only the page that is up. After three rounds the window itself must
        // still be open, which the check behind the loop makes sure of.
        game.game.PressBack();
        game.game.RunSeconds(1);
        CHECK_FALSE(window->FindDescendant(std::string("Select") + page)->IsActive());
    }
    CHECK(IsOpen("UI_HomeDefense"));
}

TEST_CASE("a booster from the bag goes into the slot tapped for its kind's hours, and its kind into one slot only") {
    HomeBaseFixture game;
    // Two cannon-attack boosters of two strengths, here and on the server.
    Running<Storage>().AddItemToStorage(ItemType::eBooster_CannonAtk1, 1, true);
    Running<Storage>().AddItemToStorage(ItemType::eBooster_CannonAtk2, 1, true);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, 110'123, 1);
        ledger.Grant(backend::Holding::eGoods, 110'124, 1);
    });
    Manager<HomelandBoosters>().mIsShowBoosterPlat = true;
    game.EnterDefence();
    // Goes the player's whole way: the slot, the page of boosters that it opens, a cell of that
    // page, and the pop-up's button. It does not check whether the booster was taken, because the
    // second use is meant to be turned down.
    const auto useFromSlot = [&](std::string_view slot, std::string_view cell) {
        game.game.Tap(std::string("UI_HomeDefense/") + std::string(slot));
        game.game.RunSeconds(1);
        if (std::getenv("CONTRAIL_SCREENSHOTS"))
            Screenshot().Keep(std::string("HomeDefenceBoosters") + std::string(slot));
        const Handle<Node> page =
            UI_Manager::GetInstance()->GetWindow("UI_HomeDefense")->FindDescendant("SelectBooster");
        CHECK(page->IsActive());
        // Also when it comes in again after it faded away.
        CHECK(page->GetComponent<CanvasGroup>()->Alpha() > 0.9f);
        game.game.Tap(std::string("UI_HomeDefense/Scroll_View_Booster/") + std::string(cell) + "/Item_Home_Booster");
        game.game.WaitFor("UI_Home_BoosterPop");
        game.game.Tap("UI_Home_BoosterPop/Btn_Equip");
        game.game.RunSeconds(1);
    };
    useFromSlot("Booster_Add1", "K0");
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_BoosterPop"); }, 5));
    // A copy of the server's record as it is after the first booster, with one entry for each of
    // the four slots. The last check reads the server again, since this copy would not show a
    // later change.
    const backend::HomeBase base = BaseOnServer();
    REQUIRE(base.Record().skillitemarray_size() == 4);
    CHECK(base.Record().skillendtimestamparray(0) > 0);
    const auto& slots = Manager<HomelandBoosters>().mHLBoosterDataList_;
    REQUIRE(slots.at(0)->mData);
    // This end is kept in milliseconds, unlike the seconds handed to CheckBoosterList, so the
    // eleven hours are counted in milliseconds too.
    CHECK(slots.at(0)->mEndTime_ - Calendar::GetTimeStamp(true) > 11 * 3600 * 1000);

    // The other strength, of the same kind, for the third slot: the tip, and nothing sent.
    game.game.PressBack();
    game.game.RunSeconds(1);
    // The first cell again: the booster used before has left the bag, so the other strength has
    // moved up into its place.
    useFromSlot("Booster_Add3", "K0");
    CHECK(std::ranges::count(game.tips, 207) == 1);
    CHECK(IsOpen("UI_Home_BoosterPop"));
    // The third slot, index 2, is still empty on the server, and the pop-up left open shows that
    // the choice was not carried out.
    CHECK(BaseOnServer().Record().skillitemarray(2) == 0);
}

TEST_CASE("another player's base shows the buttons that its view allows: free or paid raid, revenge in its hours") {
    HomeBaseFixture game;
    // The end of the revenge window, in seconds from now, or none. The window starts a frame after it is given the
    // end, so the case past four hours keeps a second in hand.
    constexpr int64_t kNone = -1;
    struct Case {
        int type;
        bool isAtk;
        int raidsToday;
        int64_t end;
        const char* shown;
        bool enemy;
    };
    // The first two rows mark the limit of free raids: after two today the next is free, after
    // three it is paid. The revenge rows do the same for its window: 14400 seconds are four hours
    // and allow it, while an end still further off, an end at this moment or none at all does not.
    for (const Case& c :
         {Case{0, true, 2, kNone, "Btn_StartGame_Free", true}, Case{0, true, 3, kNone, "Btn_StartGame", true},
          Case{0, false, 0, kNone, "", true}, Case{1, true, 0, 14400, "Btn_FightBack", true},
          Case{1, true, 0, 14402, "", true}, Case{1, true, 0, 0, "", true}, Case{1, true, 0, kNone, "", true},
          Case{2, false, 0, kNone, "", false}}) {
        CAPTURE(c.type);
        CAPTURE(c.raidsToday);
        CAPTURE(c.end);
        // Set before the window gets its data, because the choice between the free and the paid
        // button depends on it.
        Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = c.raidsToday;
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeDefense>(
            UI_HomeDefense::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
        REQUIRE(window);
        // Three boosters are no list of four: four empty slots, which count for nothing.
        const int64_t end = c.end == kNone ? 0 : Calendar::GetTimeStamp(false) + c.end;
        window->SetOtherPlayerData(c.type, c.isAtk, 25, {std::make_shared<HL_BoosterData>()}, end);
        game.game.RunSeconds(0.5);
        CHECK(Manager<HomelandBoosters>().mHLOtherBoosterList_.size() == 4);
        Node& root = window->GetNode();
        // An empty name in the table equals none of the three, so in those rows every button must
        // be hidden. The comparison goes through string_view because two char pointers would be
        // compared by address.
        for (const char* button : {"Btn_StartGame", "Btn_StartGame_Free", "Btn_FightBack"})
            CHECK(root.FindDescendant(button)->IsActiveSelf() == (std::string_view(button) == c.shown));
        CHECK(root.FindDescendant("Icon_Enemy")->IsActiveSelf() == c.enemy);
        // With the 25 handed over above, the tab of the second deck is there and that of the third
        // is not.
        CHECK(root.FindDescendant("Btn_Platform2")->IsActiveSelf());
        CHECK_FALSE(root.FindDescendant("Btn_Platform3")->IsActiveSelf());
        CHECK(window->SelectedDeck() == 0);
        game.CloseWindowOf(root);
    }
}

TEST_CASE(
    "another player's base keeps its booster slots clear of its deck's cannons and of the button that attacks "
    "it") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    home_base_state::LaidOut();
    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    // The other player's decks are taken from the player's own layout, so the base has cannons on
    // the screen to measure against without a real rival.
    layouts.mHLOtherPlayerPlatformConfigDataDic_ = layouts.mHLPlatformConfigDataDic_;
    Manager<HomelandBoosters>().CheckBoosterList(
        std::vector<uint32_t>{110'123, 0, 0, 0},
        std::vector<uint64_t>{static_cast<uint64_t>(Calendar::GetTimeStamp(false)) + 3600, 0, 0, 0}, false);
    // No raid flown today, so the free button is the one shown in the first round.
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 0;
    struct Case {
        int type;
        const char* button;
    };
    for (const Case& c : {Case{0, "Btn_StartGame_Free"}, Case{1, "Btn_FightBack"}}) {
        CAPTURE(c.type);
        game.OpenOtherBase(c.type);
        game.game.RunSeconds(1.5);
        const auto view = UI_Manager::Find<UI_HomeDefense>();
        REQUIRE(view);
        REQUIRE(view->PlatformModel());
        // The lowest that the deck's mounts and the cannons on them reach on the screen.
        float cannonsBottom = std::numeric_limits<float>::max();
        for (const Rect& drawn : CannonsOnScreen(*view)) cannonsBottom = std::min(cannonsBottom, drawn.y);
        Node& root = view->GetNode();
        const Node& panel = *root.FindDescendant("Booster");
        const Rect slots = panel.GetComponent<UiRect>()->ScreenRect();
        const Rect label = panel.Find("Label")->GetComponent<UiRect>()->ScreenRect();
        const Rect button = root.FindDescendant(c.button)->GetComponent<UiRect>()->ScreenRect();
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("OtherBase" + std::to_string(c.type));
        CHECK(panel.IsActive());
        // The y axis points up, so a rectangle's y is its lower edge and Max().y its upper one.
        // The slots and their label must end below the lowest cannon part, and the line after this
        // one has them begin above the button.
        CHECK(std::max(slots.Max().y, label.Max().y) <= cannonsBottom);
        CHECK(slots.y >= button.Max().y);
        game.CloseWindowOf(root);
    }
}

TEST_CASE(
    "what the menu puts up by itself waits while the homeland covers it, and comes once the player is back in the "
    "menu") {
    HomeBaseFixture game;
    // The hub is entered a second after the play page came: its holiday and the first-pay gift are still on their way.
    REQUIRE(game.EnterHub());
    // Which gift window the menu offers depends on the player's gift tag, so its name is looked
    // up, and an empty one would leave the checks below with nothing to look for.
    const std::string_view gift = first_pay::WindowOf(Running<EquipmentBag>().mFirstPayGiftEquipTag_);
    REQUIRE_FALSE(gift.empty());
    const auto menuWindowsOpen = [gift] { return IsOpen("UI_Holiday_Christmas") || IsOpen(gift); };
    CHECK_FALSE(menuWindowsOpen());

    // Another player's base, as a row of the raid window opens it.
    home_base_state::LaidOut();
    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    layouts.mHLOtherPlayerPlatformConfigDataDic_ = layouts.mHLPlatformConfigDataDic_;
    game.OpenOtherBase(0);
    // Time enough for the menu to put something up if the homeland did not hold it back.
    game.game.RunSeconds(3);
    CHECK_FALSE(menuWindowsOpen());

    // Back through the raid window and the hub to the menu.
    game.game.PressBack();
    game.game.WaitFor("UI_HomeAtk");
    game.game.RunSeconds(1);
    CHECK_FALSE(menuWindowsOpen());
    game.game.PressBack();
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_HomeAtk"); }, 5));
    game.game.Tap("UI_Home_Initial/Btn_Back");
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_Initial"); }, 5));
    // Only the gift is waited for, which shows that it was put off and not dropped. The holiday
    // window is merely checked for its absence before.
    CHECK(game.game.RunUntil([gift] { return IsOpen(gift); }, 5));
}

TEST_CASE("the own base keeps its booster slots and their label clear of its deck's cannons and of its page buttons") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    home_base_state::LaidOut();
    game.game.Tap("UI_Home_Initial/Platform_View");
    game.game.WaitFor("UI_HomeDefense");
    game.game.RunSeconds(1.5);
    game.FollowLesson();
    const auto view = UI_Manager::Find<UI_HomeDefense>();
    REQUIRE(view);
    REQUIRE(view->PlatformModel());
    Node& root = view->GetNode();
    const Node& panel = *root.FindDescendant("Booster");
    REQUIRE(panel.IsActive());
    const Rect pageButtons = root.FindDescendant("Two_button")->GetComponent<UiRect>()->ScreenRect();
    // The label joins the list for the overlap check against the cannons, but is not measured
    // against the page buttons; only the four slots are.
    std::vector<Rect> shown{panel.Find("Label")->GetComponent<UiRect>()->ScreenRect()};
    for (const char* slot : {"Booster_Add1", "Booster_Add2", "Booster_Add3", "Booster_Add4"}) {
        shown.push_back(panel.FindDescendant(slot)->GetComponent<UiRect>()->ScreenRect());
        CHECK(shown.back().y >= pageButtons.Max().y);
    }
    const std::vector<Rect> cannons = CannonsOnScreen(*view);
    // Without a drawn cannon the loops below would pass with nothing compared.
    REQUIRE_FALSE(cannons.empty());
    // Here each pair is compared, unlike in the other player's base, where everything has to lie
    // below the lowest cannon. A slot of the own base may stand beside a cannon as long as the two
    // do not overlap.
    for (const Rect& drawn : cannons)
        for (const Rect& booster : shown)
            CHECK_MESSAGE(!booster.Overlaps(drawn), "a booster at ", booster.x, ",", booster.y, " ", booster.width, "x",
                          booster.height, " over a cannon at ", drawn.x, ",", drawn.y, " ", drawn.width, "x",
                          drawn.height);
}

TEST_CASE("the production page spreads its machine, its expected output and its start over the page") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    const Handle<UI_WindowBase> idle = homeland_windows::Open(UI_Home_Idle::kName);
    REQUIRE(idle);
    game.game.RunSeconds(1);
    const Handle<Node> window(&idle->GetNode());
    const Rect machine = Named<UiRect>(window, "Machine").ScreenRect();
    const Rect hours = Named<UiRect>(window, "Text_Make_Hours").ScreenRect();
    const Rect output = Named<UiRect>(window, "Estimated_Max").ScreenRect();
    const Rect start = Named<UiRect>(window, "Btn_Start").ScreenRect();
    // In order down the page, none over the next, with no gap wider than a row of goods between them, and the
    // output, in goods large enough to read, just above the start.
    CHECK(machine.y >= hours.Max().y);
    CHECK(hours.y >= output.Max().y);
    CHECK(output.y >= start.Max().y);
    CHECK(output.y - start.Max().y <= 90.f);
    const std::vector<Handle<Node>> goods = Named<UiRect>(window, "ExpectList").GetNode().Children();
    REQUIRE_FALSE(goods.empty());
    CHECK(goods.front()->GetComponent<UiRect>()->ScreenRect().height >= 136.f);
    CHECK(hours.y - output.Max().y <= 140.f);
}

TEST_CASE("before a run the expected output gives each product's amount, the one that the started run then expects") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    const Handle<UI_WindowBase> idle = homeland_windows::Open(UI_Home_Idle::kName);
    REQUIRE(idle);
    game.game.RunSeconds(1);
    const auto shownCounts = [&] {
        std::vector<std::string> counts;
        // The texts come in the order of the cells, so the comparison after the start also notices
        // two products that changed places.
        for (const auto& cell : idle->GetNode().GetComponentsInChildren<ExpectItemSAComponent>()) {
            REQUIRE(cell->Text_Count->GetNode().IsActive());
            counts.push_back(cell->Text_Count->GetText());
        }
        return counts;
    };
    const std::vector<std::string> before = shownCounts();
    REQUIRE(before.size() == 3);
    // A bare "x1" on every product would look filled in while telling nothing about the amounts,
    // so no count may read that.
    CHECK(std::ranges::none_of(before, [](const std::string& count) { return count == "x1"; }));
    game.game.Tap("UI_Home_Idle/Btn_Start");
    // The end time rises above 0 once the start has taken effect, and only then can the page show
    // what the started run expects.
    REQUIRE(game.game.RunUntil([] { return Manager<HomelandRecord>().mHomelandMakeMTEndTime > 0; }, 5));
    game.game.RunSeconds(1);
    CHECK(shownCounts() == before);
}

TEST_CASE("a run started while the hub holds back an older record of the base is still under way when it closes") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    // The first entry laid out the starter deck on the server, so the next refresh carries the base's record, which
    // waits for the hub to close.
    int records = 0;
    UI_Manager::Listen(UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponent<Component>(),
                       "TimeRefreshHomePlayer_Updata", [&records] { ++records; });
    // Asks for the refresh at once instead of waiting for its next turn. The older record must
    // have arrived before the run is started, or it would already contain the run and the case
    // would prove nothing.
    TimedRefreshInfoManager::GetInstance()->Execute();
    REQUIRE(game.game.RunUntil([&records] { return records > 0; }, 5));

    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.game.RunSeconds(1);
    game.game.Tap("UI_Home_Idle/Btn_Start");
    REQUIRE(game.game.RunUntil([] { return Manager<HomelandRecord>().mHomelandMakeMTEndTime > 0; }, 5));
    game.game.Tap("UI_Home_Idle/Btn_Back");
    game.game.Tap("UI_Home_Initial/Btn_Back");
    REQUIRE(game.game.RunUntil([] { return !IsOpen("UI_Home_Initial"); }, 5));
    game.game.RunSeconds(1);
    // The held-back record knows nothing of the run; taken over as it is when the hub closes, it
    // would wipe out the end time. The check after this one rules out that both sides agree merely
    // because both are 0.
    CHECK(Manager<HomelandRecord>().mHomelandMakeMTEndTime == BaseOnServer().Record().endtimestamp());
    CHECK(Manager<HomelandRecord>().mHomelandMakeMTEndTime > 0);
    CHECK(LogWatch::TakeFailures().empty());
}

TEST_CASE("the hub under a raid's closing curtain takes no tap, so no second raid is booked before the first flies") {
    HomeBaseFixture game;
    game.EnterHub();
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 0;
    // Where a finger finds the hub's raid button, the raids' way back and their free start.
    const auto pointOf = [](std::string_view window, std::string_view button) {
        const Handle<Node> found = UI_Manager::GetInstance()->GetWindow(window)->FindDescendant(button);
        REQUIRE(found);
        const auto point = Pointers::FindReachablePoint(*found);
        REQUIRE(point);
        return *point;
    };
    // The points are measured while each window still stands open. Under the curtain the taps go
    // to these fixed places, as a finger that remembers the buttons would.
    const Vec2 raids = pointOf("UI_Home_Initial", "Btn_StartGame");
    game.game.Tap("UI_Home_Initial/Btn_StartGame");
    game.game.WaitFor("UI_HomeAtk");
    game.game.RunSeconds(2);
    const Vec2 back = pointOf("UI_HomeAtk", "Btn_Back");
    const Vec2 start = pointOf("UI_HomeAtk", "Btn_StartGame_Free");
    // Set up just before the start is tapped, so that it takes in that request and whatever the
    // quick taps after it might add.
    const ServedRequests starts(PlaneTcp::HomelandInvade);
    game.game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    game.game.WaitFor("UI_LoadingSpine");
    // A quick player: the way back, the hub's raid button, and the raid window's start if it came.
    game.game.TapAt(back);
    game.game.TapAt(raids);
    // A moment for a raid window to come up again, so that the last tap would find its start
    // button if the hub had taken the one before.
    game.game.RunSeconds(0.1);
    game.game.TapAt(start);
    CHECK(game.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    game.game.RunSeconds(3);
    CHECK(starts.Count() == 1);
}

TEST_CASE(
    "a base's raid, revenge or trial tapped while another battle's hand-over is under way asks for nothing, and "
    "the battle on its way is flown") {
    struct Case {
        int type;  // -1: the player's own base
        int raidsToday;
        int64_t end;
        const char* button;
    };
    for (const Case& c : {Case{0, 2, 0, "Btn_StartGame_Free"}, Case{0, 3, 0, "Btn_StartGame"},
                          Case{1, 0, 14400, "Btn_FightBack"}, Case{-1, 0, 0, "Btn_Test"}}) {
        const std::string button = c.button;
        CAPTURE(button);
        // Each row gets a player of its own, since each ends with a campaign battle flown.
        HomeBaseFixture game;
        Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = c.raidsToday;
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeDefense>(
            UI_HomeDefense::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
        REQUIRE(window);
        if (c.type >= 0) {
            // Here 0 stands for no revenge window at all. The player's own base, type -1, gets no
            // data of another player and so keeps its trial button.
            const int64_t end = c.end == 0 ? 0 : Calendar::GetTimeStamp(false) + c.end;
            window->SetOtherPlayerData(c.type, true, 25, {std::make_shared<HL_BoosterData>()}, end);
        }
        game.game.RunSeconds(0.5);
        Node& root = window->GetNode();
        REQUIRE(root.FindDescendant(c.button)->IsActiveSelf());
        const ServedRequests raids(PlaneTcp::HomelandInvade);
        const ServedRequests revenges(PlaneTcp::HomelandRevenge);
        // A campaign stage's start waits for its curtain, as one tapped a moment before would.
        playthrough::BeginCampaignHandOver(game.game);
        // Outside the homeland's scene the view's buttons lie under its stage's camera: pressed as by a tap.
        Named<Button>(root, c.button).OnClick();
        playthrough::CheckCampaignFlown(game.game);
        CHECK(raids.Count() == 0);
        CHECK(revenges.Count() == 0);
        // The day's count of raids is unchanged too, so nothing was booked on the client's side
        // either.
        CHECK(Manager<HomelandRecord>().mHLFreeEnterGameTimes_ == c.raidsToday);
    }
}

TEST_CASE("the hub's strips of the base's last raiders stand clear of its Raid button, however many there are") {
    HomeBaseFixture game;
    const std::string own = BackEnd::UUID();
    {
        backend::Database db(ServerStore());
        const auto rivals = backend::Rivals::All(db);
        // Three raiders are read by index below, and each must be a player that the server knows.
        REQUIRE(rivals.size() >= 3);
        HomelandPlayer base = backend::HomeBases::Load(db, own).value_or(HomelandPlayer());
        const int64_t now = Calendar::GetTimeStamp(false);
        for (int raid = 0; raid < 3; ++raid) {
            HomelandAttackInformation& entry = *base.add_attackinformation();
            entry.set_uuid(rivals[static_cast<size_t>(raid)].uuid);
            // The raids lie 60, 120 and 180 seconds back, so the three entries differ in time and
            // the latest comes first.
            entry.set_timestamp(now - int64_t{60} * (raid + 1));
            entry.set_endtimestamp(now + 3600);
            // Three flags for each raid: the first raid has two set, the other two have one, so
            // the strips do not all show the same result.
            for (const bool fell : {true, raid == 0, false}) entry.add_defeatarray(fell);
        }
        // Saved before the hub is entered, so that the entry already finds the raids on the
        // server.
        backend::HomeBases::Save(db, own, base);
    }
    game.EnterHub();
    game.game.RunSeconds(2);
    Screenshot().Keep("UI_Home_Initial_Raiders");
    std::vector<Handle<Node>> strips;
    for (const Handle<Node>& strip : Journey::FindAll("Info_Line")) strips.push_back(strip);
    REQUIRE(strips.size() == 3);
    // Each whole, and above the Raid button.
    const Rect raid = UiRect::Of(*Journey::FindAll("UI_Home_Initial/Btn_StartGame").front()).ScreenRect();
    for (const Handle<Node>& strip : strips) {
        const Rect drawn = UiRect::Of(*strip).ScreenRect();
        CAPTURE(drawn.y);
        CAPTURE(raid.Max().y);
        CHECK(drawn.y >= raid.Max().y);
        // 1280 is the upper edge that a strip must not pass, so three strips may neither sink onto
        // the button nor grow out of the top.
        CHECK(drawn.Max().y <= 1280.f);
    }
}

TEST_CASE("the lesson of arranging one's own defence waits for the own base, and does not come up on a rival's") {
    HomeBaseFixture game;
    // The flag is put down to make the lesson due, so its absence on the rival's base cannot come
    // from its having been seen.
    Manager<PersonFields>().mIsHomelandTutor3 = false;
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeDefense>(
        UI_HomeDefense::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
    REQUIRE(window);
    window->SetOtherPlayerData(0, true, 25, {}, 0);
    game.game.RunSeconds(1.5);
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    // The rival's base must not use the lesson up either, or the own base would never show it.
    CHECK_FALSE(Manager<PersonFields>().mIsHomelandTutor3);
    game.CloseWindowOf(window->GetNode());
    game.game.RunSeconds(0.5);
    // The own base's defence has it.
    game.EnterDefence();
    CHECK(Manager<PersonFields>().mIsHomelandTutor3);
    CHECK_FALSE(game.defenceLesson.empty());
}

TEST_CASE("the booster's replace question keeps the booster's name whole on one line") {
    HomeBaseFixture game;
    REQUIRE(game.EnterHub());
    const Handle<UI_WindowBase> tips = homeland_windows::Open(UI_Home_BoosterTips::NAME);
    REQUIRE(tips);
    const auto booster = ItemData::Create(ItemType::eBooster_CannonAtk1, 1);
    // The cast to a reference throws if another kind of window was opened, so the case ends there.
    // The empty function stands in for what the answer to the question would do.
    dynamic_cast<UI_Home_BoosterTips&>(*tips).SetData(booster, [] {});
    game.game.RunSeconds(1);
    const std::string name = AsRead(booster->mName_());
    // A name of a single word offers no space to break at, and the check would hold without
    // proving anything.
    REQUIRE(name.find(' ') != std::string::npos);
    for (const char* caption : {"Text_BoosterTips1", "Text_BoosterTips2"}) {
        CAPTURE(std::string(caption));
        const Text& text = Named<Text>(Handle<Node>(&tips->GetNode()), caption);
        bool whole = false;
        // The laid-out lines are searched one by one, so a name broken over two of them is found
        // in neither. Both sides go through AsRead, so that they are compared in the same form.
        for (const TextLayout::Line& line : text.Layout().lines) {
            std::u32string codes;
            // A line is a half-open range of indices into the shaped characters, so its text is
            // put together again from their codes.
            for (size_t i = line.begin; i < line.end; ++i) codes += text.Shaped().Characters()[i].code;
            whole = whole || AsRead(engine::ToUtf8(codes)).find(name) != std::string::npos;
        }
        CHECK(whole);
    }
}
