/*
 * Plays the pilot selection and upgrade windows as a player would, with taps, toggles and the back
 * button, then checks the windows, the roster and the server's ledger. Game time moves only when a
 * case steps or runs it, so each action is followed by some frames before its result is read.
 * Purchases need funds granted in the client and on the server alike, and the cases that spend
 * finish by comparing the two. Store pilots go another way: a payment event first, then a
 * delivered payload that makes the pilot owned.
 */
#include <doctest/doctest.h>

#include "backend/handlers/ItemRows.h"
#include "data/hangar/PilotData.h"
#include "data/items/ItemData.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/PlaneSelection.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "support/Screenshot.h"
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"
#include "ui/hangar/fleet/UI_SelectPilot.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

constexpr PilotType kGoldPilot = PilotType::PilotIndex1;  // Dax, 50000 gold
constexpr PilotType kGemPilot = PilotType::PilotIndex2;   // Brann, 800 gems

// Adds the same amount to the client's wallet and to the server's ledger. Granting on one side
// alone would leave a difference for the closing ledger comparison to report.
void GiveGold(int gold) {
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, gold, false);
    InHangar::OnServer([gold](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, gold); });
}

void GiveBadges(const PilotData& pilot, int count) {
    Running<Storage>().AddItemToStorage(pilot.mMaterialType_, count, false);
    // The client's item type becomes the server's row through its plain number, so both enums must
    // give a badge the same value.
    const auto row = static_cast<backend::ItemRow>(static_cast<int>(pilot.mMaterialType_));
    InHangar::OnServer([row, count](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(row), count);
    });
}

/// What the server's delivery of a store pilot does in the game: the pilot granted, then the purchase's event.
void DeliverPilot(const PilotData& pilot) {
    // The payload names the pilot by its type's number written as text, while the pilot's cost
    // value goes along separately as the payment's id. The message is serialised and then
    // encrypted, the form in which the payment handler takes it.
    PaymentItems items = RewardSets::NewPaymentItems();
    items.set_getpilotindex(std::to_string(static_cast<int>(pilot.mType_)));
    Manager<PaymentGranting>().OnPaymentResultWithPayload(KeloSdk::PaymentResult::Success, pilot.mCostVal_,
                                                          HTTPSendClient::UEncrypt(items.SerializeAsString()));
}

Handle<UI_Pilot_Upgrade> OpenUpgrade(InHangar& hangar, const std::shared_ptr<PilotData>& pilot) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Pilot_Upgrade>(UI_Pilot_Upgrade::kName);
    REQUIRE(window);
    // The pilot is handed over only once the window exists, so frames have to run before the
    // caller reads or taps anything in it.
    window->mPilotData = pilot;
    hangar.game.RunSeconds(0.6);
    return window;
}

}  // namespace

