/*
 * Keeps the player's progress in the pass of the ball activity: score, claimed levels, the paid
 * track, entries and bonus planes. The config supplies the levels, while the progress comes from
 * the archive or the server, and WaitingRewards compares the two to find what can be claimed.
 * Paying and claiming take one of two ways: with TCP in use the server's answer replaces the
 * progress, and otherwise it is changed here. Either way the result is saved before the pass
 * windows are refreshed.
 */
#include "game/modes/HitBallPass.h"

#include <numeric>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/rules/Draws.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/BattlePasses.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/SectionLayout.h"
#include "tables/Plane.h"

namespace {

constexpr int kEntriesPerDay = 3;
constexpr size_t kBonusPlanes = 3;
constexpr uint64_t kDayMillis = 86'400'000;

// A copy into a set sorts the numbers and drops repeated ones, as happens with the claimed levels.
template <class To, class From>
To CopyAs(const From& numbers) {
    return To(numbers.begin(), numbers.end());
}

/// That window also puts them into the storage.
void ShowRewards(const SharedList<BaseItemData>& rewards) {
    Manager<CollectPopUps>().ShowGotItemPop(rewards);
}

void RefreshPassWindows() {
    UI_Manager::Refresh("HB_RefreshAll_BattlePass");
    UI_Manager::Refresh("HB_Refresh_ClaimAllState");
}

/// A list that the section lacks is read as empty.
template <class Numbers>
void NumbersKey(Section& keys, std::string_view name, Numbers& numbers) {
    // One function serves both directions: a write starts from a copy of the numbers, and a read
    // starts empty, so old numbers do not survive it.
    std::vector<int> list = keys.IsReading() ? std::vector<int>{} : CopyAs<std::vector<int>>(numbers);
    keys.Objects(name, list, [](Section& entry, int& number) { entry.Key("i", number); }, Section::Stray::eSkipped);
    numbers = CopyAs<Numbers>(list);
}

// The same keys are used for loading and saving, so a changed name would no longer find the value
// in an existing save. The levels and the pay index are not stored, since the config brings them.
void SectionKeys(Section& keys) {
    HitBallPass& pass = Manager<HitBallPass>();
    keys.Key("hbms", pass.mHB_MainScore_);
    keys.Key("hbebavt", pass.mHB_EnterBallActivityVaildTimes_);
    keys.Key("hbhpsr", pass.mHB_HadPaySpecialReward_);
    keys.Key("hbavid", pass.mHB_ActivityVersionID_);
    NumbersKey(keys, "hbbpngri", pass.mHB_BP_NormalGettedRewardIndexex_);
    NumbersKey(keys, "hbbsgri", pass.mHB_BP_SpecialGettedRewardIndexex_);
    NumbersKey(keys, "hbhupid", pass.mHB_HadUsedPlaneID_);
    NumbersKey(keys, "hbbpids", pass.mHB_BonusPlaneIDs_);
}

constexpr SectionLayout kSection{&ArchiveData::_mHitBallData, "LoadHitBallActivityData Error", SectionKeys};

}  // namespace

void HitBallPass::SyncHitBallActivityConfig(const HitBallBattlePassConfig& config) {
    mHB_ActivityVersionID_ = config.battlepassseasion();
    mHB_PayIndex_ = config.battlepassepayindex();
    mHB_AllPlayTime_ = config.allplaytime();
    // Cleared before the check, so a config that fails it leaves no levels behind from the one
    // before.
    mHB_RewardDatas_.clear();
    mHB_RewaedDataList_.clear();

    const int levels = config.rewardsscores_size();
    // The three lists run in parallel, one entry per level. If their lengths differ, no level is
    // taken over and nothing can be claimed.
    mHB_DataVaild_ = config.normalrewardsgoods_size() == levels && config.specialrewardsgoods_size() == levels;
    if (!mHB_DataVaild_) return;
    for (int i = 0; i < levels; ++i) {
        const Level level{config.rewardsscores(i),
                          ProtoClassExtend::ConvertToBaseItemData(config.normalrewardsgoods(i)),
                          ProtoClassExtend::ConvertToBaseItemData(config.specialrewardsgoods(i))};
        mHB_RewardDatas_.push_back(level);
        // The flat list alternates between the tracks: the level at index 3 has its free reward at
        // 6 and its paid one at 7.
        mHB_RewaedDataList_.push_back(level.freeReward);
        mHB_RewaedDataList_.push_back(level.paidReward);
    }
}

