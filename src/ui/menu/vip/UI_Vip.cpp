/*
 * Sells the silver and gold medals and shows which one the player holds. VipMedals does the work,
 * either as a component beside UI_Vip, which calls SetUp and hands it the callbacks, or as the
 * base of Vip_ExSAComponent, which calls SetUp on start and TearDown on destruction. An order
 * leaves through Buy or Upgrade, and its result comes back as the PaymentResultWithPayload
 * message, which either ends the window through vipAc or redraws the state. UI_Vip_RemoveVideo is
 * a step before UI_Vip: it can open that window and pass its own callbacks on.
 */
#include "ui/menu/vip/UI_Vip.h"

#include <array>

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/ChargeType.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/NetConnecting.h"
#include "game/session/TestEntries.h"
#include "game/sync/ChargePoints.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kIndicatorSeconds = 10.f;

// Accepts all six medal types, although CheckMedalInfo fetches only the New pair for sale, so a
// result for one of the others is still treated as a medal.
bool IsMedal(int type) {
    using enum ChargeType;
    constexpr std::array kMedals{eMedalSilver,  eMedalGold,      eMedalSilverIOS,
                                 eMedalGoldIOS, eMedalSilverNew, eMedalGoldNew};
    for (const ChargeType medal : kMedals)
        if (type == static_cast<int>(medal)) return true;
    return false;
}

std::string FreshPayload() {
    return HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString());
}

void FillPrice(Text& label, const std::string& price) {
    label.SetText(Format(label.GetText(), price));
}

}  // namespace

Handle<Node> VipMedals::PrivilegeList() const {
    if (!Text_Vip_P2) return {};
    return Text_Vip_P2->Parent();
}

// Saves the pause flag before clearing it, so that it can be put back at the end. Call this once
// per showing: a second call would save the cleared value and lose the first.
void VipMedals::SetUp() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    mNeedShowPauseUIWhenLoseFocusBak_ = battle.mNeedShowPauseUIWhenLoseFocus_;
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    TestEntries::ShowOrHideMainMenu(false);
    Running<ChargePoints>().ParsePaymentData(false);
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& text) { OnPaymentResult(text); });
    Btn_SubSilver->OnClick.Add(this, [this] { Buy(silverChargeInfo, true); });
    Btn_SubTrial->OnClick.Add(this, [this] { Buy(silverChargeInfo, true); });
    Btn_SubGold->OnClick.Add(this, [this] { Buy(goldChargeInfo, false); });
    Btn_SubVip->OnClick.Add(this, [this] { Buy(goldChargeInfo, true); });
    Btn_UpgradeGold->OnClick.Add(this, [this] { Upgrade(); });
    Btn_Term->OnClick.Add(this, [] { KeloSdk::Instance().ShowUserAgreementDialog(); });
    Btn_Policy->OnClick.Add(this, [] { KeloSdk::Instance().ShowPrivacyDialog(); });
    // Has to run before the terms are filled, since it fetches the two products whose prices they
    // quote. A missing product gives an empty price there.
    CheckMedalInfo();
    Text_Terms_Content->GetNode().SetActive(true);
    Text_Terms_Content->SetText(Format(ItemLook::FormatOf(Text_Terms_Content),
                                       silverChargeInfo ? silverChargeInfo->price_real : std::string(),
                                       goldChargeInfo ? goldChargeInfo->price_real : std::string()));
    Text_Terms_Content_iOS.SetActive(false);
    Btn_Restore.SetActive(false);
}

void VipMedals::TearDown() {
    TestEntries::ShowOrHideMainMenu(true);
    if (HasManager()) Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = mNeedShowPauseUIWhenLoseFocusBak_;
}

