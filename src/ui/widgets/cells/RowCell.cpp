/*
 * Fills the equipment bag's rows and runs each place in them. ItemRow hands consecutive records to
 * its cells, and RowCell draws each as equipment or as a material, switching the other part off.
 * Update then counts down time-limited pieces and timed cards, and removes them from the player's
 * state when they run out. Cells are reused, so drawing has to undo what an earlier record left
 * behind. The cell also lends itself to two tutorials, one through a registered anchor and one
 * through a pooled pointer.
 */
#include "ui/widgets/cells/RowCell.h"

#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "save/sections/offers/ShopSections.h"
#include "ui/menu/pass/UI_Token_Optional.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed_Fuse.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/CountDownLabel.h"

namespace {

constexpr float kCountDownSeconds = 1.f;
/// The step of the lesson after a lost stage at which the bag points at a piece.
constexpr int kEquipTutorStep = 3;
/// The left skill slot opens after the fourth stage, the right one at the eighth.
constexpr int kLeftSkillStage = 3;
constexpr int kRightSkillStage = 8;

bool IsPilotMaterial(int row) {
    // Relies on the pilot materials being consecutive in ItemType; both ends count.
    return row >= static_cast<int>(ItemType::eMaterialPilot0) && row <= static_cast<int>(ItemType::eMaterialPilot6);
}

bool IsTimedCard(int row) {
    return row == static_cast<int>(ItemType::eDiscountsCard_Discount) ||
           row == static_cast<int>(ItemType::eHonorCard_Discount);
}

int64_t Now() {
    return Calendar::GetTimeStamp(false);
}

}  // namespace

// With four places, a start of 8 and 10 records, the first two places show records 8 and 9 and the
// other two are hidden.
void ItemRow::SetData(const Records& list, int startingIndex) {
    for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
        const Handle<RowCell>& cell = rowCells[i];
        if (!cell) continue;
        const int index = startingIndex + i;
        if (index < static_cast<int>(list.size())) {
            cell->SetData(list[index], index);
        } else {
            cell->Hide();
        }
    }
    // Only the row that starts the list registers the anchor, so rows further down cannot take it
    // over.
    if (startingIndex == 0 && !rowCells.empty() && rowCells.front()) rowCells.front()->SetTutorTransform();
}

void RowCell::OnCreate() {
    // Keeps the label's pattern, which DrawEquipment fills with the level on every draw. Reading
    // it later would find a finished text instead.
    lvStr = ItemLook::FormatOf(TextEquipLv);
}

void RowCell::OnStart() {
    EquipItem->OnClick.Add(this, [this] { OnEquipClick(); });
    MaterialItem->OnClick.Add(this, [this] { OnMaterialClick(); });
    UI_Manager::Listen(this, "RowCell_CheckEquipTutor", [this] { CheckEquipTutor(); });
    UI_Manager::Listen(this, "EquipTutor_RemoveTutorTips", [this] { RemoveTutorTip(); });
}

void RowCell::CheckEquipTutor() {
    const HangarRequests& lesson = Manager<HangarRequests>();
    // mEquipData keeps the last piece even after the cell turns to a material, so comparing it
    // with mData tells whether equipment is on show now. Kind, step and place in the list must
    // match as well.
    const bool point = mEquipData && mData == mEquipData &&
                       static_cast<int>(mEquipData->mGoodType_) == lesson.mStageFailedEquipTutorGoodType_ &&
                       lesson.mNormalStageFailedEquipTutorStep_ == kEquipTutorStep &&
                       mIndex == Manager<TutorialFlags>().mStageFailedTutorEquipIndexInList_;
    if (!point) return RemoveTutorTip();
    // The check runs on each fill and on each refresh event, so a pointer already in place is kept
    // rather than taken from the pool twice.
    if (mEquipClickTip) return;
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject("Item_Tutorial");
    const auto pool = PoolManager::GetInstance();
    if (!source || !pool) return;
    mEquipClickTip = pool->GetPoolObject(source, true);
    if (!mEquipClickTip) return;
    mEquipClickTip->SetActive(true);
    mEquipClickTip->SetParent(GetNode(), Keep::eLocal);
    // A pooled node may carry the transform of its last use, so position and scale are set anew.
    mEquipClickTip->SetLocalPosition(Vec3(0.f));
    mEquipClickTip->SetLocalScale(Vec3(1.f));
    // The template's words are those of the battle's gems; here the ring alone points.
    if (const Handle<Node> words = mEquipClickTip->Find("Words")) words->SetActive(false);
}

void RowCell::RemoveTutorTip() {
    if (!mEquipClickTip) return;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(mEquipClickTip, true);
    // The handle is dropped even when the pool no longer exists, so that the cell never holds on
    // to a stored pointer.
    mEquipClickTip = {};
}

