/*
 * Runs one chest of the sign-in row, from drawing its prize to paying it out. InitWithData has to
 * come before OnStart, because a cell without a reward neither draws nor listens for taps. The
 * chest's state is not stored in the cell: CurrentState works it out from the shared
 * SignInCalendar on each call. A tap leads to a preview or to the subclass's Claim, and both kinds
 * of claim meet in GetRewardsWith, which books the chest, saves, and then pays out.
 */
#include "ui/menu/signin/SignInChestCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/Counts.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/menu/signin/SignInRewards.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// Rewards from this table are planes: they are drawn with the cell's own images and granted by
// GrantPlane instead of the got-items pop-up.
constexpr int kPlaneTable = 1;
constexpr float kIconScale = 0.62f;
/// What the plane hint of the play page and the plane list shows.
constexpr int kPlaneTipInList = 3;
constexpr int kPlaneTipNew = 1;

/// The claim events of the first three chests, in the newcomer's cycle and in every later one.
constexpr std::string_view kNewcomerEvents[] = {"TyroSignin_Hawk", "TyroSignin_100Gems", "TyroSignin_Epic"};
constexpr std::string_view kCycleEvents[] = {"CycleSignin_LJ_3", "CycleSignin_LJ_5", "CycleSignin_LJ_7"};

// The range check keeps the shift valid and away from the sign bit. With bits 5 (binary 101),
// indexes 0 and 2 are set and 1 is not; an index outside 0 to 30 reads as not set.
bool IsBitSet(int bits, int index) {
    return index >= 0 && index < 31 && (bits & (1 << index)) != 0;
}

}  // namespace

void SignInChestCell::InitWithData(const Reward& data, int goalCount, int index) {
    mData = data;
    mGoalCount = goalCount;
    mIndex = index;
}

void SignInChestCell::OnStart() {
    if (!mData) return;
    // The state is read at the tap, not when the handler is added, so the same handler stays right
    // as days are signed. A claimed chest matches neither test and does nothing.
    BtnBox->OnClick.Add(this, [this] {
        if (CurrentState() == State::eLocked) return Preview();
        if (CurrentState() == State::eOpen) Claim();
    });
    Draw();
    RefreshStatus();
}

// The icon was taken from a pool and hung under this cell, so it is handed back here. Draw fills
// at most one of the two handles.
void SignInChestCell::OnDestroy() {
    if (mItemObj) mItemObj->PoolStore();
    if (mEquipObj) mEquipObj->PoolStore();
}

// Besides drawing, this keeps the plane, item or equipment record it finds. Preview and
// GetRewardsWith read those members later, so a change here also changes what a tap shows and what
// a local claim pays.
void SignInChestCell::Draw() {
    if (!mData) return;
    ItemLook::ShowCount(Text_TotalReward_Chest, mGoalCount);
    ImgEpicKey.SetActive(false);
    if (mData->table == kPlaneTable) {
        const auto& planes = Running<Roster>().mAllPlaneDataDic_;
        if (const auto found = planes.find(mData->row); found != planes.end() && found->second) {
            mPlaneData = found->second;
            mPlaneData->GetUnLockedIcon(ItemLook::Into(PlaneIcon));
            mPlaneData->GetQualityBgImg(ItemLook::Into(Bg_PlaneType));
            mPlaneData->GetQualityIcon(ItemLook::Into(Icon_PlaneType));
        }
        // A plane needs no pooled icon, so the rest is skipped. If the roster had no entry for the
        // row, mPlaneData stays empty and Preview opens nothing.
        return;
    }
    PlaneBg.SetActive(false);
    const auto record = Storage::CreateBaseItem(mData->table, mData->row, mData->count);
    Handle<Node> icon;
    // A record is either equipment or an item, so one cast at most succeeds. A null record fails
    // both and leaves the chest without an icon.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
        mEquipData = piece;
        mEquipObj = ItemEquip::CreateItemEquipFromPool(piece);
        if (mEquipObj) {
            mEquipObj->SetClickEnable(false);
            icon = Handle<Node>(&mEquipObj->GetNode());
        }
    } else if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) {
        mItemData = item;
        // Epic keys use the cell's own node and count text. No pooled icon is made, so the
        // placement at the end is skipped for them.
        if (item->mItemType_ == ItemType::eKeyEpic) {
            ImgEpicKey.SetActive(true);
            Text_KeyNum->SetText(Counts::TileCountText(item->mCount_));
        } else {
            mItemObj = ItemNormal::CreateItemFromPool(item);
            if (mItemObj) {
                mItemObj->SetClickEnable(false);
                icon = Handle<Node>(&mItemObj->GetNode());
            }
        }
    }
    if (!icon) return;
    icon->SetParent(*RewardPos, Keep::eLocal);
    // Set after the parenting, so that whatever position and scale the pooled icon had from its
    // last use are replaced.
    icon->SetLocalPosition(Vec3(0.f));
    icon->SetLocalScale(Vec3(kIconScale));
}

