/*
 * Exercises the plane selection and upgrade windows, and the pilot windows and equip page where
 * they follow the same rules. An upgrade click changes level, gold and material in the client at
 * once; the server hears of it later, in one batch sent when the window closes or another upgrade
 * window opens. Ledger comparisons therefore come only after that batch has been answered, and a
 * refusal or a lost answer must still leave both sides equal. Roster, wallet, storage and player
 * level are shared by all windows, so a case sets them up before it opens one. Cases that switch
 * the language put it back.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <string_view>

#include "backend/handlers/ItemRows.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/PlaneSelection.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/TestGame.h"
#include "support/player/HarmedTrips.h"
#include "tables/StageSkill.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "ui/hangar/cells/AbilityRow.h"
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/hangar/fleet/UI_SelectPilot.h"
#include "ui/hangar/fleet/UI_SelectPlane.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

constexpr int kGemPlane = 1;  // Outrider, 600 gems

// Adds to the gold already held, in the client and on the server by the same amount, so that a
// later ledger comparison shows only what the case itself did.
void GiveGold(int gold) {
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, gold, false);
    InHangar::OnServer([gold](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, gold); });
}

// Gives both sides the same count. The case of the refused batch skips this helper at first,
// because it needs material that the server does not know.
void GivePlaneMaterial(int count) {
    Running<Storage>().AddItemToStorage(ItemType::eMaterialPlane, count, false);
    InHangar::OnServer([count](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMaterialPlane), count);
    });
}

/// Stage 5 and rank 20, here and on the server, where plane upgrades are open and this many levels allowed.
void OpenPlaneUpgrades() {
    InHangar::ReachStage(5);
    Running<PlayerProgress>().mRankLevel_ = 20;
    InHangar::OnServerRecord([](PlaneTcp::Person& record) { record.set_level(20); });
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "the plane list has one cell for each sort id, in order, and shows the chosen plane") {
    const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    game.Step(2);
    const auto& cells = window->Cells();
    CHECK(cells.size() == 15);
    int position = 0;
    // The cells are walked in their container's order and the position counts up from 0, so the
    // sort ids must run 0 to 14 with no gap and no repeat. If the fifth cell had sort id 5, the
    // check would fail at position 4.
    for (const auto& [index, cell] : cells) CHECK(cell->Plane()->mSortID_ == position++);
    REQUIRE(window->Shown());
    CHECK(window->Shown()->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    CHECK(game.Read("UI_SelectPlane/Text_PlaneName") == window->Shown()->mName_());
    game.RunSeconds(0.6);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPlane");
    // The first plane brings no skill, and no skill box: its description stands under its figures instead, down to
    // the card's foot.
    const Node& root = window->GetNode();
    REQUIRE(window->Shown()->mSkillList_.empty());
    // Screen rectangles are used so that nodes under different parents can be compared. The node
    // and its UiRect must exist, as neither is checked here.
    const auto rectOf = [&](std::string_view name) {
        return root.FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    CHECK_FALSE(root.FindDescendant("PlaneSkillInfo")->IsActive());
    REQUIRE(root.FindDescendant("PlaneDescInfo")->IsActive());
    CHECK(game.Read("UI_SelectPlane/Text_PlaneDesc") == window->Shown()->mDescription_());
    const Rect card = rectOf("Show");
    // The first pass measures the description of the plane already shown, then selects the plane
    // with a skill; the second pass measures that plane's skill box by the same limits.
    for (const bool skilled : {false, true}) {
        CAPTURE(skilled);
        const Rect below = rectOf(skilled ? "PlaneSkillInfo" : "PlaneDescInfo");
        const Rect attack = rectOf("AtkRow");
        // A larger y is higher on the screen. With the box's top at 300 and the attack row's
        // bottom at 310, the gap of 10 passes; a bottom at 295 would overlap, and one at 330 would
        // leave too wide a gap.
        CHECK(attack.Min().y >= below.Max().y);
        CHECK(attack.Min().y - below.Max().y < 24.f);
        CHECK(below.Min().y - card.Min().y < 80.f);
        // Leaving here keeps the skilled plane shown for the checks after the loop.
        if (skilled) break;
        window->SelectPlaneByIndex(kGemPlane);
        game.Step(2);
        REQUIRE(window->Shown()->mDataIndex_ == kGemPlane);
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPlane_NotOwned");
    }
    // A plane with a skill names it in its box, beside its icon.
    REQUIRE(root.FindDescendant("PlaneSkillInfo")->IsActive());
    CHECK_FALSE(root.FindDescendant("PlaneDescInfo")->IsActive());
    // The expected name comes from an item built out of the plane's first skill, so the check
    // follows the tables and not a fixed text.
    const auto skill = Storage::CreateBaseItem(tables::StageSkill::kNumber, window->Shown()->mSkillList_.front(), 1);
    REQUIRE(skill);
    CHECK(game.Read("UI_SelectPlane/Text_SkillName") == skill->mName_());
}

TEST_CASE_FIXTURE(InHangar, "a plane bought with gems is the server's too, and a shortage takes nothing") {
    const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    window->SelectPlaneByIndex(kGemPlane);
    game.Step(2);
    // This handle is kept through both attempts, and the purchase is seen as a change in the same
    // plane data.
    const auto plane = window->Shown();
    REQUIRE(plane->mDataIndex_ == kGemPlane);

    game.Tap("UI_SelectPlane/Btn_GemBuy");
    game.RunSeconds(1);
    CHECK_FALSE(plane->mGotTag_);
    // The shortage opened the gem shop.
    CHECK(UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem"));
    game.RunSeconds(1);

    // The 50 extra make the balance telling. At a price of 600, 650 gems are granted and exactly
    // 50 must remain, which holds only if the failed attempt took nothing and the purchase was
    // charged once.
    GiveGems(plane->mCostVal_ + 50);
    game.Tap("UI_SelectPlane/Btn_GemBuy");
    REQUIRE(game.RunUntil([&] { return plane->mGotTag_; }, 10));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == 50);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_GetNewPlane"));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "five upgrade clicks raise the plane at once and go as one batch when the window closes") {
    OpenPlaneUpgrades();
    GiveGold(20000);
    GivePlaneMaterial(40);
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const int level = plane->mLv_;
    const auto window = UI_Plane_Upgrade::OpenFor(plane);
    REQUIRE(window);
    game.RunSeconds(0.6);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlaneUpgrade");
    int gold = 0;
    int material = 0;
    for (int click = 0; click < 5; ++click) {
        // The cost is read before the tap because it is stored under the level being left. From
        // level 1 the five clicks add up the costs under 1 to 5 and end at level 6; reading after
        // the tap would add up those under 2 to 6.
        const auto cost = fleet_deals::PlaneLevelCost(plane->mLv_);
        gold += cost.gold;
        material += cost.material;
        game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
        game.Step(2);
    }
    CHECK(plane->mLv_ == level + 5);
    // The 700 is the gold that the player had before the grant. The check runs with the window
    // still open, so it covers the client's immediate charge and not the server's answer.
    CHECK(Running<Wallet>().GoldCount() == 20000 + 700 - gold);
    CHECK(Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane)->mCount_ == 40 - material);
    game.Tap("UI_Plane_Upgrade/Material_Item");
    game.Step(2);
    CHECK(game.IsOpen("UI_Material_Popup"));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Material_Popup");
    game.Step(2);
    // Closing sends the five levels together. The ledgers can be compared only after the following
    // seconds have brought the answer.
    window->CloseWindow();
    game.RunSeconds(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_Plane_Upgrade::kName));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE("the plane costs run to level 100 and the pilot costs to 80") {
    // Only the loaded tables are needed here, so there is no hangar and no server.
    TestGame tables;
    // A cost stands under the level being left, so the entry at 99 pays for the step to 100, and
    // the zero at 100 means that there is no further step. The pilots' 79 and 80 read the same
    // way.
    CHECK(fleet_deals::PlaneLevelCost(99).gold > 0);
    CHECK(fleet_deals::PlaneLevelCost(100).gold == 0);
    CHECK(fleet_deals::PilotLevelCost(79).gold > 0);
    CHECK(fleet_deals::PilotLevelCost(80).gold == 0);
}

TEST_CASE_FIXTURE(InHangar, "a refused batch gives back its own levels and costs, and a later one is not undone") {
    OpenPlaneUpgrades();
    GiveGold(20000);
    // The server never heard of this material, so it refuses the batch that spends it.
    Running<Storage>().AddItemToStorage(ItemType::eMaterialPlane, 10, false);
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const int level = plane->mLv_;
    const int gold = Running<Wallet>().GoldCount();
    auto window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    for (int click = 0; click < 2; ++click) {
        game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
        game.Step(2);
    }
    // The levels must really have risen in the client first; otherwise finding the old level after
    // the refusal would prove nothing.
    REQUIRE(plane->mLv_ == level + 2);
    // Announced before the close, since the refusal comes in while the game runs on after it.
    ExpectedError refused("Not enough items");
    window->CloseWindow();
    game.RunSeconds(2);
    CHECK(plane->mLv_ == level);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane)->mCount_ == 10);
    // Whatever the refusal put on the top layer is cleared before the window is used again.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kTopMost);

    // Levels that another window's batch still holds go before that window starts its own.
    Running<Storage>().ConsumeStorageItem(ItemType::eMaterialPlane, 10, false);
    GivePlaneMaterial(10);
    window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
    game.Step(2);
    // The first window still holds one unsent level here. Opening a second window, for another
    // plane, must send it, so the check below finds both sides equal with the first window never
    // closed.
    const auto shown = UI_Plane_Upgrade::OpenFor(Running<Roster>().GetAllPlaneDataDic().at(kGemPlane), true);
    game.RunSeconds(2);
    CHECK(plane->mLv_ == level + 1);
    CheckNoDifferences(LedgerDifferences());
    shown->CloseWindow();
    game.RunSeconds(1);
    // The first window must be able to begin a new batch after its earlier one was sent from
    // outside.
    game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
    game.Step(2);
    window->CloseWindow();
    game.RunSeconds(2);
    // One level from each accepted batch, and none from the refused one: a plane that began at 1
    // ends at 3.
    CHECK(plane->mLv_ == level + 2);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar,
                  "a batch whose answer is dropped after the server booked it ends with the server's levels "
                  "and costs once the link is back") {
    // The link is in place before the window opens, but it carries traffic unharmed until a fault
    // is armed further down.
    FaultyLink link;
    StandBehind(link);
    OpenPlaneUpgrades();
    GiveGold(20000);
    GivePlaneMaterial(40);
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const int level = plane->mLv_;
    const int gold = Running<Wallet>().GoldCount();
    const auto window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    int spent = 0;
    for (int click = 0; click < 2; ++click) {
        spent += fleet_deals::PlaneLevelCost(plane->mLv_).gold;
        game.Tap("UI_Plane_Upgrade/Btn_Upgrade");
        game.Step(2);
    }
    // The counter and the fault are both set up after the clicks and before the close, because the
    // close is what sends the batch.
    const ServedRequests batches(PlaneTcp::UpgradePlane);
    // The number of requests so far serves as the index of the next one, counted from 0. After 7
    // requests the fault is set on index 7, the eighth, which is the batch.
    link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    window->CloseWindow();
    game.RunSeconds(21);
    // These two make sure that the intended accident happened: an answer was lost, and the server
    // had handled the batch exactly once. A batch lost on its way in would call for the opposite
    // result.
    REQUIRE(link.Counts().struck);
    REQUIRE(batches.Count() == 1);
    // The network error window must go before anything is compared; the seconds after it let the
    // client take over the server's state.
    game.WaitUntilGone("UI_Tips_Network_Error", 30);
    game.RunSeconds(3);
    // Before, the time-out undid the batch that the server had booked: two levels down and the costs back.
    CHECK(plane->mLv_ == level + 2);
    // The gold must be down by the two costs once, neither given back nor charged a second time.
    CHECK(Running<Wallet>().GoldCount() == gold - spent);
    CheckNoDifferences(LedgerDifferences());
    // The broken link is this case's own doing, so the errors that it caused are forgiven at the
    // end.
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(InHangar, "upgrades stay locked below stage 5 until a premium plane is owned, and end at level 100") {
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    auto window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    Node& root = window->GetNode();
    CHECK(root.FindDescendant("Mask_Locked")->IsActiveSelf());
    // The band stands in the costs' place, with nothing under it.
    CHECK_FALSE(root.FindDescendant("Bg_Material")->IsActiveSelf());
    CHECK_FALSE(root.FindDescendant("Btn_Upgrade")->GetComponent<Button>()->IsInteractable());
    CHECK_FALSE(button_look::LooksAbleToAct(*root.FindDescendant("Btn_Upgrade")));
    // The lock names the stage that opens upgrades as the player sees it, in every language, the pilots' too.
    const std::string opens = ToText(UnlockStages::ShownStage(UnlockStages::UL_PlaneUpgrade));
    // The number being searched for is taken from the plane's stage only, so the check of the
    // pilots' text below is valid only while both stages are the same.
    REQUIRE(UnlockStages::UL_PilotUpgrade == UnlockStages::UL_PlaneUpgrade);
    CHECK(root.FindDescendant("Mask_Locked")->FindDescendant("Label")->GetComponent<Text>()->GetText() ==
          "Plane upgrades open at stage " + opens);
    // The language is shared by the whole program. It is remembered here and restored after the
    // loop, or later checks would read their texts in the last language of the list.
    const std::string language = Localizer::Language();
    for (const std::string& other : Localizer::GetLanguages()) {
        UseLanguage(other);
        for (const std::string_view key : {"PlaneUpgrade_Locked", "PilotUpgrade_Locked"}) {
            const std::string text = Localizer::Get(key);
            CAPTURE(text);
            CHECK(text.find(opens) != std::string::npos);
        }
    }
    UseLanguage(language);
    window->Close();
    game.Step(2);

    // Owning this plane lifts the lock although stage 5 was never reached. The mark is set in the
    // client alone, so no ledger comparison follows.
    Running<Roster>().GetAllPlaneDataDic().at(6)->mGotTag_ = true;
    plane->mLv_ = 100;
    window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    Node& raised = window->GetNode();
    CHECK_FALSE(raised.FindDescendant("Mask_Locked")->IsActiveSelf());
    CHECK(raised.FindDescendant("Text_MaxLevel")->IsActiveSelf());
    CHECK_FALSE(raised.FindDescendant("Btn_Upgrade")->IsActiveSelf());
    // A plane at level 100 is also far above this player's level, yet the maximum takes
    // precedence, and the note about the level needed must stay hidden.
    CHECK_FALSE(raised.FindDescendant("NotUpgrade")->IsActiveSelf());
    CHECK_FALSE(raised.FindDescendant("Bg_Material")->IsActiveSelf());
}

TEST_CASE_FIXTURE(InHangar,
                  "the plane's and the pilot's abilities run by the level that opens them, and the level's cap "
                  "reads as the player's for now") {
    const auto plane = UI_Plane_Upgrade::OpenFor(Running<Roster>().GetPlayerPlaneData());
    const auto pilot = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Pilot_Upgrade>("UI_Pilot_Upgrade");
    pilot->InitWithData(Running<Roster>().GetCurPilotData());
    game.Step(2);
    // Both windows are held as plain nodes, so that one loop can put the same demands on two
    // different window types.
    for (const auto& [window, level] : {std::pair{Handle<Node>(&plane->GetNode()), "UI_Plane_Upgrade/Text_PlaneLv"},
                                        std::pair{Handle<Node>(&pilot->GetNode()), "UI_Pilot_Upgrade/Text_PilotLv"}}) {
        CAPTURE(level);
        std::vector<int> opensAt;
        for (const auto& row : window->GetComponentsInChildren<AbilityRow>()) {
            const std::string text = row->Text_UnlockLevel->GetText();
            // Reads the number at the end of the text. In "Level 20" the last character that is
            // not a digit is at index 5, so the number starts at 6 and gives 20. A text of digits
            // alone is read whole, as npos + 1 wraps to 0; a text that does not end in a digit
            // makes stoi throw.
            opensAt.push_back(std::stoi(text.substr(text.find_last_not_of("0123456789") + 1)));
        }
        // A list with fewer than two entries always counts as sorted, so the number of rows is
        // checked first. Equal neighbours are allowed.
        CHECK(opensAt.size() >= 2);
        CHECK(std::ranges::is_sorted(opensAt));
        // The level may rise as far as the player's level allows, which the line says.
        CHECK(game.Read(level) == "Level 1 (max\u00A01\u00A0for\u00A0your\u00A0player\u00A0level)");
        // Upgrades are still locked: their band takes the costs' place.
        CHECK(window->FindDescendant("Mask_Locked")->IsActiveSelf());
        CHECK_FALSE(window->FindDescendant("Bg_Material")->IsActiveSelf());
    }
}

TEST_CASE_FIXTURE(InHangar, "a plane above the player's level names the level needed where its language puts it") {
    // Owning this plane opens upgrades without stage 5, so the window shows the level needed and
    // not the lock.
    Running<Roster>().GetAllPlaneDataDic().at(6)->mGotTag_ = true;
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    plane->mLv_ = Running<PlayerProgress>().mRankLevel_ + 1;
    // The level needed is the one that the next upgrade would reach. With the player at 1 the
    // plane is set to 2, and the window must ask for 3.
    const std::string needed = std::to_string(plane->mLv_ + 1);
    const auto window = UI_Plane_Upgrade::OpenFor(plane);
    game.Step(2);
    Node& root = window->GetNode();
    REQUIRE(root.FindDescendant("NotUpgrade")->IsActiveSelf());
    CHECK(root.FindDescendant("Text_TMP_NeedLevel")->GetComponent<Text>()->GetText() ==
          "Needs player level <color=#FF4D6D>" + needed + "</color>");
    // Every language places the figure inside its own words: Japanese before its particle.
    const std::string language = Localizer::Language();
    bool sawJapanese = false;
    for (const std::string& other : Localizer::GetLanguages()) {
        UseLanguage(other);
        CAPTURE(other);
        // A translation without the placeholder would lose the number, and the player would not
        // learn which level is needed.
        CHECK(Localizer::Get("PlaneUpgrade_NeedLevel").find("{0}") != std::string::npos);
        if (other != "JA") continue;
        sawJapanese = true;
        CHECK(Localizer::Get("PlaneUpgrade_NeedLevel") == "プレイヤーレベル{0}が必要");
    }
    // Without this the exact Japanese check could be skipped unnoticed if the list of languages no
    // longer held "JA".
    CHECK(sawJapanese);
    UseLanguage(language);
}

TEST_CASE_FIXTURE(InHangar, "the sign-in plane shows the daily reward in the novice week and its gold price after") {
    constexpr int kSignInPlane = 3;  // Magpie
    for (const bool novice : {true, false}) {
        CAPTURE(novice);
        // The flag is set before the window opens, and each pass opens a new window, so none
        // carries over the buttons of the pass before.
        Manager<PersonFields>().mIsNewUser7Day = novice;
        const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
        window->SelectPlaneByIndex(kSignInPlane);
        game.Step(2);
        Node& root = window->GetNode();
        // The two buttons exclude each other: in the novice week only the daily reward shows,
        // afterwards only the gold purchase.
        CHECK(root.FindDescendant("Btn_DailyReward")->IsActiveSelf() == novice);
        CHECK(root.FindDescendant("Btn_GoldBuy")->IsActiveSelf() == !novice);
        if (!novice) CHECK(game.Read("UI_SelectPlane/Text_TMP_Gold") == std::to_string(window->Shown()->mCostVal_));
        window->Close();
        game.Step(2);
    }
}

TEST_CASE_FIXTURE(InHangar, "a plane product paid for marks only the plane that the payment granted") {
    const auto window = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    window->SelectPlaneByIndex(kGemPlane);
    game.Step(2);
    // Below the stage that opens upgrades the padlocked Upgrade is drawn as a button that cannot act.
    REQUIRE_FALSE(window->CanUpgrade());
    CHECK(window->GetNode().FindDescendant("Upgrade_Disable")->IsActiveSelf());
    CHECK_FALSE(button_look::LooksAbleToAct(*window->GetNode().FindDescendant("Btn_Upgrade")));
    // Pay id 35 is the first fighter pack's; its plane is granted by the purchase road, not the one shown.
    UI_Manager::Refresh("PaymentResultWithPayload", "35");
    game.Step(2);
    // The payment leaves the shown plane unowned but still opens upgrades for it. The open window
    // must redraw its button on the event, without being closed and opened again.
    CHECK_FALSE(window->Shown()->mGotTag_);
    CHECK(window->CanUpgrade());
    CHECK_FALSE(window->GetNode().FindDescendant("Upgrade_Disable")->IsActiveSelf());
    CHECK(button_look::LooksAbleToAct(*window->GetNode().FindDescendant("Btn_Upgrade")));
}

TEST_CASE_FIXTURE(InHangar,
                  "at the player's level every upgrade button looks unable, and its tap says what is needed") {
    InHangar::ReachStage(5);
    // The stage is open, but a player level of 0 is below the level 1 of both plane and pilot, so
    // it is the player's level alone that holds the upgrades back.
    Running<PlayerProgress>().mRankLevel_ = 0;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const auto pilot = Running<Roster>().GetCurPilotData();
    REQUIRE(plane->mLv_ == 1);
    REQUIRE(pilot->mLv_ == 1);
    const auto page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
    const auto planes = Open<UI_SelectPlane>(UI_SelectPlane::kName);
    const auto pilots = Open<UI_SelectPilot>(UI_SelectPilot::kName);
    game.RunSeconds(0.5);
    // Generic because the page and the two windows have different types; all they need to share is
    // a button of this name.
    const auto looks = [](const auto& window) {
        return button_look::LooksAbleToAct(*window->GetNode().FindDescendant("Btn_Upgrade"));
    };
    // Open, but at the cap: no padlock, a greyed face.
    CHECK_FALSE(looks(page));
    CHECK_FALSE(looks(planes));
    CHECK_FALSE(looks(pilots));
    for (const auto& window :
         {Handle<Node>(&page->GetNode()), Handle<Node>(&planes->GetNode()), Handle<Node>(&pilots->GetNode())})
        CHECK_FALSE(window->FindDescendant("Btn_Upgrade")->FindDescendant("Upgrade_Disable")->IsActiveSelf());
    // The tap still opens the upgrade window, which names the level needed.
    const auto tapShowsNeed = [&](const std::string& choice, const std::string& upgrade) {
        CAPTURE(choice);
        game.Tap(choice + "/Btn_Upgrade");
        game.RunSeconds(0.5);
        REQUIRE(game.IsOpen(upgrade));
        CHECK(UI_Manager::GetInstance()->GetWindow(upgrade)->FindDescendant("NotUpgrade")->IsActiveSelf());
        UI_Manager::GetInstance()->RemoveWindowByName(upgrade, true);
    };
    // The pilot window was opened last, so it is tapped first and then closed, before the tap on
    // the plane window that was opened ahead of it.
    tapShowsNeed("UI_SelectPilot", "UI_Pilot_Upgrade");
    pilots->Close();
    game.RunSeconds(0.5);
    tapShowsNeed("UI_SelectPlane", "UI_Plane_Upgrade");
    planes->Close();
    game.RunSeconds(0.5);

    // Once the player's level has passed them, the buttons look able again.
    Running<PlayerProgress>().mRankLevel_ = 20;
    // The player's level was written straight into its field, so the event is raised by hand to
    // make the open page redraw. The two selection windows were closed above and read the new
    // level as they open again.
    UI_Manager::Refresh("PlaneUpgrade");
    game.Step(2);
    CHECK(looks(page));
    CHECK(looks(Open<UI_SelectPlane>(UI_SelectPlane::kName)));
    CHECK(looks(Open<UI_SelectPilot>(UI_SelectPilot::kName)));
}