void RowCell::SetTutorTransform() {
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->AddAssignTransform("First", EquipItem->GetNode());
}

void RowCell::Hide() {
    RemoveTutorTip();
    GetNode().SetActive(false);
}

void RowCell::SetData(const std::shared_ptr<BaseItemData>& record, int index) {
    mIndex = index;
    // The filler has nothing to draw. This test comes before the kind is looked at, and the
    // previous record stays in mData.
    if (record->mDataTypeIndex_ == kFillerTable) return Hide();
    if (record->mBaseItemType_ != BaseItemType::eItem && record->mBaseItemType_ != BaseItemType::eEquipment) return;
    GetNode().SetActive(true);
    mData = record;
    // Stops the card count-down of the previous record; DrawMaterial turns it on again only for a
    // timed card.
    updateTagMaterial = false;
    if (record->mBaseItemType_ == BaseItemType::eItem) {
        DrawMaterial();
    } else {
        // The cast is unchecked and rests on the kind tested above.
        mEquipData = std::static_pointer_cast<BaseEquipmentData>(record);
        DrawEquipment();
    }
    CheckEquipTutor();
}

void RowCell::DrawMaterial() {
    EquipItem.SetActive(false);
    MaterialItem.SetActive(true);
    TextMaterialNum->SetText(Counts::TileCountText(mData->mCount_));
    // A timed card shows its remaining time in place of a count.
    const bool card = IsTimedCard(mData->mDataIndex_);
    TextMaterialNum.SetActive(!card);
    PaymentCountdownMaterial.SetActive(card);
    updateTagMaterial = card;
    const bool pilot = IsPilotMaterial(mData->mDataIndex_);
    // Pilot materials have an image of their own. The other one is hidden, since a reused cell may
    // still show it.
    const Handle<Image> target = pilot ? IconPilotMt : IconMaterial;
    (pilot ? IconMaterial : IconPilotMt).SetActive(false);
    // The glyph is put in place before the icon is requested.
    ItemLook::ShowGlyph(*target, ItemLook::GlyphOf(*mData));
    target->GetNode().SetActive(true);
    if (pilot && Manager<SessionFlags>().mStyleTag_) {
        mData->GetIconEN(ItemLook::Into(target, false, true));
    } else {
        mData->GetIcon(ItemLook::Into(target, false, true));
    }
    if (const auto frame = MaterialItem->GetComponent<Image>())
        ItemLook::ShowQualityFrame(*frame, ItemLook::QualityOf(*mData));
}

void RowCell::DrawEquipment() {
    const BaseEquipmentData& piece = *mEquipData;
    EquipItem.SetActive(true);
    TextEquipLv.SetActive(true);
    MaterialItem.SetActive(false);
    TextEquipLv->SetText(Format(lvStr, piece.mLv_));
    ItemLook::EquipmentPicture{EquipItem->GetComponent<Image>(),
                               BgEquipType,
                               IconEquipType,
                               BgSuitType,
                               IconSuitType,
                               IconEquip,
                               BgSkill,
                               IconSkill}
        .Draw(piece);
    // A payment time other than zero marks a time-limited piece, which shows its clock instead of
    // its level.
    if (piece.mPaymentTime_ != 0) {
        TextEquipLv.SetActive(false);
        // If the offer lasted 600 and began at 1000, it would still run at 1599 and be removed at
        // 1600. Update agrees: the time left is then 1 and 0, and it removes the piece below 1.
        if (Now() - piece.mPaymentTime_ < ShopSections::EquipPaymentTime) {
            MarkNew.SetActive(false);
            MarkEquip.SetActive(false);
            PaymentGlowPurple.SetActive(piece.mQualityType_ == QualityType::ePurple);
            PaymentGlowYellow.SetActive(piece.mQualityType_ == QualityType::eYellow);
            PaymentClock.SetActive(true);
            PaymentCountdown.SetActive(true);
            updateTag = true;
        } else {
            updateTag = false;
            // A piece that ran out while no cell was counting it down is removed when it is next
            // drawn.
            Running<EquipmentBag>().RemovePaymentEquipment(mEquipData);
        }
        return;
    }
    // An ordinary piece may land in a cell that last showed an offer, so the offer's parts and its
    // count-down are switched off.
    PaymentGlowPurple.SetActive(false);
    PaymentGlowYellow.SetActive(false);
    PaymentClock.SetActive(false);
    PaymentCountdown.SetActive(false);
    updateTag = false;
    if (mEquipData->mNew_()) {
        // The new mark shows once.
        MarkNew.SetActive(true);
        MarkEquip.SetActive(false);
        mEquipData->SetNew(false);
    } else {
        MarkNew.SetActive(false);
        // The equip mark is considered only for pieces that are no longer new.
        MarkEquip.SetActive(HasFreeSlotFor(piece));
    }
}

