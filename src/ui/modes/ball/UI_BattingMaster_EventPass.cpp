/*
 * Draws the ball activity's pass from two sources: HitBallPass for the score, the claims and the
 * ownership of the paid track, and the running offer's config for the season and the times. Init
 * reads the label formats, wires the buttons and fills everything once; without a config it closes
 * the window. Afterwards two refresh events redraw the claim button and the paid track's state,
 * and a frame count redraws the time left. A finished purchase runs a static callback, so it does
 * not need the window to be open.
 */
#include "ui/modes/ball/UI_BattingMaster_EventPass.h"

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HitBallPass.h"
#include "game/payments/Payments.h"
#include "game/session/Calendar.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "ui/activities/passes/Bg_Reward_Item_BMEPSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/lists/BattlePassRewardSources.h"

namespace {

constexpr std::string_view kTokenChanged = "HB_Refresh_TokenState";
constexpr std::string_view kClaimChanged = "HB_Refresh_ClaimAllState";
constexpr int kTimeFrames = 60;
constexpr float kJumpSeconds = 0.8f;

HitBallPass& Pass() {
    return Manager<HitBallPass>();
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

/// The highest reached index from `top` down that the track has not claimed, or -1.
int HighestUnclaimed(int top, const std::set<int>& claimed) {
    // Stops at the first index missing from the set: a top of 3 with 3 and 2 claimed gives 1. A
    // negative top skips the loop, so a track with nothing reached also gives -1.
    for (int index = top; index >= 0; --index)
        if (!claimed.contains(index)) return index;
    return -1;
}

}  // namespace

void UI_BattingMaster_EventPass::ShowLog(std::string_view text) const {
    Log::Info("[ UI_BattingMaster_EventPass:]{0}", text);
}

float UI_BattingMaster_EventPass::BarValue(int shown, int next) {
    // Past the last threshold the next one is the last again, which the capped score has reached: the pass is full.
    if (next <= 0 || shown >= next) return 1.f;
    // The casts keep the fraction that integer division would drop: 150 of 200 gives 0.75. A zero
    // threshold has already returned above, so nothing is divided by it.
    return static_cast<float>(shown) / static_cast<float>(next);
}

int UI_BattingMaster_EventPass::TargetRow() {
    const HitBallPass& pass = Pass();
    int level = 1;
    pass.GetHBCurrentMaxScore(level);
    // Rows count from 0 and level 1 has reached none of them, so the last reached row is two below
    // the level: level 4 gives row 2, level 1 gives -1.
    const int top = level - 2;
    int target = -1;
    if (pass.mHB_HadPaySpecialReward_) target = HighestUnclaimed(top, pass.mHB_BP_SpecialGettedRewardIndexex_);
    return std::max(target, HighestUnclaimed(top, pass.mHB_BP_NormalGettedRewardIndexex_));
}

void UI_BattingMaster_EventPass::Init() {
    // The format comes from the label itself, so it has to be read before the label is filled
    // further down.
    if (Text_Event_Name) Text_Event_NameStr_ = ItemLook::FormatOf(*Text_Event_Name);
    if (Text_Event_Time) Text_Event_TimeStr_ = ItemLook::FormatOf(*Text_Event_Time);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    if (Btn_ClaimAll) Btn_ClaimAll->OnClick.Add(this, [] { Pass().HBClaimAllBattlePassReward(); });
    if (Btn_BuyToken) Btn_BuyToken->OnClick.Add(this, [this] { BuyToken(); });
    RefreshClaimAll();
    RefreshToken();
    Listen(kTokenChanged, [this] { RefreshToken(); });
    Listen(kClaimChanged, [this] { RefreshClaimAll(); });

    mHitBallBattlePassConfig_ = Running<TimedOffers>().mHitBallBattlePassConfig_;
    if (!mHitBallBattlePassConfig_) {
        // Init still runs to its end after this. The later steps allow for the null config:
        // UpdateTime returns at once and JumpToTarget takes -1 as its target.
        Close();
    } else {
        HitBallPass& pass = Pass();
        if (Text_Event_Name) {
            Text_Event_Name->SetText(Format(Text_Event_NameStr_, mHitBallBattlePassConfig_->battlepassseasion()));
        }
        // The cap makes a score beyond the last threshold count as that threshold: with a top of
        // 1000, a score of 1200 shows as 1000, so no points are missing and the bar is full.
        const int shown = std::min(pass.mHB_MainScore_, pass.GetHBTopMaxScore());
        int level = 1;
        const int next = pass.GetHBCurrentMaxScore(level);
        *Bg_Reward_Item_BMEPSAComponent::sCurCanClaimbRewardIndex_ = level - 2;
        if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(level));
        ItemLook::ShowCount(Text_TMP_ScoreTips, std::max(next - shown, 0));
        if (EventPass_Level_FillArea) EventPass_Level_FillArea->SetFraction(BarValue(shown, next));
    }
    if (Reward_ItemList && !Pass().mHB_RewaedDataList_.empty()) {
        Reward_ItemList->SetData(std::make_shared<SharedList<BaseItemData>>(Pass().mHB_RewaedDataList_));
    }
    UpdateTime();
    StartRoutine(JumpToTarget(), "JumpToTarget");
}

