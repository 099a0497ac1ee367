/*
 * Shows one booster from the bag and puts it into a defence slot, with a second window that asks
 * before a running booster is replaced. The first window takes its booster through SetData, before
 * or after Init, and whichever of the two runs second fills in the duration line. A press on the
 * equip button checks the slots held by HomelandBoosters, then shows a tip, opens the question or
 * goes straight to Send. Both ways to the server end in Send, which takes the piece out of the bag
 * once the server has agreed.
 */
#include "ui/homeland/UI_Home_BoosterPop.h"

#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/text/LineBreaks.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "ops/homeland/HomelandLayoutOps.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// A booster's goods id on the wire is its item row plus this.
constexpr int kBoosterIdBase = 110000;
constexpr int kRefusedTip = 42;
constexpr int kKindRunsTip = 207;
constexpr int64_t kSecondsPerHour = 3600;

/// The label's localized text when it has a key, else its own text.
std::string TemplateOf(const Handle<Text>& label) {
    if (!label) return {};
    const auto localized = label->GetComponent<LocalizerUITextGUI>();
    if (localized && !localized->LocalizerTextID().empty()) {
        // A key whose localized text comes back empty falls through to the label's own pattern.
        const std::string text = localized->GetLocalizeredText();
        if (!text.empty()) return text;
    }
    return label->Pattern();
}

// Unpacks a colour packed as 0xRRGGBB into parts from 0 to 1, fully opaque: 0xFF8000 gives red 1,
// green 128/255 and blue 0.
Color ColorOfQuality(QualityType quality) {
    const int rgb = Running<EquipmentCatalogue>().GetQualityColorByType(quality);
    return Color((rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1.f);
}

// The end time itself no longer counts as running: with an end of 1000, a slot runs at 999 and is
// free at 1000. A slot without a booster never runs.
bool SlotRuns(const HL_BoosterData& booster, int64_t now) {
    return booster.mData && now < booster.mEndTime_;
}

/// Whether the row is of the last kind, whose boosters carry no value.
bool IsSpecial(int row) {
    const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
    return !kinds.empty() && kinds.back()->mItemDataID.contains(row);
}

}  // namespace

void UI_Home_BoosterPop::SetData(std::shared_ptr<ItemData> data, bool showEquip, int platIndex) {
    mData = std::move(data);
    mIndex = platIndex;
    if (!mData) return;
    const Color colour = ColorOfQuality(mData->mQualityType_);
    Text_TMP_BoosterName->SetText(mData->mName_());
    Text_TMP_BoosterName->SetColor(colour);
    Text_TMP_Quality->SetText(
        Running<EquipmentCatalogue>().GetQualityNameByType(mData->mQualityType_, mData->mNameKey_));
    Text_TMP_Quality->SetColor(colour);
    ItemLook::ShowQualityFrame(*Bg_Booster, mData->mQualityType_);
    mData->GetIcon(ItemLook::Into(Icon_Booster.Get()));
    const int row = static_cast<int>(mData->mItemType_);
    // While the list of kinds is empty, the description and the special mark stay as laid out.
    if (!Manager<HomelandBoosters>().GetHLBoosterType().empty()) {
        const bool special = IsSpecial(row);
        Text_TMP_Desc_Booster->SetText(
            special ? mData->mDescription_()
                    : Format(mData->mDescription_(), Manager<HomelandBoosters>().GetBoosterChangeValueWith(row)));
        Icon_Sp.SetActive(special);
    }
    Btn_Equip.SetActive(showEquip);
    // An empty template means Init has not read the label yet; Init then fills the time itself.
    if (!timeText.empty()) FillTime();
}

void UI_Home_BoosterPop::Init() {
    // The template must be read before FillTime writes to the label, or the placeholder would
    // already be gone.
    timeText = TemplateOf(Text_TMP_Time.Get());
    FillTime();
    const Handle<UI_Home_BoosterPop> self(this);
    const auto close = [self] {
        if (!self) return;
        Manager<CurrentBattle>().IsClickResponse = false;
        self->Close();
    };
    Btn_Equip_Close->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    Btn_Equip->OnClick.Add(this, [this] { Equip(); });
}

// Shows whole hours, rounded down by the integer division: 7200 seconds give 2, and 5400 give 1.
void UI_Home_BoosterPop::FillTime() {
    if (!mData) return;
    const int64_t seconds = Manager<HomelandBoosters>().GetBoosterTimeWith(static_cast<int>(mData->mItemType_));
    Text_TMP_Time->SetText(Format(timeText, seconds / kSecondsPerHour));
}