TEST_CASE_FIXTURE(InHangar,
                  "the pilot list has every pilot, shows the chosen one, and choosing needs the pilot owned") {
    const auto window = Open<UI_SelectPilot>(UI_SelectPilot::kName);
    game.RunSeconds(0.6);
    CHECK(window->Cells().size() == 7);
    REQUIRE(window->Shown());
    CHECK(window->Shown()->mType_ == PilotType::PilotIndex0);
    CHECK(game.IsOpen("UI_SelectPilot"));
    CHECK(game.Read("UI_SelectPilot/Text_PilotName") == window->Shown()->mName_());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPilot");

    // Turning the cell's toggle on is enough to show a pilot. Showing is not choosing: this pilot
    // is not owned, so its price appears and the select button stays hidden.
    window->Cells().at(kGemPilot)->GetToggle()->SetOn(true);
    game.Step(2);
    CHECK(window->Shown()->mType_ == kGemPilot);
    CHECK(game.Read("UI_SelectPilot/Text_TMP_Gem") == "800");
    CHECK_FALSE(window->GetNode().FindDescendant("Btn_Select")->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPilot_NotOwned");

    game.Tap("UI_SelectPilot/Btn_PilotStats");
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectPilot_Rule");
    // Back has to close the rule panel alone; the window that holds it must still be open
    // afterwards.
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK_FALSE(window->GetNode().FindDescendant("Panel_Pilot_Rule")->IsActiveSelf());
    CHECK(game.IsOpen("UI_SelectPilot"));
}

TEST_CASE_FIXTURE(InHangar, "a pilot bought with gold reaches the server, and is the one flown once chosen") {
    const auto window = Open<UI_SelectPilot>(UI_SelectPilot::kName);
    window->Cells().at(kGoldPilot)->GetToggle()->SetOn(true);
    game.Step(2);
    const auto pilot = window->Shown();
    GiveGold(pilot->mCostVal_);
    game.Tap("UI_SelectPilot/Btn_GoldBuy");
    // Ownership arrives while the game runs, so the case waits for it with a limit, and stops here
    // if it never comes, since all later steps need an owned pilot.
    REQUIRE(game.RunUntil([&] { return pilot->mGotTag_; }, 10));
    game.RunSeconds(1);
    CHECK(game.IsOpen("UI_GetNewPilot"));
    // The announcement is taken away first, so that the next tap goes to the selection window.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GetNewPilot");
    game.RunSeconds(0.5);
    game.Tap("UI_SelectPilot/Btn_Select");
    game.RunSeconds(1);
    CHECK(Manager<PlaneSelection>().mCurSelectedPilot_ == kGoldPilot);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "below stage 5 a pilot cannot be raised; from it each click is one level and one request") {
    const auto pilot = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex0);
    {
        // With the stage not yet reached, the tap must open no upgrade window at all.
        const auto window = Open<UI_SelectPilot>(UI_SelectPilot::kName);
        game.Tap("UI_SelectPilot/Btn_Upgrade");
        game.RunSeconds(0.5);
        CHECK_FALSE(game.IsOpen("UI_Pilot_Upgrade"));
        window->Close();
        game.Step(2);
    }
    ReachStage(5);
    // The player's level is set in the client and in the server's record, with room for the three
    // levels raised below.
    Running<PlayerProgress>().mRankLevel_ = 10;
    OnServerRecord([](PlaneTcp::Person& record) { record.set_level(10); });
    GiveGold(10000);
    GiveBadges(*pilot, 10);
    const auto window = OpenUpgrade(*this, pilot);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PilotUpgrade");
    const int level = pilot->mLv_;
    game.Tap("UI_Pilot_Upgrade/Btn_Upgrade");
    game.RunSeconds(0.5);
    CHECK(pilot->mLv_ == level + 1);
    // Costs are looked up by the level that is being left. After a click from level 1 the pilot is
    // at 2, and the window must quote the cost stored under 2.
    CHECK(window->CostGold() == fleet_deals::PilotLevelCost(level + 1).gold);
    CheckNoDifferences(LedgerDifferences());

    // Two clicks before either answer, across a change of the badges' price: each pays for the level that it raises,
    // as the server charges them.
    REQUIRE(fleet_deals::PilotLevelCost(level + 1).material != fleet_deals::PilotLevelCost(level + 2).material);
    game.Tap("UI_Pilot_Upgrade/Btn_Upgrade");
    game.Tap("UI_Pilot_Upgrade/Btn_Upgrade");
    game.RunSeconds(1);
    CHECK(pilot->mLv_ == level + 3);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "the pilot at the highest level shows the maximum, and a view-only window no buttons") {
    ReachStage(5);
    const auto pilot = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex0);
    // The level is written in the client only, so this case makes no ledger comparison.
    pilot->mLv_ = Running<Roster>().mPilotMaxLevel_;
    auto window = OpenUpgrade(*this, pilot);
    Node& root = window->GetNode();
    CHECK(root.FindDescendant("Text_MaxLevel")->IsActiveSelf());
    CHECK_FALSE(root.FindDescendant("Btn_Upgrade")->IsActiveSelf());
    CHECK_FALSE(root.FindDescendant("Bg_Material")->IsActiveSelf());
    window->Close();
    game.Step(2);

    const auto stranger = Running<Roster>().GetCurPilotDataByType(kGemPilot);
    const auto shown = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Pilot_Upgrade>(UI_Pilot_Upgrade::kName);
    // View-only mode is set before the pilot is given, and it hides the whole button group instead
    // of single buttons.
    shown->InitUIOnlyShow();
    shown->mPilotData = stranger;
    game.Step(2);
    CHECK_FALSE(shown->GetNode().FindDescendant("Btn_Group")->IsActiveSelf());
}

