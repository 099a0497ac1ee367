/*
 * Grants received goods to storage and shows them in pages of animated cells. InitWithData stores
 * the options, LoadDataList turns the raw records into the list to show, granting as it goes, and
 * ReadyToShow lays out a page and starts ShowItems, which fills its slots over several frames.
 * OnTap clears the page, flies its currencies, and then either calls ReadyToShow again or closes
 * the window. mShowTimes, the number of pages laid out so far, picks the next page; mHeldBack_
 * tracks what was granted but has not flown yet, and OnDisposed settles whatever is left.
 */
#include "ui/rewards/UI_GotItem.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "ui/menu/pass/UI_Token_Optional.h"
#include "ui/rewards/RewardIconCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

constexpr float kCellSize = 124.f;
constexpr float kFirstCellDelay = 0.2f;
constexpr float kCellGrowSeconds = 0.2f;
// Shorter than the growth time, so neighbouring cells overlap as they grow: cell k starts about
// 0.2 + 0.1 * k seconds in, and the tenth at about 1.1.
constexpr float kCellInterval = 0.1f;
constexpr float kParticleScale = 0.09f;
constexpr std::string_view kItemSound = "Sounds/item";
constexpr std::string_view kVoucherWindow = "UI_Token_Optional";

// Null for a null record and for a record of another base type, so callers can test the result
// alone.
std::shared_ptr<ItemData> AsItem(const std::shared_ptr<BaseItemData>& record) {
    return record && record->mBaseItemType_ == BaseItemType::eItem ? std::dynamic_pointer_cast<ItemData>(record)
                                                                   : nullptr;
}

// Wider than HeldBackUntilFlown by experience, which flies but is not tracked in mHeldBack_.
bool FliesToTopBar(ItemType type) {
    return type == ItemType::eGold || type == ItemType::eDiamond || type == ItemType::ePower || type == ItemType::eExp;
}

/// The currencies whose counters wait for the flight: experience reaches the rank only as its icons land.
bool HeldBackUntilFlown(ItemType type) {
    return type == ItemType::eGold || type == ItemType::eDiamond || type == ItemType::ePower;
}

}  // namespace

void UI_GotItem::InitWithData(Goods dataList, bool needTitle, bool isAddToStorage, std::string diamondEventName) {
    // The options must be set before LoadDataList, whose grants read mIsAddToStorage_ and
    // mDiamondEventName.
    mAllDataList = std::move(dataList);
    mIsAddToStorage_ = isAddToStorage;
    mTitleTag = needTitle;
    mDiamondEventName = std::move(diamondEventName);
    LoadDataList();
    ReadyToShow();
}

void UI_GotItem::InitWithData(std::shared_ptr<BaseItemData> data, bool needTitle, std::string diamondEventName) {
    // A list of one. mIsAddToStorage_ is left alone, so its default of true applies.
    mAllDataList = {std::move(data)};
    mTitleTag = needTitle;
    mDiamondEventName = std::move(diamondEventName);
    LoadDataList();
    ReadyToShow();
}

