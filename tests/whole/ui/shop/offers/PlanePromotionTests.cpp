/*
 * Follows the plane packs through the places that sell them: the strip of cells in the shop, the
 * promotion with one chosen plane, and the older list with a cell per plane. They depend on which
 * planes the player owns, so the tests set ownership before opening them. The first test buys
 * planes one by one and watches strip and promotion shrink together. The later ones check single
 * cells against the charge they are filled from: art, contents, counts and line breaks.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/hangar/HangarTypes.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "game/payments/Purchases.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/PersonFields.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/offers/PlanePromotion.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"
#include "whole/ui/shop/offers/OwnedPlanes.h"

namespace {

// Keeps the window's order, as the tests compare order as well as contents.
std::vector<PlaneType> Listed(const UI_OfferGift_PlanePromotion_1& window) {
    std::vector<PlaneType> planes;
    for (const auto& plane : window.mShowPlaneDataList) planes.push_back(static_cast<PlaneType>(plane->mDataIndex_));
    return planes;
}

/// A shop pack cell, still without its pack, in the menu.
Handle<Node> PackCell() {
    // The main menu is the parent, so an InHangar has to exist before this is called.
    const Handle<Node> cell =
        Instantiate(*Assets::LoadPrefab("Cells/PlanePack"), UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
    // Off until the caller has filled it with InitWithData and turns it on.
    cell->SetActive(false);
    return cell;
}

/// The new plane's greeting and the got-items pop-up, which each purchase brings up, put away.
void CloseGreeting(Journey& game) {
    // One pop-up can follow another, so both names are tried again in each round. A window that is
    // not open is skipped, which makes the call harmless when there is nothing to close.
    for (int round = 0; round < 4; ++round) {
        for (const char* window : {"UI_GetNewPlane", "UI_GotItem"}) {
            if (!game.IsOpen(window)) continue;
            game.Tap(std::string(window) + "/Btn_Close");
            game.RunSeconds(0.5);
        }
    }
}

// A null handle counts as not shown. Only the node's own switch is read, not its parents'.
bool Shown(const Handle<Node>& node) {
    return node && node->IsActiveSelf();
}

/// The lines of a label as it sets them, in reading order, as its reader reads them.
std::vector<std::string> LinesOf(const Text& label) {
    // The layout holds its lines as ranges of indexes into the shaped characters, the end not
    // included. Each range is gathered as code points and turned to UTF-8, so a line breaks here
    // just where the label breaks it.
    std::vector<std::string> lines;
    const auto& characters = label.Shaped().Characters();
    for (const TextLayout::Line& line : label.Layout().lines) {
        std::u32string codes;
        for (size_t i = line.begin; i < line.end; ++i) codes += characters[i].code;
        lines.push_back(AsRead(ToUtf8(codes)));
    }
    return lines;
}

}  // namespace

TEST_CASE("a plane bought from the shop's strip leaves the strip and the promotion, which moves on to the next plane") {
    InHangar menu;
    // Owning these two leaves Sage, Light Wing and Darkblade for sale.
    OwnPlane(PlaneType::PlaneMagicMirror);
    OwnPlane(PlaneType::PlaneGrey);
    InHangar::ReachStage(2);
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    const auto page = menu.Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
    menu.game.RunSeconds(1.5);

    // The strip: one cell per pack, each drawn from its own charge.
    const Node& strip = page->NewPlane_ScrollView->Content().GetNode();
    // The handle is kept, because after the purchase the cell can no longer be found by this name.
    const Handle<Node> sageCell = strip.FindDescendant("PlanePack_Sage");
    REQUIRE(sageCell);
    const auto sagePack = sageCell->GetComponent<PlanePackSAComponent>();
    REQUIRE(sagePack);
    const auto sageCharge = Running<Purchases>().GetChargeInfoByType(ChargeType::eSageFighterPack);
    REQUIRE(sageCharge);
    // Compares the pointers: the cell must hold the very charge of the store, not an equal one.
    CHECK(sagePack->mChargeInfo == sageCharge);
    CHECK(sagePack->Text_Title->GetText() == sageCharge->name());
    CHECK(sagePack->Text_Price->GetText() == sageCharge->price_real);
    CHECK(Shown(Handle<Node>(sagePack->Img_FightShow_Sage.Get())));
    CHECK(Shown(Handle<Node>(sagePack->Bg_PlanePack4.Get())));
    CHECK_FALSE(Shown(Handle<Node>(sagePack->Img_FightShow_Grey.Get())));
    CHECK(sagePack->mRewardCells_.size() == sageCharge->rewards.size());

    // The promotion lists the planes not owned, in the table's order.
    const auto window = menu.Open<UI_OfferGift_PlanePromotion_1>(UI_OfferGift_PlanePromotion_1::kName);
    menu.game.RunSeconds(0.5);
    CHECK(Listed(*window) ==
          std::vector<PlaneType>{PlaneType::PlaneSage, PlaneType::PlaneLightWing, PlaneType::PlaneDarkblade});
    // The toggles stand in the order of the list: 0 is Sage, 1 Light Wing, 2 Darkblade.
    REQUIRE(window->mToggleList.size() == 3);
    REQUIRE(window->curSelectedPlane);

    // Sage shown: its pack's price and rewards; choosing it again loads no new model.
    window->mToggleList[1]->SrcToggle->SetOn(true);
    menu.game.Step(2);
    CHECK(window->curSelectedPlane->mDataIndex_ == static_cast<int>(PlaneType::PlaneLightWing));
    window->mToggleList[0]->SrcToggle->SetOn(true);
    menu.game.Step(2);
    CHECK(window->curSelectedPlane->mDataIndex_ == static_cast<int>(PlaneType::PlaneSage));
    // The chosen cell's ring lies under its frame and picture, which stay as bright as the other cells'.
    const Node& chosen = window->mToggleList[0]->GetNode();
    const Handle<Node> ring = chosen.Find("Checkmark"), frame = chosen.Find("Bg_PlaneType");
    REQUIRE(ring);
    REQUIRE(frame);
    CHECK(ring->IsActiveSelf());
    CHECK(ring->SiblingIndex() < frame->SiblingIndex());
    CHECK(window->curChargeInfo == sageCharge);
    CHECK(window->Text_Price->GetText() == sageCharge->price_real);
    CHECK(window->Text_TMP_PlaneName->GetText() == window->curSelectedPlane->mName_());
    // Only active cells count, since the list may hold more cells than the pack has rewards.
    size_t shownRewards = 0;
    for (const auto& cell : window->mShowItemList) shownRewards += cell->GetNode().IsActiveSelf() ? 1 : 0;
    CHECK(shownRewards == sageCharge->rewards.size());
    CHECK(window->mShowItemList.front()->Bg_PackItem_2->IsActiveSelf());
    const int loads = window->mModelLoads_;
    // Called directly, as the toggle is already on. The load counter has to stay as it was.
    window->OnPlaneItemSelected(static_cast<int>(PlaneType::PlaneSage));
    menu.game.Step(2);
    CHECK(window->mModelLoads_ == loads);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlanePromotion");

    // Bought from the strip behind the window, which hears of it.
    window->GetNode().SetActive(false);
    BuyThroughStore(menu.game, "Page_Shop/PlanePack_Sage/Bg_PlanePack");
    REQUIRE(menu.game.RunUntil([] { return Running<Roster>().IsPlaneGot(PlaneType::PlaneSage); }, 20));
    window->GetNode().SetActive(true);
    menu.game.RunSeconds(1);
    CloseGreeting(menu.game);
    page->RefreshFighterPackAndSuperValuePack();
    menu.game.Step(2);
    CHECK_FALSE(sageCell->IsActiveSelf());
    CHECK(strip.FindDescendant("PlanePack_Sage") == nullptr);
    // The bought plane's toggle is hidden but keeps its place, so index 1 is still Light Wing.
    CHECK_FALSE(window->mToggleList[0]->GetNode().IsActiveSelf());
    CHECK(window->curSelectedPlane->mDataIndex_ == static_cast<int>(PlaneType::PlaneLightWing));
    CHECK(window->mToggleList[1]->SrcToggle->IsOn());
    CheckNoDifferences(InHangar::LedgerDifferences());

    // The last two bought in the window: it closes itself.
    for (const PlaneType plane : {PlaneType::PlaneLightWing, PlaneType::PlaneDarkblade}) {
        CAPTURE(static_cast<int>(plane));
        REQUIRE(menu.game.IsOpen(UI_OfferGift_PlanePromotion_1::kName));
        // The buy button has no plane in its name and sells the one selected. The selection must
        // therefore have moved on by itself: Light Wing in the first pass, Darkblade in the
        // second.
        REQUIRE(window->curSelectedPlane->mDataIndex_ == static_cast<int>(plane));
        BuyThroughStore(menu.game, "UI_OfferGift_PlanePromotion_1/Btn_PayBuy");
        REQUIRE(menu.game.RunUntil([plane] { return Running<Roster>().IsPlaneGot(plane); }, 20));
        menu.game.RunSeconds(1);
        // The pop-ups go before the next tap on the buy button, and before the check that the
        // window has closed.
        CloseGreeting(menu.game);
    }
    CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_PlanePromotion_1::kName));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE(
    "the promotion lists the planes not owned in order and closes at once on none; the older list waits for a "
    "payment") {
    InHangar menu;
    OwnPlane(PlaneType::PlaneGrey);
    OwnPlane(PlaneType::PlaneDarkblade);
    {
        const auto window = menu.Open<UI_OfferGift_PlanePromotion_1>(UI_OfferGift_PlanePromotion_1::kName);
        // Of the five planes, the two owned drop out and the other three keep their order.
        CHECK(Listed(*window) ==
              std::vector<PlaneType>{PlaneType::PlaneMagicMirror, PlaneType::PlaneSage, PlaneType::PlaneLightWing});
        menu.game.Tap("UI_OfferGift_PlanePromotion_1/Btn_Back");
        menu.game.RunSeconds(0.5);
        CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_PlanePromotion_1::kName));
    }
    // Owning the plane of each row leaves the promotion nothing to list.
    for (const auto& row : plane_promotion::Rows()) OwnPlane(row.plane);
    // No handle is kept, as the window is expected to be gone within three steps.
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_PlanePromotion_1::kName, UILayer::kPopUp);
    menu.game.Step(3);
    CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_PlanePromotion_1::kName));

    const auto older = menu.Open<UI_OfferGift_PlanePromotion>(UI_OfferGift_PlanePromotion::kName);
    menu.game.Step(3);
    CHECK(older->mPlanePromotionDic.empty());
    // Unlike the promotion, the older list stays open with nothing in it, and the payment result
    // sent next is what closes it.
    CHECK(menu.game.IsOpen(UI_OfferGift_PlanePromotion::kName));
    UI_Manager::Refresh("PaymentResultWithPayload", "0");
    menu.game.Step(3);
    CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_PlanePromotion::kName));
}

TEST_CASE("the older list has a cell per plane not owned, each showing its pack by its art") {
    InHangar menu;
    OwnPlane(PlaneType::PlaneLightWing);
    const auto window = menu.Open<UI_OfferGift_PlanePromotion>(UI_OfferGift_PlanePromotion::kName);
    menu.game.RunSeconds(0.5);
    // Five planes less the one owned.
    CHECK(window->mPlanePromotionDic.size() == 4);
    CHECK_FALSE(window->mPlanePromotionDic.contains(PlaneType::PlaneLightWing));
    const auto mirror =
        window->mPlanePromotionDic.at(PlaneType::PlaneMagicMirror)->GetComponent<PlanePromotionSAComponent>();
    REQUIRE(mirror);
    // The Magic Mirror's art is the node named Walker, so plane and art cannot be matched by name.
    CHECK(mirror->Img_FightShow_Walker->IsActiveSelf());
    CHECK(mirror->Img_PlanePack_Offer_New->IsActiveSelf());
    CHECK_FALSE(mirror->Img_PlanePack_Offer_1->IsActiveSelf());
    CHECK(mirror->Text_PlanePack_Desc->GetText() == mirror->mChargeInfo->name());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlanePromotionList");
}

TEST_CASE("a pack cell draws its plane's art by the pack's charge type, discounted packs included") {
    InHangar menu;
    struct Case {
        ChargeType charge;
        std::string_view art;
        // The numbered back that belongs to the art, for the cases that have one.
        std::string_view back;
        bool itemBack;
    };
    const Case cases[] = {
        {ChargeType::eFighterPackOff, "Img_FightShow_Grey", "", false},
        {ChargeType::eFighterPack, "Img_FightShow_Grey", "", false},
        {ChargeType::eDarkFighterPackOff, "Img_FightShow_Dark", "Bg_PlanePack2", true},
        {ChargeType::eLightFighterPack, "Img_FightShow_Light", "Bg_PlanePack3", true},
        {ChargeType::eSageFighterPackOff, "Img_FightShow_Sage", "Bg_PlanePack4", true},
        {ChargeType::eMirrorkFighterPack, "Img_FightShow_Walker", "Bg_PlanePack5", true},
    };
    // Loaded once and cloned for each case, so that no case sees what an earlier one left in its
    // cell.
    const Handle<Node> cellTemplate = PackCell();
    REQUIRE(cellTemplate);
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.charge));
        const auto charge = Running<Purchases>().GetChargeInfoByType(c.charge);
        REQUIRE(charge);
        const Handle<Node> cell = Instantiate(*cellTemplate, UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
        const auto pack = cell->GetComponent<PlanePackSAComponent>();
        // The clone is still off, like its template; it is filled before it is turned on.
        pack->InitWithData(charge);
        cell->SetActive(true);
        menu.game.Step(2);
        // Each node must be on exactly when it is the case's art or back, so a wrong picture left
        // on is caught as well as the right one left off. The comparison is by content, since one
        // side is a string_view.
        for (const char* art :
             {"Img_FightShow_Grey", "Img_FightShow_Dark", "Img_FightShow_Light", "Img_FightShow_Sage",
              "Img_FightShow_Walker", "Bg_PlanePack2", "Bg_PlanePack3", "Bg_PlanePack4", "Bg_PlanePack5"})
            CHECK(cell->FindDescendant(art)->IsActiveSelf() == (art == c.art || art == c.back));
        CHECK(pack->PlanePack_Item->FindDescendant("Bg_PackItem2")->IsActiveSelf() == c.itemBack);
        // A count shows in the description only above one; a plain item of one still shows "x1" in its cell.
        std::string description;
        // Builds the expected line: a reward A of one and a reward B of two give "A, B x2".
        for (const auto& reward : charge->rewards) {
            if (!description.empty()) description += ", ";
            description += reward->mName_() + (reward->mCount_ > 1 ? Format(" x{0}", reward->mCount_) : "");
        }
        CHECK(AsRead(pack->Text_PlanePack_Desc->GetText()) == description);
        cell->Destroy();
    }
}

TEST_CASE("in Japanese a pack's line of contents ends its lines between rewards, never inside a name") {
    InHangar menu;
    // Set before the cell is filled, so that its text is made in Japanese.
    UseLanguage("JA");
    const auto charge = Running<Purchases>().GetChargeInfoByType(ChargeType::eMirrorkFighterPack);
    REQUIRE(charge);
    const Handle<Node> cell = PackCell();
    const auto pack = cell->GetComponent<PlanePackSAComponent>();
    pack->InitWithData(charge);
    cell->SetActive(true);
    menu.game.Step(2);
    const std::vector<std::string> lines = LinesOf(*pack->Text_PlanePack_Desc);
    CAPTURE(Join(lines, "|"));
    // On a single line there would be no break to judge, and the checks below would prove nothing.
    CHECK(lines.size() > 1);
    for (const auto& reward : charge->rewards) {
        const std::string named = reward->mName_() + (reward->mCount_ > 1 ? Format(" x{0}", reward->mCount_) : "");
        CAPTURE(named);
        // Name and count must lie whole within one line. A name split over two lines is found in
        // neither, because the lines are searched one by one.
        CHECK(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(named) != line.npos; }));
    }
    // Puts English back after the Japanese text has been checked.
    UseLanguage("English");
}

TEST_CASE("a reward cell counts plain items only, and the model's view moves up only when taller than the screen") {
    InHangar menu;
    const Handle<Node> cellTemplate = PackCell();
    const auto item = cellTemplate->FindDescendant("PlanePack_Item")->GetComponent<PlanePack_ItemSAComponent>();
    item->InitWithItemData(Storage::CreateBaseItem(11, 12, 1));
    CHECK(item->Text_Count->GetNode().IsActiveSelf());
    CHECK(item->Text_Count->GetText() == "x1");
    CHECK(item->Img_Icon->GetNode().LocalPosition().y == doctest::Approx(10.f));
    // The same cell is filled a second time, so this also proves that the count is hidden again
    // and the icon goes from 10 back to 0.
    item->InitWithItemData(Storage::CreateBaseItem(1, 6, 1));
    CHECK_FALSE(item->Text_Count->GetNode().IsActiveSelf());
    CHECK(item->Img_Icon->GetNode().LocalPosition().y == doctest::Approx(0.f));
    cellTemplate->Destroy();

    const auto window = menu.Open<UI_OfferGift_PlanePromotion_1>(UI_OfferGift_PlanePromotion_1::kName);
    const auto rect = window->RI_HeroModelView->GetNode().GetComponent<UiRect>();
    struct Case {
        float height;
        float moved;
    };
    // The taller view is expected to move by 40, which is half of 800 - 720; the view of 720 stays
    // where it is.
    for (const Case c : {Case{800.f, 40.f}, Case{720.f, 0.f}}) {
        CAPTURE(c.height);
        rect->SetSize({rect->Size().x, c.height});
        // Read anew for each case, because the taller case leaves the view moved, and only the
        // difference is checked.
        const float before = rect->AnchoredPosition().y;
        window->PlaceModelView();
        CHECK(rect->AnchoredPosition().y - before == doctest::Approx(c.moved));
    }
    // The full-price Sage pack has a category, while its discounted twin gives an empty one.
    CHECK(plane_promotion::CategoryOf(static_cast<int>(ChargeType::eSageFighterPack)) == "buy_shop_elder");
    CHECK(plane_promotion::CategoryOf(static_cast<int>(ChargeType::eSageFighterPackOff)).empty());
}
