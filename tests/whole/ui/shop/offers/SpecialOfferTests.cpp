#include <doctest/doctest.h>

#include <cstdlib>
#include <utility>

#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/IdleGold.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/UI_OfferGift_SpecialOffer.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE(
    "the special offer sells its gold as minutes of income; after one pack it offers the other alone, and the "
    "server sells neither again") {
    InHangar menu;
    const int gold = Running<IdleGold>().CalculateTimeGoldCount(60, true);
    const auto window = menu.Open<UI_OfferGift_SpecialOffer>(UI_OfferGift_SpecialOffer::kName);
    menu.game.RunSeconds(0.6);
    REQUIRE(window);
    CHECK(window->Popup_SO_1->IsActiveSelf());
    CHECK(window->TextGoldCount->GetText() == Counts::TileCountText(gold));
    CHECK(window->rewards2_3.size() == window->rewards2.size() + window->rewards3.size());
    // Pack B heads its line with a figure as pack A does, and it is the count of the epic keys that it sells.
    int epicKeys = 0;
    for (const auto& reward : window->rewards3)
        if (reward->mBaseItemType_ == BaseItemType::eItem &&
            reward->mDataIndex_ == static_cast<int>(ItemType::eKeyEpic))
            epicKeys += reward->mCount_;
    CHECK(epicKeys > 0);
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/Pack_B/TextKeyCount") == Format("x{0}", epicKeys));
    CHECK(window->SpecialOffer_3->FindDescendant("TextKeyCount3")->GetComponent<Text>()->GetText() ==
          Format("x{0}", epicKeys));
    // Every reward that a pack's words name is shown: the gems of each stand beside its headline figure.
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/Pack_A/GemsA/Count") == "x120");
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/Pack_B/GemsB/Count") == "x240");
    // Each good stands on the tile of its quality, as every pack draws its goods.
    for (const auto& [pack, gems] : {std::pair{"Pack_A", "GemsA"}, std::pair{"Pack_B", "GemsB"}}) {
        CAPTURE(pack);
        const Handle<Node> card = window->GetNode().FindDescendant(pack);
        CHECK(OnQualityFrame(*card->Find("Tile")));
        CHECK(OnQualityFrame(*card->Find(gems)));
    }
    // Pack A's name counts the gold that its tile shows.
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/Pack_A/Desc") ==
          Format(Localizer::Get("SpecialOffer_PackA"), Counts::CountText(gold), 120));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SpecialOffer");
    // Pack B's epic keys are drawn as the epic key, in its purple.
    const Rect keys = window->GetNode().FindDescendant("Pack_B")->Find("Tile")->GetComponent<UiRect>()->ScreenRect();
    CHECK(Screenshot().Count(keys, "#C084FC") > 500);

    // Pack B first: the window turns to pack A alone, with its own gold.
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_SpecialOffer/Btn_BuySpecialOffer_B");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 240; }, 20));
    CloseGotItems(menu.game);
    REQUIRE(menu.game.IsOpen("UI_OfferGift_SpecialOffer"));
    CHECK(window->Popup_SO_2->IsActiveSelf());
    CHECK(window->SpecialOffer_2->IsActiveSelf());
    CHECK_FALSE(window->SpecialOffer_3->IsActiveSelf());
    CHECK(window->TextGoldCount2->GetText() == Counts::TileCountText(gold));
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/SpecialOffer_2/Gems2/Count") == "x120");
    CHECK(OnQualityFrame(*window->SpecialOffer_2->Find("Tile")));
    CHECK(OnQualityFrame(*window->SpecialOffer_2->Find("Gems2")));
    CHECK(menu.game.Read("UI_OfferGift_SpecialOffer/SpecialOffer_2/Desc") ==
          Format(Localizer::Get("SpecialOffer_PackA"), Counts::CountText(gold), 120));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SpecialOffer_Another");

    // Pack A with the gold that the server works out from the player's own income; then both are bought.
    const int goldBefore = Running<Wallet>().GoldCount();
    BuyThroughStore(menu.game, "UI_OfferGift_SpecialOffer/Btn_BuyOfferAnother2");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 360; }, 20));
    CloseGotItems(menu.game);
    CHECK(Running<Wallet>().GoldCount() == goldBefore + gold);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_SpecialOffer"));
    CheckNoDifferences(InHangar::LedgerDifferences());

    // Both bought: the window closes at once, and the server sells the two together no more.
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_SpecialOffer::kName);
    menu.game.RunSeconds(0.3);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_SpecialOffer"));
    {
        const ExpectedError refused("error code:");
        const auto both = Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift2_3);
        REQUIRE(both);
        Manager<Payments>().PayChargePoint(*both);
        menu.game.WaitFor("UI_PretendStore/Btn_Confirm");
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        menu.game.RunSeconds(3);
    }
    CHECK(Running<Wallet>().DiamondCount() == gems + 360);
}

TEST_CASE("in every language each special pack is named in one line across its card, pack A with its gold") {
    InHangar menu;
    const int gold = Running<IdleGold>().CalculateTimeGoldCount(60, true);
    const auto window = menu.Open<UI_OfferGift_SpecialOffer>(UI_OfferGift_SpecialOffer::kName);
    menu.game.RunSeconds(0.6);
    REQUIRE(window);
    const Handle<Node> packs[] = {window->GetNode().FindDescendant("Pack_A"),
                                  window->GetNode().FindDescendant("Pack_B")};
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        window->Draw();
        for (const Handle<Node>& pack : packs) {
            REQUIRE(pack);
            Text& name = *pack->Find("Desc")->GetComponent<Text>();
            CAPTURE(name.GetText());
            CHECK(UiRect::Of(name.GetNode()).Width() >= 0.8f * UiRect::Of(*pack).Width());
            CHECK(name.Layout().lines.size() == 1);
            CHECK(name.Layout().fontSize >= 22.f);
            CHECK_FALSE(name.Overflows());
        }
        CHECK(packs[0]->Find("Desc")->GetComponent<Text>()->GetText().find(Counts::CountText(gold)) !=
              std::string::npos);
    }
    UseLanguage("English");
}
