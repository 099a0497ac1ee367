/*
 * Plays the opening of a time-limited box and grants what it held. An InitWithData call settles
 * the piece and the currency first, since Init reads them to dress the window and start the
 * equipment stage. The first tap then runs the currency stage, and the next one collects. Both
 * stages are routines that switch the panel off while they animate, and the flags for started,
 * shown and collected decide what a tap or a disposal may still do. Records gather in mGotDataList
 * as their stage shows them, and that list is what gets granted.
 */
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"

#include <algorithm>
#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/TimeLimitBox.h"
#include "engine/animation/skeleton/Skeleton.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "framework/math/ColorExtension.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// The index decides the currency: 0 pays gold, any other index pays diamonds. Index 1 also changes
// the skin of the box, which has no bearing on its contents.
constexpr int kGoldBox = 0;
constexpr int kSkinnedBox = 1;
constexpr int kSoundDrop = 26;
constexpr int kSoundOpen = 27;
constexpr int kSoundMove = 28;
constexpr int kSoundShow = 29;
constexpr int kSoundShowBest = 32;
// Qualities above this value get the extra background effect and share one sound.
constexpr int kHighQuality = 2;
constexpr int kTopOrder = 98;
constexpr float kDropSeconds = 1.5f;
constexpr float kOpenSeconds = 0.2f;
constexpr float kEquipFlySeconds = 0.8f;
// Waited twice, once on each side of the opening sound, so the currency takes off 0.2 seconds
// after its stage begins.
constexpr float kCurrencyWaitSeconds = 0.1f;
constexpr float kCurrencyFlySeconds = 0.5f;
constexpr float kShowEffectScale = 200.f;
constexpr float kEpicEffectScale = 125.f;
constexpr float kEffectTurnSeconds = 8.f;

}  // namespace

// Both rolls read the box before it is moved into Keep. Nothing is held in the wallet on this
// path, so mHeld_ stays empty and ReleaseHeld does nothing later.
void UI_OpenTimeLimitBox::InitWithData(std::shared_ptr<TimeLimitBox> box) {
    if (!box) return;
    auto piece = Running<TimedChests>().GetEquipFromTimeLimitBox(box->mIndex_);
    auto currency = RollCurrency(*box);
    Keep(std::move(box), std::move(piece), std::move(currency));
}

void UI_OpenTimeLimitBox::InitWithData(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
                                       std::shared_ptr<BaseItemData> currency) {
    // Keep takes the box by move, so the null test that follows has to look at mBoxData and no
    // longer at the parameter.
    Keep(std::move(box), std::move(piece), std::move(currency));
    if (!mBoxData) return;
    // The server has booked the gold or gems already: until the last tap hands them over, a balance that one of its
    // replies sets counts them, and the game's must not yet.
    if (const auto held = std::dynamic_pointer_cast<ItemData>(mCurrency_)) {
        // The amount is remembered in mHeld_ so that the release names the same type and count as
        // this hold.
        Running<Wallet>().HoldBooked(held->mItemType_, held->mCount_);
        mHeld_ = held;
    }
}

// A null box leaves the window's piece and currency untouched.
void UI_OpenTimeLimitBox::Keep(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
                               std::shared_ptr<BaseItemData> currency) {
    mBoxData = std::move(box);
    if (!mBoxData) return;
    mData = std::move(piece);
    mCurrency_ = std::move(currency);
    if (mBoxData->mIndex_ == kSkinnedBox && Box) Box->SetSkin("js");
}

// The exchange empties mHeld_ before the wallet is called, so a second call releases nothing.
// Collect and OnDisposed can therefore both call it.
void UI_OpenTimeLimitBox::ReleaseHeld() {
    if (const auto held = std::exchange(mHeld_, nullptr))
        Running<Wallet>().ReleaseBooked(held->mItemType_, held->mCount_);
}

std::shared_ptr<BaseItemData> UI_OpenTimeLimitBox::RollCurrency(const TimeLimitBox& box) {
    if (box.mIndex_ != kGoldBox) {
        // The bounds are put in order first, so a row with its minimum and maximum swapped still
        // gives a valid range.
        const int low = std::min(box.mDiamondMinCount_, box.mDiamondMaxCount_);
        const int high = std::max(box.mDiamondMinCount_, box.mDiamondMaxCount_);
        return ItemData::CreateDiamondItem(Random::Range(low, high + 1));
    }
    // With mRankLevel_ 4, a base of 100, 20 per level and a float of 3, level is 5, base is 200
    // and spread is 15, so Range receives 185 and 216. The absolute value keeps the lower bound
    // below the upper one when the float is negative.
    const int level = Running<PlayerProgress>().mRankLevel_ + 1;
    const int base = box.mBaseGoldCount_ + box.mGoldCount_ * level;
    const int spread = std::abs(level * box.mGoldFloatCount_);
    return ItemData::CreateGoldItem(Random::Range(base - spread, base + spread + 1));
}