void UI_BattingMaster_EventPass::Update() {
    if (Time::FrameCount() % kTimeFrames == 0) UpdateTime();
}

void UI_BattingMaster_EventPass::UpdateTime() {
    if (!mHitBallBattlePassConfig_ || !Text_Event_Time) return;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Both ends are exclusive, so the label is hidden at the exact start and end times too.
    const bool running = now > mHitBallBattlePassConfig_->starttime() && now < mHitBallBattlePassConfig_->endtime();
    ShowIf(Text_Event_Time, running);
    std::string left;
    if (running && Manager<Calendar>().GetRemainingTimeStr(mHitBallBattlePassConfig_->endtime(), left)) {
        Text_Event_Time->SetText(Format(Text_Event_TimeStr_, left));
    }
}

void UI_BattingMaster_EventPass::RefreshClaimAll() {
    const bool claimable = Pass().IsHBHadRewardCanClaim();
    ShowIf(Btn_ClaimAll, claimable);
    ShowIf(Btn_ClaimAll_Dis, !claimable);
}

void UI_BattingMaster_EventPass::RefreshToken() {
    const bool owned = Pass().mHB_HadPaySpecialReward_;
    ShowIf(Text_TMP_Holder, owned);
    ShowIf(Btn_BuyToken, !owned);
    // The price is needed only while the buy button is shown.
    if (owned) return;
    if (const auto point = Running<ChargePoints>().GetChargeInfoByPayId(Pass().mHB_PayIndex_)) {
        if (Text_TMP_MedalPrice) Text_TMP_MedalPrice->SetText(point->price_real);
    }
}

void UI_BattingMaster_EventPass::BuyToken() {
    if (Btn_BuyToken) Btn_BuyToken->SetInteractable(false);
    if (const auto point = Running<ChargePoints>().GetChargeInfoByPayId(Pass().mHB_PayIndex_)) {
        Payments& payments = Manager<Payments>();
        // Registered before the payment starts, so that its answer finds the callback in place.
        payments.RegisterCustomPaymentCallBack(point->payID, &UI_BattingMaster_EventPass::OnTrackBought);
        const std::string payload = HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString());
        payments.PayWithPayload(point->payID, payload);
    }
    // The purchase goes on outside the window.
    if (Btn_BuyToken) Btn_BuyToken->SetInteractable(true);
}

void UI_BattingMaster_EventPass::OnTrackBought() {
    // Copied now, so that the late answer unregisters the callback of this purchase even if the
    // pass has another pay index by then.
    const int payId = Pass().mHB_PayIndex_;
    HitBallPass::ActivatePaidTrack([payId](bool success) {
        // Refused, the action stays, so that the next purchase of the track runs it again.
        if (!success) return (void)Running<Tips>().ShowTips(Tips::kSilentTip);
        Manager<Payments>().UnregisterCustomPaymentCallBack(payId);
    });
}

Routine UI_BattingMaster_EventPass::JumpToTarget() {
    const int target = mHitBallBattlePassConfig_ ? TargetRow() : -1;
    // The frame's pause lets the list take in the rows given to it in Init before it is asked to
    // jump. The list is tested after the pause, not before.
    co_await Frames(1);
    if (target < 0 || !Reward_ItemList || !Reward_ItemList->scroller) co_return;
    Reward_ItemList->scroller->JumpToDataIndex(target, {.scrollerOffset = 0.5f,
                                                        .cellOffset = 0.5f,
                                                        .useSpacing = true,
                                                        .seconds = kJumpSeconds,
                                                        .ease = Ease::eOutCubic});
}

void UI_BattingMaster_EventPass::OnDisposed() {
    // Init registered this node with a callback into the window, so the entry must go before the
    // window does.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_BattingMaster_EventPass, UI_WindowBase);