// Tells whether a piece could be worn without replacing another. Kinds with a left and a right
// slot need just one of them empty.
bool RowCell::HasFreeSlotFor(const BaseEquipmentData& piece) const {
    const WornEquipment& worn = Running<WornEquipment>();
    const auto empty = [&](EquipGoodPos slot) { return !worn.GetEquipmentByPos<BaseEquipmentData>(slot); };
    const int reached = Running<PlayerProgress>().mAchieveStage_;
    switch (piece.mGoodType_) {
        case GoodType::eWeapon:
            return empty(EquipGoodPos::eWeapon);
        case GoodType::eAmor:
            return empty(EquipGoodPos::eArmor);
        case GoodType::eMicrochip:
            return empty(EquipGoodPos::eLeftMicrochip) || empty(EquipGoodPos::eRightMicrochip);
        case GoodType::eWingman:
            return empty(EquipGoodPos::eLeftWingman) || empty(EquipGoodPos::eRightWingman);
        case GoodType::eSkillEq:
            // At stage 3 neither skill slot counts, from 4 to 7 only the left one does, and from 8
            // on both do.
            return (empty(EquipGoodPos::eLeftSkill) && reached > kLeftSkillStage) ||
                   (empty(EquipGoodPos::eRightSkill) && reached >= kRightSkillStage);
        default:
            return false;
    }
}

void RowCell::Update() {
    if (updateTag && mEquipData) {
        updateTimeInterval += Time::Delta();
        // Frame times add up until they pass one second, so the text is rewritten about once a
        // second rather than every frame.
        if (updateTimeInterval > kCountDownSeconds) {
            updateTimeInterval = 0.f;
            const int64_t left = ShopSections::EquipPaymentTime + mEquipData->mPaymentTime_ - Now();
            if (left < 1) {
                // Cleared before the removal, so the same piece is not removed again a second
                // later.
                updateTag = false;
                Running<EquipmentBag>().RemovePaymentEquipment(mEquipData);
            } else {
                TextCountdown->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
            }
        }
    }
    if (updateTagMaterial && mData) {
        updateTimeIntervalMaterial += Time::Delta();
        if (updateTimeIntervalMaterial > kCountDownSeconds) {
            updateTimeIntervalMaterial = 0.f;
            // The cast holds because the flag is set only by DrawMaterial for a timed card, and
            // SetData clears it whenever the record changes.
            const auto card = std::static_pointer_cast<ItemData>(mData);
            const int64_t left = card->mTimestamp_ - Now();
            if (left > 0) {
                TextCountdownMaterial->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
            } else {
                // Cleared first, so that this cell uses up the expired card just once; the refresh
                // then lets the equipment window catch up.
                updateTagMaterial = false;
                Running<Storage>().ConsumeStorageItem(card->mItemType_, 1, true);
                UI_Manager::Refresh("UpdateEquipUI");
            }
        }
    }
}

void RowCell::OnEquipClick() {
    // Tapping the pointed piece moves the lesson from step 3 to 4, after which CheckEquipTutor no
    // longer matches and the pointer stays away.
    if (mEquipClickTip) {
        RemoveTutorTip();
        Manager<HangarRequests>().mNormalStageFailedEquipTutorStep_ = kEquipTutorStep + 1;
    }
    if (!mEquipData) return;
    const auto manager = UI_Manager::GetInstance();
    // A time-limited piece leads to its offer instead of the equipment pop-up.
    if (mEquipData->mPaymentTime_ != 0) {
        UI_OfferGift_YouNeed_Fuse::Open(mEquipData);
        return;
    }
    // A second tap while the pop-up is open does not create another one.
    if (!manager->GetWindow("UI_Equip_Popup", UILayer::kPopUp)) {
        const auto popup = manager->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName);
        if (popup) popup->InitWithData(mEquipData, EquipGoodPos::eNone);
        Running<EquipmentBag>().SetLastOpenedEquipCell(this);
    }
    MarkNew.SetActive(false);
}

void RowCell::OnMaterialClick() {
    if (!mData) return;
    const auto windows = UI_Manager::GetInstance();
    // The self-select card has a window of its own, where its content is chosen; other materials
    // share the general pop-up.
    if (mData->mDataIndex_ == static_cast<int>(ItemType::eSelfSelectCard)) {
        if (const auto voucher = windows->CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME))
            voucher->InitWithData(ItemType::eSelfSelectCard, false);
        return;
    }
    if (const auto popup = windows->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mData, true);
}

REGISTER_CLASS(RowCell, Component);
REGISTER_CLASS(ItemRow, RecycleScrollerCell, rowCells);
