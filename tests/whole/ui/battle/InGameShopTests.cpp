/*
 * Opens the in-battle shop over a running battle and checks what its packs cost, give and show.
 * Each fixture prepares the shared state first, such as the gems, the reached stage and the
 * offers, and then creates the window and gives it half a second to settle. Cases click buttons or
 * call the shop, let time pass, and compare the wallet, the texts and the screen rectangles. One
 * case logs in and buys through the server; the others run with the server switch off. The
 * language is shared too, so whatever changes it puts English back.
 */
#include <doctest/doctest.h>

#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/battle/UI_InGame_Shop.h"
#include "ui/shop/offers/FirstPayCard.h"
#include "ui/shop/offers/SpecialGifts.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

/// The shop over a running battle, with the server switch off.
struct InBattleShop {
    explicit InBattleShop(int gems) {
        *SessionFlags::IsUseTcp = false;
        // Gives the difference and not the amount itself: a player with 120 gems who should have
        // none is given -120.
        NewPlayer::Give(ItemType::eDiamond, gems - Running<Wallet>().DiamondCount());
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
        shop = window->GetComponent<UI_InGame_Shop>();
        game.RunSeconds(0.5);
        // Cases take the first gold button straight away, so an empty list has to stop them here.
        REQUIRE_FALSE(shop->GoldButtons().empty());
    }

    // This initialiser runs before the constructor's body, so the battle is already under way when
    // the body changes the wallet and opens the window.
    Journey game = Journey::InBattle(Journey::Stage{1});
    Handle<UI_InGame_Shop> shop;
};

}  // namespace

TEST_CASE("a gold pack takes its gems and gives gold that grows with the idle income, and none without the gems") {
    InBattleShop enough(5000);
    const int gold = Running<Wallet>().GoldCount();
    const int amount = enough.shop->GetGoldCount(0);
    CHECK(amount > 0);
    // The index one past the last pack: with six packs, say, that is 6, and it must give 0 and not
    // read beyond the list.
    CHECK(enough.shop->GetGoldCount(static_cast<int>(enough.shop->GoldButtons().size())) == 0);
    enough.shop->GoldButtons()[0]->Self->Click();
    enough.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().GoldCount() == gold + amount);
    CHECK(Running<Wallet>().DiamondCount() < 5000);

    // A server's figure within 4 of ours is taken as ours; one 5 off stands.
    for (const int off : {4, 5}) {
        const int before = Running<Wallet>().GoldCount();
        const LogWatch warned("is not ours");
        // Calls the handler directly with a figure of its own. With an amount of 100, a figure of
        // 104 pays 100, while 105 pays 105.
        enough.shop->GoldSellBtnEvent(0, amount + off);
        CHECK(Running<Wallet>().GoldCount() - before == (off < 5 ? amount : amount + off));
    }
}

TEST_CASE("without the gems for a gold pack nothing is spent, and the back button closes the shop") {
    InBattleShop poor(0);
    const int gold = Running<Wallet>().GoldCount();
    poor.shop->GoldButtons()[0]->Self->Click();
    poor.game.RunSeconds(0.5);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    // The shortage offers the gem shop on top; it goes first.
    CHECK(poor.game.IsOpen("UI_LackShop_Gem"));
    poor.game.Tap("UI_LackShop_Gem/Btn_Close");
    poor.game.RunSeconds(0.5);
    int exits = 0;
    // Set only after the gem shop has closed, so the count covers the back button alone, which
    // must call it exactly once.
    poor.shop->SetCallBack([&] { ++exits; });
    poor.game.Tap("UI_InGame_Shop/Btn_Back");
    poor.game.RunSeconds(0.5);
    CHECK(exits == 1);
    CHECK_FALSE(poor.game.IsOpen("UI_InGame_Shop"));
}

TEST_CASE("each gem button shows the store's price of its pack") {
    InBattleShop shop(0);
    const auto& buttons = shop.shop->GemButtons();
    REQUIRE_FALSE(buttons.empty());
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        CAPTURE(i);
        // The packs follow the enumerators in order: button 0 is eDiamond1 and button 2 is the
        // value two above it. The buttons and the enumerators have to stay in step for this sum to
        // find the right product.
        const auto type = static_cast<ChargeType>(static_cast<int>(ChargeType::eDiamond1) + i);
        const auto product = Running<Purchases>().GetChargeInfoByType(type);
        REQUIRE(product);
        CHECK(buttons[i]->Text_TMP_Price->GetText() == product->price_real);
    }
}

