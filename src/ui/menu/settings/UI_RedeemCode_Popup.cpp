/*
 * Sends a typed gift code to the server and shows what it grants. Init ties the claim button to
 * the input, so that it works only while IsValidCDKey accepts the text, and leads the close
 * button, the backdrop and the back key to CloseWindow. Claim checks the text again and sends it;
 * the reply shows the goods, closes this window and the settings, and reports the items to the
 * analytics.
 */
#include "ui/menu/settings/UI_RedeemCode_Popup.h"

#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/SessionFlags.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/menu/settings/UI_Setting.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

/// The tip for an empty or unknown code.
constexpr int kBadCodeTip = 34;
/// The tip for a grant without goods, which the tips never show.
constexpr int kNothingTip = 168;

}  // namespace

void UI_RedeemCode_Popup::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    // The backdrop closes the window only if the panel carries an event component; without one,
    // the button and the back key remain.
    if (const auto backdrop = Panel->GetComponent<UI_EventExtend>())
        backdrop->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    // The claim button is always there, dimmed until the field holds a code.
    Btn_Claim->SetInteractable(false);
    button_look::ShowCanAct(Btn_Claim->GetNode(), false);
    InputField_->OnValueChanged.Add(this, [this](const std::string& text) {
        Btn_Claim->SetInteractable(IsValidCDKey(text));
        button_look::ShowCanAct(Btn_Claim->GetNode(), IsValidCDKey(text));
    });
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
}

void UI_RedeemCode_Popup::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME, true);
}

void UI_RedeemCode_Popup::Claim() {
    // Sent as typed: the server's codes may hold any character.
    const std::string code = InputField_->GetText();
    if (!IsValidCDKey(code)) {
        Running<Tips>().ShowTips(kBadCodeTip, true);
        return;
    }
    // A code can be redeemed only through the server; without it nothing is sent and the window
    // stays.
    if (!*SessionFlags::IsUseTcp) return;
    // The reply captures nothing and reaches the windows by name, so it does not depend on this
    // object still being there.
    PlaneTcpOp::ExchangeCdKey(code, [](const PlaneTcp::MaybeItems& items) {
        // A missing list and an empty one are treated alike: the tip is asked for and both windows
        // stay open.
        if (!items || items->empty()) {
            Running<Tips>().ShowTips(kNothingTip, true);
            return;
        }
        Manager<CollectPopUps>().ShowGotItemPop(*items, "gem_RedeemCode");
        const auto windows = UI_Manager::GetInstance();
        windows->RemoveWindowByName(NAME, true);
        windows->RemoveWindowByName(UI_Setting::NAME, true);
        // Only records of type eItem that really are ItemData are reported, as the report needs
        // their item type; the pop-up above has been given the whole list.
        for (const auto& item : *items) {
            if (item->mBaseItemType_ != BaseItemType::eItem) continue;
            const auto* goods = dynamic_cast<const ItemData*>(item.get());
            if (!goods) continue;
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(goods->mItemType_, "redeem_code", item->mCount_, false,
                                                              false);
        }
    });
}

void UI_RedeemCode_Popup::OnDisposed() {
    // The entry holds this window's pointer, so the back key must forget it before the window is
    // gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_RedeemCode_Popup, UI_WindowBase);
