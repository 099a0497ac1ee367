/*
 * Opens the voucher window on three given vouchers, picks rewards through the refresh messages its
 * steppers use, and confirms against a scripted server. The window keeps the picks as a list of
 * item indexes, one entry for each voucher spent, and sends that list on confirming. The second
 * argument of InitWithData selects between redeeming and a preview without the redemption
 * controls.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Wallet.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/pass/UI_Token_Optional.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// As the got-items pop-up opens it after showing three vouchers.
const AddToGallery kVoucher{
    "UI_Token_Optional", {.open = [](Journey&) {
        // The vouchers are given before the window is opened, so that it has a count to work with
        // from the start.
        NewPlayer::Give(ItemType::eSelfSelectCard, 3);
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME);
        if (window) window->InitWithData(ItemType::eSelfSelectCard, false);
        return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
    }}};

}  // namespace

TEST_CASE_FIXTURE(TaskServer,
                  "three vouchers buy three picks: a fourth is ignored, and the server's grant takes them") {
    NewPlayer::Give(ItemType::eSelfSelectCard, 3);
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME);
    REQUIRE(window);
    window->InitWithData(ItemType::eSelfSelectCard, false);
    game.RunSeconds(1);
    REQUIRE(window->Menu().size() == 6);
    CHECK_FALSE(window->Btn_Close->GetNode().IsActive());
    // The choices' box ends under their last row, with the redemption right below: no band stands empty between.
    const Rect box = UiRect::Of(*window->GetNode().FindDescendant("Scroll_View")).ScreenRect();
    // Screen y grows upwards, so the search starts at the box's top and keeps the smallest bottom
    // edge among the cells. Inactive cells are skipped, as they take no visible room. With a box
    // bottom at 100 and the last row ending at 100.5, the gap of 0.5 passes; a row ending at 130
    // would fail.
    float lowest = box.Max().y;
    for (const Handle<Node>& cell : window->GetNode().FindDescendant("ScrollContent")->Children())
        if (cell->IsActiveSelf()) lowest = std::min(lowest, UiRect::Of(*cell).ScreenRect().y);
    CHECK(lowest - box.y <= 1.f);
    // A stepper stands greyed where it can do nothing: the minus at nought, every plus once the vouchers are spent.
    const auto looksActive = [&](size_t cell, std::string_view stepper) {
        // The cells are looked up again on each call, so the answer reflects the window as it
        // stands after the latest picks.
        const auto cells = window->GetNode().FindDescendant("ScrollContent")->Children();
        REQUIRE(cell < cells.size());
        return button_look::LooksAbleToAct(*cells[cell]->FindDescendant(stepper));
    };
    CHECK_FALSE(looksActive(0, "Btn_Minus"));
    CHECK(looksActive(0, "Btn_Plus"));
    // With nothing picked there is nothing to redeem, so the confirm button is greyed too.
    CHECK_FALSE(button_look::LooksAbleToAct(window->Btn_Confirm->GetNode()));
    // Four additions against three vouchers: 0, 0 and 3 are taken, and the second 3 is dropped
    // because none is left.
    for (const char* index : {"0", "0", "3", "3"}) UI_Manager::Refresh("TokenOption_AddCount", index);
    CHECK(window->Picks() == std::vector{0, 0, 3});
    CHECK(window->Text_Select_Count->GetText() == "3");
    CHECK(looksActive(0, "Btn_Minus"));
    // Cell 1 has no pick to take back and no voucher left to add, so both its steppers are greyed.
    CHECK_FALSE(looksActive(1, "Btn_Minus"));
    CHECK_FALSE(looksActive(1, "Btn_Plus"));
    CHECK(button_look::LooksAbleToAct(window->Btn_Confirm->GetNode()));
    // Neither message may change the picks: item 5 was never picked, and "x" is not an index.
    UI_Manager::Refresh("TokenOption_ReduceCount", "5");
    UI_Manager::Refresh("TokenOption_AddCount", "x");
    CHECK(window->Picks() == std::vector{0, 0, 3});
    game.Step();
    CHECK(window->Mark_HintNum_Shop->IsActive());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Token_Optional.png");
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));

    std::vector<int> sent;
    answer = [&](const auto& request) {
        PlaneTcp::ReqGetVoucherReward asked;
        asked.ParseFromString(request.payload);
        // The request repeats an index for each voucher spent on it, so two picks of item 0 arrive
        // as two zeros and not as a count.
        sent.assign(asked.selectitemindex().begin(), asked.selectitemindex().end());
        PlaneTcp::RespGetVoucherReward granted;
        granted.mutable_increase()->set_diamond(400);
        server->Reply(request, granted);
    };
    // Read before confirming, so that the 400 granted can be measured as a difference whatever the
    // player owned already.
    const int gems = Running<Wallet>().DiamondCount();
    window->Btn_Confirm->OnClick();
    // The window closes itself once the grant arrives, and its handle then reads false.
    REQUIRE(game.RunUntil([&] { return !window; }));
    CHECK(sent == std::vector{0, 0, 3});
    CHECK(NewPlayer::CountOf(ItemType::eSelfSelectCard) == 0);
    // The wallet is read only after this pause, which leaves the granted gems time to be added.
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() == gems + 400);
}

// No vouchers are given here, as a preview needs none.
TEST_CASE_FIXTURE(TaskServer, "a preview shows the menu alone, and the back key closes it") {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME);
    REQUIRE(window);
    window->InitWithData(ItemType::eSelfSelectCard, true);
    game.RunSeconds(1);
    REQUIRE(window);
    CHECK_FALSE(window->BottomGroup->IsActive());
    // The container may hold more cells than the menu has items, so this asks only that there are
    // enough.
    CHECK(window->ScrollContent->Children().size() >= window->Menu().size());
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(1);
    CHECK_FALSE(window);
}
