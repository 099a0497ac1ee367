/*
 * Fills, animates and recycles the tile of a plain item. CreateItemFromPool takes a copy of the
 * template, undoes what an earlier window changed and passes it to InitWithData, which shows a
 * glyph and a quality frame at once and leaves the picture to a callback. ReloadWithData swaps the
 * record on a tile already filled, and PoolStore drops the record and hands the node back. mData
 * ties these together: a click opens it, a reload counts from it, and without it a click does
 * nothing and a reload becomes a plain fill.
 */
#include "ui/widgets/items/ItemNormal.h"

#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// Tests an inclusive range, so it relies on the enumerators from eMaterialPilot0 to
// eMaterialPilot6 staying next to each other.
bool IsPilotMaterial(ItemType type) {
    return type >= ItemType::eMaterialPilot0 && type <= ItemType::eMaterialPilot6;
}

std::string CountText(int64_t count) {
    return Counts::TileCountText(count);
}

}  // namespace

Handle<ItemNormal> ItemNormal::CreateItemFromPool(const std::shared_ptr<ItemData>& record) {
    if (!record) return nullptr;
    const Handle<Node> node = FromPool("Item_Normal");
    const Handle<ItemNormal> view = node ? node->GetComponent<ItemNormal>() : nullptr;
    if (!view) return view;
    // A view that a window stored straight into the pool comes back with its count shown, as its prototype has it,
    // and at its prototype's size: a row that stretched it to its cells does not hand it on so to the next window.
    view->mIsShowCount_ = true;
    if (const auto rect = node->GetComponent<UiRect>()) {
        if (const std::optional<Vec2>& made = view->mPrototypeSize_; made.has_value()) {
            rect->SetSize(made.value());
        } else {
            // Reached on a view's first pass through here, before a window has had it from this
            // method. If that size is 100 by 100 and a row later stretches the tile to 140, the
            // next pass sets 100 by 100 again.
            view->mPrototypeSize_ = rect->Size();
        }
    }
    // Must follow the reset of mIsShowCount_, because InitWithData shows or hides the number by
    // that flag.
    view->InitWithData(record);
    return view;
}

void ItemNormal::InitWithData(const std::shared_ptr<ItemData>& record) {
    mBaseData = record;
    mData = record;
    if (record) {
        mIcon.SetActive(false);
        // Comes before the picture is asked for: if GetIcon answered at once, a glyph set
        // afterwards would cover the real picture.
        ShowGlyphOf(*record);
        if (const auto frame = GetComponent<Image>()) ItemLook::ShowQualityFrame(*frame, ItemLook::QualityOf(*record));
        auto into = ItemLook::Into(mIcon);
        if (IsPilotMaterial(record->mItemType_) && Manager<SessionFlags>().mStyleTag_) {
            record->GetIconEN(into);
        } else {
            record->GetIcon(into);
        }
        mIcon.SetActive(true);
        mNumTxt->SetText(CountText(record->mCount_));
        mPilot_Icon.SetActive(IsPilotMaterial(record->mItemType_));
    }
    // From here on the fill resets what callers may have changed on a reused tile. ShowTradedFrom,
    // SetClickEnable(false), SetBackgroundVisible(false) and the like therefore have to be called
    // after InitWithData, not before.
    mOrigin_Icon.SetActive(false);
    mNumTxt.SetActive(mIsShowCount_);
    Place();
    SetClickEnable(true);
    SetBackgroundVisible(true);
    SetRaycastTarget(true);
    if (record) ShowBoosterMark();
}

void ItemNormal::ShowGlyphOf(const BaseItemData& record) {
    ItemLook::ShowGlyph(*mIcon, ItemLook::GlyphOf(record));
}

void ItemNormal::ShowTradedFrom(const ItemData& was) {
    if (!mOrigin_Icon) return;
    was.GetIcon(ItemLook::Into(mOrigin_Icon));
    mOrigin_Icon.SetActive(true);
    mOrigin_Icon->GetNode().SetAsLastSibling();
}

void ItemNormal::ShowBoosterMark() {
    if (!spIcon) return;
    // Only the last kind in the list decides; back() needs a list that is not empty, hence the
    // check.
    const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
    if (kinds.empty()) return;
    spIcon->SetActive(kinds.back()->mChangeValutDic.contains(mData->mDataIndex_));
}