void UI_OpenTimeLimitBox::Init() {
    // Windows stacked this high start again from the bottom of the order.
    if (UI_Manager::GetInstance()->GetWindowsSortingOrder() > kTopOrder)
        UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    // The key does nothing while the box opens.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [] {});
    // The handler is attached now, but the panel is made non-interactable below until the
    // equipment stage ends.
    Panel->OnClick.Add(this, [this] { OnPanel(); });
    Text_TMP_ClickTips.SetActive(false);
    Text_TMP_CloseTips.SetActive(false);
    EquipItem_Pos.SetActive(false);
    Item_Pos.SetActive(false);
    if (!mData) return;
    // The piece counts as received from here on, so a window disposed during the animation still
    // grants it.
    mGotDataList.push_back(mData);
    mEquipItem = ItemEquip::CreateItemEquipFromPool(mData);
    if (mEquipItem) {
        mEquipItem->SetClickEnable(false);
        mEquipItem->GetNode().SetParent(EquipItem_Pos, Keep::eLocal);
        ItemLook::PlaceAtCentre(mEquipItem->GetNode());
    }
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const Color color = ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(mData->mQualityType_));
    Text_TMP_Name->SetText(mData->mName_());
    Text_TMP_Name->SetColor(color);
    Text_TMP_Quality->SetText(catalogue.GetQualityNameByType(mData->mQualityType_, mData->mNameKey_));
    Text_TMP_Quality->SetColor(color);
    ItemNo->SetLocalPosition(Box->GetNode().LocalPosition());
    ItemNo->SetLocalScale(Vec3(0.f));
    Panel->SetInteractable(false);
    Box->Play("box2", false);
    Box->Queue("box3", true);
    StartRoutine(EquipStage());
}

// The timing runs beside the box animation that Init started. Only when the flight is over do the
// piece, the tip and the taps come on together.
Routine UI_OpenTimeLimitBox::EquipStage() {
    Sound(kSoundDrop);
    co_await Seconds(kDropSeconds);
    Sound(kSoundOpen);
    co_await Seconds(kOpenSeconds);
    Sound(kSoundMove);
    co_await Tween(this)
        .MoveLocal(ItemNo, EquipItem_Pos->LocalPosition(), kEquipFlySeconds)
        .Append(Tween(this).Scale(ItemNo, 1.f, kEquipFlySeconds));
    // Once landed, the flying node is shrunk and put back at the box, because the currency stage
    // flies the same node again from there.
    ItemNo->SetLocalScale(Vec3(0.f));
    ItemNo->SetLocalPosition(Box->GetNode().LocalPosition());
    EquipItem_Pos.SetActive(true);
    Text_TMP_ClickTips.SetActive(true);
    Panel->SetInteractable(true);
    const int quality = static_cast<int>(mData->mQualityType_);
    // Quality 1 plays sound 31 and quality 2 plays 32; from quality 3 up the sound stays at 32
    // instead of running on to other ids.
    Sound(quality <= kHighQuality ? kSoundShow + quality : kSoundShowBest);
    PlaceEffect("BoxEquipShowParticle", EquipItem_Pos, kShowEffectScale);
    if (quality > kHighQuality) mBgParticleObj = PlaceEffect("BoxEpicEquipBgParticle", EquipItem_Pos, kEpicEffectScale);
}

// The order of the tests matters: once the currency is shown a tap collects, while a tap between
// the start and the showing is dropped, so the stage runs once.
void UI_OpenTimeLimitBox::OnPanel() {
    if (mCurrencyShown_) return Collect();
    if (mCurrencyStarted_) return;
    mCurrencyStarted_ = true;
    Panel->SetInteractable(false);
    StartRoutine(CurrencyStage());
}

