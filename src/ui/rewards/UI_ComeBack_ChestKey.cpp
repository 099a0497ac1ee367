/*
 * Shows a gift of gems and keys and claims it by one of two routes: asking the server when
 * SessionFlags::IsUseTcp is set, or building the goods on the spot. Either way the goods go to a
 * UI_GotItem window, which receives them through InitWithData, and this window closes.
 * mComeBackType_ must be set before Init, because the amount is worked out from it there and again
 * at the claim.
 */
#include "ui/rewards/UI_ComeBack_ChestKey.h"

#include "data/items/ItemType.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kGemEvent = "gem_ComeBack";
/// Asked for when a claim brings nothing; the tips never show it.
constexpr int kNothingTip = 168;
constexpr int kGoodsTable = 11;

Handle<UI_GotItem> OpenGotItem() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
}

}  // namespace

void UI_ComeBack_ChestKey::Init() {
    // Taken only once, as the lines below overwrite the placeholders and a second Init would read
    // finished text.
    if (mDiamondCountShowStr.empty()) mDiamondCountShowStr = ItemLook::FormatOf(*Text_Gem_Count);
    if (mKeyCountShowStr.empty()) mKeyCountShowStr = ItemLook::FormatOf(*Text_Key_Count);
    Text_Gem_Count->SetText(Format(mDiamondCountShowStr, Counts::CountText(GemsOf(mComeBackType_))));
    Text_Key_Count->SetText(Format(mKeyCountShowStr, kKeyCount));
    Btn_Buy->OnClick.Add(this, [this] { Claim(); });
}

void UI_ComeBack_ChestKey::Claim() {
    if (*SessionFlags::IsUseTcp) {
        // The answer comes back through a callback, by which time this window may be gone, so it
        // is held by a handle that is tested before closing.
        PlaneTcpOp::GetComeBackGiftReward(mComeBackType_, [window = Handle(this)](const PlaneTcp::MaybeItems& goods) {
            // A failed or empty answer leaves the window open, so the button can be pressed again.
            if (!goods || goods->empty()) {
                Running<Tips>().ShowTips(kNothingTip, true);
                return;
            }
            if (const auto shown = OpenGotItem()) shown->InitWithData(*goods, false, true, std::string(kGemEvent));
            if (window) window->Close();
        });
        return;
    }
    const int gems = GemsOf(mComeBackType_);
    if (const auto shown = OpenGotItem()) {
        UI_GotItem::Goods goods{Storage::CreateBaseItem(kGoodsTable, static_cast<int>(ItemType::eDiamond), gems),
                                Storage::CreateBaseItem(kGoodsTable, static_cast<int>(ItemType::eKeyEpic), kKeyCount)};
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "comeback_ChestKey", gems, false, false);
        shown->InitWithData(std::move(goods), false, true, std::string(kGemEvent));
    }
    Close();
}

void UI_ComeBack_ChestKey::ShowLog(std::string_view text) const {
    Log::Info("[ UI_ComeBack_ChestKey:]{}", text);
}

void UI_ComeBack_ChestKey::OnDisposed() {
    // The back-key control may already be gone at shutdown. The node is taken off its list before
    // the base class disposes of the window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_ComeBack_ChestKey, UI_WindowBase);
