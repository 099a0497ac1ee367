/*
 * Covers the first-pay gift in its generations, through its own windows and through the shop's
 * card. mFirstPayGiftEquipTag_ selects the generation: 1 lets the player choose a weapon, 2 brings
 * the Comet. OpenGift goes straight to a window by its type, while OpenCard sets up the player and
 * goes through the shop page. The selling cases follow a purchase from the wallet's 300 gems to
 * the goods, the vanished gift record and the ledgers; the others measure texts and layout on
 * screen.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/HangarTypes.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "game/payments/Purchases.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "ops/OperationFrame.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/offers/FirstPayCard.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// False covers two states: no payment record at all, and a record without the gift. The first
// selling case checks the record on its own before it buys, so the two are not confused there.
bool HasGift() {
    const auto& payment = Running<Purchases>().mPaymentKAC_;
    return payment && payment->has_specialgift();
}

/// A first-pay gift's window, opened as the shop opens it on its first showing.
template <typename Gift>
auto OpenGift(InHangar& menu) {
    first_pay::InitOpened(UI_Manager::GetInstance()->CreateAndAddWindowByName(Gift::kName), true, false);
    menu.game.RunSeconds(0.6);
    // The window is looked up again after the wait, so one that closed itself in the meantime
    // fails here and not in the caller.
    const auto window = UI_Manager::Find<Gift>();
    REQUIRE(window);
    return window;
}

}  // namespace

TEST_CASE("the first-pay gift's weapon generation sells the weapon chosen with the gift's goods, once") {
    InHangar menu;
    const auto& payment = Running<Purchases>().mPaymentKAC_;
    REQUIRE(payment);
    REQUIRE(payment->has_specialgift());
    CHECK(payment->specialgift().diamond() == 300);
    Running<EquipmentBag>().mFirstPayGiftEquipTag_ = 1;
    std::vector<int> tips;
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });

    const auto window = OpenGift<UI_OfferGift_SpecialGift_Comet_New>(menu);
    REQUIRE(window->mSelectWeaponList.size() == 3);
    CHECK(window->mSelectedItemList.size() == 3);
    CHECK(window->Standby->IsActiveSelf());
    // With no weapon chosen the line already joins the other goods, but it must not begin with a
    // comma, as it would if the missing weapon left an empty entry in front.
    const std::string before = window->Text_Desc_1->GetText();
    CHECK(before.find(", ") != std::string::npos);
    CHECK_FALSE(before.starts_with(", "));

    // Buying before a choice looks unable and only tells the player to choose.
    CHECK_FALSE(button_look::LooksAbleToAct(window->Btn_Buy->GetNode()));
    menu.game.Tap("UI_OfferGift_SpecialGift_Comet_New/Btn_Buy");
    menu.game.RunSeconds(0.5);
    // Only tip 186 is counted, so other tips shown meanwhile do not matter, but a doubled one
    // would.
    CHECK(std::ranges::count(tips, 186) == 1);
    CHECK_FALSE(menu.game.IsOpen("UI_PretendStore"));

    // The second weapon chosen leads the description; out of range changes nothing.
    UI_Manager::Refresh("FirstPayGift_SelectEquip", "7");
    // Three weapons have the places 0 to 2, so "7" is refused and the index stays at -1, which
    // stands for no choice; "1" then picks the second weapon.
    CHECK(window->mCurSelectedWeaponIndex == -1);
    UI_Manager::Refresh("FirstPayGift_SelectEquip", "1");
    menu.game.RunSeconds(0.2);
    CHECK(window->mCurSelectedWeaponIndex == 1);
    CHECK_FALSE(window->Standby->IsActiveSelf());
    CHECK(button_look::LooksAbleToAct(window->Btn_Buy->GetNode()));
    // Held in a local because the window, with its list, has closed by the time the pieces are
    // counted again.
    const auto chosen = window->mSelectWeaponList[1];
    CHECK(AsRead(window->Text_Desc_1->GetText()).starts_with(chosen->mName_() + " x1, "));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FirstPay_New");

    // A weapon is recognised by its type index and data index together, and empty entries in the
    // bag are skipped. Counting before and after the sale lets the check hold even when the player
    // already owns copies.
    const auto countOf = [&] {
        return std::ranges::count_if(Running<EquipmentBag>().GetAllEquipmentList(), [&](const auto& piece) {
            return piece && piece->mDataTypeIndex_ == chosen->mDataTypeIndex_ &&
                   piece->mDataIndex_ == chosen->mDataIndex_;
        });
    };
    const auto owned = countOf();
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_SpecialGift_Comet_New/Btn_Buy");
    // These are the 300 gems read from the gift's record at the start; their arrival shows that
    // the grant has come through.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 300; }, 20));
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_SpecialGift_Comet_New"));
    CHECK(countOf() == owned + 1);
    // The gift is gone, here and at the next login.
    CHECK_FALSE(HasGift());
    // The window's name is still given for generation 1 after the sale, so a name from WindowOf
    // does not mean that there is a gift to sell; HasGift tells that.
    CHECK(first_pay::WindowOf(1) == UI_OfferGift_SpecialGift_Comet_New::kName);
    menu.game.Relaunch();
    // Both the menu scene and the login are awaited, so the gift's record is read after the player
    // has logged in again.
    REQUIRE(menu.game.RunUntil(
        [] { return Scenes::CurrentName() == SceneTransitions::kMenuScene && *OperationFrame::IsLogin; }, 60));
    CHECK_FALSE(HasGift());
    CheckNoDifferences(InHangar::LedgerDifferences());
}

namespace {

/// The shop page with the first-pay card, in the gift's generation `tag`.
Handle<SpecialGift_CometSAComponent> OpenCard(InHangar& menu, int tag) {
    InHangar::ReachStage(3);
    Running<EquipmentBag>().mFirstPayGiftEquipTag_ = tag;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    menu.Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
    menu.game.RunSeconds(1.5);
    const Handle<Node> card =
        UI_Manager::GetInstance()->GetWindow(std::string_view("Page_Shop"))->FindDescendant("SpecialGift_Comet_0");
    REQUIRE(card);
    return card->GetComponent<SpecialGift_CometSAComponent>();
}

}  // namespace

TEST_CASE("the shop's first-pay card of the weapon generation shows the choice to come and opens it") {
    InHangar menu;
    const auto card = OpenCard(menu, 1);
    REQUIRE(card);
    // No weapon is chosen yet, so the first tile shows a plus in place of a picture, and the text
    // of tip 174 stands in the description where the weapon's name would be.
    const auto first = card->SpecialGiftCometMain_Item->GetComponent<SpecialGiftCometMain_ItemSAComponent>();
    CHECK(first->Plus_Icon->IsActiveSelf());
    CHECK_FALSE(first->Img_Icon->GetNode().IsActiveSelf());
    CHECK(AsRead(card->Text_PlanePack_Desc->GetText()).starts_with(Tips::GetShowText(174) + " x1, "));
    CHECK(card->Img_FightShow_Comet_NewFree->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FirstPayCard");
    // The same tap target acts by generation: here it opens the window for the choice, while with
    // tag 2 it goes straight to the store.
    menu.game.Tap("Page_Shop/SpecialGift_Comet_0/Bg_PlanePack");
    menu.game.RunSeconds(0.5);
    const auto window = UI_Manager::Find<UI_OfferGift_SpecialGift_Comet_New>();
    REQUIRE(window);
    CHECK(window->IsClickOpen);
    CHECK(window->mSelectWeaponList.size() == 3);
}

TEST_CASE("the shop's first-pay card of the Comet generation buys at once, and the Comet comes with the gift") {
    InHangar menu;
    const auto card = OpenCard(menu, 2);
    REQUIRE(card);
    CHECK(card->Img_FightShow_Comet_Old->IsActiveSelf());
    // Without this the later check on the Comet would also pass for a player who had it before the
    // gift.
    REQUIRE_FALSE(Running<Roster>().IsPlaneGot(PlaneType::PlaneComet));
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "Page_Shop/SpecialGift_Comet_0/Bg_PlanePack");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 300; }, 20));
    menu.game.RunSeconds(1);
    CHECK(Running<Roster>().IsPlaneGot(PlaneType::PlaneComet));
    CHECK_FALSE(HasGift());
    // Unlike generation 1, this one gives no window name once the gift has been bought.
    CHECK(first_pay::WindowOf(2).empty());
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the Grey fighter's first-pay gift names what its boxes hold, the fighter first, above its price") {
    InHangar menu;
    const auto window = OpenGift<UI_OfferGift_SpecialGift_Comet_New2022>(menu);
    // At least two goods are needed for the order in the line to mean anything.
    REQUIRE(window->mRewardList.size() > 1);
    // The faults are joined and compared with an empty text, so a failure prints each of them by
    // line and not just a count.
    CHECK(Join(ContentsLineFaults(window->Text_Desc_1->GetNode(), window->mRewardList,
                                  *window->SpecialGiftCometPopup_ItemNew, window->Text_4->GetNode()),
               "\n") == "");
    CHECK(AsRead(window->Text_Desc_1->GetText()).starts_with(window->mRewardList.front()->mName_()));
}

TEST_CASE("the weapon generation's first-pay gift closes its price up under its contents, as the Comet's does") {
    InHangar menu;
    const auto window = OpenGift<UI_OfferGift_SpecialGift_Comet_New>(menu);
    // The tallest empty strip inside Body has to stay under 60, the same limit the Comet's window
    // is held to, so a gap left between contents and price fails.
    CHECK(TallestBareBand(*window->GetNode().FindDescendant("Body")) < 60.f);
}

TEST_CASE("the Comet's first-pay gift draws both its marks on badges, and its price closes up under its contents") {
    InHangar menu;
    const auto window = OpenGift<UI_OfferGift_SpecialGift_Comet>(menu);
    const Node& root = window->GetNode();
    for (const char* mark : {"Text_OnlyOne", "Text_OnlyOne_2"}) {
        CAPTURE(mark);
        const Handle<Node> text = root.FindDescendant(mark);
        REQUIRE(text);
        // The badge is taken to be the text's direct parent, so moving the text deeper in the
        // layout would make the checks below measure another node.
        const Handle<Node> badge = text->Parent();
        REQUIRE(badge);
        CHECK(badge->IsActive());
        const auto image = badge->GetComponent<Image>();
        REQUIRE(image);
        const Rect back = badge->GetComponent<UiRect>()->ScreenRect();
        const Rect words = text->GetComponent<UiRect>()->ScreenRect();
        // The far corner is drawn in by one unit, so words that reach exactly to the badge's edge
        // still count as inside. The inner parentheses turn the whole condition into one value, as
        // doctest cannot take apart an && expression.
        CHECK((back.Contains(words.Min()) && back.Contains(words.Max() - Vec2(1.f))));
        // A badge of the mark's own size, not the picture's frame behind it.
        CHECK(back.width - words.width < 40.f);
        CHECK(back.height - words.height < 30.f);
    }
    CHECK(TallestBareBand(*root.FindDescendant("Body")) < 60.f);
}

TEST_CASE("the shop's first-pay card joins its contents with the list mark of the player's language") {
    for (const std::string_view language : {"English", "JA"}) {
        CAPTURE(language);
        InHangar menu;
        UseLanguage(language);
        const auto card = OpenCard(menu, 2);
        REQUIRE(card);
        const std::string contents = card->Text_PlanePack_Desc->GetText();
        CAPTURE(contents);
        const std::string mark = language == "JA" ? "、" : ", ";
        CHECK(contents.find(mark) != std::string::npos);
        // Finding the Japanese mark is not enough, because a line that mixed both marks would
        // pass; the comma with a space has to be absent too.
        if (language == "JA") CHECK(contents.find(", ") == std::string::npos);
        UseLanguage("English");
    }
}

TEST_CASE("the first-pay gift's weapons stand centred in their row, from either side") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        InHangar menu;
        UseLanguage(language);
        Running<EquipmentBag>().mFirstPayGiftEquipTag_ = 1;
        const auto window = OpenGift<UI_OfferGift_SpecialGift_Comet_New>(menu);
        REQUIRE(window->mSelectedItemList.size() == 3);
        const Rect row = window->WeaponSelectList->GetNode().GetComponent<UiRect>()->ScreenRect();
        // Both bounds start at the opposite edge of the row, so the first cell replaces them.
        // Cells from 250 to 550 in a row from 100 to 700 give left 250 and right 550, which is 150
        // of room on each side.
        float left = row.x + row.width;
        float right = row.x;
        for (const Handle<Node>& cell : window->mSelectedItemList) {
            const Rect at = cell->GetComponent<UiRect>()->ScreenRect();
            left = std::min(left, at.x);
            right = std::max(right, at.x + at.width);
        }
        // As much room on either side of the three, within a pixel or two.
        CHECK(left - row.x == doctest::Approx(row.x + row.width - right).epsilon(0.01).scale(row.width));
        // Equal room alone would also hold for cells that fill the row or spill over both ends
        // evenly, so real space on the left is required as well.
        CHECK(left > row.x + 8.f);
        UseLanguage("English");
    }
}