void UI_GotItem::LoadDataList() {
    // Loading twice would grant twice.
    if (mLoaded_) return;
    mLoaded_ = true;
    Goods shown;
    std::vector<std::shared_ptr<CrystalData>> crystals;
    Storage& storage = Running<Storage>();
    const auto grant = [&](const std::shared_ptr<BaseItemData>& record, std::string_view reason) {
        // With the flag off nothing is stored or held back, yet the list to show is built just the
        // same.
        if (!mIsAddToStorage_) return;
        // A new stack would be the record itself, and the cell would then count what is gained later. A piece of
        // equipment is the one that goes into the bag.
        const BaseItemType kind = record->mBaseItemType_;
        const bool stacks = kind == BaseItemType::eItem || kind == BaseItemType::eCrystal;
        const auto granted = stacks ? Storage::CloneBaseItem(*record) : record;
        // If the clone comes back null, the record itself is stored, so the goods are not lost.
        storage.AddBaseItemToStorage(granted ? granted : record, false, reason);
        // Sums by type: stacks of 300 and 200 gold hold back 500, and OnTap takes each off again
        // as it flies.
        if (const auto item = AsItem(record); item && HeldBackUntilFlown(item->mItemType_))
            mHeldBack_[item->mItemType_] += item->mCount_;
    };
    for (const auto& record : mAllDataList) {
        if (!record) continue;
        switch (record->mBaseItemType_) {
            using enum BaseItemType;
            case eItem: {
                const auto item = AsItem(record);
                if (item && item->IsRandomItem()) {
                    // Shown and granted alike: the goods of one roll, each on its own.
                    const auto rolled = item->GetRandomList();
                    // The random item itself is neither shown nor granted. A null roll counts as
                    // an empty list and adds nothing.
                    for (const auto& goods : rolled ? *rolled : ItemList{}) {
                        shown.push_back(goods);
                        grant(goods, {});
                    }
                    continue;
                }
                if (item) {
                    switch (item->mItemType_) {
                        case ItemType::eKeyGood:
                            KeyGoodCount += item->mCount_;
                            break;
                        case ItemType::eKeyEpic:
                            KeyEpicCount += item->mCount_;
                            break;
                        case ItemType::eExp:
                            // Written into the record itself, so the cell, the grant below and the
                            // flight in OnTap all use this count.
                            item->mCount_ = ShownRewardCount(*item);
                            break;
                        case ItemType::eSelfSelectCard:
                            hasSelfSelectCard = true;
                            break;
                        default:
                            break;
                    }
                }
                shown.push_back(record);
                if (item && item->mItemType_ == ItemType::ePower) {
                    // Granted here too while the task window is open: the server's answers to its claims carry no
                    // stamina total that the wallet could take in its place.
                    grant(record, {});
                } else {
                    grant(record, mDiamondEventName);
                }
                break;
            }
            case eEquipment:
                shown.push_back(record);
                // Kept apart for GetEquipmentData, whether or not the window does the granting.
                if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record))
                    mEquipDataList.push_back(piece);
                grant(record, mDiamondEventName);
                break;
            case eCrystal:
                // Set aside for sorting: crystals are granted in list order but shown after
                // everything else.
                if (const auto crystal = std::dynamic_pointer_cast<CrystalData>(record)) crystals.push_back(crystal);
                grant(record, mDiamondEventName);
                break;
            case eCannon:
                shown.push_back(record);
                grant(record, mDiamondEventName);
                break;
            default:
                // Skills, timed boxes, planes and pilots are not shown; the last two open windows of their own.
                grant(record, mDiamondEventName);
                break;
        }
    }
    // By type, then level, then data index. The sort is stable, so equal crystals keep the order
    // in which they came.
    std::ranges::stable_sort(crystals, [](const auto& a, const auto& b) {
        if (a->mCrystalType != b->mCrystalType) return a->mCrystalType < b->mCrystalType;
        if (a->mLevel_ != b->mLevel_) return a->mLevel_ < b->mLevel_;
        return a->mDataIndex_ < b->mDataIndex_;
    });
    shown.insert(shown.end(), crystals.begin(), crystals.end());
    // From here on the list holds what is shown, with rolls expanded and unshown goods gone.
    // Paging counts these entries, not the ones passed in.
    mAllDataList = std::move(shown);
}

// Lays out page number mShowTimes, counted from zero, and then raises it. With 23 goods the pages
// start at 0, 10 and 20 and hold 10, 10 and 3.
void UI_GotItem::ReadyToShow() {
    mCurShowDataList.clear();
    const int first = mShowTimes * kPageSize;
    // The clamp gives 0 for an empty list or a start beyond the end, so the loop below never reads
    // outside the list.
    const int count = std::clamp(static_cast<int>(mAllDataList.size()) - first, 0, kPageSize);
    for (int k = 0; k < count; ++k) {
        mCurShowDataList.push_back(mAllDataList[first + k]);
        // Slots are reused from page to page. A new one is added only when k equals the number of
        // slots, which keeps slot k at index k.
        if (k < static_cast<int>(mPlaceholders.size())) continue;
        const Handle<Node> slot = Node::Create(Format("Slot {0}", k), *ItemGroup);
        slot->AddComponent<UiRect>()->SetSize(Vec2(kCellSize));
        mPlaceholders.push_back(slot);
    }
    ++mShowTimes;
    // A shorter page drops the surplus from the back: going from 10 goods to 3 destroys seven
    // slots and keeps the first three.
    while (static_cast<int>(mPlaceholders.size()) > count) {
        if (mPlaceholders.back()) mPlaceholders.back()->Destroy();
        mPlaceholders.pop_back();
    }
    // A tap can come while cells are still popping in. Without the stop, the old routine would go
    // on putting the previous page's cells into the new page's slots.
    mShowRoutine_.Stop();
    mShowRoutine_ = StartRoutine(ShowItems(), "ShowItems");
}