// Runs in SetUp and again after a medal payment. With silver held, Bg_SilverMedal and Bg_GoldMedal
// show, along with Btn_UpgradeGold; without it, Bg_VipMedal takes their place. Btn_SubVip goes
// away only once gold is held.
void VipMedals::CheckMedalInfo() {
    if (const Handle<Node> list = PrivilegeList()) Layouts::RebuildNow(*list);
    const MonthCards& cards = Manager<MonthCards>();
    const bool silver = cards.IsSilverVip();
    const bool gold = cards.IsGoldVip();
    const bool none = cards.IsNoVip();
    const bool trial = Running<Purchases>().IsTrail;
    Bg_SilverMedal.SetActive(silver);
    Bg_GoldMedal.SetActive(silver);
    Bg_VipMedal.SetActive(!silver);
    Btn_SubVip->GetNode().SetActive(!gold);
    Text_VipSubscribed.SetActive(gold);
    // Both buttons buy the same silver product. For a player without a medal, IsTrail picks the
    // one to show: Btn_SubSilver when set, Btn_SubTrial when not.
    Btn_SubSilver->GetNode().SetActive(none && trial);
    Btn_SubTrial->GetNode().SetActive(none && !trial);
    Text_SilverSubscribed.SetActive(silver);
    Btn_SubGold->GetNode().SetActive(none);
    Btn_UpgradeGold->GetNode().SetActive(silver);
    Text_GoldSubscribed.SetActive(gold);

    const Purchases& purchases = Running<Purchases>();
    silverChargeInfo = purchases.GetChargeInfoByType(ChargeType::eMedalSilverNew);
    goldChargeInfo = purchases.GetChargeInfoByType(ChargeType::eMedalGoldNew);
    // The labels are filled in place: their editor text is the format, and once filled they keep the price.
    if (silverChargeInfo) {
        FillPrice(*Text_Price_Silver, silverChargeInfo->price_real);
        FillPrice(*Text_TrialDesc, silverChargeInfo->price_real);
    }
    if (goldChargeInfo) {
        FillPrice(*Text_Price_Gold, goldChargeInfo->price_real);
        FillPrice(*Text_Price_Vip, goldChargeInfo->price_real);
    }
}

// Orders one product with a payload made for this purchase. Resetting tTime starts the count after
// which Update takes the connecting indicator down.
void VipMedals::Buy(const std::shared_ptr<ChargePointInfo>& product, bool indicator) {
    tTime = 0.f;
    if (!product) return;
    if (indicator) Manager<NetConnecting>().PopUpNetConnectingUI(false, false, {});
    Manager<Payments>().PayWithPayload(product->payID, FreshPayload());
}

// The change names both the pay id being left and the one being taken, so nothing is sent unless
// both products are known.
void VipMedals::Upgrade() {
    tTime = 0.f;
    if (!silverChargeInfo || !goldChargeInfo) return;
    Manager<NetConnecting>().PopUpNetConnectingUI(false, false, {});
    KeloSdk::Instance().ChangeSkuWithPayload(silverChargeInfo->payID, goldChargeInfo->payID, FreshPayload());
}

// The indicator is taken down once for each reset of tTime, in the frame that crosses the limit:
// 9.99 s plus 0.02 s gives 10.01, and the next frame returns at the first test.
void VipMedals::Update() {
    if (tTime >= kIndicatorSeconds) return;
    tTime += Time::RealDelta();
    if (tTime >= kIndicatorSeconds) Manager<NetConnecting>().PopUpNetConnectingUI(true, false, {});
}

// Text that is not a number becomes pay id 0. For a medal, a set vipAc runs and the UI_Vip window
// is then removed; without one, the page stays and is redrawn. The "default" refresh goes out for
// other payments too.
void VipMedals::OnPaymentResult(const std::string& text) {
    const int payId = TryParse<int>(text).value_or(0);
    if (IsMedal(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId))) {
        if (vipAc) {
            vipAc();
            Manager<CurrentBattle>().IsClickResponse = false;
            UI_Manager::GetInstance()->RemoveWindowByName(std::string(UI_Vip::NAME), true, 0.f);
        } else {
            CheckMedalInfo();
        }
    }
    UI_Manager::Refresh("default");
}

void VipMedals::ShowLog(std::string_view owner, const std::string& content) const {
    Log::Info("[ {}:]{}", owner, content);
}

