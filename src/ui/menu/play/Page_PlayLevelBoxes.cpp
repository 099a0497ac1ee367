// The strip of chapter boxes: the few awards around the player's progress, which slides left as boxes are claimed and
// brings the box that left back at its right end. In a language read from the right the strip runs from the right: it
// slides right, and the spare comes back at its left end.

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/stages/StageAward.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/state/Storage.h"
#include "game/state/rewards/StageAwards.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/widgets/cells/Main_LevelBox.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kBoxPrototype = "GPO_Main_LevelBox";
constexpr std::string_view kBubbleTween = "box_reward_show";
constexpr float kBoxSpacing = 120.f;
constexpr float kBoxScale = 0.6f;
constexpr float kPreviewScale = 0.8f;
constexpr float kBubbleSeconds = 3.f;
constexpr float kOneBoxSeconds = 1.f;
constexpr float kTwoBoxStepSeconds = 0.5f;

/// The way along the strip from one award to the next: right, or left where the strip reads from the right.
float Along(const Node& content) {
    return RightToLeftMirror::ReadsFromRight(content) ? -1.f : 1.f;
}
/// The local index of the spare box at the strip's right end.
constexpr int kSpareIndex = 4;

const std::vector<std::shared_ptr<StageAward>>& Awards() {
    return Running<StageAwards>().GetStageAwardList();
}

// An index outside the list counts as unclaimed, and that covers the spare's -1 as well.
bool IsClaimed(int award) {
    const auto& awards = Awards();
    return award >= 0 && award < static_cast<int>(awards.size()) && awards[award]->mGotTag_;
}

Handle<Main_LevelBox> BoxOf(const Handle<Node>& box) {
    return box ? box->GetComponent<Main_LevelBox>() : nullptr;
}

}  // namespace

// The window opens one award before the first unclaimed one, so that the award in progress stands
// second. With 10 awards and the first four claimed, the loop stops at 4, start is 3 and ShowDatas
// becomes 3, 4, 5, 6, -1.
void Page_PlaySAComponent::RefreshLevelBoxReward() {
    const int count = static_cast<int>(Awards().size());
    int start = 0;
    for (int i = 0; i < count; ++i) {
        // Tested before the claimed flag, so that the window stops at the last three awards. With
        // 10 awards the loop ends at 7 at the latest and ShowDatas is 7, 8, 9, -1: four entries,
        // the length by which OnLevelBoxClaimed knows that no more slides follow.
        if (i == count - 3) {
            start = i;
            break;
        }
        if (!Awards()[i]->mGotTag_) {
            start = i >= 1 ? i - 1 : 0;
            break;
        }
    }
    ShowDatas = {start, start + 1, start + 2};
    if (start < count - 3) ShowDatas.push_back(start + 3);
    ShowDatas.push_back(-1);
}

void Page_PlaySAComponent::InitLevelBoxReward() {
    RefreshLevelBoxReward();
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kBoxPrototype);
    if (prototype && ScrollContent_levebox) {
        for (size_t k = 0; k < ShowDatas.size(); ++k) {
            const Handle<Node> box = PoolManager::GetInstance()->GetPoolObject(prototype, true);
            if (!box) continue;
            box->SetParent(*ScrollContent_levebox, Keep::eLocal);
            box->SetLocalScale(Vec3(kBoxScale));
            const float step = kBoxSpacing * Along(*ScrollContent_levebox);
            // Box 0 stands one step before the centre: the five are at -120, 0, 120, 240 and 360,
            // with the signs turned round in a strip read from the right.
            box->SetLocalPosition(Vec3(-step + step * static_cast<float>(k), 0.f, 0.f));
            if (const auto cell = BoxOf(box)) cell->SetData(ShowDatas[k], static_cast<int>(k));
            mLevelBoxes.push_back(box);
        }
    }
    UI_Manager::Listen(this, "Task_ShowRewards", [this](const std::string& local) {
        if (const auto index = TryParse<int32_t>(local)) ShowBoxRewards(*index);
    });
    UI_Manager::Listen(this, "Task_RefreshMainTaskInfo_PagePlay",
                       [this](const std::string& which) { OnLevelBoxClaimed(which); });
    if (Page_Play_Click_Bg) Page_Play_Click_Bg->OnClick.Add(this, [this] { HideBoxRewards(); });
}

void Page_PlaySAComponent::BindLevelBoxes() {
    for (size_t k = 0; k < mLevelBoxes.size() && k < ShowDatas.size(); ++k) {
        if (const auto cell = BoxOf(mLevelBoxes[k])) cell->SetData(ShowDatas[k], static_cast<int>(k));
    }
}

