/*
 * Draws the prize chests of the lucky epic box and the cells from which a prize's piece or item is
 * chosen. Data may arrive before the cell starts, so the Init methods store it and OnStart does
 * the first drawing. Progress and claims are read from LuckyEpicBoxEvent at each refresh, while a
 * cell remembers only what it last showed. Taps change nothing here: they leave as a refresh event
 * carrying the index as text, and RefreshState has to be called to show the outcome.
 */
#include "ui/shop/EpicBoxCells.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/shop/ShopEpicAwardData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Counts.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kNotReached = 1;
constexpr int kReached = 3;
constexpr int kClaimed = 5;

GoodType TypeOfPrize(int index) {
    switch (index) {
        case 1:
            return GoodType::eMicrochip;
        case 2:
            return GoodType::eAmor;
        case 3:
            return GoodType::eWeapon;
        default:
            return GoodType::eWingman;
    }
}

}  // namespace

void OpenCountChestCell::InitWithData(std::shared_ptr<ShopEpicAwardData> data, int roundCount) {
    mData = std::move(data);
    mRoundCount = roundCount;
}

// InitWithData has to come first: without data the cell returns here, before its button is wired
// or anything is drawn.
void OpenCountChestCell::OnStart() {
    if (!mData) return;
    if (BtnBox)
        BtnBox->OnClick.Add(this, [this] {
            if (mData) UI_Manager::Refresh(ClickEvent(), std::to_string(mData->mIndex_));
        });
    InitUI();
    RefreshState();
}

void OpenCountChestCell::InitUI() {
    if (!mData) return;
    const GoodType type = TypeOfPrize(mData->mIndex_);
    // The badge's parent is its frame, so hiding the parent hides both. Of the prize kinds, only
    // those of index 2 and 3 show it.
    if (Icon_EquipType)
        Icon_EquipType->GetNode().Parent()->SetActive(type == GoodType::eWeapon || type == GoodType::eAmor);
    if (!WaitsForSprites() || Running<EquipmentCatalogue>().isAsnycSpriteReady) return AskTypeIcon();
    // The wait can outlast the cell, so the routine holds a handle and tests it before asking for
    // the icon.
    const Handle<OpenCountChestCell> self(this);
    StartRoutine([self]() -> Routine {
        co_await Frames(1);
        co_await Until([] { return Running<EquipmentCatalogue>().isAsnycSpriteReady; });
        co_await Frames(1);
        if (self) self->AskTypeIcon();
    });
}

void OpenCountChestCell::AskTypeIcon() {
    if (!mData || !Icon_EquipType) return;
    Running<EquipmentCatalogue>().GetTypeIconByType(TypeOfPrize(mData->mIndex_), ItemLook::Into(*Icon_EquipType));
}

void OpenCountChestCell::RefreshState() {
    if (!mData) return;
    const LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    // Targets go on rising from cycle to cycle. With mCount_ 10, mRoundCount 50 and two full
    // rounds taken, the number is 10 + 50 * 2 = 110. The text is set before the early return below
    // because it can change while the state stays the same.
    if (Text_OpenCount_Target)
        Text_OpenCount_Target->SetText(
            Counts::TileCountText(mData->mCount_ + mRoundCount * event.mLuckyEpicBoxGetAllTimes_));
    BtnBox.SetActive(true);
    const int progress = event.CycleProgress(Running<ShopCatalogue>().GetShopEpicAwardList());
    // A claim outranks progress. Otherwise a prize with mCount_ 30 is not reached at 29 and is
    // reached at 30.
    const int state = event.IsClaimed(mData->mIndex_) ? kClaimed : progress < mData->mCount_ ? kNotReached : kReached;
    // An unchanged state leaves here, so repeated refreshes don't restart the pulse.
    if (state == mLastState_) return;
    mLastState_ = state;
    if (Img_Chest)
        ItemLook::ShowGlyph(*Img_Chest, state == kClaimed ? "Icons/Shop[chest_open]" : "Icons/Shop[chest_obsidian]");
    if (Img_Chest)
        Img_Chest->SetColor(state == kNotReached ? Color(0.6f, 0.64f, 0.8f, 0.7f) : Color(1.f, 1.f, 1.f, 1.f));
    Glow.SetActive(state == kReached);
    mPulse_.Kill();
    if (state == kReached && Img_Chest)
        mPulse_ = Tween(this)
                      .Scale(Handle(&Img_Chest->GetNode()), 1.1f, 0.5f)
                      .SetEase(Ease::eInOutSine)
                      .Loop(Tween::kForever, LoopKind::eYoyo);
    else if (Img_Chest)
        Img_Chest->GetNode().SetLocalScale(Vec3(1.f));
}

