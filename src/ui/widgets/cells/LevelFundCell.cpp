/*
 * Shows one level of a fund and pays out its gems. SetData and OnStart may come in either order,
 * and the later one draws the cell. A claim first has to pass IsBought; it is then granted on the
 * device and synced, or, in LevelFundCell1 with TCP on, waits for the server's answer. A granted
 * claim ends in MarkClaimed, which saves the mark and refreshes the listeners.
 */
#include "ui/widgets/cells/LevelFundCell.h"

#include "data/items/ItemData.h"
#include "data/shop/LevelFund.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemLook.h"

namespace {
constexpr int kFundOne = 1;
constexpr int kFundTwo = 2;
constexpr int kNotBoughtTip = 118;
constexpr std::string_view kGemEvent = "gem_LevelFund";
}  // namespace

void LevelFundCell::SetData(std::shared_ptr<LevelFund> fund) {
    mData = std::move(fund);
    if (isStart) RefreshState();
}

void LevelFundCell::OnStart() {
    isStart = true;
    // Must come before the first RefreshState, which formats the label from levelStr.
    levelStr = ItemLook::FormatOf(TextLevel);
    RefreshState();
    BtnClaim->OnClick.Add(this, [this] { Claim(); });
    UI_Manager::Listen(this, "PayedLevelFund", [this] { RefreshState(); });
}

// With mLevel_ 10 this passes from rank level 9. Purchase is not tested here, so an unbought level
// still shows BtnClaim, and Claim answers the tap with a tip.
bool LevelFundCell::IsClaimable() const {
    // A fund's level is claimable one rank level early.
    return mData && !mData->mGotTag_ && Running<PlayerProgress>().mRankLevel_ >= mData->mLevel_ - 1;
}

void LevelFundCell::RefreshState() {
    if (!mData) return;
    TextLevel->SetText(Format(levelStr, mData->mLevel_));
    TextGemCount->SetText(Counts::TileCountText(mData->mGenCount_));
    TextClaimed.SetActive(mData->mGotTag_);
    BtnClaim.SetActive(IsClaimable());
    BtnClaimNo.SetActive(!mData->mGotTag_ && !IsClaimable());
}

bool LevelFundCell::IsBought() const {
    const PaymentHistory& paid = Manager<PaymentHistory>();
    if (mData->mType_ == kFundTwo) return paid.mBuyLevelFundTag2_;
    if (mData->mType_ == kFundOne) return paid.mBuyLevelFundTag_;
    return true;
}

// Either of two purchase tags opens a fund here, where the base class looks at one.
bool LevelFundCell1::IsBought() const {
    const PaymentHistory& paid = Manager<PaymentHistory>();
    if (mData->mType_ == kFundTwo) return paid.mBuyLevelFundTag2_ || paid.mBuyLevelFundTag4_;
    if (mData->mType_ == kFundOne) return paid.mBuyLevelFundTag_ || paid.mBuyLevelFundTag3_;
    return true;
}

void LevelFundCell::Claim() {
    if (!mData) return;
    if (!IsBought()) return static_cast<void>(Running<Tips>().ShowTips(kNotBoughtTip));
    // Comes before the two server calls, so they run with the mark already set and saved.
    ClaimOnDevice();
    Manager<ServerSync>().Sync();
    Manager<ServerSync>().UpLoadUserData(false);
}

void LevelFundCell::ClaimOnDevice() {
    ShowClaimed(ItemData::CreateDiamondItem(mData->mGenCount_));
    MarkClaimed(*mData);
}

void LevelFundCell::ShowClaimed(const std::shared_ptr<BaseItemData>& gems) {
    BtnClaim.SetActive(false);
    TextClaimed.SetActive(true);
    // The pop-up adds the gems.
    if (!Manager<CollectPopUps>().ShowGotItemPop({gems}, std::string(kGemEvent))) return;
    // Reached only if the pop-up was shown; an mIndex_ of 3 is reported as gem_LevelFund3.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, Format("{0}{1}", kGemEvent, mData->mIndex_),
                                                      mData->mGenCount_, false, false);
}

// Works on the fund alone, so a server answer can mark it after the cell has gone. The tag is set
// before the save, which would otherwise miss it.
void LevelFundCell::MarkClaimed(LevelFund& fund) {
    fund.mGotTag_ = true;
    RewardSections::SaveLevelFundData(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshLevelFundMark");
    if (fund.mType_ == kFundOne) UI_Manager::Refresh("CheckShowLevelFund2");
}

void LevelFundCell1::Claim() {
    if (!mData) return;
    if (!IsBought()) return static_cast<void>(Running<Tips>().ShowTips(kNotBoughtTip));
    if (!*SessionFlags::IsUseTcp) return LevelFundCell::Claim();
    // The callback shares ownership of the fund, but holds the cell by a handle that may be empty
    // when the answer comes.
    PlaneTcpOp::GetGrowthFundReward(
        mData->mType_, mData->mIndex_,
        [self = Handle<LevelFundCell1>(this), fund = mData](const PlaneTcp::MaybeItems& granted) {
            if (!granted || granted->empty()) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
            // Only the first record is the fund's; the pop-up shows and adds that one alone.
            if (self && self->mData == fund) {
                // A list cell can be given another fund while the request runs; comparing mData
                // keeps the claimed look off the wrong level.
                self->ShowClaimed(granted->front());
            } else {
                Manager<CollectPopUps>().ShowGotItemPop({granted->front()}, std::string(kGemEvent));
            }
            MarkClaimed(*fund);
        });
}

REGISTER_CLASS(LevelFundCell, RecycleScrollerCell);
REGISTER_CLASS(LevelFundCell1, LevelFundCell);
REGISTER_CLASS(LevelFundScrollController, Component, scroller, cellTemplate);