Routine UI_GotItem::ShowItems() {
    co_await RealSeconds(kFirstCellDelay);
    // The loop spans many frames, so it works on its own copy and not on the member that
    // ReadyToShow refills.
    const Goods page = mCurShowDataList;
    for (size_t k = 0; k < page.size() && k < mPlaceholders.size(); ++k) {
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(page[k]);
        if (cell) {
            Node& node = cell->GetNode();
            node.SetParent(mPlaceholders[k], Keep::eLocal);
            cell->SetClickEnable(true);
            node.SetLocalPosition(Vec3(0.f));
            // Starts at nothing for the tween to grow. The tween runs in real time, as the waits
            // here do, so the two stay in step.
            node.SetLocalScale(Vec3(0.f));
            Tween(this).Scale(Handle(&node), 1.f, kCellGrowSeconds).RealTime();
            mItemShowList.push_back(cell);
            Manager<GameSounds>().PlaySoundsFramePath(kItemSound, true);
            const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(page[k]);
            // The test for an empty list also protects the size() - 1 below, which would wrap
            // round to a huge index.
            if (piece && !EquipParticles.empty()) {
                // Clamped at both ends: with five effects, quality 7 uses index 4 and a negative
                // quality uses index 0. The lower clamp must come before the value turns unsigned.
                const size_t quality = std::max(0, static_cast<int>(piece->mQualityType_));
                const Handle<Node>& effect = EquipParticles[std::min(quality, EquipParticles.size() - 1)];
                if (effect) {
                    const Handle<Node> copy = Instantiate(*effect, Handle(&node));
                    copy->SetLocalPosition(Vec3(0.f));
                    copy->SetLocalScale(Vec3(kParticleScale));
                    copy->SetActive(true);
                    mTempBgParticleList.push_back(copy);
                }
            }
        }
        co_await RealSeconds(kCellInterval);
    }
}

// Empties the slots but keeps them, and leaves mCurShowDataList alone, because OnTap still reads
// it to fly the currencies.
void UI_GotItem::ClearPage() {
    for (const auto& cell : mItemShowList) {
        if (cell) cell->PoolStore();
    }
    mItemShowList.clear();
    for (const auto& effect : mTempBgParticleList) {
        if (effect) effect->Destroy();
    }
    mTempBgParticleList.clear();
}

void UI_GotItem::Init() {
    const auto own = ItemGroup->GetComponent<Canvas>();
    const auto window = GetComponent<Canvas>();
    if (own && window) {
        own->SetOwnSorting(true);
        own->SetSortingLayer(window->SortingLayerName());
        // One above the window, so the cells draw over it: a window at order 40 puts them at 41.
        // The layer is copied first because orders compare only within one layer.
        own->SetSortingOrder(window->SortingOrder() + 1);
    }
    // The button and the back key share OnTap, so the back key also turns pages before it closes
    // the window.
    Btn_Close->OnClick.Add(this, [this] { OnTap(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnTap(); });
}

void UI_GotItem::OnTap() {
    Manager<CurrentBattle>().IsClickResponse = false;
    ClearPage();
    // The goods went to storage when they were loaded: these only fly.
    for (const auto& record : mCurShowDataList) {
        const auto item = AsItem(record);
        if (!item || !FliesToTopBar(item->mItemType_)) continue;
        Manager<CollectPopUps>().ShowItemCollectEffect(item->mItemType_, item->mCount_, mTitleTag, false);
        // Nothing is found when the opener did the granting, or for experience. The min keeps the
        // remainder from going below zero.
        if (const auto held = mHeldBack_.find(item->mItemType_); held != mHeldBack_.end())
            held->second -= std::min(held->second, item->mCount_);
    }
    // mShowTimes already counts the page just cleared. With 20 goods the second tap compares 20 <
    // 20 and closes, so no empty page follows.
    if (mShowTimes * kPageSize < static_cast<int>(mAllDataList.size())) {
        // Still a page to go: the back key waits only while a window is closing.
        Manager<CurrentBattle>().IsClickResponse = true;
        ReadyToShow();
        return;
    }
    // Reached only after the last page, so the voucher window does not cover goods still to be
    // shown.
    if (hasSelfSelectCard) {
        if (const auto voucher =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token_Optional>(kVoucherWindow, UILayer::kPopUp))
            voucher->InitWithData(ItemType::eSelfSelectCard, false);
    }
    if (mRefreshEquipUI) UI_Manager::Refresh("UpdateEquipUI");
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_GotItem::OnDisposed() {
    if ((KeyEpicCount > 0 || KeyGoodCount > 0) && HasManager()) {
        // The counts are set before the event goes out, so that a listener can read them.
        Manager<BattleScore>().SetFlyKeyCount(KeyEpicCount, KeyGoodCount);
        UI_Manager::Refresh("UIMainMenu_ShowFlyKey");
    }
    // A window taken away before its coins flew, as by a scene change, leaves the counters short of what the player
    // holds for good: they show it at once instead.
    if (HasManager()) {
        for (const auto& [type, count] : mHeldBack_)
            if (count > 0) Running<Wallet>().ChangeGoldOrDiamondShow(type, count);
    }
    // Emptied once settled, so the same amounts cannot be shown twice.
    mHeldBack_.clear();
    // The cells and effects on screen go with the window.
    StopAllRoutines();
    // The registered callback captures this window and must not outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
}

void UI_GotItem::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

// EquipParticles is registered with the class; the code here only reads it, and an empty list
// simply means no quality effects.
REGISTER_CLASS(UI_GotItem, UI_WindowBase, EquipParticles);