void EpicEquipCell::OnStart() {
    if (BackIcon)
        BackIcon->OnClick.Add(this, [this] {
            if (!mSelectedTag) UI_Manager::Refresh(ClickEvent(), std::to_string(mIndex));
        });
    mStartTag = true;
    // Taken before the first Draw, which may put a quality frame on the same image; DrawItem needs
    // the laid-out sprite to undo that when a cell changes from piece to item.
    if (SrcType) mOriginPic_ = SrcType->GetSprite();
    Draw();
}

void EpicEquipCell::Draw() {
    if (mType_ == 0) {
        DrawEquipment();
    } else {
        DrawItem();
    }
}

void EpicEquipCell::DrawEquipment() {
    if (mData) {
        const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
        if (OwnQualityFrame() && SrcType) {
            ItemLook::ShowQualityFrame(*SrcType, mData->mQualityType_);
            catalogue.GetBackIconByType(mData->mQualityType_, ItemLook::Into(*SrcType));
        }
        if (Bg_EquipType) {
            Bg_EquipType->GetNode().SetActive(true);
            catalogue.GetTypeBackIconByType(mData->mQualityType_, ItemLook::Into(*Bg_EquipType));
        }
        // The badge keeps its laid-out size: the kind sheets are drawn larger than a choice cell.
        if (Icon_EquipType) catalogue.GetTypeIconByType(mData->mGoodType_, ItemLook::Into(*Icon_EquipType));
        // A skill piece is drawn in its own frame in place of the common icon. SkillIcon lies
        // under SkillBg, so switching the frame switches both.
        if (SkillIcon && mData->mGoodType_ == GoodType::eSkillEq) {
            Icon_Item.SetActive(false);
            mData->GetIcon(ItemLook::Into(*SkillIcon));
            if (SkillBg) mData->GetSkillBack(ItemLook::Into(*SkillBg));
            SkillBg.SetActive(true);
        } else {
            SkillBg.SetActive(false);
            if (Icon_Item) {
                ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mData));
                mData->GetIcon(ItemLook::Into(*Icon_Item));
            }
            Icon_Item.SetActive(true);
        }
    }
    GetNode().SetActive(true);
}

void EpicEquipCell::DrawItem() {
    if (mDataEx_) {
        // The kind badge is a child of this background and disappears with it.
        Bg_EquipType.SetActive(false);
        SkillBg.SetActive(false);
        Icon_Item.SetActive(true);
        if (mOriginPic_ && SrcType) SrcType->SetSprite(mOriginPic_);
        if (Icon_Item) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mDataEx_));
            mDataEx_->GetIcon(ItemLook::Into(*Icon_Item));
        }
    }
    GetNode().SetActive(true);
}

void EpicEquipCell::InitWithData(std::shared_ptr<BaseEquipmentData> piece, int index) {
    mData = std::move(piece);
    mIndex = index;
    mType_ = 0;
    // Before OnStart the data is only stored. Afterwards a cell can be handed new data at any time
    // and redraws at once, with mType_ deciding which of the two kept pointers is drawn.
    if (mStartTag) Draw();
}

void EpicEquipCell::InitWithDataEx(std::shared_ptr<ItemData> item, int index) {
    mDataEx_ = std::move(item);
    mIndex = index;
    mType_ = 1;
    if (mStartTag) Draw();
}

void EpicEquipCell::RefreshState(int selected) {
    // While MaySelect is false the cell is never marked, so its taps keep firing the event.
    mSelectedTag = MaySelect() && selected == mIndex;
    ImgSelected.SetActive(mSelectedTag);
}

namespace epic_box {

void ShowClaimState(const Handle<Node>& claimed, const Handle<Node>& claim, const Handle<Node>& unfinished,
                    const ShopEpicAwardData& prize, const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes) {
    const LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    const bool done = event.IsClaimed(prize.mIndex_);
    // The same boundary as in OpenCountChestCell::RefreshState, so panel and chest agree. Exactly
    // one of the three nodes is meant to show: claimed first, then claim, then unfinished.
    const bool reached = event.CycleProgress(prizes) >= prize.mCount_;
    if (claimed) claimed->SetActive(done);
    if (claim) claim->SetActive(!done && reached);
    if (unfinished) unfinished->SetActive(!done && !reached);
}

}  // namespace epic_box

// Both bases are abstract; the classes registered under them supply the event names and the
// drawing choices.
REGISTER_CLASS(OpenCountChestCell, Component);
REGISTER_CLASS(Icon_OpenCountChestSAComponent, OpenCountChestCell);
REGISTER_CLASS(Icon_OpenCountChest_EpicChestTipsSAComponent, OpenCountChestCell);
REGISTER_CLASS(EpicEquipCell, Component);
REGISTER_CLASS(ItemEpicEquipSAComponent, EpicEquipCell);
REGISTER_CLASS(ItemEpicEquip_EpicChestTipsSAComponent, EpicEquipCell);