Routine UI_OpenTimeLimitBox::CurrencyStage() {
    // The piece and its effects go back to their pools before the currency appears. Clearing the
    // handles and the list keeps OnDisposed from storing the same effects a second time.
    if (mEquipItem) mEquipItem->PoolStore();
    mEquipItem = {};
    for (const auto& effect : mEffects_)
        if (effect) PoolManager::GetInstance()->StoreObject(effect);
    mEffects_.clear();
    mBgParticleObj = {};
    const auto currency = std::dynamic_pointer_cast<ItemData>(mCurrency_);
    // Listed before the first wait, so a disposal in mid-flight finds it there and does not add it
    // again.
    if (currency) mGotDataList.push_back(currency);
    if (currency) mNormalItem = ItemNormal::CreateItemFromPool(currency);
    if (mNormalItem) {
        mNormalItem->SetClickEnable(false);
        mNormalItem->GetNode().SetParent(Item_Pos, Keep::eLocal);
        ItemLook::PlaceAtCentre(mNormalItem->GetNode());
    }
    Text_TMP_ClickTips.SetActive(false);
    EquipItem_Pos.SetActive(false);
    Item_Pos.SetActive(false);
    Box->Play("box4", false);
    Box->Queue("box3", true);
    co_await Seconds(kCurrencyWaitSeconds);
    Sound(kSoundOpen);
    co_await Seconds(kCurrencyWaitSeconds);
    co_await Tween(this)
        .MoveLocal(ItemNo, Item_Pos->LocalPosition(), kCurrencyFlySeconds)
        .Join(Tween(this).Scale(ItemNo, 1.f, kCurrencyFlySeconds));
    ItemNo->SetLocalScale(Vec3(0.f));
    Item_Pos.SetActive(true);
    Box->GetNode().SetActive(false);
    Text_TMP_CloseTips.SetActive(true);
    Panel->SetInteractable(true);
    Sound(kSoundShow);
    PlaceEffect("BoxEquipShowParticle", Item_Pos, kShowEffectScale);
    // Set last, when the item is in place: from here a tap on the panel means collect, and the
    // back key is registered anew to do the same.
    mCurrencyShown_ = true;
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Collect(); });
}

void UI_OpenTimeLimitBox::Collect() {
    Panel->SetInteractable(false);
    // Set before the window is removed, since OnDisposed would otherwise grant the list itself.
    mCollected_ = true;
    if (mNormalItem) mNormalItem->PoolStore();
    mNormalItem = {};
    ReleaseHeld();
    // The pop-up receives the whole list; if it cannot be created, the records go straight into
    // storage so that nothing is lost.
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
        window->InitWithData(mGotDataList, false, true);
    else
        for (const auto& record : mGotDataList) Running<Storage>().AddBaseItemToStorage(record, false);
    for (const auto& record : mGotDataList) {
        // The kind is tested before the static_cast, which is valid for ItemData records only.
        // Equipment is therefore left out of this event.
        if (record->mBaseItemType_ != BaseItemType::eItem) continue;
        const auto& item = static_cast<const ItemData&>(*record);
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item.mItemType_, "openTimeLimitBox", item.mCount_, false,
                                                          false);
    }
    mGotDataList.clear();
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

// Takes a pooled copy of a registered prototype and returns an empty handle if either is
// unavailable. Each effect placed is listed in mEffects_, which is how it finds its way back to
// the pool. One turn of 360 degrees in 8 seconds makes 45 degrees a second.
Handle<Node> UI_OpenTimeLimitBox::PlaceEffect(std::string_view name, const Handle<Node>& at, float scale) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(name);
    if (!source) return {};
    const Handle<Node> effect = PoolManager::GetInstance()->GetPoolObject(source, true);
    if (!effect) return {};
    effect->SetParent(at, Keep::eLocal);
    ItemLook::PlaceAtCentre(*effect);
    effect->SetAsFirstSibling();
    effect->SetLocalScale(Vec3(scale));
    // The burst turns slowly for as long as it shows.
    Tween(this).RotateLocalBy(effect, Vec3(0.f, 0.f, -360.f), kEffectTurnSeconds).Loop(Tween::kForever);
    mEffects_.push_back(effect);
    return effect;
}

void UI_OpenTimeLimitBox::Sound(int id) const {
    Manager<GameSounds>().PlaySound(static_cast<OrvelGameDataId>(id));
}

void UI_OpenTimeLimitBox::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // Gone before the last tap, as when the shop's way in closes every pop-up: the box has left its slot and the
    // server booked what it holds at the opening, so it is all granted here, without the pop-up.
    if (HasManager()) ReleaseHeld();
    if (!mCollected_ && HasManager()) {
        // Before the first tap the currency is not in the list yet and is added here; after it,
        // CurrencyStage has listed the same record, and the search prevents a double grant.
        if (mCurrency_ && std::ranges::find(mGotDataList, mCurrency_) == mGotDataList.end())
            mGotDataList.push_back(mCurrency_);
        for (const auto& record : mGotDataList) Running<Storage>().AddBaseItemToStorage(record, false);
        mGotDataList.clear();
    }
    if (const auto pool = PoolManager::GetInstance())
        for (const auto& effect : mEffects_)
            if (effect) pool->StoreObject(effect);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_OpenTimeLimitBox, UI_WindowBase);