// Once the tile holds a record, newData must not be null, since its picture and count are read
// directly.
void ItemNormal::ReloadWithData(const std::shared_ptr<ItemData>& newData, float duration) {
    if (!mData) {
        InitWithData(newData);
        return;
    }
    // Read before mData is replaced, as the number runs from it: going from 5 to 8, the label
    // counts up from 5.
    const int oldCount = mData->mCount_;
    mData = newData;
    // The copy is built on the first reload and kept for later ones, beside the icon and with its
    // placement.
    if (!mIconBak) {
        const Handle<Node> copy = Node::Create("IconBak", mIcon->GetNode().Parent());
        copy->SetLocalPosition(mIcon->GetNode().LocalPosition());
        copy->SetLocalScale(mIcon->GetNode().LocalScale());
        mIconBak = copy->AddComponent<Image>();
        mIconBak->SetPreserveAspect(true);
        if (const auto rect = mIcon->GetComponent<UiRect>()) {
            const auto copyRect = copy->GetOrAddComponent<UiRect>();
            copyRect->SetAnchors(rect->GetAnchors());
            copyRect->SetSizeDelta(rect->SizeDelta());
            copyRect->SetAnchoredPosition(rect->AnchoredPosition());
        }
    }
    // The copy takes the old picture and shrinks away while the icon grows with the new one: the same as swapping
    // the two images, but the view keeps its own icon.
    mIconBak->SetSprite(mIcon->GetSprite());
    mIconBak->GetNode().SetActive(true);
    // Starting from the icon's present scale keeps an interrupted reload smooth: an icon caught at
    // 0.4 shrinks from 0.4.
    mIconBak->GetNode().SetLocalScale(mIcon->GetNode().LocalScale());
    mIcon.SetActive(true);
    // The copy already holds the old sprite; any earlier, the glyph would be the picture that
    // shrinks away.
    ShowGlyphOf(*newData);
    newData->GetIcon(ItemLook::Into(mIcon));
    mIcon->GetNode().SetLocalScale(Vec3(0.f));
    const Handle<Image> oldIcon = mIconBak;
    const Handle<Image> newIcon = mIcon;
    mNumTxt->GetNode().SetAsLastSibling();
    // An earlier reload still running would go on writing the same scales and the same number.
    mReload_.Kill();
    mReload_ = Tween(this)
                   .Join(Tween(this).Scale(oldIcon->GetNode(), 0.f, duration))
                   .Join(Tween(this).Scale(newIcon->GetNode(), 1.f, duration))
                   .Join(Tween(this).Count(oldCount, newData->mCount_, duration,
                                           [this](int64_t count) { mNumTxt->SetText(CountText(count)); }))
                   .RealTime();
}

void ItemNormal::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
    if (const auto events = GetComponent<UI_EventExtend>()) events->SetEnabled(tag);
}

void ItemNormal::SetCountShow(bool isShow) {
    if (isShow == mIsShowCount_) return;
    mIsShowCount_ = isShow;
    mNumTxt.SetActive(isShow);
}

// Leaves mIsShowCount_ alone, so the hiding lasts until the next InitWithData, and the popup still
// gets the flag's value.
void ItemNormal::HideCountText(bool isHide) {
    mNumTxt.SetActive(!isHide);
}

void ItemNormal::SetBackgroundVisible(bool visible) {
    if (const auto image = GetComponent<Image>()) image->SetEnabled(visible);
}

void ItemNormal::SetRaycastTarget(bool catches) {
    if (const auto image = GetComponent<Image>()) image->SetHitTarget(catches);
}

void ItemNormal::PoolStore() {
    mData = nullptr;
    // The next user takes it as the prototype is, with its count: a count that one window hid is not hidden for all.
    mIsShowCount_ = true;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemNormal::OnStart() {
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
}

void ItemNormal::OnDestroy() {
    ForgetInPool();
}

void ItemNormal::OnClick() {
    if (!mData) return;
    if (const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mData, mIsShowCount_);
}

REGISTER_CLASS(ItemNormal, ItemShow, spIcon);
