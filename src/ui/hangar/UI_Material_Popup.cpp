/*
 * Shows one item or one piece of equipment in a popup that closes on a tap or the back key.
 * InitWithData or InitWithEquipData fills the labels; Init wires the closing and blanks the count
 * if neither has run yet. Both fills share the icon, the frame and the coin band. mCountFormat_
 * and mCoinBandShown_ remember the count pattern and the state of the layout, so that the window
 * can be filled again.
 */
#include "ui/hangar/UI_Material_Popup.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/IdleGold.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The band that the window's template keeps under the description for the hourly gold's figure.
constexpr float kCoinBand = 96.f;

// Both ends count, and the test holds only while the pilot materials stay together in ItemType; a
// type put between the ends would be taken for one of them.
bool IsPilotMaterial(int type) {
    return type >= static_cast<int>(ItemType::eMaterialPilot0) && type <= static_cast<int>(ItemType::eMaterialPilot6);
}

bool IsHomelandBooster(int type) {
    return type >= static_cast<int>(ItemType::eBooster_FireLimitation1) &&
           type <= static_cast<int>(ItemType::eBooster_Slow);
}

}  // namespace

std::string UI_Material_Popup::CountFormat() {
    // The label is its own pattern: read it once, before the first fill replaces it.
    if (mCountFormat_.empty() && Text_TMP_MaterialNum) mCountFormat_ = ItemLook::FormatOf(*Text_TMP_MaterialNum);
    return mCountFormat_;
}

void UI_Material_Popup::ShowIcon(const BaseItemData& data, bool pilotFrame) {
    // One of the two images is shown and the other hidden, since either may remain from an earlier
    // fill.
    Icon_Material.SetActive(!pilotFrame);
    Icon_Pilot.SetActive(pilotFrame);
    const Handle<Image> target = pilotFrame ? Handle<Image>(Icon_Pilot) : Handle<Image>(Icon_Material);
    if (!target) return;
    ItemLook::ShowGlyph(*target, ItemLook::GlyphOf(data));
    // The GetIconEN picture is for pilot materials alone, and only with mStyleTag_ set.
    if (pilotFrame && Manager<SessionFlags>().mStyleTag_) {
        data.GetIconEN(ItemLook::Into(target));
    } else {
        data.GetIcon(ItemLook::Into(target));
    }
}

void UI_Material_Popup::ShowBoosterDescription(const BaseItemData& data, int itemType) {
    const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
    if (kinds.empty() || !kinds.back()) return;
    const HL_BoosterType& last = *kinds.back();
    if (Text_TMP_Desc) {
        // For types listed in the last kind the description is shown as written; for others it is
        // a pattern that takes the booster's change value.
        if (last.mItemDataID.contains(itemType)) {
            Text_TMP_Desc->SetText(data.mDescription_());
        } else {
            Text_TMP_Desc->SetText(
                Format(data.mDescription_(), Manager<HomelandBoosters>().GetBoosterChangeValueWith(itemType)));
        }
    }
    // This table is looked up by the data index, not by the item type used above.
    Icon_Sp.SetActive(last.mChangeValutDic.contains(data.mDataIndex_));
}

void UI_Material_Popup::InitWithData(const std::shared_ptr<BaseItemData>& data, bool showCount) {
    if (!data) return;
    mHasData_ = true;
    const std::string countFormat = CountFormat();
    const auto* item = dynamic_cast<const ItemData*>(data.get());
    // -1 marks a record that is not an ItemData and so has no item type.
    const int type = item ? static_cast<int>(item->mItemType_) : -1;
    ShowIcon(*data, IsPilotMaterial(type));
    if (Text_TMP_MaterialName) Text_TMP_MaterialName->SetText(data->mName_());
    // Every item sits in the frame of its quality, as it does in its cell.
    if (Bg_Material) {
        const QualityType quality = ItemLook::QualityOf(*data);
        ItemLook::ShowQualityFrame(*Bg_Material, quality);
        Running<EquipmentCatalogue>().GetBackIconByType(quality, ItemLook::Into(Bg_Material));
    }
    if (IsHomelandBooster(type)) {
        ShowBoosterDescription(*data, type);
    } else if (Text_TMP_Desc) {
        Text_TMP_Desc->SetText(data->mDescription_());
    }
    if (Text_TMP_MaterialNum) Text_TMP_MaterialNum->SetText(showCount ? Format(countFormat, data->mCount_) : "");
    const bool idleGold = type == static_cast<int>(ItemType::eGold_Hour);
    ShowCoinBand(idleGold);
    if (idleGold && Text_TMP_CoinNum) {
        // Widened before multiplying: 2,000,000 an hour times 2,000 held is 4,000,000,000, more
        // than a signed 32-bit number can hold.
        const int64_t gold = int64_t{Running<IdleGold>().GetCurStageGoldCountPerHour()} * data->mCount_;
        Text_TMP_CoinNum->SetText(Counts::CountText(gold));
    }
}

void UI_Material_Popup::InitWithEquipData(const std::shared_ptr<BaseEquipmentData>& data) {
    if (!data) return;
    mHasData_ = true;
    // Called for its side effect: the pattern must be saved before the label is emptied below, or
    // a later InitWithData would have nothing to format the count with.
    CountFormat();
    ShowIcon(*data, false);
    if (Bg_Material) {
        ItemLook::ShowQualityFrame(*Bg_Material, data->mQualityType_);
        Running<EquipmentCatalogue>().GetBackIconByType(data->mQualityType_, ItemLook::Into(Bg_Material));
    }
    if (Text_TMP_MaterialName) Text_TMP_MaterialName->SetText(data->mName_());
    if (Text_TMP_Desc) Text_TMP_Desc->SetText(data->mDescription_());
    if (Text_TMP_MaterialNum) Text_TMP_MaterialNum->SetText("");
    ShowCoinBand(false);
}

void UI_Material_Popup::ShowCoinBand(bool shown) {
    Bg_OfflineCoin.SetActive(shown);
    // The flag starts true, so the layout is taken to begin with the band open. Calls with false,
    // false, true move it by -96, nothing and +96, back to where it began; without this test a
    // repeat would shift it again.
    if (shown == mCoinBandShown_) return;
    const Handle<Node> body = GetNode().FindDescendant("Body");
    const Handle<Node> frame = body ? body->Parent() : Handle<Node>();
    const Handle<Node> well = GetNode().FindDescendant("DescWell");
    if (!frame || !well) return;
    mCoinBandShown_ = shown;
    // Without the gold's figure the description reaches down into its band and the frame ends under it.
    OpenBandUnder(*frame, *well, shown ? kCoinBand : -kCoinBand);
}

void UI_Material_Popup::Init() {
    // Opened by name alone there is no count to show.
    if (!mHasData_ && Text_TMP_MaterialNum) {
        CountFormat();
        Text_TMP_MaterialNum->SetText("");
    }
    if (Btn_Material_Close) Btn_Material_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
}

void UI_Material_Popup::CloseWindow() {
    // A second tap or the back key during the closing action must not start it again.
    if (mClosing_) return;
    mClosing_ = true;
    if (Btn_Material_Close) Btn_Material_Close->SetInteractable(false);
    if (Panel) Panel->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    // With a UI_Window on the same node its out action runs; otherwise the window closes directly.
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_Material_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Material_Popup, UI_WindowBase);