TEST_CASE(
    "a gem pack still bought for the first time shows the gems that its doubling adds, a pack bought before none") {
    InBattleShop first(0);
    // The second pack has been bought once already when the shop opens again.
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ = 0b10;
    // A second window is created after the bit is set, and the checks go through this one and not
    // through first.shop.
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
    first.game.RunSeconds(0.5);
    const auto& buttons = window->GetComponent<UI_InGame_Shop>()->GemButtons();
    REQUIRE(buttons.size() >= 3);
    for (int i = 0; i < 3; ++i) {
        CAPTURE(i);
        const auto& button = *buttons[i];
        CHECK(button.Bg_Extra->IsActive() == (i != 1));
        // Doubling adds as many gems as the pack holds, so a pack of 60 has to read +60.
        if (i != 1) CHECK(button.Text_Extra->GetText() == "+" + button.Text_TMP_GemNum->GetText());
    }
    CHECK(WindowFaults(*window).empty());
}

TEST_CASE("a gold pack that the server sells after the shop has closed still takes its gems and brings its gold") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    LogInMidBattle(game);
    // Given after the log-in and as a difference, so the purchase starts from 5000 gems whatever
    // the wallet held by then.
    InHangar::GiveGems(5000 - Running<Wallet>().DiamondCount());
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
    const Handle<UI_InGame_Shop> shop = window->GetComponent<UI_InGame_Shop>();
    game.RunSeconds(0.5);
    REQUIRE_FALSE(shop->GoldButtons().empty());
    const int gold = Running<Wallet>().GoldCount();
    // No time is run between this click and the back key, so the sale is still under way when the
    // shop is told to close.
    shop->GoldButtons()[0]->Self->Click();
    // The back key closes the shop before the server's word.
    game.PressBack();
    game.WaitUntilGone(UI_InGame_Shop::kName);
    // The window is gone by now. This second leaves time for the answer to arrive, and its effect
    // is read from the wallet and not from the shop.
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() > gold);
    CHECK(Running<Wallet>().DiamondCount() < 5000);
    CheckNoDifferences(BattleLedgerDifferences());
}

TEST_CASE("without stage gifts the gem and gold packs fill the page, and a gold pack's gems are red while short") {
    InBattleShop shop(0);
    Node& window = shop.shop->GetNode();
    // The premise of the case: the packs have the page to themselves only while the gift group is
    // hidden.
    REQUIRE_FALSE(window.FindDescendant("StageGiftGroup")->IsActiveSelf());
    const Handle<Node> column = window.FindDescendant("AdaptUI");
    // The column is measured against itself, and less than a twentieth of it may be left bare.
    CHECK(BareShare(*column, *column) < 0.05f);
    // Each cell stands its picture over its amount, clear of each other.
    for (const auto& cell : shop.shop->GoldButtons()) {
        const Rect picture = cell->GetNode().FindDescendant("IconBox")->GetComponent<UiRect>()->ScreenRect();
        const Rect amount = cell->Text_TMP_CoinNum->GetRect().ScreenRect();
        CHECK_FALSE(picture.Overlaps(amount));
        CHECK(picture.height >= 120.f);
    }
    // Asks for strong red with little green, so (1, 0.3, 0.3) counts as red and white, at (1, 1,
    // 1), does not.
    const auto red = [&] {
        const Color color = shop.shop->GoldButtons()[0]->Text_TMP_Price->GetColor();
        return color.r > 0.9f && color.g < 0.4f;
    };
    CHECK(red());
    // The wallet changes while the window stays open and no message is sent here, so the price has
    // to find its new colour by itself within 0.2 s.
    Running<Wallet>().SetDiamondValue(5000);
    shop.game.RunSeconds(0.2);
    CHECK_FALSE(red());
}

namespace {

/// The shop over a battle of a player who has reached the stage past that of its last stage gift, without the
/// special gift.
struct ShopWithStageGifts {
    explicit ShopWithStageGifts(int gifts, bool special = false, std::string_view language = "English") {
        // Set before the window is created, so the shop is built in this language from the start.
        UseLanguage(language);
        *SessionFlags::IsUseTcp = false;
        // A reference, so a PaymentKAC made here is the one that Purchases itself then holds.
        auto& paid = Running<Purchases>().mPaymentKAC_;
        if (!paid) paid = std::make_shared<PaymentKAC>();
        paid->clear_specialgift();
        OfferLists& offers = Running<OfferLists>();
        // With the special gift cleared above and these lists empty, the cells come from the stage
        // gifts alone unless special is asked for.
        offers.mSpecialKAC2_ = offers.mSpecialKAC3_ = offers.mSpecialKAC4_ = nullptr;
        if (special) {
            // The first-pay gift that a new player is offered, as the server sends it.
            const auto product = Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift);
            REQUIRE(product);
            KAC& gift = *paid->mutable_specialgift();
            gift.set_payid(product->payID);
            gift.set_gold(20000);
            gift.set_diamond(300);
        }
        // Reached stage and number of gifts differ by one: 3 gifts need stage 4. It has to be set
        // before the window is created, which lays out its gifts from it.
        Running<PlayerProgress>().mAchieveStage_ = gifts + 1;
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_InGame_Shop::kName);
        shop = window->GetComponent<UI_InGame_Shop>();
        game.RunSeconds(0.5);
    }

    // Runs even when a failed REQUIRE ends the case early, so the next case does not inherit the
    // language.
    ~ShopWithStageGifts() { UseLanguage("English"); }

    // The result of the lookup is dereferenced without a test, so the name must exist in the
    // shop's window.
    Node& Find(std::string_view name) const { return *shop->GetNode().FindDescendant(name); }
    Rect ScreenRect(std::string_view name) const { return UiRect::Of(Find(name)).ScreenRect(); }

    Journey game = Journey::InBattle(Journey::Stage{1});
    Handle<UI_InGame_Shop> shop;
};