SignInChestCell::State SignInChestCell::CurrentState() const {
    const SignInCalendar& sign = Manager<SignInCalendar>();
    // Too few signed days wins over the claimed bit. With goal 5 and index 1: four days signed is
    // locked; five days with bits 1 (binary 01) is open; five days with bits 3 (binary 11) is
    // claimed.
    if (sign.mSignedDays < mGoalCount) return State::eLocked;
    return IsBitSet(sign.mSignGetGrandRewardBitNum, mIndex) ? State::eClaimed : State::eOpen;
}

// Switches nodes by state and leaves the prize drawing alone. It has to run again after the signed
// days or the claimed bits change, since the cell does not watch the calendar.
void SignInChestCell::RefreshStatus() {
    if (!mData) return;
    const State state = CurrentState();
    Text_TotalReward_Chest->GetNode().SetActive(state == State::eLocked);
    Img_Glow->GetNode().SetActive(state == State::eOpen);
    Text_Claim.SetActive(state == State::eOpen);
    if (const Handle<Node> claimed = ClaimedText()) claimed->SetActive(state == State::eClaimed);
    BtnBox->GetNode().SetActive(state != State::eClaimed);
    Mark_Hint_Claim_TotalReward.SetActive(state == State::eOpen);
}

void SignInChestCell::Preview() const {
    UI_Manager& windows = *UI_Manager::GetInstance();
    if (mPlaneData) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Plane_Upgrade>(UI_Plane_Upgrade::kName)) {
            popup->InitWithData(mPlaneData);
            popup->InitOnlyShowUI();
        }
        return;
    }
    // An equipment chest has neither a plane nor an item record, so its tap ends here without a
    // pop-up.
    if (!mItemData) return;
    if (const auto popup = windows.CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mItemData, true);
}

// The result tells GetRewardsWith whether the payout is finished: true means the chest counted as
// a plane and the goods pop-up is skipped, false means the goods still have to be presented.
bool SignInChestCell::GrantPlane(bool acceptListedPlane, const SharedList<BaseItemData>* items) {
    if (!mData) return false;
    // The table number is not enough by itself: storage must also be able to build a record for
    // the row.
    bool isPlane = mData->table == kPlaneTable && Storage::CreateBaseItem(kPlaneTable, mData->row, 1) != nullptr;
    if (!isPlane && acceptListedPlane && items && !items->empty() && items->front()->mDataTypeIndex_ == kPlaneTable)
        isPlane = true;
    if (!isPlane) return false;
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    if (const auto found = planes.find(mData->row); found != planes.end() && found->second) {
        // Owned is set before the refresh, so that what reacts to the refresh already finds the
        // plane as got.
        found->second->mGotTag_ = true;
        UI_Manager::Refresh("SignedGotPlane");
        MenuMarks& marks = Manager<MenuMarks>();
        // With the plane list already open, the new-plane window is not put on top of it; the mark
        // alone carries the hint.
        if (UI_Manager::GetInstance()->GetWindow("UI_SelectPlane", "PopUp")) {
            marks.mSignedPlaneTipsTag_ = kPlaneTipInList;
        } else {
            if (const auto window =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GetNewPlane>("UI_GetNewPlane"))
                window->InitWithData(found->second);
            marks.mSignedPlaneTipsTag_ = kPlaneTipNew;
            UI_Manager::Refresh("EquipmentDataChangeTip");
            UI_Manager::Refresh("CheckDailySignedNewPlaneTips");
        }
    }
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    return true;
}

