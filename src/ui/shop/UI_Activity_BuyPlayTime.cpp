/*
 * Holds one price, one count of entries left and one callback, set together by Offer for both
 * InitBy methods, and draws them on the labels. Init wires the controls and draws as well, so the
 * labels are right whether the offer comes before or after it. From there control leaves by Buy,
 * which answers the callback, or by CloseWindow, which drops it.
 */
#include "ui/shop/UI_Activity_BuyPlayTime.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/EndlessRecord.h"
#include "game/session/Counts.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/Tips.h"
#include "protocol/common/Activities.pb.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

void UI_Activity_BuyPlayTime::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    Btn_BuyPlayTime->OnClick.Add(this, [this] { Buy(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    Redraw();
}

void UI_Activity_BuyPlayTime::InitByActivity(std::shared_ptr<Activity> activity, std::function<void(bool)> sure) {
    mActivity_ = std::move(activity);
    // With no activity nothing is offered: a fresh window keeps price 0 and no callback, and the
    // one passed in is dropped.
    if (!mActivity_) return;
    const int left = static_cast<int>(Manager<ActivityEntries>().GetActivityRemainingBuyEnterTime(*mActivity_));
    Offer(static_cast<int>(mActivity_->diamondcount()), left, std::move(sure));
}

void UI_Activity_BuyPlayTime::InitByEndless(int gemCost, std::function<void(bool)> sure) {
    Offer(gemCost, Manager<EndlessRecord>().mEndlessDiamondBuyTimes_, std::move(sure));
}

void UI_Activity_BuyPlayTime::Offer(int gemCost, int entriesLeft, std::function<void(bool)> sure) {
    mGemCost = gemCost;
    mEntriesLeft_ = entriesLeft;
    buySure = std::move(sure);
    Redraw();
}

void UI_Activity_BuyPlayTime::Redraw() {
    // The labels' patterns come from their text keys, which a fill leaves as they were.
    if (Price_Button) Price_Button->SetPrice(mGemCost, Running<Wallet>().DiamondCount());
    if (Text_GemNum) Text_GemNum->SetText(Counts::CountText(mGemCost));
    if (Text_Content_3) Text_Content_3->SetText(Format(ItemLook::FormatOf(*Text_Content_3), mEntriesLeft_));
}

void UI_Activity_BuyPlayTime::Buy() {
    // A balance equal to the price is enough: at a price of 30, 30 gems pass, while 29 show the
    // tip and leave the window open.
    if (Running<Wallet>().DiamondCount() < mGemCost) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    // A copy: closing the window ends its members, and the caller may open another window at once.
    const auto sure = buySure;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
    if (sure) sure(true);
}

void UI_Activity_BuyPlayTime::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Activity_BuyPlayTime::OnDisposed() {
    // Pairs with the registration in Init, whose handler captures this and so must not outlive the
    // window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Activity_BuyPlayTime, UI_WindowBase);