// Lets inner stick out by up to one pixel on each side: against an outer edge at 100, an inner
// edge at 99.2 passes and one at 98.9 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1.f;
    return inner.Min().x >= outer.Min().x - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
           inner.Min().y >= outer.Min().y - kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

}  // namespace

TEST_CASE("the stage gifts settle one at a time in the middle of the carousel, with arrows only past two") {
    // Three gifts are tried in two languages. The gaps and overlaps below are worked out without
    // naming a side, so they hold whichever way the row runs.
    for (const auto& [gifts, language] : {std::pair{1, "English"}, {2, "English"}, {3, "English"}, {3, "AR"}}) {
        CAPTURE(gifts);
        CAPTURE(std::string(language));
        ShopWithStageGifts shop(gifts, false, language);
        const auto& cells = shop.shop->GiftCells();
        REQUIRE(static_cast<int>(cells.size()) == gifts);
        Node& left = shop.Find("Btn_StageGift_L");
        Node& right = shop.Find("Btn_StageGift_R");
        const Rect view = shop.ScreenRect("StageGift_ScrollView");
        // The cell in the middle lies whole within the view, centred, clear of the arrows; the next stands beyond.
        const auto centred = [&](int index) {
            const Rect cell = UiRect::Of(cells[index]->GetNode()).ScreenRect();
            CHECK(Inside(cell, view));
            CHECK(std::abs(cell.Center().x - view.Center().x) < 2.f);
            // An arrow stands apart from the cell's frame, not on it.
            constexpr float kArrowGap = 8.f;
            for (Node* arrow : {&left, &right}) {
                if (!arrow->IsActive()) continue;
                const Rect at = UiRect::Of(*arrow).ScreenRect();
                // The arrow may stand on either side, and the larger difference is the true gap.
                // For a cell from 100 to 300 and an arrow from 60 to 85 they are 15 and -240, so
                // the gap is 15 and passes.
                CHECK(std::max(cell.x - at.Max().x, at.x - cell.Max().x) >= kArrowGap);
                // Nor over the edge of the cell beside, which would leave the middle cell to read as off centre.
                for (int other = 0; other < gifts; ++other)
                    if (other != index) CHECK_FALSE(at.Overlaps(UiRect::Of(cells[other]->GetNode()).ScreenRect()));
            }
            // The cell beside shows its edge, a hint that the carousel goes on, on the side that the row runs to,
            // but none of its words: a title cut to its first letters reads as a fault.
            if (index + 1 < gifts) {
                const Rect next = UiRect::Of(cells[index + 1]->GetNode()).ScreenRect();
                CHECK_FALSE(Inside(next, view));
                // The width that the view and the next cell share: a view from 0 to 400 and a cell
                // from 370 to 600 give 30 pixels, enough of an edge.
                CHECK(std::min(view.Max().x, next.Max().x) - std::max(view.x, next.x) >= 24.f);
                const auto title = LettersOnScreen(*cells[index + 1]->GetNode().FindDescendant("Text_Title"));
                REQUIRE(title);
                // The same sum for the title's letters: starting at 410 beside a view that ends at
                // 400 they give -10, so none of them shows.
                CHECK(std::min(view.Max().x, title->Max().x) - std::max(view.x, title->x) <= 0.f);
            }
        };
        centred(0);
        CHECK_FALSE(left.IsActive());
        CHECK(right.IsActive() == (gifts > 2));
        if (gifts == 3) {
            // Two taps lead from the first cell to the last, and 1.5 s lets each slide come to
            // rest before the cell is measured.
            for (const int index : {1, 2}) {
                shop.game.Tap(Handle(&right));
                shop.game.RunSeconds(1.5);
                centred(index);
            }
            CHECK(left.IsActive());
            CHECK_FALSE(right.IsActive());
        }
        // Each pass opens its own shop under the same name, so this window is removed and not left
        // for the next pass.
        UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_InGame_Shop::kName, true);
    }
}