TEST_CASE_FIXTURE(InHangar, "a pilot bought in the upgrade window is the one marked, whoever the selection shows") {
    // The selection stays open on the first pilot while the upgrade window buys another. Marking
    // whichever pilot is shown would therefore mark the wrong one.
    const auto selection = Open<UI_SelectPilot>(UI_SelectPilot::kName);
    const auto pilot = Running<Roster>().GetCurPilotDataByType(kGemPilot);
    GiveGems(pilot->mCostVal_);
    OpenUpgrade(*this, pilot);
    game.Tap("UI_Pilot_Upgrade/Btn_GemBuy");
    REQUIRE(game.RunUntil([&] { return pilot->mGotTag_; }, 10));
    game.RunSeconds(1);
    CHECK(selection->Shown()->mType_ == PilotType::PilotIndex0);
    CHECK_FALSE(Running<Roster>().GetCurPilotDataByType(kGoldPilot)->mGotTag_);
    CHECK(selection->Cells().at(kGemPilot)->Pilot()->mGotTag_);
    CHECK(game.IsOpen("UI_GetNewPilot"));
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "a pilot's store payment marks the pilot whose price it is, not the one shown") {
    const auto window = Open<UI_SelectPilot>(UI_SelectPilot::kName);
    const auto felix = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex5);
    // For this cost type the cost value serves as the payment's id, not as an amount, which is why
    // it can be sent as the event's argument below.
    REQUIRE(felix->mCostType_ == UnlockType::eBillingPoint);
    // The store's own yes, before the server has delivered: nothing is the player's yet.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(felix->mCostVal_));
    game.Step(2);
    CHECK_FALSE(felix->mGotTag_);
    CHECK_FALSE(game.IsOpen("UI_GetNewPilot"));
    DeliverPilot(*felix);
    game.Step(2);
    CHECK(felix->mGotTag_);
    CHECK(window->Cells().at(PilotType::PilotIndex5)->Pilot()->mGotTag_);
    CHECK(window->Shown()->mType_ == PilotType::PilotIndex0);
    // Another store pilot, with nothing paid for it, must stay unowned.
    CHECK_FALSE(Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex6)->mGotTag_);
    CHECK(game.IsOpen("UI_GetNewPilot"));
}

TEST_CASE_FIXTURE(InHangar, "a store pilot's payment heard by both windows announces the pilot once") {
    Open<UI_SelectPilot>(UI_SelectPilot::kName);
    const auto iris = Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex6);
    const auto upgrade = OpenUpgrade(*this, iris);
    // Counted after both windows are open and before the payment, so the only growth allowed is
    // one announcement. If each window opened its own, the count would rise by two.
    const int before = UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp);
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(iris->mCostVal_));
    game.Step(2);
    CHECK_FALSE(iris->mGotTag_);
    // The buy button must outlast the store's own event and go only with the delivery.
    CHECK(upgrade->GetNode().FindDescendant("Btn_PayBuy")->IsActiveSelf());
    DeliverPilot(*iris);
    game.Step(2);
    CHECK(iris->mGotTag_);
    CHECK(game.IsOpen("UI_GetNewPilot"));
    CHECK(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == before + 1);
    CHECK_FALSE(upgrade->GetNode().FindDescendant("Btn_PayBuy")->IsActiveSelf());
}

#include "support/ui/WindowCheck.h"

TEST_CASE_FIXTURE(InHangar, "a pilot's four attributes fill their panel, each on a row of its own") {
    const auto window = OpenUpgrade(*this, Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex0));
    const Handle<Node> panel = window->GetNode().FindDescendant("Abilities");
    REQUIRE(panel);
    const Handle<Node> rows = panel->Find("Content");
    REQUIRE(rows);
    // The rows may leave less than a tenth of the panel bare.
    CHECK(BareShare(*panel, *rows) < 0.1f);
}
