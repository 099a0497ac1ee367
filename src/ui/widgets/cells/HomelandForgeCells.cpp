/*
 * Draws the home base's boosters and the cannons of its forge, and turns clicks on them into
 * popups, callbacks or changes in the forge window. A bag or list row deals its slice of a list
 * out to its cells, and each cell keeps its record for later clicks. A working booster also keeps
 * an end time, which Update checks at intervals until the cell hides. Forge cells do not change
 * the choice themselves: a click goes to UI_Home_Forge, and list cells take their state back from
 * the record when a message tells them to.
 */
#include "ui/widgets/cells/HomelandForgeCells.h"

#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/assets/SpriteSheet.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SpriteAtlases.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ui/homeland/UI_Home_BoosterPop.h"
#include "ui/homeland/UI_Home_Forge.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/items/ItemLook.h"

namespace {
constexpr int kCheckFrames = 60;
/// How far a booster's name may shrink to stay on one line rather than break in two.
constexpr float kOneLineShare = 0.85f;

/// A short name that fits on one line at nearly its own size stays whole there ("تعزيز المدافع I"), where breaking it
/// in two would part its words; a longer one takes its two lines.
void ShowName(Text& label, const std::string& name) {
    // Wrapping must be off before the text is measured, or a name broken in two could pass as
    // fitting. A label of size 40 keeps one line when its laid-out size is 34 or more (40 * 0.85).
    // A box with no width yet cannot be judged, so it wraps.
    label.SetWrap(false);
    label.SetText(name);
    const bool fitsOneLine =
        label.Box().width > 0.f && !label.Overflows() && label.Layout().fontSize >= label.FontSize() * kOneLineShare;
    label.SetWrap(!fitsOneLine);
}

}  // namespace

// Boosters.

void RowCell_HomeBooster::OnStart() {
    Item_Home_Booster->OnClick.Add(this, [this] { OnClick(); });
}

void RowCell_HomeBooster::SetData(const std::shared_ptr<ItemData>& data, bool isEquip, int platIndex) {
    if (!data) return Hide();
    mData = data;
    mIsEquip = isEquip;
    mPlatIndex = platIndex;
    GetNode().SetActive(true);
    Text_Num->SetText(Counts::CountText(data->mCount_));
    ShowName(*Text_Booster_Name, data->mName_());
    if (Icon_Item) {
        ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*data));
        data->GetIcon(ItemLook::Into(Icon_Item));
    }
    const QualityType quality = ItemLook::QualityOf(*data);
    ItemLook::ShowQualityFrame(*Item_Home_Booster->GetComponent<Image>(), quality);
    Running<EquipmentCatalogue>().GetBackIconByType(quality, ItemLook::Into(Item_Home_Booster->GetComponent<Image>()));
    const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
    // back() needs a non-empty list. Only the last kind's dictionary decides whether the mark
    // shows.
    if (spIcon && !kinds.empty()) spIcon->SetActive(kinds.back()->mChangeValutDic.contains(data->mDataIndex_));
    // SetData runs again on each refill, so the flag keeps the listener to one per cell. isEquip
    // is tested first: a cell used only for working boosters neither listens nor sets the flag.
    if (isEquip && !std::exchange(mListening, true)) {
        // The bag is shown for one platform after another.
        UI_Manager::Listen(this, "UpDataEquipBooster_PlatIndex", [this](const std::string& text) {
            if (const auto index = TryParse<int>(text)) mPlatIndex = *index;
        });
    }
}

void RowCell_HomeBooster::SetData(const HL_BoosterData& working) {
    mTime = working.mEndTime_;
    // The order matters: SetData makes the cell visible, and RefreshTimer then hides it again if
    // the end time has passed or is missing.
    SetData(working.mData, false, working.platIndex_);
    RefreshTimer();
}

void RowCell_HomeBooster::clearData() {
    act = nullptr;
    mPlatIndex = 0;
    mTime = 0;
    mData = nullptr;
    Hide();
}

void RowCell_HomeBooster::Hide() {
    if (GetNode().IsActiveSelf()) GetNode().SetActive(false);
}

void RowCell_HomeBooster::RefreshTimer() {
    if (!EndTime || mTime <= 0) return Hide();
    // The end itself counts as over: with mTime 5000, a stamp of 4999 still shows the time left
    // and 5000 hides the cell.
    if (Calendar::GetTimeStamp(true) < mTime) {
        std::string left;
        Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(mTime), left);
        EndTime->SetText(left);
        return;
    }
    // Cleared before the message, so a later check stops at the guard above and the end is told
    // only once.
    mTime = 0;
    UI_Manager::Refresh("BoosterDataChange_RefreshAHE");
    Hide();
}

void RowCell_HomeBooster::Update() {
    // Frames 60, 120 and so on redraw the countdown; a bag's booster has none.
    if (!mIsEquip && mData && Time::FrameCount() % kCheckFrames == 0) RefreshTimer();
}