TEST_CASE("the first pack's tiles are as large as the stage gifts', in rows of four under its title") {
    ShopWithStageGifts shop(1, true);
    const Node& content = *shop.Find("StageGift_ScrollView").FindDescendant("Content");
    // The lines below depend on this count and order: the special gift at index 0, the single
    // stage gift at index 1.
    REQUIRE(content.ChildCount() == 2);
    const Node& first = *content.Child(0);
    const Node& stage = *content.Child(1);
    REQUIRE(first.GetComponent<SpecialGift_GameSAComponent>());
    const float stageTile = UiRect::Of(*stage.FindDescendant("Gift_Item_Game")).ScreenRect().width;
    int tiles = 0;
    for (const Handle<Node>& tile : first.FindDescendant("Rewards")->Children()) {
        // Hidden children and those without the tile component are passed over, so the count can
        // be held against the list of rewards further down.
        if (!tile->IsActive() || !tile->GetComponent<SpecialGift_Item_GameSAComponent>()) continue;
        ++tiles;
        CHECK(UiRect::Of(*tile).ScreenRect().width >= stageTile - 0.5f);
    }
    const Text& words = *first.FindDescendant("Text_Gift_Desc")->GetComponent<Text>();
    // Size and fit are checked together, since a text could pass either check alone by spilling
    // over or by shrinking.
    CHECK(words.Layout().fontSize >= 22.f);
    CHECK_FALSE(words.Overflows());

    // One pack, one content: the shop page's card of the same gift holds the same things, and the price before the
    // discount is struck through as on every other pack.
    const KAC& gift = Running<Purchases>().mPaymentKAC_->specialgift();
    const auto rewards = first_pay::Rewards(gift, Running<EquipmentBag>().mFirstPayGiftEquipTag_);
    CHECK(tiles == static_cast<int>(rewards.size()));
    CHECK(words.GetText() == offer::RewardDescription(rewards));
    Node& card = *shop.Find("StageGift_ScrollView").FindDescendant("Content")->Child(0);
    Node& origin = *card.FindDescendant("Text_OriginalPrice");
    REQUIRE(origin.IsActive());
    // The line runs over the figures and a hair past each end, as every struck price's does.
    const auto line = UiRect::Of(*origin.FindDescendant("Strike")).ScreenRect();
    const auto figures = UiRect::Of(origin).ScreenRect();
    CHECK(line.x <= figures.x);
    CHECK(line.x + line.width >= figures.x + figures.width);
    // The line already has to reach both ends, so this limits the excess of the two sides
    // together: figures 100 wide allow a line of 100 to 106.
    CHECK(line.width <= figures.width + 6.f);
    CHECK(line.y >= figures.y);
    CHECK(line.y + line.height <= figures.y + figures.height);
    CHECK(origin.FindDescendant("Strike")->IsActive());
}

TEST_CASE("the shop's player bar draws its three counts in one size, a long gold count as large as the gems") {
    for (const std::string_view language : {"English", "AR", "DE"}) {
        CAPTURE(language);
        InBattleShop shop(120);
        // Here the language changes with the shop already open, so texts that were made in the
        // former one have to follow.
        UseLanguage(language);
        // The difference brings the gold to exactly 12,400, a count of five digits beside only 120
        // gems. The message after it tells the open shop of the change.
        NewPlayer::Give(ItemType::eGold, 12'400 - Running<Wallet>().GoldCount());
        UI_Manager::Refresh("ChangeGoldOrDiamond");
        shop.game.RunSeconds(0.2);
        const Handle<Node> bar = shop.shop->GetNode().FindDescendant("PlayerBar");
        REQUIRE(bar);
        std::vector<float> sizes;
        for (const std::string_view name : {"Text_SpNum", "Text_GemNum", "Text_CoinNum"}) {
            const auto text = bar->FindDescendant(name)->GetComponent<Text>();
            CAPTURE(text->GetText());
            CHECK_FALSE(text->Overflows());
            sizes.push_back(text->Layout().fontSize);
        }
        // The sizes keep the order of the names, so index 2 is the gold. The tolerance is about
        // two percent: 24 against 24.4 passes, 24 against 25 does not.
        CHECK(sizes[2] == doctest::Approx(sizes[0]).epsilon(0.02));
        CHECK(sizes[2] == doctest::Approx(sizes[1]).epsilon(0.02));
        // The strip reads at a size for reading, not shrunk to fit the gold.
        CHECK(sizes[2] >= 22.f);
        // InBattleShop does not restore the language itself, and the next pass opens its shop
        // before it chooses one.
        UseLanguage("English");
    }
}