// Turns a position in the strip into an award and fills the bubble with its rewards. The spare, a
// claimed award, an award without rewards and the one whose bubble is already open return before
// anything changes.
void Page_PlaySAComponent::ShowBoxRewards(int localIndex) {
    if (localIndex < 0 || localIndex >= static_cast<int>(ShowDatas.size())) return;
    const int award = ShowDatas[localIndex];
    if (award < 0 || award >= static_cast<int>(Awards().size()) || IsClaimed(award)) return;
    const StageAward& record = *Awards()[award];
    if (record.mAwardList_.empty() || (isBoxRewardShow && curBoxDataIndex == record.mIndex_)) return;
    curBoxDataIndex = record.mIndex_;
    // The timer of the bubble before has to go first, or it would close this one before its three
    // seconds are up.
    Tweens::WithId(std::string(kBubbleTween)).Kill();
    for (const auto& cell : mAwardItemList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mAwardEquipList)
        if (cell) cell->PoolStore();
    mAwardItemList.clear();
    mAwardEquipList.clear();
    mAwardList.clear();
    if (!Box_Reward) return;
    Box_Reward.SetActive(true);
    Box_reward_bg.SetActive(true);
    for (const Reward& reward : record.mAwardList_) {
        const auto item = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!item) continue;
        mAwardList.push_back(item);
        Handle<ItemShow> cell;
        if (item->mBaseItemType_ == BaseItemType::eEquipment) {
            const auto equipment =
                ItemEquip::CreateItemEquipFromPool(std::static_pointer_cast<BaseEquipmentData>(item));
            if (equipment) {
                // The bubble only shows them: a tap on one opens nothing.
                if (const auto button = equipment->GetNode().GetComponent<Button>()) button->SetInteractable(false);
                mAwardEquipList.push_back(equipment);
            }
            cell = equipment;
        } else if (item->mBaseItemType_ == BaseItemType::eItem) {
            cell = ItemNormal::CreateItemFromPool(std::static_pointer_cast<ItemData>(item));
            if (cell) mAwardItemList.push_back(cell);
        }
        if (!cell) continue;
        cell->GetNode().SetParent(*Box_Reward, Keep::eLocal);
        cell->GetNode().SetLocalScale({kPreviewScale, kPreviewScale, 0.f});
    }
    Box_reward_bg.SetActive(false);
    Vec3 at = Box_Reward->LocalPosition();
    const float step = ScrollContent_levebox ? kBoxSpacing * Along(*ScrollContent_levebox) : kBoxSpacing;
    // The same places as in InitLevelBoxReward: entry 0 at -120, entry 2 at 120, any other at 0.
    // The boxes' own positions would not do, for they grow with each slide.
    at.x = localIndex == 0 ? -step : localIndex == 2 ? step : 0.f;
    Box_Reward->SetLocalPosition(at);
    const Handle<Page_PlaySAComponent> page(this);
    Tween(this)
        .AppendInterval(kBubbleSeconds)
        .AppendCallback([page] {
            if (page) page->HideBoxRewards();
        })
        .SetId(std::string(kBubbleTween));
    isBoxRewardShow = true;
}

// May run with no bubble open, as from OnDestroy: the lists are empty then. The closing timer is
// left alone here; ShowBoxRewards kills it before the next bubble.
void Page_PlaySAComponent::HideBoxRewards() {
    Box_Reward.SetActive(false);
    for (const auto& cell : mAwardItemList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mAwardEquipList)
        if (cell) cell->PoolStore();
    mAwardItemList.clear();
    mAwardEquipList.clear();
    mAwardList.clear();
    isBoxRewardShow = false;
    curBoxDataIndex = -1;
}

