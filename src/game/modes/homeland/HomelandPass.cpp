/*
 * Runs the season pass from its configuration to the claim. SyncHomeLandBpConfig builds the steps,
 * CheckHomeLandBattlePassData takes over the player's score and claimed steps, and
 * ClaimableHomeLandRewards compares the two. A claim answered by the server arrives in
 * OnHomeLandPassClaimed, which books platforms and cannons, opens the reward windows, takes over
 * the new pass data, refreshes the pass windows and reports the goods. Config and record both
 * write the season number, so the later call decides it.
 */
#include "game/modes/homeland/HomelandPass.h"

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/RewardWindows.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "tables/Item.h"

namespace {

bool Is(const GoodsItem& goods, ItemType type) {
    return goods.itemid() == tables::Item::kNumber * BaseItemData::kGoodsKeyTableFactor + static_cast<uint32_t>(type);
}

int CountOf(ItemType type, const RewardItems& reward) {
    int count = 0;
    for (const GoodsItem& goods : reward.goods()) count += Is(goods, type) ? goods.count() : 0;
    return count;
}

/// Anything but the homeland's platforms, cannons and bosses, which the got-items pop-up does not show.
bool HasGoods(RewardItems reward) {
    // The parameter is a copy, so clearing leaves the caller's reward whole. Any field that is
    // still set afterwards gives a size above 0.
    reward.clear_platformarray();
    reward.clear_cannonarray();
    reward.clear_bossplanearray();
    return reward.ByteSizeLong() > 0;
}

/// The platforms that came, or else the cannons.
void ShowPlatforms(const RewardItems& granted) {
    // This may run from a window's destroy callback, at a time when the manager may be gone.
    if (!HasManager()) return;
    std::vector<std::shared_ptr<HL_DataBase>> records;
    for (const auto& platform : HomelandConverters::ConvertFrom(granted.platformarray())) records.push_back(platform);
    if (records.empty()) {
        for (const auto& cannon : HomelandConverters::ConvertFrom(granted.cannonarray())) records.push_back(cannon);
    }
    if (records.empty()) return;
    Rewards().ShowGotInHomeland(records);
}

/// The window stores the goods, and is followed by that of the platforms.
void ShowGoods(const RewardItems& granted) {
    const auto window = Manager<CollectPopUps>().ShowGotItemPop(BackEnd::ConvertFrom(granted));
    if (!window) return ShowPlatforms(granted);
    // The reward is captured by value because the window closes long after the caller's reference
    // has ended.
    window->OnDestroyCallBack.Add([granted] { ShowPlatforms(granted); });
}

}  // namespace

// Clears the player's progress only; the steps and the season number stay as they were last set.
void HomelandPass::ResetHomeLandBPByVersionChanged() {
    mHL_BattleScore_ = 0;
    mHL_BP_NormalGettedRewards_.clear();
    mHL_BP_SpecialGettedRewards_.clear();
    mHL_IsPaySpecial_ = false;
}

void HomelandPass::SyncHomeLandBpConfig(const HLBattlePassConfig& config) {
    mHL_BP_Version_ = config.battlepassseasion();
    mHL_PaySerial_ = config.battlepassepayindex();
    mHL_Rewards_.clear();
    mHL_RewardList_.clear();
    mHL_BP_ShowTips.clear();

    const int steps = config.rewardsscores_size();
    // The three lists run in parallel, one entry for each step. If their lengths differ, the pass
    // is invalid and has no steps, so scores read as 0 and nothing can be claimed.
    mHL_IsValid_ = config.normalrewardsgoods_size() == steps && config.specialrewardsgoods_size() == steps;
    if (!mHL_IsValid_) return;
    for (int step = 0; step < steps; ++step) {
        const auto normal = std::make_shared<RewardItems>(config.normalrewardsgoods(step));
        const auto special = std::make_shared<RewardItems>(config.specialrewardsgoods(step));
        mHL_Rewards_.push_back({config.rewardsscores(step), normal, special});
        // Both lists share the same reward objects. Step 2 has its free reward at index 4 and its
        // paid one at index 5.
        mHL_RewardList_.insert(mHL_RewardList_.end(), {normal, special});
        // The list of tips may be shorter than the steps; those beyond its end are not
        // highlighted.
        if (step < config.rewardstips_size() && config.rewardstips(step)) mHL_BP_ShowTips.push_back(step);
    }
}

void HomelandPass::CheckHomeLandBattlePassData(const HLBattlePassData* record) {
    if (!record) return;
    mHL_BattleScore_ = record->mainscore_();
    mHL_IsPaySpecial_ = record->hadpayspecialreward_();
    mHL_BP_Version_ = record->lastpassseasion_();
    const auto setOf = [](const auto& field) { return std::set<int>(field.begin(), field.end()); };
    // The claimed steps are replaced, not merged, so the record must carry all of them.
    mHL_BP_NormalGettedRewards_ = setOf(record->normalrewardindexes_());
    mHL_BP_SpecialGettedRewards_ = setOf(record->specialrewardindexes_());
}

int HomelandPass::GetHLCurrentMaxScore(int& level) const {
    const int steps = mHL_IsValid_ ? std::ssize(mHL_Rewards_) : 0;
    int reached = 0;
    for (int step = 0; step < steps; ++step) {
        // There is no early exit, so the highest step within the score counts, and scores are
        // expected to rise. With steps at 100, 200 and 300, a score of 250 reaches 2 steps: level
        // is 3 and 300 is returned. From 300 on, level is 4 and the result stays 300. With no
        // steps, the index is -1, which gives 0, and level is 1.
        if (mHL_BattleScore_ >= mHL_Rewards_[step].score) reached = step + 1;
    }
    level = reached + 1;
    return GetHomeLandCehckScore(std::min(reached, steps - 1));
}

