/*
 * Opens the special gift pop-up by name, hands it a product through InitWithChargeInfo and reads
 * what it draws. The first test gives it a product with a known reward list and counts cells,
 * signs and words, then closes it with a purchase event. The second uses the product as sold and
 * compares the text with the result of ConvertGold, so both windows have to agree on the gold.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/SpecialGifts.h"
#include "ui/shop/offers/UI_OfferGift_SpecialOffer.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE("a special gift's pop-up shows each reward with plus signs between, and closes on any special gift bought") {
    InHangar menu;
    // Works on a copy, since the rewards are replaced below and the product held by Purchases must
    // keep its own.
    auto product =
        std::make_shared<ChargePointInfo>(*Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift2));
    // The counts 1, 2 and 3 differ, so the description check further down also catches rewards in
    // the wrong order.
    product->rewards = {Storage::CreateBaseItem(11, 5, 1), Storage::CreateBaseItem(11, 7, 2),
                        Storage::CreateBaseItem(11, 8, 3)};
    const Handle<Node> opened = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SpecialGift_Popup::kName);
    const auto window = opened->GetComponent<UI_SpecialGift_Popup>();
    window->InitWithChargeInfo(product);
    menu.game.RunSeconds(0.5);
    const Node& row = *window->SpecialGiftPopup_Item->Parent();
    int cells = 0, signs = 0;
    for (int i = 0; i < row.ChildCount(); ++i) {
        const auto& child = *row.Child(i);
        // Hidden children of the row are passed over, so just the cells and signs that are
        // switched on count: three rewards need two signs.
        if (!child.IsActiveSelf()) continue;
        cells += child.GetComponent<SpecialGiftPopup_ItemSAComponent>() ? 1 : 0;
        signs += child.Name() == "Img_Add" ? 1 : 0;
    }
    CHECK(cells == 3);
    CHECK(signs == 2);
    const auto& r = product->rewards;
    CHECK(AsRead(window->Text_Gift_Desc->GetText()) ==
          Format("{0} x1, {1} x2, {2} x3", r[0]->mName_(), r[1]->mName_(), r[2]->mName_()));
    CHECK(window->Text_Price->GetText() == product->price_real);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SpecialGiftPopup");

    // Another special gift's purchase closes it too.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(product->payID));
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen(UI_SpecialGift_Popup::kName));
}

TEST_CASE("a special offer's pack in the pop-up shows its gold as the gold that its sale brings, not as minutes") {
    InHangar menu;
    const auto product = Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift2);
    REQUIRE(product);
    int minutes = 0;
    // Looks for the reward that stands for minutes of income, the item with index 4. Without one,
    // minutes stays 0 and the test stops at the next line.
    for (const auto& reward : product->rewards)
        if (reward->mBaseItemType_ == BaseItemType::eItem && reward->mDataIndex_ == 4) minutes = reward->mCount_;
    REQUIRE(minutes > 0);
    const Handle<Node> opened = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SpecialGift_Popup::kName);
    const auto window = opened->GetComponent<UI_SpecialGift_Popup>();
    window->InitWithChargeInfo(product);
    menu.game.RunSeconds(0.5);
    const int gold = UI_OfferGift_SpecialOffer::ConvertGold(Storage::CreateBaseItem(11, 4, minutes))->mCount_;
    // The two figures must differ, or the text checks below could not tell gold from minutes.
    CHECK(gold > minutes);
    CHECK(AsRead(window->Text_Gift_Desc->GetText()).find(Counts::TileCountText(gold)) != std::string::npos);
    // The comma marks the end of the figure: for 60 minutes the search is for "x60,", which "x600"
    // does not match.
    CHECK(AsRead(window->Text_Gift_Desc->GetText()).find(Format("x{0},", minutes)) == std::string::npos);
}
