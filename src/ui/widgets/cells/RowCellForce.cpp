/*
 * Runs the cells from which pieces are picked for the forge, the wishing bottle and the flash
 * sale. The grid rows give each cell a record, and the cell draws the piece together with the
 * choice state kept in the record's mForceState_. Taps go on to the window in charge, and refresh
 * events make the forge and select cells read that state again. Because the state lives on the
 * record, a choice outlasts the reuse of its cell.
 */
#include "ui/widgets/cells/RowCellForce.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/EquipmentCatalogue.h"
#include "save/sections/offers/ShopSections.h"
#include "ui/hangar/forge/UI_Equip_Forge.h"
#include "ui/shop/UI_WishingBottle.h"
#include "ui/shop/offers/UI_OfferGift_FlashSale.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed_Fuse.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// Number of equal pieces from which the forge tip is shown.
constexpr int kFusable = 3;
/// How often the offer's count-down is written, in seconds.
constexpr float kCountDownSeconds = 1.f;

int64_t Now() {
    return Calendar::GetTimeStamp(false);
}
constexpr std::string_view kTutorAnchors[] = {"First", "Second", "Third"};

}  // namespace

void ItemRowForce::AfterFill(RowCellForce& cell) {
    TutorialFlags& flags = Manager<TutorialFlags>();
    // At most three cells are registered, and only while the fuse lesson is still open and the
    // treasure box flag is set.
    if (flags.TeachNeedIndex > 2 || flags.mEquipComposeTeachTag_ || !flags.mOpenTreasureBoxTag_) return;
    ++flags.TeachNeedIndex;
    if (const auto tutor = UI_TutorManager::GetInstance())
        tutor->AddAssignTransform(std::string(kTutorAnchors[flags.TeachNeedIndex - 1]), cell.mBackIcon->GetNode());
}

// Gives zero when the forge window is not open, the cell has no piece or the forge shows no marks,
// which also keeps the tip hidden.
int RowCellForce::GetSameCount() const {
    const auto forge = UI_Manager::GetInstance()->GetWindow<UI_Equip_Forge>(UI_Equip_Forge::kName, UILayer::kPopUp);
    return forge && mData && forge->IsShowItemMark() ? forge->GetSameCount(*mData) : 0;
}

void RowCellForce::SetData(const std::shared_ptr<BaseEquipmentData>& record) {
    mData = record;
    mBackIcon.SetActive(true);
    PlaceAtCentre();
    SetForgeState(static_cast<ForgeItemState>(record->mForceState_));
    if (record->mPaymentTime_ != 0) {
        mTipsForge.SetActive(false);
        mLvTxt.SetActive(false);
        // The offer runs while its age is below the limit. At the limit itself ShowOffer hides the
        // parts and takes the piece out of the bag.
        ShowOffer(Now() - record->mPaymentTime_ < ShopSections::EquipPaymentTime);
    } else {
        // Clears what an earlier offer left in a reused cell; the quality has no effect when
        // nothing is shown.
        ShowOfferParts(false, record->mQualityType_);
        updateTag = false;
        mSameCount = GetSameCount();
        // Two equal pieces give no tip, three or more do.
        mTipsForge.SetActive(mSameCount >= kFusable);
        mLvTxt.SetActive(true);
        DrawLevel();
    }
    DrawPicture();
}

void RowCellForce::ShowOfferParts(bool shown, QualityType quality) {
    const auto show = [](const Handle<Node>& node, bool on) {
        // Templates without the offer parts leave these handles empty.
        if (node) node->SetActive(on);
    };
    show(PaymentGlowPurple, shown && quality == QualityType::ePurple);
    show(PaymentGlowYellow, shown && quality == QualityType::eYellow);
    show(PaymentClock, shown);
    show(PaymentCountdown, shown);
}

void RowCellForce::ShowOffer(bool shown) {
    ShowOfferParts(shown, mData->mQualityType_);
    updateTag = shown;
    if (!shown) Running<EquipmentBag>().RemovePaymentEquipment(mData);
}

void RowCellForce::Update() {
    if (!updateTag || !mData) return;
    updateTimeInterval += Time::Delta();
    if (updateTimeInterval <= kCountDownSeconds) return;
    updateTimeInterval = 0.f;
    // The same limit as in SetData, seen as time left: it reaches zero at the moment the age
    // equals the limit.
    const int64_t left = ShopSections::EquipPaymentTime + mData->mPaymentTime_ - Now();
    if (left < 1) {
        // Stops the count-down before the removal, so the piece is removed once.
        updateTag = false;
        Running<EquipmentBag>().RemovePaymentEquipment(mData);
    } else if (TextCountdown) {
        TextCountdown->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
    }
}