void Page_PlaySAComponent::OnLevelBoxClaimed(const std::string& which) {
    const int count = static_cast<int>(Awards().size());
    const auto fullRefresh = [this] {
        RefreshLevelBoxReward();
        BindLevelBoxes();
        CheckTaskTips();
    };
    // The strip slides only when its first two awards are both claimed and it still has five
    // entries. After the very first claim the window 0, 1, 2, 3, -1 stays right, since award 1
    // already stands second, and rebinding is enough.
    if (which == "reload" || ShowDatas.size() <= 4 || !IsClaimed(ShowDatas[0]) || !IsClaimed(ShowDatas[1]))
        return fullRefresh();
    // Two steps need room for two more awards. With 10 awards a start of 5 may go on to 7, the
    // last window, while a start of 6 has only one step left and takes the other branch.
    if (IsClaimed(ShowDatas[2]) && ShowDatas[0] < count - 4) {
        if (IsClaimed(ShowDatas[3])) {
            RefreshLevelBoxReward();
            if (ShowDatas.size() == 4 && !mLevelBoxes.empty()) {
                PoolManager::GetInstance()->StoreObject(mLevelBoxes.front());
                mLevelBoxes.erase(mLevelBoxes.begin());
            }
            BindLevelBoxes();
            return;
        }
        changeBoxRewardLocal();
        // Read once before the first move, so that both targets count from the same origin: from 0
        // the strip goes to -120 and then to -240.
        const float startX = ScrollContent_levebox->LocalPosition().x;
        const float step = kBoxSpacing * Along(*ScrollContent_levebox);
        const Handle<Page_PlaySAComponent> page(this);
        MoveLevelBoxes(startX - step, kTwoBoxStepSeconds, [page, startX, step] {
            if (!page) return;
            // The lists must turn before the second slide, because changeBoxRewardLocal numbers
            // the boxes by their place in mLevelBoxes.
            page->BoxRewardOneTimeMoveComplate();
            page->changeBoxRewardLocal();
            page->MoveLevelBoxes(startX - 2 * step, kTwoBoxStepSeconds, [page] {
                if (page) page->BoxRewardOneTimeMoveComplate();
            });
        });
    } else {
        changeBoxRewardLocal();
        const Handle<Page_PlaySAComponent> page(this);
        MoveLevelBoxes(ScrollContent_levebox->LocalPosition().x - kBoxSpacing * Along(*ScrollContent_levebox),
                       kOneBoxSeconds, [page] {
                           if (page) page->BoxRewardOneTimeMoveComplate();
                       });
    }
    CheckTaskTips();
}

void Page_PlaySAComponent::MoveLevelBoxes(float toX, float seconds, std::function<void()> done) {
    if (!ScrollContent_levebox) return;
    Tween(this)
        .Append(Tween(this).MoveLocal(*ScrollContent_levebox, Axis::eX, toX, seconds).SetEase(Ease::eInOutSine))
        .AppendCallback(std::move(done));
}

void Page_PlaySAComponent::BoxRewardOneTimeMoveComplate() {
    if (mLevelBoxes.empty() || ShowDatas.empty()) return;
    const int count = static_cast<int>(Awards().size());
    // The window already holds the last award, so nothing can come in: with 10 awards, 6, 7, 8, 9,
    // -1 becomes 7, 8, 9, -1 and the first box goes back to the pool.
    if (count == ShowDatas[0] + 4) {
        PoolManager::GetInstance()->StoreObject(mLevelBoxes.front());
        mLevelBoxes.erase(mLevelBoxes.begin());
        ShowDatas.erase(ShowDatas.begin());
        for (size_t k = 0; k < mLevelBoxes.size(); ++k)
            if (const auto cell = BoxOf(mLevelBoxes[k])) cell->ChangeIndex(static_cast<int>(k));
        return;
    }
    if (mLevelBoxes.size() < 5 || ShowDatas.size() < 5) return;
    const Handle<Node> first = mLevelBoxes.front();
    Vec3 at = first->LocalPosition();
    // The content is not moved back after a slide; the box that left goes one step beyond the last
    // instead. With boxes from -120 to 360 it lands on 480, seen at 360 once the content stands at
    // -120.
    at.x = mLevelBoxes.back()->LocalPosition().x + kBoxSpacing * Along(*first);
    first->SetLocalPosition(at);
    if (const auto cell = BoxOf(first)) cell->SetData(-1, kSpareIndex);
    for (int k = 1; k <= 3; ++k)
        if (const auto cell = BoxOf(mLevelBoxes[k])) cell->ChangeIndex(k - 1);
    // The box that was the spare gets the award after the fourth: 3, 4, 5, 6, -1 turns into 4, 5,
    // 6, 7, -1. That award exists, because the end of the list was ruled out above.
    const int next = ShowDatas[3] + 1;
    if (const auto cell = BoxOf(mLevelBoxes.back())) cell->SetData(next, 3);
    ShowDatas[4] = next;
    // Both lists turn only now, since the lines above index them by the old order.
    mLevelBoxes.erase(mLevelBoxes.begin());
    mLevelBoxes.push_back(first);
    ShowDatas.erase(ShowDatas.begin());
    ShowDatas.push_back(-1);
}

// Gives the boxes, before a slide starts, the indexes they will have after it: the second becomes
// 0, the third 1. The first, on its way out, holds 3 until BoxRewardOneTimeMoveComplate deals with
// it.
void Page_PlaySAComponent::changeBoxRewardLocal() {
    for (size_t k = 0; k < mLevelBoxes.size(); ++k) {
        if (const auto cell = BoxOf(mLevelBoxes[k])) cell->ChangeIndex(k == 0 ? 3 : static_cast<int>(k) - 1);
    }
}
