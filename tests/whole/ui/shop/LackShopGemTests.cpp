/*
 * Covers the gem shortage shop and the question asked before gems are spent. The fixture opens the
 * shop through the shortage tip and keeps a handle to it; cases set the purchase history, the
 * daily claim and the tickets beforehand, then compare rows, wallet and history with that start.
 * The history outlives the window, so what the shop writes there has to be undone when it closes.
 * The question is also opened by itself, to check its answers and its wording in several
 * languages.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/shop/SellInfo.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/ShopPacks.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The gem shortage shop as the shortage tip opens it.
struct InGemShop : InHangar {
    void OpenShop(const std::string& comeFrom = {}) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, comeFrom);
        game.RunSeconds(0.5);
        // The shop is looked up by its type after the wait, since the tip opened it; if it did not
        // open, the case stops here.
        shop = UI_Manager::Find<UI_LackShop_Gem>();
        REQUIRE(shop);
    }

    Handle<UI_LackShop_Gem> shop;
};

}  // namespace

TEST_CASE_FIXTURE(InGemShop, "every pack not yet bought shows its double badge and is bought at twice its gems") {
    // Each pack has one bit, at its own index. Only bit 2 is set, so pack 2 counts as bought and
    // the others still have their double.
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ = 1 << 2;
    OpenShop();
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LackShopGem");
    const auto& packs = Running<ShopCatalogue>().GetDiamonSellInfo();
    REQUIRE(shop->Rows().size() == packs.size());
    for (int k = 0; k < static_cast<int>(packs.size()); ++k) {
        CAPTURE(k);
        const auto& row = shop->Rows()[k];
        CHECK(row->Bg_Extra->IsActiveSelf() == (k != 2));
        // Packs 0 and 1 show only the first badge, packs from 3 on show both, and pack 2 shows
        // neither.
        CHECK(row->Bg_Extra2->IsActiveSelf() == (k > 2));
        // The larger packs' badge is a shine behind the picture, centred on it, not a mark of its own in a corner.
        Node& badge = *row->Bg_Extra2;
        Node& picture = row->imgIcon->GetNode();
        CHECK(badge.Parent() == picture.Parent());
        // Siblings are drawn in order, so the lower index lies behind; this means something only
        // because both have the same parent.
        CHECK(badge.SiblingIndex() < picture.SiblingIndex());
        const Rect shine = UiRect::Of(badge).ScreenRect();
        const Rect drawn = UiRect::Of(picture).ScreenRect();
        CHECK(shine.Center().x == doctest::Approx(drawn.Center().x));
        CHECK(shine.Center().y == doctest::Approx(drawn.Center().y));
        CHECK(shop->IndexConvertToPayId(k) == packs[k]->mFeeIndex);
        shop->BuyDiamond(k);
        // Pack 2 has used its double and gives its plain count; every other pack gives twice its
        // own.
        CHECK(shop->ReadyToBuyGemCount() == packs[k]->mCount * (k == 2 ? 1 : 2));
    }
    // The first index past the last pack has no pay id and gives -1.
    CHECK(shop->IndexConvertToPayId(static_cast<int>(packs.size())) == -1);
    // The store's sheet asks for each; the purchase's answer takes pack 0's double away.
    game.Step(2);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_PretendStore"));
    // Adds bit 0 and keeps bit 2, so the mask goes from 4 to 5. It is set before the refresh,
    // which is when the shop is told to look again.
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ |= 1;
    UI_Manager::Refresh("PaymentResultWithPayload", "1");
    game.Step(2);
    CHECK_FALSE(shop->Rows()[0]->Bg_Extra->IsActive());
}

TEST_CASE_FIXTURE(InGemShop, "the free gems take the first pack's place until they are taken") {
    Manager<PersonFields>().isDailyDiamondGot = false;
    // Adds the difference, so the player ends with exactly 1234 tickets.
    Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1234 - Running<Storage>().GetMovieTicketCount(), false);
    OpenShop();
    // The label stops at 999, though 1234 are held.
    CHECK(game.Read("UI_LackShop_Gem/VideoTicket_Ad_Gem_Num_text") == "999");
    const Handle<Node> free = shop->GetNode().FindDescendant("Btn_AdvGem_LackGem");
    REQUIRE(free);
    CHECK(free->IsActive());
    CHECK_FALSE(shop->Rows()[0]->GetNode().IsActive());
    // Claims through the static function instead of a tap; the ticket count below shows that one
    // ticket paid for it.
    UI_LackShop_Gem::DiamondSellByVideo(shop, 0, true);
    game.RunSeconds(0.5);
    CHECK(Running<Storage>().GetMovieTicketCount() == 1233);
    Manager<PersonFields>().isDailyDiamondGot = true;
    // The flag was changed by hand, so the shop has to be asked to set its rows again.
    shop->RefreshDiamondSellInfo();
    CHECK(shop->Rows()[0]->GetNode().IsActive());
    CHECK_FALSE(free->IsActive());
}

TEST_CASE_FIXTURE(InGemShop, "a lucky chest's origin marks the shop until it closes") {
    for (const bool byBack : {false, true}) {
        CAPTURE(byBack);
        OpenShop("fromLuckyTen");
        CHECK(shop->ComeFrom() == "fromLuckyTen");
        CHECK(Manager<PaymentHistory>().mShowLuckyTenShopTag_);
        if (byBack) {
            game.PressBack();
        } else {
            game.Tap("UI_LackShop_Gem/Btn_Close");
        }
        game.RunSeconds(0.5);
        CHECK_FALSE(game.IsOpen("UI_LackShop_Gem"));
        // The tag lives in the payment history, not in the window; left set, it would also mark a
        // later visit that did not come from the chest.
        CHECK_FALSE(Manager<PaymentHistory>().mShowLuckyTenShopTag_);
    }
}

TEST_CASE_FIXTURE(InGemShop, "the spend-gem question runs its action only on yes") {
    for (const bool yes : {true, false}) {
        CAPTURE(yes);
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_SpendGem");
        REQUIRE(window);
        const auto ask = window->GetComponent<UI_Tips_SpendGem>();
        int confirmed = 0;
        ask->InitWithData(120);
        ask->mConfirmCallBack_ = [&] { ++confirmed; };
        game.RunSeconds(0.5);
        CHECK(game.Read("UI_Tips_SpendGem/Text").find("120") != std::string::npos);
        game.Tap(yes ? "UI_Tips_SpendGem/Btn_Confirm" : "UI_Tips_SpendGem/Btn_Cancel");
        game.RunSeconds(0.5);
        CHECK_FALSE(game.IsOpen("UI_Tips_SpendGem"));
        // Both answers close the question, so only this count tells them apart.
        CHECK(confirmed == (yes ? 1 : 0));
    }
}

TEST_CASE_FIXTURE(InGemShop, "the spend-gem question's noun agrees with the count it asks for") {
    // More than the largest count asked below, 200, so the player can pay in every case.
    Running<Wallet>().SetDiamondValue(1000);
    // Opens a new question for each count and removes it before returning, so no text is left over
    // from the language before.
    const auto asked = [&](int gems) {
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_SpendGem");
        REQUIRE(window);
        window->GetComponent<UI_Tips_SpendGem>()->InitWithData(gems);
        game.RunSeconds(0.5);
        const std::string text = game.Read("UI_Tips_SpendGem/Text");
        UI_Manager::GetInstance()->RemoveWindowByName("UI_Tips_SpendGem", true);
        game.RunSeconds(0.5);
        return text;
    };
    // Each language gives the noun's form by its own rule: Russian one for 1 and 21, few for 2 to 4, many for 0, 5 to
    // 20; Arabic the dual for 2, the plural for 3 to 10 and the singular from 11; English the singular for one; a
    // language whose nouns keep one form keeps its one text.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"RU", 1, "1</color> самоцвет?"},      {"RU", 2, "2</color> самоцвета?"},
        {"RU", 4, "4</color> самоцвета?"},     {"RU", 5, "5</color> самоцветов?"},
        {"RU", 11, "11</color> самоцветов?"},  {"RU", 21, "21</color> самоцвет?"},
        {"RU", 0, "0</color> самоцветов?"},    {"English", 1, "1</color> gem?"},
        {"English", 120, "120</color> gems?"}, {"JA", 1, "1</color>ジェムを使いますか？"},
        {"AR", 1, "جوهرة واحدة</color>؟"},     {"AR", 2, "جوهرتين</color>؟"},
        {"AR", 7, "7</color> جواهر؟"},         {"AR", 200, "200</color> جوهرة؟"},
    };
    for (const auto& [language, gems, ending] : cases) {
        const std::string_view name = language;
        CAPTURE(name);
        CAPTURE(gems);
        UseLanguage(language);
        const std::string text = asked(gems);
        CAPTURE(text);
        // The ending alone is not enough: the one expected for 1 would also fit 21. The check
        // below wants a bracket right before the figure, which pins the whole number.
        CHECK(text.ends_with(ending));
        // Arabic says one and two in words ("جوهرتين"), coloured as the figure would be.
        if (std::string_view(ending).find_first_of("0123456789") != std::string_view::npos)
            CHECK(text.find(std::string(">") + std::to_string(gems) + "</color>") != std::string::npos);
    }
    UseLanguage("English");
}

TEST_CASE_FIXTURE(InGemShop, "the free gems of a video come also when the shop is closed before the server answers") {
    Manager<PersonFields>().isDailyDiamondGot = false;
    // A ticket could pay for the gems instead, and this case is about the video.
    REQUIRE(Running<Storage>().GetMovieTicketCount() == 0);
    OpenShop();
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_LackShop_Gem/Btn_AdvGem_LackGem");
    game.WaitFor("UI_PretendAd");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendAd/Btn_Confirm");
    // The shop goes right after the video is confirmed, so the reward window and the gems must
    // come without it.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem", true);
    game.WaitFor("UI_GotItem");
    game.RunSeconds(1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + Manager<PersonFields>().shopVideoRewardGems);
    CHECK(Manager<PersonFields>().isDailyDiamondGot);
    CHECK(InHangar::LedgerDifferences().empty());
}
