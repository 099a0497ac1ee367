/*
 * Tests the flash sale's gold figures and its window in two forms: need 2 lets the player fill a
 * pack with chosen pieces, need 4 offers three fixed packs. UserDistinctOffer is the state that
 * both sides share: it holds the need, the chosen slots with their counts, and one bit for each
 * pack bought. The tests often write to it directly, and then have to call RefreshSelectedItems
 * before the window shows the change. OnFlashSale resets that state before opening, and cases that
 * open the window repeatedly remove it between passes.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/OfferLists.h"
#include "game/sync/Tips.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/UI_OfferGift_FlashSale.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The flash sale's record as the play page leaves it: a need and a tier picked now, nothing bought or chosen.
struct OnFlashSale : InHangar {
    // The whole record is written before the window opens, because the window picks its form and
    // its packs from it. Every call also adds a tip listener, so a case that compares tips should
    // open the window only once, or each tip is recorded several times.
    Handle<UI_OfferGift_FlashSale> OpenAt(int need) {
        REQUIRE(Running<OfferLists>().mUserDistinctGiftsList.size() == 6);
        UserDistinctOffer& state = Manager<UserDistinctOffer>();
        state.UD_RecordIndex1_ = need;
        state.UD_RecordIndex2_ = 0;
        state.UD_RecordTimestamp_ = Calendar::GetTimeStamp(false);
        state.UD_BoughtIndexBit_ = 0;
        state.UD_SelectedEquipDic_.clear();
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
        const auto window = Open<UI_OfferGift_FlashSale>(UI_OfferGift_FlashSale::kName);
        game.RunSeconds(0.6);
        return window;
    }
    std::vector<int> tips;
};

}  // namespace

TEST_CASE("the flash sale's gold: rounded to thousands below 10000 and to ten thousands above, and its labels") {
    NewPlayer game;
    // 9499 and 9500 lie on either side of the rounding point between 9000 and 10000, and 12345
    // goes to the nearest ten thousand. 400 and 0 would both round to nothing but give 1000, the
    // least amount.
    for (const auto& [gold, rounded] :
         std::vector<std::pair<int, int>>{{9499, 9000}, {9500, 10000}, {400, 1000}, {12345, 10000}, {0, 1000}}) {
        CAPTURE(gold);
        CHECK(UI_OfferGift_FlashSale::RegularGoldCount(gold) == rounded);
    }
    // From the samples, gold in the ten thousands is shortened, 12345 to 12.3K and 12050 to 12K
    // without a zero decimal, while 9999 is written in full behind an x.
    for (const auto& [gold, text] :
         std::vector<std::pair<int, std::string>>{{12345, "12.3K"}, {12050, "12K"}, {9999, "x9999"}}) {
        ItemData item;
        item.mItemType_ = ItemType::eGold;
        item.mCount_ = gold;
        CHECK(FlashSale_ItemSAComponent::CountText(item) == text);
    }
    // Only gold is shortened: 20000 gems keep all their digits.
    ItemData gems;
    gems.mItemType_ = ItemType::eDiamond;
    gems.mCount_ = 20000;
    CHECK(FlashSale_ItemSAComponent::CountText(gems) == "x20000");
}

TEST_CASE_FIXTURE(OnFlashSale,
                  "the player's own flash-sale pack: its price and bonus follow the count, forty pieces at most, and "
                  "the server grants the pieces and gems; the window stays open") {
    const auto window = OpenAt(2);
    REQUIRE(window->mThreeData);
    // Need 2 shows the four-slot panel and hides that of the three packs. Its buy button stays
    // hidden as long as nothing is chosen.
    CHECK(window->FlashSale_4->IsActiveSelf());
    CHECK_FALSE(window->FlashSale_3->IsActiveSelf());
    CHECK_FALSE(window->itemDataList1.empty());
    CHECK(window->Text_ChooseEquipment->IsActiveSelf());
    CHECK_FALSE(window->Btn_Buy_4->GetNode().IsActiveSelf());
    REQUIRE(window->mDataList->size() >= 4);
    CHECK(UI_OfferGift_FlashSale::CalculateGoldCount(35) == 0);

    // Three pieces at 10, 12 and 9: 31 pieces, the product of 31, and 1860 bonus gems.
    auto& slots = Manager<UserDistinctOffer>().UD_SelectedEquipDic_;
    // Each accepted piece takes the next free slot, so pieces 0 to 2 land in slots 0 to 2. Their
    // counts are then overwritten in the shared record behind the window's back, which is why the
    // refresh follows.
    for (int i = 0; i < 3; ++i) REQUIRE(window->OnSelectEquipment((*window->mDataList)[static_cast<size_t>(i)]));
    slots[0].count = 10;
    slots[1].count = 12;
    slots[2].count = 9;
    window->RefreshSelectedItems();
    // The bonus is 60 gems a piece: 10 + 12 + 9 is 31 pieces, and 31 times 60 is 1860.
    CHECK(window->extraGemCount == 1860);
    CHECK(window->Text_Extra_Gift->GetText().find("1860") != std::string::npos);
    // Each chosen slot names its piece; the empty one is a socket that says it adds a piece, with no count to step.
    const auto cell = [&](size_t slot) {
        return window->GetNode().FindDescendant(slot == 0 ? "FlashSaleSelectCell"
                                                          : "FlashSaleSelectCell" + std::to_string(slot));
    };
    for (size_t i = 0; i < 3; ++i) {
        CAPTURE(i);
        CHECK(cell(i)->FindDescendant("Text_Name")->GetComponent<Text>()->GetText() ==
              (*window->mDataList)[i]->mName_());
        CHECK(cell(i)->FindDescendant("Btn_Plus")->IsActiveSelf());
    }
    // The steppers count copies of their pieces, as a tile of goods counts them.
    CHECK(cell(0)->FindDescendant("Text_Count")->GetComponent<Text>()->GetText() == "x10");
    CHECK_FALSE(cell(3)->FindDescendant("Btn_Plus")->IsActiveSelf());
    CHECK_FALSE(cell(3)->FindDescendant("Text_Count")->IsActiveSelf());
    CHECK(cell(3)->FindDescendant("Text_Name")->GetComponent<Text>()->GetText() == "Add a piece");
    CHECK(cell(3)->FindDescendant("Plus")->IsActive());
    const auto product = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(205));
    REQUIRE(product);
    // The pay id and the price have to come from the same product, or the player would be charged
    // for another one than the window shows.
    CHECK(window->mSSGiftPayId == product->payID);
    CHECK(window->Text_Price_4->GetText() == product->price_real);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FlashSale_Custom");

    // Up to forty: the fourth slot fills it, and more is refused both ways.
    REQUIRE(window->OnSelectEquipment((*window->mDataList)[3]));
    slots[3].count = 9;
    window->RefreshSelectedItems();
    // The slots now hold 10 + 12 + 9 + 9, exactly 40, so one more copy is refused with tip 151 and
    // the count stays at 10.
    game.Tap("FlashSaleSelectCell/Btn_Plus");
    CHECK(tips == std::vector<int>{151});
    CHECK(slots[0].count == 10);
    // Choosing a piece while the pack is full is refused on a path of its own, with tip 150. The
    // list keeps both tips in order, so each refusal is seen to speak once.
    CHECK_FALSE(window->OnSelectEquipment((*window->mDataList)[0]));
    CHECK(tips == std::vector<int>{151, 150});
    // The minus button stops at one.
    slots[3].count = 1;
    window->RefreshSelectedItems();
    game.Tap("FlashSaleSelectCell3/Btn_Minus");
    CHECK(slots[3].count == 1);
    // Slot 0 goes from 10 to 9 while slot 3 stays at 1, so the pack holds 9 + 12 + 9 + 1, again 31
    // pieces. The tap updates count, text and bonus without a refresh by the test.
    game.Tap("FlashSaleSelectCell/Btn_Minus");
    CHECK(slots[0].count == 9);
    CHECK(cell(0)->FindDescendant("Text_Count")->GetComponent<Text>()->GetText() == "x9");
    CHECK(window->extraGemCount == 31 * 60);

    // 31 pieces again, bought: the server grants them with their gems, and the window stays.
    const int gems = Running<Wallet>().DiamondCount();
    // A reference into the window's list is enough here, as this window stays open after the sale.
    const auto& first = *(*window->mDataList)[0];
    const int owned = Running<EquipmentBag>().CountOwnedPieces(first.mDataTypeIndex_, first.mDataIndex_);
    BuyThroughStore(game, "UI_OfferGift_FlashSale/Btn_Buy_4");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 1860; }, 20));
    CloseGotItems(game);
    // Slot 0 was at 9 when the pack was bought, so nine copies are added to however many the
    // player already had.
    CHECK(Running<EquipmentBag>().CountOwnedPieces(first.mDataTypeIndex_, first.mDataIndex_) == owned + 9);
    // The bought packs are kept as bits; 4 is the third bit, so it is tested with a mask and other
    // bits do not disturb the check.
    CHECK((Manager<UserDistinctOffer>().UD_BoughtIndexBit_ & 4) != 0);
    CHECK(game.IsOpen("UI_OfferGift_FlashSale"));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE_FIXTURE(OnFlashSale, "the own pack's four longest names each stand within their tile, clear of the next") {
    for (const char* language : {"English", "JA", "AR"}) {
        CAPTURE(language);
        UseLanguage(language);
        const auto window = OpenAt(2);
        REQUIRE(window->mDataList->size() >= 4);
        // The pieces are copied before sorting, so the window's own list keeps its order.
        std::vector<std::shared_ptr<BaseEquipmentData>> longest(window->mDataList->begin(), window->mDataList->end());
        // size() counts bytes, not letters, so in Japanese and Arabic it is only a rough measure
        // of width. The stable sort keeps pieces of equal length in list order, which makes the
        // choice the same on every run.
        std::ranges::stable_sort(longest, std::greater{}, [](const auto& piece) { return piece->mName_().size(); });
        for (size_t i = 0; i < 4; ++i) REQUIRE(window->OnSelectEquipment(longest[i]));
        window->RefreshSelectedItems();
        game.RunSeconds(0.2);
        for (size_t slot = 0; slot < 4; ++slot) {
            CAPTURE(slot);
            const Handle<Node> cell = window->GetNode().FindDescendant(
                slot == 0 ? std::string("FlashSaleSelectCell") : "FlashSaleSelectCell" + std::to_string(slot));
            REQUIRE(cell);
            const Rect tile = Named<UiRect>(cell, "Bg_Select").ScreenRect();
            // The drawn letters are measured, not the text's box, since letters can run out of a
            // box that itself fits the tile. Half a unit of slack on each side absorbs rounding.
            const auto letters = LettersOnScreen(Named<Node>(cell, "Text_Name"));
            REQUIRE(letters);
            CAPTURE(Named<Text>(cell, "Text_Name").GetText());
            CHECK(letters->x >= tile.x - 0.5f);
            CHECK(letters->x + letters->width <= tile.x + tile.width + 0.5f);
        }
        // The window and the choices are both cleared away, so the next language starts with four
        // free slots and a newly built window.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_OfferGift_FlashSale::kName, true);
        Manager<UserDistinctOffer>().UD_SelectedEquipDic_.clear();
        game.RunSeconds(0.5);
    }
    UseLanguage("English");
}

TEST_CASE_FIXTURE(OnFlashSale, "the names under the own pack's tiles speak in one size, the longest's, and grow back") {
    const auto window = OpenAt(2);
    REQUIRE(window->mDataList->size() >= 2);
    std::vector<std::shared_ptr<BaseEquipmentData>> pieces(window->mDataList->begin(), window->mDataList->end());
    std::ranges::stable_sort(pieces, std::greater{}, [](const auto& piece) { return piece->mName_().size(); });
    // Reads the font size that the layout really used in each of the four slots, chosen or empty.
    // It has to be called after a refresh and some frames, or it returns the sizes of the earlier
    // state.
    const auto sizes = [&] {
        std::vector<float> drawn;
        for (size_t slot = 0; slot < 4; ++slot) {
            const Handle<Node> cell = window->GetNode().FindDescendant(
                slot == 0 ? std::string("FlashSaleSelectCell") : "FlashSaleSelectCell" + std::to_string(slot));
            REQUIRE(cell);
            drawn.push_back(Named<Text>(cell, "Text_Name").Layout().fontSize);
        }
        return drawn;
    };
    // Nothing chosen: four "Add a piece" at the layout's size.
    const std::vector<float> empty = sizes();
    // The longest name beside a short one and two empty slots.
    REQUIRE(window->OnSelectEquipment(pieces.front()));
    REQUIRE(window->OnSelectEquipment(pieces.back()));
    window->RefreshSelectedItems();
    game.RunSeconds(0.2);
    const std::vector<float> mixed = sizes();
    CAPTURE(pieces.front()->mName_());
    // The longest name has to be too wide for the layout's size for this to hold; if it fitted,
    // nothing would shrink and the case would prove nothing.
    CHECK(mixed.front() < empty.front());
    // The short name and the two empty slots must follow the long one down, although each would
    // fit at the full size.
    for (const float size : mixed) CHECK(size == doctest::Approx(mixed.front()));
    // Once the long name is gone, the row grows back to the layout's size.
    Manager<UserDistinctOffer>().UD_SelectedEquipDic_.clear();
    window->RefreshSelectedItems();
    game.RunSeconds(0.2);
    // The sizes are compared exactly, so a row that grew back only part of the way fails.
    CHECK(sizes() == empty);
}

TEST_CASE_FIXTURE(OnFlashSale,
                  "the pilots' flash sale offers three packs; a bought one is marked, and the last closes the window") {
    const auto window = OpenAt(4);
    REQUIRE(window->mThreeData);
    CHECK(window->FlashSale_3->IsActiveSelf());
    CHECK_FALSE(window->FlashSale_4->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FlashSale_ThreePacks");

    const int gems = Running<Wallet>().DiamondCount();
    // The store's sheet names the flash sale, not the other pack that shares the product.
    game.Tap("UI_OfferGift_FlashSale/Btn_Buy_1");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    // Exactly one product text is required, so the name read next surely belongs to the sheet that
    // is open.
    const auto product = Journey::FindAll("UI_PretendStore/Text_Product");
    REQUIRE(product.size() == 1);
    CHECK(product.front()->GetComponent<Text>()->GetText() == "Flash Sale");
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(game.RunUntil([&] { return (Manager<UserDistinctOffer>().UD_BoughtIndexBit_ & 1) != 0; }, 20));
    CloseGotItems(game);
    // The pack need not hold gems; the check only says that buying it did not spend any.
    CHECK(Running<Wallet>().DiamondCount() >= gems);
    CHECK(window->Btn_Buyed1->IsActiveSelf());
    CHECK(window->Mask_1->IsActiveSelf());
    CHECK_FALSE(window->Btn_Buy_1->GetNode().IsActiveSelf());

    // Another product's purchase changes nothing; the other two packs' close the window.
    Manager<UserDistinctOffer>().UD_BoughtIndexBit_ |= 2;
    // The second pack was just marked as bought by its bit, without a sale, so only the third is
    // left. A pay id that is not the third pack's must not close the window, even this close to
    // the end.
    UI_Manager::Refresh("PaymentResultWithPayload", "99999");
    game.Step(2);
    CHECK(game.IsOpen("UI_OfferGift_FlashSale"));
    bool rechecked = false;
    // The main menu's canvas owns this listener, because the sale's window closes during the very
    // message that should set off the recheck.
    UI_Manager::Listen(UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponent<Canvas>(),
                       "CheckUserDistintData", [&] { rechecked = true; });
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(window->mThreeData->giftpack3().payid()));
    game.RunSeconds(0.5);
    CHECK_FALSE(game.IsOpen("UI_OfferGift_FlashSale"));
    CHECK(rechecked);
}

TEST_CASE_FIXTURE(OnFlashSale, "each pack names its goods under their tiles, and a pack of one good fills its column") {
    for (const int need : {2, 4}) {
        CAPTURE(need);
        const auto window = OpenAt(need);
        REQUIRE(window->mThreeData);
        // The first two columns are checked in both forms of the window, as need 2 and need 4 each
        // fill them.
        for (Node* list : {window->ItemList_1.Get(), window->ItemList_2.Get()}) {
            REQUIRE(list);
            CAPTURE(list->Name());
            std::vector<Handle<Node>> goods;
            // Hidden children are left out, so the number of goods is what the player sees and a
            // lone good is recognised as such.
            for (int i = 0; i < list->ChildCount(); ++i)
                if (list->Child(i)->IsActiveSelf()) goods.push_back(list->Child(i));
            // An empty column would skip the loop below and pass unchecked.
            REQUIRE_FALSE(goods.empty());
            for (const Handle<Node>& good : goods) {
                // The tile's own data is the measure for its label, so a name left over from
                // another good would be caught. An empty name is ruled out first, since two empty
                // texts would match.
                const auto& reward = good->GetComponent<FlashSale_ItemSAComponent>()->mData;
                REQUIRE(reward);
                CHECK_FALSE(reward->mName_().empty());
                CHECK(Named<Text>(good, "Text_Name").GetText() == reward->mName_());
                CHECK_FALSE(Named<Text>(good, "Text_Name").Overflows());
            }
            // A lone good stands on a tile of more than half the column's width, not a small coin in a tall box.
            if (goods.size() == 1)
                CHECK(Named<UiRect>(goods.front(), "Tile").ScreenRect().width >
                      0.55f * UiRect::Of(*list).ScreenRect().width);
        }
        // The window is removed before the next need is opened, so that the second pass builds its
        // packs anew.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_OfferGift_FlashSale::kName, true);
        game.RunSeconds(0.5);
    }
}