// Replaces the whole progress with the server's and saves it. Without data the present state
// stays.
void HitBallPass::CheckHitBallData(const HitBallBattlePassData* data) {
    if (!data) return;
    mHB_MainScore_ = data->mainscore_();
    mHB_EnterBallActivityVaildTimes_ = data->enteractivityvaildtimes_();
    mHB_HadPaySpecialReward_ = data->hadpayspecialreward_();
    mHB_ActivityVersionID_ = data->lastpassseasion_();
    mHB_BP_NormalGettedRewardIndexex_ = CopyAs<std::set<int>>(data->normalrewardindexes_());
    mHB_BP_SpecialGettedRewardIndexex_ = CopyAs<std::set<int>>(data->specialrewardindexes_());
    mHB_HadUsedPlaneID_ = CopyAs<std::vector<int>>(data->hadusedplanesid_());
    mHB_BonusPlaneIDs_ = CopyAs<std::vector<int>>(data->bonusplanesid_());
    SaveHitBallActivityData(CurrentArchive(), false);
}

// Gives the score to aim for, and in `level` the number of the level being worked on, from 1. With
// levels at 100, 200 and 300 and a score of 250, two are reached, so `level` is 3 and the result
// 300.
int HitBallPass::GetHBCurrentMaxScore(int& level) const {
    const int levels = std::ssize(mHB_RewardDatas_);
    int reached = 0;
    for (int i = 0; i < levels; ++i) {
        // The last match counts, so the scores must rise from level to level.
        if (mHB_MainScore_ >= mHB_RewardDatas_[i].score) reached = i + 1;
    }
    level = reached + 1;
    // Once all levels are reached, the last score stays the target. With no levels the index is
    // -1, for which GetHBCehckScore gives 0.
    return GetHBCehckScore(std::min(reached, levels - 1));
}

int HitBallPass::GetHBCehckScore(int level) const {
    return level >= 0 && level < std::ssize(mHB_RewardDatas_) ? mHB_RewardDatas_[level].score : 0;
}

bool HitBallPass::IsHBHadRewardCanClaim() const {
    return !WaitingRewards().IsEmpty();
}

HitBallPass::Claim HitBallPass::WaitingRewards() const {
    Claim claim;
    int next = 0;
    GetHBCurrentMaxScore(next);
    // `next` is one more than the number of levels reached, so this visits just those, and none
    // when the list is empty.
    for (int i = 0; i < next - 1; ++i) {
        if (!mHB_BP_NormalGettedRewardIndexex_.contains(i)) {
            claim.freeLevels.push_back(i);
            claim.rewards.push_back(mHB_RewardDatas_[i].freeReward);
        }
        // Paid levels are left out until the track is bought; from then on, those reached earlier
        // can be claimed too.
        if (mHB_HadPaySpecialReward_ && !mHB_BP_SpecialGettedRewardIndexex_.contains(i)) {
            claim.paidLevels.push_back(i);
            claim.rewards.push_back(mHB_RewardDatas_[i].paidReward);
        }
    }
    // A level may have no reward on a track. Its index stays in the list of levels even so.
    std::erase(claim.rewards, nullptr);
    return claim;
}

void HitBallPass::ActivatePaidTrack(std::function<void(bool success)> callback) {
    const auto announce = [](bool success) {
        if (!success) return;
        for (const std::string_view group :
             {"HB_Refresh_TokenState", "HB_Refresh_ClaimAllState", "HB_RefreshAll_BattlePass"})
            UI_Manager::Refresh(group, "");
    };
    // Without TCP there is no answer to wait for, so the track is opened, saved and announced
    // within this call.
    if (!*SessionFlags::IsUseTcp) {
        HitBallPass& pass = Manager<HitBallPass>();
        pass.mHB_HadPaySpecialReward_ = true;
        pass.SaveHitBallActivityData(CurrentArchive(), false);
        announce(true);
        if (callback) callback(true);
        return;
    }
    Server().PayHitBallVip(
        [announce, callback = std::move(callback)](bool success, const ServerRequests::HitBallPass& data) {
            // The new state must be in place before the windows are refreshed, or they would show
            // the old one. A failure refreshes nothing but still reaches the callback.
            if (success) Manager<HitBallPass>().CheckHitBallData(data.get());
            announce(success);
            if (callback) callback(success);
        });
}