void SignInChestCell::GetRewardsWith(int bits, const SharedList<BaseItemData>* items, bool acceptListedPlane) {
    SignInCalendar& sign = Manager<SignInCalendar>();
    // The bits are set and saved before anything is granted. From here CurrentState reports the
    // chest as claimed, so another tap cannot pay again, and the refresh below sees the new state.
    sign.mSignGetGrandRewardBitNum = bits;
    RewardSections::SaveSignInfo(CurrentArchive(), true);
    UI_Manager::Refresh("DailyReward_Signed");
    if (!GrantPlane(acceptListedPlane, items)) {
        SharedList<BaseItemData> local = sign_in::LocalRewards(mItemData);
        if (mEquipData) local.push_back(mEquipData);
        // Goods sent by the server take precedence. A null or empty list falls back to what the
        // cell drew: the item, rolled if it is random, or the equipment piece.
        sign_in::Present(items && !items->empty() ? *items : local, sign_in::kChestReason);
    }
    Manager<ServerSync>().Sync();
    TrackClaim();
}

void SignInChestCell::TrackClaim() const {
    // Chests beyond the third have no event and go unreported. The bound comes from kCycleEvents
    // but also guards kNewcomerEvents, so the two arrays must keep the same length.
    if (mIndex < 0 || mIndex >= static_cast<int>(std::size(kCycleEvents))) return;
    const bool cycle = Manager<SignInCalendar>().mSignNewComerOverTag;
    analytics::TrackEvent(cycle ? kCycleEvents[mIndex] : kNewcomerEvents[mIndex]);
}

void SignInChestCell::ShowLog(std::string_view text) const {
    Log::Info("[ Icon_TotalReward_ChestSAComponent:]{}", text);
}

void SignInChestCell::ClearUIComponents() {
    // The cast reaches the Handle beneath the View, so assigning an empty one drops the reference.
    // Draw and RefreshStatus use these same views and must not run afterwards.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Text_TotalReward_Chest);
    release(Img_Glow);
    release(RewardPos);
    release(PlaneBg);
    release(PlaneIcon);
    release(Bg_PlaneType);
    release(Icon_PlaneType);
    release(ImgEpicKey);
    release(Text_KeyNum);
    release(BtnBox);
    release(Text_Claim);
    release(Mark_Hint_Claim_TotalReward);
}

// The page's chest.

void Icon_TotalReward_Chest1SAComponent::Claim() {
    if (!*SessionFlags::IsUseTcp) return;
    // The server is told which cycle the claim belongs to: 0 for the newcomer's, 1 for later ones.
    const int type = Manager<SignInCalendar>().mSignNewComerOverTag ? 1 : 0;
    // The reply can arrive after the cell is gone, so the callback holds a Handle that it can test
    // instead of a bare this.
    PlaneTcpOp::SignInDayProgress(
        mIndex, type, [self = Handle<Icon_TotalReward_Chest1SAComponent>(this)](bool success, auto reward, int bits) {
            if (!success) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            if (!NetManager::CheckNetConnectAndPopTips()) return;
            SharedList<BaseItemData> items;
            if (reward) items = PaymentGranting::TransPaymentItems(*reward);
            if (!self) {
                // Booked by the server: the chest stays claimed for the next opening, which grants what it shows.
                Manager<SignInCalendar>().mSignGetGrandRewardBitNum = bits;
                RewardSections::SaveSignInfo(CurrentArchive(), true);
                UI_Manager::Refresh("DailyReward_Signed");
                return sign_in::Present(items, sign_in::kChestReason);
            }
            // A reply without a reward passes null, which makes GetRewardsWith pay from the cell's
            // own records.
            self->GetRewards(reward ? &items : nullptr, bits);
        });
}

void Icon_TotalReward_Chest1SAComponent::GetRewards(const SharedList<BaseItemData>* items, int bits) {
    const int current = Manager<SignInCalendar>().mSignGetGrandRewardBitNum;
    // With current bits 1 and index 1, -1 gives 1 | 2 = 3. Any other value replaces the whole set,
    // so the server's view of the other chests is taken over too.
    GetRewardsWith(bits == -1 ? current | (1 << mIndex) : bits, items, true);
}

// The window's chest.

void Icon_TotalReward_ChestSAComponent::Claim() {
    // A connection is required although no claim request is sent from here.
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    GetRewards();
}

void Icon_TotalReward_ChestSAComponent::GetRewards() {
    // There is no server list, so the goods come from the cell's own records and the chest's table
    // alone decides whether it is a plane. With bits 1 and index 2 the result is 1 | 4 = 5.
    GetRewardsWith(Manager<SignInCalendar>().mSignGetGrandRewardBitNum | (1 << mIndex), nullptr, false);
}

REGISTER_CLASS(SignInChestCell, Component);
REGISTER_CLASS(Icon_TotalReward_Chest1SAComponent, SignInChestCell);
REGISTER_CLASS(Icon_TotalReward_ChestSAComponent, SignInChestCell);