void RowCellForce::OnStart() {
    if (const auto button = mBackIcon->GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
    // Others may change the state on the record, so the cell reads it again instead of relying on
    // its own copy.
    UI_Manager::Listen(this, "UpdateForceOrRecastUIState", [this] {
        if (mData) SetForgeState(static_cast<ForgeItemState>(mData->mForceState_));
    });
}

void RowCellForce::OnClick() {
    if (!mData) return;
    // Only an unchosen offer opens its window. In any other state the tap goes to the forge like
    // that of an ordinary piece.
    if (mData->mPaymentTime_ != 0 && mState == ForgeItemState::eNormal) {
        UI_OfferGift_YouNeed_Fuse::Open(mData);
        return;
    }
    ForgeClick();
}

void RowCellSelect::SetData(const std::shared_ptr<BaseEquipmentData>& record) {
    mData = record;
    mBackIcon.SetActive(true);
    ItemLook::PlaceAtCentre(GetNode());
    SetForgeState(static_cast<ForgeItemState>(record->mForceState_));
    // Draw reads mData without a check, so the record has to be set before this call.
    Draw();
}

void RowCellSelect::Draw() {
    // The empty places are the suit and skill pictures, which this cell does not have.
    ItemLook::EquipmentPicture{mBackIcon, mTypeBackIcon, mTypeIcon, {}, {}, mIcon, {}, {}}.Draw(*mData);
}

void RowCellSelect::SetForgeState(ForgeItemState state) {
    mState = state;
    mImgSelected.SetActive(state == ForgeItemState::eSelected);
}

void RowCellSelect::OnStart() {
    if (const auto button = mBackIcon->GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
    UI_Manager::Listen(this, "UpdateItemSelectUIState", [this] {
        if (mData) SetForgeState(static_cast<ForgeItemState>(mData->mForceState_));
    });
}

void RowCellSelect::OnClick() {
    if (!mData) return;
    // The cell does not change its own state here; it follows the record when
    // UpdateItemSelectUIState is sent.
    if (const auto bottle = UI_Manager::Find<UI_WishingBottle>()) bottle->SelectedItem(mData);
}

void RowCellSelectFlashSale::Draw() {
    // The flash sale shows the piece's own look, with no quality frames.
    ItemLook::ShowGlyph(*mTypeIcon, ItemLook::GlyphOf(*mData));
    Running<EquipmentCatalogue>().GetTypeIconByType(mData->mGoodType_, ItemLook::Into(mTypeIcon, true));
    if (mIcon) {
        ItemLook::ShowGlyph(*mIcon, ItemLook::GlyphOf(*mData));
        mData->GetIcon(ItemLook::Into(mIcon));
    }
    mEquipName->SetText(mData->mName_());
}

void RowCellSelectFlashSale::OnClick() {
    const auto sale = UI_Manager::Find<UI_OfferGift_FlashSale>();
    if (!mData || !sale) return;
    if (mState == ForgeItemState::eNormal) {
        // The sale may turn the piece down, and then both record and cell stay unchosen.
        if (!sale->OnSelectEquipment(mData)) return;
        // Written to the record as well as the cell, since SetData restores the mark from the
        // record when the row is filled again.
        mData->mForceState_ = static_cast<int>(ForgeItemState::eSelected);
        SetForgeState(ForgeItemState::eSelected);
        return;
    }
    // A second tap takes the choice back, and the sale has no say in it.
    sale->OnUnSelectEquipment(mData);
    mData->mForceState_ = static_cast<int>(ForgeItemState::eNormal);
    SetForgeState(ForgeItemState::eNormal);
}

REGISTER_CLASS(RowCellForce, ForgeEquipView, PaymentGlowPurple, PaymentGlowYellow, PaymentClock, PaymentCountdown,
               TextCountdown);
// Names the plain handles of the class; its View members are tied to their nodes by name in the
// header.
REGISTER_CLASS(RowCellSelect, Component, mIcon, mTypeBackIcon);
REGISTER_CLASS(RowCellSelectFlashSale, RowCellSelect);
REGISTER_CLASS(ItemRowForce, RecycleScrollerCell, rowCells);
REGISTER_CLASS(ItemRowSelect, RecycleScrollerCell, rowCells);
REGISTER_CLASS(ItemRowSelectFlashSale, RecycleScrollerCell, rowCells);
