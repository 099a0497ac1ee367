/*
 * Tests the monthly packs, whose buyers choose part of the content, and the hub pages that show
 * them and the daily gifts. MonthlyPage builds the page and its choice panel straight over the
 * main menu and links them by the same message the hub uses. A pick travels from a slot to the
 * panel and, once confirmed, into SpendingRecords under its pack and slot; a full set of picks
 * turns the buy button on. A purchase raises the pack's count in PersonFields and clears its
 * picks. Both stores are shared.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/ItemData.h"
#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/SpendingRecords.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "support/Screenshot.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/shop/offers/MonthlyPacks.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// A type with no entry in the storage counts as 0, so a balance can be compared before and after a
// purchase even if nothing was held.
int Held(ItemType type) {
    const auto item = Running<Storage>().GetStorageItemByType(type);
    return item ? item->mCount_ : 0;
}

/// The monthly page and its choice panel over the menu, hosted as the activities hub hosts them: the panel shows on
/// "ShowOrHideSelectedCustom" "Show" after its Init, and hides on "Hide" after ClearItem.
struct MonthlyPage : InHangar {
    MonthlyPage() {
        // The purchase counts are cleared before the page is built, so its three cards start as
        // not yet bought.
        Manager<PersonFields>().mMonthlyGiftBuyTimes_ = {0, 0, 0};
        const Handle<Node> menu = UI_Manager::GetInstance()->GetWindow("UI_MainMenu");
        host = Instantiate(*Assets::LoadPrefab("Menu/Offers/Monthly_Pack_Ex"), menu);
        page = host->GetComponent<Monthly_Pack_ExSAComponent>();
        const Handle<Node> panelNode = Instantiate(*Assets::LoadPrefab("Menu/Offers/Selected_Custom"), menu);
        panel = panelNode->GetComponent<Selected_CustomSAComponent>();
        // The callback keeps a pointer to this object and uses panel, which is why panel is found
        // before the callback is registered.
        UI_Manager::Listen(page, "ShowOrHideSelectedCustom", [this](const std::string& text) {
            if (text == "Show") {
                panel->Init();
                panel->GetNode().SetActive(true);
            } else {
                panel->ClearItem();
                panel->GetNode().SetActive(false);
            }
        });
        // The page gets a few frames to build its cards before they are counted and renamed.
        game.Step(3);
        REQUIRE(page->Packs().size() == 3);
        // The cards come from like parts, so their slots and buttons get names of their own for
        // the taps: the second slot of the second card becomes Pack1_Slot1.
        for (int pack = 0; pack < 3; ++pack) {
            const auto& slots = page->Packs()[pack]->mCustomItemList_;
            for (size_t slot = 0; slot < slots.size(); ++slot)
                slots[slot]->GetNode().SetName(Format("Pack{0}_Slot{1}", pack, slot));
            page->Packs()[pack]->Btn_Buy_re_3->GetNode().SetName(Format("Pack{0}_Buy", pack));
        }
    }

    // Makes one whole choice: opens the panel from a slot, selects an option and confirms. It
    // expects the panel to open with nothing selected, shown by the disabled confirm button, and
    // to be hidden again at the end.
    void Pick(std::string_view slot) {
        game.Tap(slot);
        game.RunSeconds(0.3);
        REQUIRE(panel->GetNode().IsActiveSelf());
        CHECK(panel->Btn_Confirm_Dis->GetNode().IsActiveSelf());
        game.Tap("Selected_Custom/Mask_Selected_Ex");
        game.RunSeconds(0.2);
        CHECK(panel->Btn_Confirm->GetNode().IsActiveSelf());
        if (slot == "Pack1_Slot1" && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MonthlyChoice");
        game.Tap("Selected_Custom/Btn_Confirm");
        game.RunSeconds(0.3);
        CHECK_FALSE(panel->GetNode().IsActiveSelf());
    }

    // The page's own root. Destroying it takes the page away but leaves the panel, which hangs
    // from the menu separately.
    Handle<Node> host;
    Handle<Monthly_Pack_ExSAComponent> page;
    Handle<Selected_CustomSAComponent> panel;
};

}  // namespace

TEST_CASE(
    "the monthly packs' slots are one, two and one; the second needs both picks, and its purchase grants the "
    "fixed items with the picks merged into them, once") {
    MonthlyPage monthly;
    const auto card = monthly.page->Packs()[1];
    CHECK(monthly.page->Packs()[0]->mCustomItemList_.size() == 1);
    CHECK(card->mCustomItemList_.size() == 2);
    CHECK(monthly.page->Packs()[2]->mCustomItemList_.size() == 1);
    CHECK(card->Btn_No_Buy_re_0->IsActiveSelf());

    monthly.Pick("Pack1_Slot0");
    // One of two picks is not enough: the card keeps its no-buy state until the second slot is
    // filled.
    CHECK(card->Btn_No_Buy_re_0->IsActiveSelf());
    CHECK_FALSE(card->Btn_Buy_re_3->GetNode().IsActiveSelf());
    monthly.Pick("Pack1_Slot1");
    CHECK(card->Btn_Buy_re_3->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MonthlyPacks");

    // The fixed epic keys and the picked ones go as one entry.
    const auto rewards = card->PurchaseRewards();
    // Had the picked epic keys stayed apart from the fixed ones, the list would have one entry
    // more.
    CHECK(rewards.size() == 3);

    const int gems = Running<Wallet>().DiamondCount();
    const int epicKeys = Held(ItemType::eKeyEpic);
    BuyThroughStore(monthly.game, "Pack1_Buy");
    REQUIRE(monthly.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 600; }, 20));
    monthly.game.RunSeconds(1);
    // The 5 keys are the fixed and the picked ones together, so the check fails if either part is
    // missing or granted twice.
    CHECK(Held(ItemType::eKeyEpic) == epicKeys + 5);
    CHECK(card->Btn_Buyed_re_0->IsActiveSelf());
    CHECK_FALSE(card->Btn_Buy_re_3->GetNode().IsActiveSelf());
    // The packs count from 0, so 1 is the second pack here and in the picks checked on the next
    // line.
    CHECK(Manager<PersonFields>().mMonthlyGiftBuyTimes_.at(1) == 1);
    CHECK_FALSE(Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_.contains(1));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("a cancelled monthly choice keeps the card as it was, and a second pick for a slot replaces the first") {
    MonthlyPage monthly;
    const auto card = monthly.page->Packs()[0];
    monthly.game.Tap("Pack0_Slot0");
    monthly.game.RunSeconds(0.3);
    monthly.game.Tap("Selected_Custom/Mask_Selected_Ex");
    monthly.game.Tap("Selected_Custom/Btn_Cancel");
    monthly.game.RunSeconds(0.3);
    // An option was selected before the cancel, so the missing entry shows that selecting alone
    // stores nothing; confirming does.
    CHECK_FALSE(Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_.contains(0));
    CHECK(card->Btn_No_Buy_re_0->IsActiveSelf());

    monthly.Pick("Pack0_Slot0");
    // The first index is the pack, the second its slot. The value is copied, so replacing the
    // entry later leaves it as it was for the comparison.
    const auto first = Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_.at(0).at(0);
    CHECK(card->Btn_Buy_re_3->GetNode().IsActiveSelf());
    monthly.game.Tap("Pack0_Slot0");
    monthly.game.RunSeconds(0.3);
    // Guards the access to option 1 on the next line, which needs at least two options.
    REQUIRE(monthly.panel->Options().size() >= 2);
    // Clicks an option by its index, since the name that Pick taps does not say which option is
    // meant.
    monthly.panel->Options()[1]->SrcType->OnClick();
    monthly.game.Tap("Selected_Custom/Btn_Confirm");
    monthly.game.RunSeconds(0.3);
    CHECK(Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_.at(0).at(0) != first);
}

TEST_CASE("the activities hub shows the monthly packs on their tab, and opens its choice panel for a slot") {
    InHangar menu;
    Manager<PersonFields>().mMonthlyGiftBuyTimes_ = {0, 0, 0};
    UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eMonthlyPack);
    menu.game.WaitFor("UI_Exciting_Activities/Monthly_Pack_Ex");
    menu.game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Hub_MonthlyPacks");
    menu.game.Tap("UI_Exciting_Activities/Bg_Item1");
    menu.game.WaitFor("UI_Exciting_Activities/Selected_Custom");
    menu.game.RunSeconds(0.5);
    // The node is kept across the cancel, so the last check can show that the panel is hidden and
    // not merely no longer found.
    const auto panel = UI_Manager::Find<UI_Exciting_Activities>()->GetNode().FindDescendant("Selected_Custom");
    REQUIRE(panel);
    CHECK(panel->GetComponent<Selected_CustomSAComponent>()->Options().size() == 5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Hub_MonthlyChoice");
    menu.game.Tap("Selected_Custom/Btn_Cancel");
    menu.game.RunSeconds(0.3);
    CHECK_FALSE(panel->IsActiveSelf());
}

TEST_CASE("the hub's daily gift page shows a card for each daily pack that is left") {
    InHangar menu;
    UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eDailyGift);
    menu.game.WaitFor("UI_Exciting_Activities/DailyGift_Ex");
    menu.game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Hub_DailyGift");
    // The cards share one name, so the number of nodes found under it is the number of cards.
    CHECK(Journey::FindAll("DailyGift1").size() == 5);
}

TEST_CASE("a monthly pack is bought once also when its page has gone before the purchase is answered") {
    MonthlyPage monthly;
    monthly.Pick("Pack0_Slot0");
    const int gems = Running<Wallet>().DiamondCount();
    monthly.game.Tap("Pack0_Buy");
    monthly.game.WaitFor("UI_PretendStore/Btn_Confirm");
    // The page goes while the store still waits for its confirmation, so the answer finds no card
    // to report to.
    monthly.host->Destroy();
    monthly.game.Step();
    // A handle to a destroyed component tests as empty, which proves that the page is gone before
    // the purchase is confirmed.
    REQUIRE_FALSE(monthly.page);
    monthly.game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(monthly.game.RunUntil([&] { return Running<Wallet>().DiamondCount() > gems; }, 20));
    monthly.game.RunSeconds(1);
    // The count and the cleared pick must therefore be kept up without the page's help. A count of
    // exactly 1 also rules out a purchase booked twice.
    CHECK(Manager<PersonFields>().mMonthlyGiftBuyTimes_.at(0) == 1);
    CHECK_FALSE(Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_.contains(0));
    CheckNoDifferences(InHangar::LedgerDifferences());
}