Handle<VipMedals> UI_Vip::Medals() const {
    return GetComponent<VipMedals>();
}

void UI_Vip::Init() {
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    if (const auto medals = Medals()) medals->SetUp();
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Leave(); });
}

void UI_Vip::SetCallBack(std::function<void()> eac, std::function<void()> vac) {
    if (const auto medals = Medals()) medals->SetCallBack(std::move(eac), std::move(vac));
}

void UI_Vip::CheckMedalInfo() {
    if (const auto medals = Medals()) medals->CheckMedalInfo();
}

// Shared by Btn_Back and the back key. exitAc runs first, while the component that holds it is
// still there. A purchase that ends through vipAc does not pass here, so it does not call exitAc.
void UI_Vip::Leave() {
    if (const auto medals = Medals(); medals && medals->exitAc) medals->exitAc();
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(std::string(NAME), true, 0.f);
}

// Puts back what SetUp changed. The pause flag is restored only while the managers still exist, so
// HasManager is asked before Manager is used.
void UI_Vip::OnDisposed() {
    TestEntries::ShowOrHideMainMenu(true);
    if (const auto medals = Medals(); medals && HasManager())
        Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = medals->mNeedShowPauseUIWhenLoseFocusBak_;
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Vip::ShowLog(const std::string& content) const {
    Log::Info("[ UI_Vip:]{}", content);
}

void UI_Vip::ClearUIComponents() {
    static_cast<Handle<Button>&>(Btn_Back) = {};
}

// On a screen with a notch only the top edge moves: a top offset of 0 with mNotchAdaptY_ at 60
// becomes -60, while the bottom offset stays, so the panel gets shorter instead of sliding down.
void Vip_ExSAComponent::OnStart() {
    if (KeloSdk::Instance().HasNotch()) {
        if (const auto rect = GetComponent<UiRect>()) {
            Vec2 top = rect->OffsetMax();
            top.y -= Manager<MainMenuFlags>().mNotchAdaptY_;
            rect->SetOffsets(rect->OffsetMin(), top);
        }
    }
    SetUp();
}

void Vip_ExSAComponent::OnDestroy() {
    TearDown();
}

void Vip_ExSAComponent::ShowLog(const std::string& content) const {
    VipMedals::ShowLog("Vip_ExSAComponent", content);
}

void Vip_ItemSAComponent::OnStart() {
    SrcType.SetActive(false);
    UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

void Vip_ItemSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ Vip_ItemSAComponent:]{}", content);
}

void UI_Vip_RemoveVideo::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseRoad(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseRoad(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseRoad(); });
    // If UI_Vip opens, it gets copies of both callbacks, since this window is removed right after,
    // and exitAc then waits until UI_Vip is left. If it does not open, exitAc runs here, so the
    // caller still learns that the step is over.
    Btn_Vip->OnClick.Add(this, [this] {
        const Handle<UI_Vip> vip =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Vip>(UI_Vip::NAME, UILayer::kPopUp);
        if (vip) {
            vip->SetCallBack(exitAc, vipAc);
        } else if (exitAc) {
            exitAc();
        }
        ExitWindow();
    });
}

void UI_Vip_RemoveVideo::CloseRoad() {
    if (exitAc) exitAc();
    ExitWindow();
}

// The two buttons are switched off before the removal is requested, so that another press on them
// cannot run a callback a second time.
void UI_Vip_RemoveVideo::ExitWindow() {
    Btn_Close->SetInteractable(false);
    Btn_Vip->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName("PopUp", NAME, true);
}

void UI_Vip_RemoveVideo::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Vip_RemoveVideo::ShowLog(const std::string& content) const {
    Log::Info("[ UI_Vip_RemoveVideo:]{}", content);
}

REGISTER_CLASS(VipMedals, Component);
REGISTER_CLASS(UI_Vip, UI_WindowBase);
REGISTER_CLASS(Vip_ExSAComponent, VipMedals);
REGISTER_CLASS(Vip_ItemSAComponent, Component);
REGISTER_CLASS(UI_Vip_RemoveVideo, UI_WindowBase);