void UI_Home_BoosterPop::Equip() {
    if (!mData) return;
    // The button stays off while the press is handled. Each way out below turns it on again, for
    // Send when the answer arrives.
    Btn_Equip->SetInteractable(false);
    HomelandBoosters& boosters = Manager<HomelandBoosters>();
    const int64_t now = Calendar::GetTimeStamp(true);
    // A stand-alone record that carries just the item, so that isBoosterType can compare its kind
    // with that of the running ones.
    HL_BoosterData chosen;
    chosen.mData = mData;
    std::shared_ptr<HL_BoosterData> sameKind;
    for (const auto& booster : boosters.mHLBoosterDataList_)
        if (booster && SlotRuns(*booster, now) && boosters.isBoosterType(*booster, chosen)) sameKind = booster;
    // The same kind running in this very slot is let through; it then meets the question below
    // like any other running booster.
    if (sameKind && sameKind->platIndex_ != mIndex) {
        Running<Tips>().ShowTips(kKindRunsTip);
        Btn_Equip->SetInteractable(true);
        return;
    }
    const int itemType = static_cast<int>(mData->mItemType_);
    const Handle<UI_Home_BoosterPop> self(this);
    std::shared_ptr<HL_BoosterData> inSlot;
    for (const auto& booster : boosters.mHLBoosterDataList_)
        if (booster && booster->platIndex_ == mIndex) inSlot = booster;
    // An empty slot, or one whose booster has run out, has nothing to lose, so no question is
    // asked.
    if (!inSlot || !SlotRuns(*inSlot, now)) return Send(self, itemType, mIndex);
    const int slot = mIndex;
    if (const auto tips = homeland_windows::Open(UI_Home_BoosterTips::NAME)) {
        if (const auto confirm = tips->GetNode().GetComponent<UI_Home_BoosterTips>())
            confirm->SetData(inSlot->mData, [self, itemType, slot] { Send(self, itemType, slot); });
    }
    // The question may be cancelled, so the button has to work again without waiting for an
    // answer.
    Btn_Equip->SetInteractable(true);
}

// Static and given a handle, because the answer may come after the window has closed: the bag and
// the other windows are still updated then, and just the steps on the window are skipped.
void UI_Home_BoosterPop::Send(const Handle<UI_Home_BoosterPop>& self, int itemType, int slot) {
    // Item row 5, for example, goes out as goods id 110005, while the bag below is still addressed
    // by the plain row.
    PlaneTcp::HomelandLayoutOps::SetHLPlatBooster(itemType + kBoosterIdBase, slot, [self, itemType](bool success) {
        if (self) self->Btn_Equip->SetInteractable(true);
        if (!success) return (void)Running<Tips>().ShowTips(kRefusedTip);
        Running<Storage>().ConsumeStorageItem(static_cast<ItemType>(itemType), 1, true);
        UI_Manager::Refresh("Equipment_HomeLand_Booster");
        UI_Manager::Refresh("BoosterDataChange_RefreshAHE");
        if (self) self->Close();
    });
}

void UI_Home_BoosterPop::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

// Null data leaves everything as it was, the action included. Before Init the captions have no
// templates yet, so they are filled here only once the window has started.
void UI_Home_BoosterTips::SetData(std::shared_ptr<ItemData> data, std::function<void()> act) {
    if (!data) return;
    EqName = data->mName_();
    mData = std::move(data);
    action = std::move(act);
    if (mStarted_) FillCaptions();
}

void UI_Home_BoosterTips::Init() {
    mStarted_ = true;
    mText1 = TemplateOf(Text_BoosterTips1.Get());
    mText2 = TemplateOf(Text_BoosterTips2.Get());
    FillCaptions();
    const Handle<UI_Home_BoosterTips> self(this);
    const auto close = [self] {
        if (self) self->Close();
    };
    Btn_Confirm->OnClick.Add(this, [this] {
        // The action is copied before the call, so it stays whole while it runs even if the member
        // is replaced.
        if (const auto act = action) act();
        Close();
    });
    Btn_Cancel->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
}

void UI_Home_BoosterTips::FillCaptions() {
    if (!mData) return;
    // The mask and the six-digit padding keep the colour tag well formed: 0x00FF00 is written as
    // 00FF00, not FF00.
    const int rgb = Running<EquipmentCatalogue>().GetQualityColorByType(mData->mQualityType_);
    // The booster's name is read as one word: a line that ended inside it would part "Cannon" from "Overdrive I".
    const std::string named =
        Format("<color=#{0}>{1}</color>", fmt::format("{:06X}", rgb & 0xFFFFFF), engine::KeptWhole(EqName));
    Text_BoosterTips1->SetText(Format(mText1, named));
    Text_BoosterTips2->SetText(Format(mText2, named));
}

void UI_Home_BoosterTips::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_BoosterPop, UI_WindowBase);
REGISTER_CLASS(UI_Home_BoosterTips, UI_WindowBase);
