/*
 * Feeds two pack windows with data that the tests build themselves and checks the tiles, titles
 * and plus signs that come out. The last-chance pack comes from a remote package and goes on
 * through the purchase, the message to the main menu and the flags that record it. The super-value
 * pack is picked from six packs written into the shared offer list, and that test ends at what the
 * window displays.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/ItemData.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/state/Wallet.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/ValuePacks.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE("the last-chance pack shows two rewards of one row as one entry of both counts, and sells both once") {
    InHangar menu;
    // A product of 130 gems and two golden keys, configured as the keys in two parts.
    const BehaviourOffers::RemotePackage pack{
        163,
        {ItemData::CreateDiamondItem(130), ItemData::Create(ItemType::eKeyGood, 1),
         ItemData::Create(ItemType::eKeyGood, 1)},
        1};
    const auto shown = UI_OfferGift_LastChance::DisplayList(pack.items);
    // The gems stay an entry of their own and the two single keys join into one, so three
    // configured items give two entries.
    REQUIRE(shown.size() == 2);
    CHECK(shown[1]->mCount_ == 2);
    // The joined count has to be made on a copy. Were it added to the pack's own item, that item
    // would now read 2, and building the list again would count the keys too often.
    CHECK(pack.items[1]->mCount_ == 1);

    // The home page's pack, as the remote values name it.
    Manager<BehaviourOffers>().mRemotePackage_home_freepack = pack;
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_LastChance>(UI_OfferGift_LastChance::kName);
    REQUIRE(window);
    window->InitWithData(pack);
    menu.game.RunSeconds(0.6);
    CHECK(window->Text_Title->IsActiveSelf());
    CHECK_FALSE(window->Text_Title_1->IsActiveSelf());
    CHECK(Journey::FindAll("LastChancePopup_Item").size() == 2);
    CHECK(Journey::FindAll("Img_Add").size() == 1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LastChance");

    bool hidden = false;
    // The listener is in place before the purchase, because a message sent while buying would not
    // reach one that is added afterwards.
    UI_Manager::Listen(UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponent<Canvas>(),
                       "HideBuyRemotePackBtn", [&] { hidden = true; });
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_LastChance/Bg_Gift_LastChance");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 130; }, 20));
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_LastChance"));
    CHECK(hidden);
    CHECK(Manager<GiftOffers>().mIsBuyHomeFreePack_);
    // Two flags are kept, one for the purchase itself and one for today, and buying has to set
    // both.
    CHECK(Manager<GiftOffers>().mIsBuyHomeFreePackToday_);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the super-value pack of the player's progress: the large or small one, each reward with a plus between") {
    InHangar menu;
    // Six packs as the server sends them: three large, three small, each with gold, gems and keys.
    auto& list = Running<OfferLists>().mSuperValueGiftsList;
    list.clear();
    for (int i = 0; i < 6; ++i) {
        auto pack = std::make_shared<KAC>();
        // Entries 0 to 2 share one pay id and 3 to 5 the other, while the gold grows by 1000 with
        // each entry. The amount of gold therefore tells apart packs that the pay id cannot.
        pack->set_payid(i < 3 ? 36 : 82);
        pack->set_gold(1000 * (i + 1));
        pack->set_diamond(50);
        GoodsItem& keys = *pack->add_goods();
        keys.set_itemid(11 * 10000 + static_cast<int>(ItemType::eKeyGood));
        keys.set_count(1);
        list.push_back(std::move(pack));
    }
    InHangar::ReachStage(6);
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_SuperValue>(UI_OfferGift_SuperValue::kName);
    REQUIRE(window);
    window->SetSuperGiftType(2);
    menu.game.RunSeconds(0.6);
    REQUIRE(window->mData);
    // The pay id alone would fit any of the three small packs. The x5,000 looked for below settles
    // it, as only index 4 holds 1000 * 5 gold.
    CHECK(window->mData->payid() == list[4]->payid());
    CHECK(window->Img_Show2->IsActiveSelf());
    CHECK_FALSE(window->Img_Show->IsActiveSelf());
    // Gold, gems and keys make three tiles, with two signs between them.
    CHECK(Journey::FindAll("SuperValuePopup_Item").size() == 3);
    CHECK(Journey::FindAll("Img_Add").size() == 2);
    CHECK(window->Text_Desc_1->GetText().find("x5,000,") != std::string::npos);
    // The price closes up under the contents' line.
    CHECK(TallestBareBand(*window->GetNode().Find("Popup")) < 60.f);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SuperValue");
}