void RowCell_HomeBooster::OnClick() {
    if (!mIsEquip) {
        if (act) act();
        return;
    }
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Home_BoosterPop>(
        UI_Home_BoosterPop::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
    // mPlatIndex may have changed since the last SetData, through the listener set there.
    if (popup) popup->SetData(mData, true, mPlatIndex);
}

// Cannons of the forge.

void HomeForgeCannon::OnCreate() {
    // Draw writes over this label, so the pattern is read once, before the first draw.
    mLv_ = ItemLook::FormatOf(Text_CannonLv);
}

void HomeForgeCannon::OnStart() {
    content->OnClick.Add(this, [this] { OnClick(); });
}

void HomeForgeCannon::SetForgeState(ForgeItemState state) {
    mState = state;
    Bg_Shadow.SetActive(state == ForgeItemState::eLocked);
    Icon_Selected.SetActive(state == ForgeItemState::eSelected);
}

void HomeForgeCannon::RefreshIcon(std::string_view path) {
    const auto& atlas = Manager<SpriteAtlases>().mBatteryIconSA_;
    const auto sprite = atlas ? atlas->Find(IconNameOfPath(path)) : nullptr;
    // Outside the home base its atlas is not loaded: the sign of a cannon stands in.
    if (sprite) return ItemIcon->SetSprite(sprite);
    ItemLook::ShowGlyph(*ItemIcon, "Icons/Glyphs[Cannon]");
}

void HomeForgeCannon::Draw(const std::shared_ptr<HL_CannonData>& record) {
    mHLCannonData_ = record;
    mHomelandCannonData_ = Running<HomelandCatalogue>().GetHomelandCannonData(record->mDataIndex_);
    if (mHomelandCannonData_) {
        RefreshIcon(mHomelandCannonData_->mIconPath_);
        if (BgIcon) {
            ItemLook::ShowQualityFrame(*BgIcon, mHomelandCannonData_->mQualityType_);
            Running<EquipmentCatalogue>().GetBackIconByType(mHomelandCannonData_->mQualityType_,
                                                            ItemLook::Into(BgIcon));
        }
        Text_CannonLv->SetText(Format(mLv_, record->mLv_, mHomelandCannonData_->mMaxLevel_));
    }
    Mark_Hint.SetActive(record->mMark_);
}

void HomeForgeCannon::OnClick() {
    if (!mHLCannonData_) return;
    const auto forge = UI_Manager::Find<UI_Home_Forge>();
    if (!forge) return;
    // A slot's view is drawn as eNormal too, so -1 must be tested first; by state alone its click
    // would add the cannon again. A locked cannon matches neither branch.
    if (mSameCount == -1 || mState == ForgeItemState::eSelected) {
        forge->RemoveItemFromForge(mHLCannonData_);
    } else if (mState == ForgeItemState::eNormal) {
        forge->AddItemToForge(mHLCannonData_, GetNode().Position());
    }
}

void RowCell_HomeForge::OnStart() {
    // The base binds the click, so it must still run.
    HomeForgeCannon::OnStart();
    UI_Manager::Listen(this, "UpdateHomeLandCannonForce_Reset", [this] {
        if (mHLCannonData_) SetForgeState(static_cast<ForgeItemState>(mHLCannonData_->mForceState_));
    });
}

void RowCell_HomeForge::SetData(const std::shared_ptr<HL_CannonData>& record) {
    GetNode().SetActive(true);
    Draw(record);
    const auto state = static_cast<ForgeItemState>(record->mForceState_);
    SetForgeState(state);
    content->SetInteractable(state != ForgeItemState::eLocked);
}

Handle<Item_HomeForge> Item_HomeForge::CreateItemEquipFromPool(const std::shared_ptr<HL_CannonData>& record,
                                                               int count) {
    // Each step may come back empty, and then so does the result; callers must test it.
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject("GPO_Item_HomeForge");
    const auto pool = PoolManager::GetInstance();
    const Handle<Node> node = source && pool ? pool->GetPoolObject(source, true) : nullptr;
    const Handle<Item_HomeForge> view = node ? node->GetComponent<Item_HomeForge>() : nullptr;
    if (view) view->InitWithData(record, count);
    return view;
}

void Item_HomeForge::InitWithData(const std::shared_ptr<HL_CannonData>& record, int sameCount) {
    ItemLook::PlaceAtCentre(GetNode());
    mSameCount = sameCount;
    // A null record empties the view: its click does nothing and GetSameCount gives 0.
    if (!record) {
        mHLCannonData_ = nullptr;
        return Hide();
    }
    SetForgeState(ForgeItemState::eNormal);
    Draw(record);
}

int Item_HomeForge::GetSameCount() const {
    // The number comes from the record; mSameCount is only compared with -1.
    return mHLCannonData_ ? mHLCannonData_->mCount_ : 0;
}

void Item_HomeForge::PoolStore() {
    mHLCannonData_ = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemRow_HomeBooster::SetData(const std::vector<std::shared_ptr<ItemData>>& list, int startingIndex,
                                  int platIndex) {
    for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
        if (!rowCells[i]) continue;
        // With 10 boosters and four cells, starting at 8 fills cells 0 and 1 and hides the other
        // two. A missing cell is skipped but keeps its place in the count.
        const int index = startingIndex + i;
        if (index < static_cast<int>(list.size())) {
            rowCells[i]->SetData(list[index], true, platIndex);
        } else {
            rowCells[i]->Hide();
        }
    }
}

void ItemRow_HomeForge::SetData(const std::vector<std::shared_ptr<HL_CannonData>>& list, int startingIndex) {
    for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
        if (!rowCells[i]) continue;
        // startingIndex must not be negative: only the upper end is tested.
        const int index = startingIndex + i;
        if (index < static_cast<int>(list.size())) {
            rowCells[i]->SetData(list[index]);
        } else {
            rowCells[i]->Hide();
        }
    }
}

REGISTER_CLASS(RowCell_HomeBooster, Component, Icon_Item, EndTime, spIcon);
REGISTER_CLASS(HomeForgeCannon, Component);
REGISTER_CLASS(RowCell_HomeForge, HomeForgeCannon);
REGISTER_CLASS(Item_HomeForge, HomeForgeCannon);
REGISTER_CLASS(ItemRow_HomeBooster, RecycleScrollerCell, rowCells);
REGISTER_CLASS(ItemRow_HomeForge, RecycleScrollerCell, rowCells);