void HitBallPass::HBClaimAllBattlePassReward() {
    const Claim claim = WaitingRewards();
    if (claim.IsEmpty()) return;
    // No level is marked here. That happens with the server's answer, so after a failure the
    // rewards can still be claimed.
    if (*SessionFlags::IsUseTcp) {
        return Server().GetHitBallShop(
            [](bool success, const auto& pass, const auto& items) {
                Manager<HitBallPass>().OnHBClaimAnswered(success, items, pass.get());
            },
            claim.freeLevels, claim.paidLevels);
    }

    // Marked before the save and the refresh, so that both see these levels as claimed.
    mHB_BP_NormalGettedRewardIndexex_.insert(claim.freeLevels.begin(), claim.freeLevels.end());
    mHB_BP_SpecialGettedRewardIndexex_.insert(claim.paidLevels.begin(), claim.paidLevels.end());
    ShowRewards(claim.rewards);
    SaveHitBallActivityData(CurrentArchive(), false);
    RefreshPassWindows();
}

void HitBallPass::OnHBClaimAnswered(bool success, const SharedList<BaseItemData>& items,
                                    const HitBallBattlePassData* data) {
    if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));

    ShowRewards(items);
    CheckHitBallData(data);
    RefreshPassWindows();
    // Only extra lives are reported, with their count. An entry that is not an ItemData gives null
    // in the cast and is passed over.
    for (const std::shared_ptr<BaseItemData>& item : items) {
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        if (goods && goods->mItemType_ == ItemType::eMoreLife) {
            analytics::GoodsSpent(ItemType::eMoreLife, "getmorelife_batter_oneKey", goods->mCount_);
        }
    }
}

bool HitBallPass::IsShowHitBallActivityMark() const {
    const auto& season = Running<TimedOffers>().mHitBallBattlePassConfig_;
    if (Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_PlaneUpgrade || !season) return false;
    const uint64_t now = Calendar::GetTimeStamp(true);
    // Both ends are exclusive. With 25 hours left, a remaining entry is enough for the mark; with
    // 23 hours left, only a waiting reward brings it up.
    if (now <= season->starttime() || now >= season->endtime()) return false;
    // The last day is for claiming only.
    return (mHB_EnterBallActivityVaildTimes_ > 0 && now + kDayMillis < season->endtime()) || IsHBHadRewardCanClaim();
}

void HitBallPass::ResetHitBallActivityByNewDay() {
    mHB_EnterBallActivityVaildTimes_ = kEntriesPerDay;
    mHB_HadUsedPlaneID_.clear();
    GenerateBallActivityNewBonusPlanes();
    // Saved once, after the entries, used planes and bonus planes have all been renewed.
    SaveHitBallActivityData(CurrentArchive(), true);
}

void HitBallPass::ResetHitBallActivityByVersionChanged() {
    mHB_MainScore_ = 0;
    mHB_BP_NormalGettedRewardIndexex_.clear();
    mHB_BP_SpecialGettedRewardIndexex_.clear();
    mHB_HadPaySpecialReward_ = false;
    // Has to come last, because it does the saving for the fields cleared above as well.
    ResetHitBallActivityByNewDay();
}

void HitBallPass::GenerateBallActivityNewBonusPlanes() {
    // The bonus planes are held as row numbers of the plane table, counted from 0, and the draw
    // does not repeat a row.
    std::vector<int> rows(RowCount(tables::Plane::kTable));
    std::iota(rows.begin(), rows.end(), 0);
    mHB_BonusPlaneIDs_ = DrawWithoutReplacement(std::move(rows), kBonusPlanes, Random::Source());
}

void HitBallPass::SaveHitBallActivityData(ArchiveData* data, bool isDirectSave) const {
    // SectionKeys works on the manager's HitBallPass and not on this object, so saving another
    // instance would store the manager's values.
    kSection.Save(data, isDirectSave);
}

void HitBallPass::LoadHitBallActivityData(const ArchiveData* data) {
    kSection.Load(data);
}