int HomelandPass::GetHomeLandCehckScore(int step) const {
    return mHL_IsValid_ && step >= 0 && step < std::ssize(mHL_Rewards_) ? mHL_Rewards_[step].score : 0;
}

HomelandPass::Claim HomelandPass::ClaimableHomeLandRewards() const {
    int level = 0;
    GetHLCurrentMaxScore(level);
    Claim claim;
    // The level is one more than the steps reached, so a level of 3 offers steps 0 and 1. Paid
    // rewards of earlier steps become claimable as soon as the track is bought.
    for (int step = 0; step < level - 1; ++step) {
        if (!mHL_BP_NormalGettedRewards_.contains(step)) claim.normal.push_back(step);
        if (mHL_IsPaySpecial_ && !mHL_BP_SpecialGettedRewards_.contains(step)) claim.special.push_back(step);
    }
    return claim;
}

void HomelandPass::HomeLandGetAllBattlePassReward() {
    const Claim claim = ClaimableHomeLandRewards();
    if (claim.IsEmpty()) return;
    if (SessionFlags::IsUseTcp) {
        // The claim is copied into the callback, which looks the pass up again when the answer
        // comes. No step is marked as claimed before that.
        return Server().GetHomeLandBPReward(
            [claim](bool success, const auto& pass, const auto& granted) {
                Manager<HomelandPass>().OnHomeLandPassClaimed(claim, success ? granted.get() : nullptr, pass.get());
            },
            claim.normal, claim.special);
    }
    mHL_BP_NormalGettedRewards_.insert(claim.normal.begin(), claim.normal.end());
    mHL_BP_SpecialGettedRewards_.insert(claim.special.begin(), claim.special.end());
}

void HomelandPass::ActivatePaidTrack(std::function<void(bool success)> callback) {
    if (!*SessionFlags::IsUseTcp) return;
    Server().PayHomelandVip([callback = std::move(callback)](bool success, const ServerRequests::HomelandPass& data) {
        if (success) {
            Manager<HomelandPass>().CheckHomeLandBattlePassData(data.get());
            for (const char* group :
                 {"HL_BP_RefreshTokenState", "HL_BP_RefreshClaimAllState", "HL_BP_RefreshAllBattlePass"})
                UI_Manager::Refresh(group, "");
            if (const auto& config = Running<TimedOffers>().mHLBattlePassConfig_)
                Manager<HomelandRecord>().mHomeLandBattlePassEndTime = static_cast<int64_t>(config->endtime() / 1000);
            UI_Manager::Refresh("UI_Home_Idle_RefreshConvert", "");
        }
        // Runs after the data and windows are updated, so the callback sees the new state, and it
        // also hears of a failure. An empty function would throw if called.
        if (callback) callback(success);
    });
}

void HomelandPass::OnHomeLandPassClaimed(const Claim& claim, const RewardItems* granted, const HLBattlePassData* pass) {
    // A refusal ends here, before stock, pass data or windows change, so the same steps can be
    // claimed again.
    if (!granted) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
    // The platforms and cannons are the player's from now on, whenever their window gets its turn: the server has
    // booked both, whichever track they came on.
    HomelandStock& stock = Manager<HomelandStock>();
    stock.RefreshHLPlatformData(granted->platformarray(), true);
    for (const auto& cannon : HomelandConverters::ConvertFrom(granted->cannonarray()))
        stock.AddHLCannonData(cannon, true);
    const bool hasGoods = HasGoods(*granted);
    // With goods, the platforms wait until the goods window closes; without, they are shown at
    // once.
    hasGoods ? ShowGoods(*granted) : ShowPlatforms(*granted);

    // Comes before the refreshes, so that the windows draw the new claimed steps. If the answer
    // has no pass, the old data stays.
    CheckHomeLandBattlePassData(pass);
    for (const char* group : {"HL_BP_RefreshTokenState", "HL_BP_RefreshClaimAllState", "HL_BP_RefreshAllBattlePass"}) {
        UI_Manager::Refresh(group);
    }
    if (hasGoods) ReportClaim(claim, *granted);
}

void HomelandPass::ReportClaim(const Claim& claim, const RewardItems& granted) const {
    for (const GoodsItem& goods : granted.goods()) {
        if (Is(goods, ItemType::eMoreLife)) {
            analytics::GoodsSpent(ItemType::eMoreLife, "getmorelife_batter_oneKey", goods.count());
        }
    }
    const auto reportFreeTrack = [&](ItemType type, std::string_view action) {
        int total = 0;
        for (const int step : claim.normal) {
            // The configuration may have been replaced by a shorter one while the request was
            // under way, so a claimed step need not exist any more.
            if (step < std::ssize(mHL_Rewards_)) total += CountOf(type, *mHL_Rewards_[step].normal);
        }
        // One report covers the whole claim: free rewards of 100 and 200 gold are reported as 300.
        // A type that did not occur is not reported.
        if (total > 0) analytics::GoodsSpent(type, action, total);
    };
    reportFreeTrack(ItemType::eGold, "base_battlepass_coins");
    reportFreeTrack(ItemType::eDiamond, "base_battlepass_gems");
}
