#include "ui/widgets/cells/LevelFundCell.h"

#include "data/items/ItemData.h"
#include "data/shop/LevelFund.h"
#include "engine/core/data/Register.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemLook.h"

namespace {
constexpr int kFundOne = 1;
constexpr int kFundTwo = 2;
}  // namespace

void LevelFundCell::SetData(std::shared_ptr<LevelFund> fund) {
    mData = std::move(fund);
    if (isStart) RefreshState();
}

void LevelFundCell::OnStart() {
    isStart = true;
    levelStr = ItemLook::FormatOf(TextLevel);
    RefreshState();
    BtnClaim->OnClick.Add(this, [this] { Claim(); });
    UI_Manager::Listen(this, "PayedLevelFund", [this] { RefreshState(); });
}

bool LevelFundCell::IsClaimable() const {
    // A fund's level is claimable one rank level early.
    return mData && !mData->mGotTag_ && Running<PlayerProgress>().mRankLevel_ >= mData->mLevel_ - 1;
}

void LevelFundCell::RefreshState() {
    if (!mData) return;
    TextLevel->SetText(Format(levelStr, mData->mLevel_));
    TextGemCount->SetText(Format("x{0}", mData->mGenCount_));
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

bool LevelFundCell1::IsBought() const {
    const PaymentHistory& paid = Manager<PaymentHistory>();
    if (mData->mType_ == kFundTwo) return paid.mBuyLevelFundTag2_ || paid.mBuyLevelFundTag4_;
    if (mData->mType_ == kFundOne) return paid.mBuyLevelFundTag_ || paid.mBuyLevelFundTag3_;
    return true;
}

void LevelFundCell::Claim() {
    if (!mData) return;
    if (!IsBought()) return NotBuiltYet("GameRunningData::ShowTips", AskedBy::ePlayer);
    ClaimOnDevice();
}

void LevelFundCell::ClaimOnDevice() {
    BtnClaim.SetActive(false);
    TextClaimed.SetActive(true);
    // The pop-up adds the gems.
    if (Manager<CollectPopUps>().ShowGotItemPop({ItemData::CreateDiamondItem(mData->mGenCount_)}))
        NotBuiltYet("GameManager::GoodsChangeByTypeDoDot");
    mData->mGotTag_ = true;
    NotBuiltYet("GameManager::SaveLevelFundData");
    UI_Manager::Refresh("RefreshLevelFundMark");
    if (mData->mType_ == kFundOne) UI_Manager::Refresh("CheckShowLevelFund2");
}

void LevelFundCell1::Claim() {
    if (!mData) return;
    if (!IsBought()) return NotBuiltYet("GameRunningData::ShowTips", AskedBy::ePlayer);
    if (*SessionFlags::IsUseTcp) return NotBuiltYet("PlaneTcpOp::GetGrowthFundReward", AskedBy::ePlayer);
    ClaimOnDevice();
}

REGISTER_CLASS(LevelFundCell, RecycleScrollerCell);
REGISTER_CLASS(LevelFundCell1, LevelFundCell);
REGISTER_CLASS(LevelFundScrollController, Component, scroller, cellTemplate);
