/*
 * Spreads the server's homeland record over the managers that keep its parts: raids and production
 * in HomelandRecord, scores in HomelandStanding, and the pass, layouts and boosters in their own.
 * CheckHomelandPlayer takes the whole record, and HearRaidOnBase asks for a new one, from which
 * TakeRaidsOf takes only a part. The pass that counts now is kept in TimedOffers and mirrored into
 * HomelandPass, either picked from a list by its times or given singly. Timed refreshes ask again
 * when the bought pass ends or the pick changes, and windows learn of changes through refresh
 * events.
 */
#include "game/sync/HomelandSync.h"

#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/sync/ShareReply.h"
#include "game/sync/Tips.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/WindowPick.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace {

constexpr int64_t kMillisPerSecond = 1000;
constexpr std::string_view kPassRefresh = "CheckHomeLandBattlePassConfig";

}  // namespace

void HomelandSync::HearRaidOnBase(const std::string& notice) {
    Running<Tips>().ShowTips(notice, true);
    const auto refresh = TimedRefreshInfoManager::GetInstance();
    if (!refresh) return;
    refresh->GetSingleTimedRefreshInfo(std::string(TimedRefreshInfoManager::TRI_HomePlayerData),
                                       [](const TimedRefreshInfoManager::Reply* reply) {
                                           // The reply comes later, when the managers may be gone,
                                           // so both are tested before use. Without a record in
                                           // the reply nothing changes, and kBaseRaided is not
                                           // raised.
                                           if (!reply || !reply->has_homelandplayerconfig() || !HasManager()) return;
                                           Running<HomelandSync>().TakeRaidsOf(reply->homelandplayerconfig());
                                       });
}

// Leaves the layouts, the pass, the boosters and the start and end of the production run as they
// were. The event comes last, so that windows redraw from the new values.
void HomelandSync::TakeRaidsOf(const HomelandPlayer& player) {
    HomelandRecord& record = Manager<HomelandRecord>();
    record.mHLAttackInfoRF_ = ShareAll(player.attackinformation());
    record.mHLDefenceInfoRF_ = ShareAll(player.defenseformation());
    record.mHomelandTotalOfflineRewards = BackEnd::ConvertFrom(player.totalofflinereward());
    record.mHomelandRealRewardsInfo = ShareAll(player.offlinerewardarray());
    Manager<HomelandStanding>().mHLRankScore_ = player.rankscore();
    UI_Manager::Refresh(kBaseRaided);
}

void HomelandSync::CheckHomelandPlayer(const std::shared_ptr<HomelandPlayer>& player) {
    if (!player) return;
    HomelandRecord& record = Manager<HomelandRecord>();
    HomelandStanding& standing = Manager<HomelandStanding>();
    record.mHLVersionId_ = player->versionid();
    record.mHLAttackInfoRF_ = ShareAll(player->attackinformation());
    Manager<HomelandLayouts>().RefreshHLPlatformConfigData(player->platformarray());
    record.mHLLastOfflineRewardTime_ = player->timestamp();
    standing.mHLRankScore_ = player->rankscore();

    CheckHomeLandBattlePassConfigs(ShareAll(player->homelandbattlepassconfigs()));
    // An unset message field would read as a default object, so its absence is passed on as null
    // instead.
    Manager<HomelandPass>().CheckHomeLandBattlePassData(
        player->has_homelandbattlepassdata() ? &player->homelandbattlepassdata() : nullptr);

    record.mHLIsPopReward_ = player->ispopreward();
    record.mHLLastRankScore_ = player->lastrankscore();
    standing.mGotRankArray_.assign(player->gotrankarray().begin(), player->gotrankarray().end());
    // Before the new highest score is taken: the ranks reached with the old one.
    standing.CheckHLRankRewards();

    record.mHomelandMakeMTEndTime = player->endtimestamp();
    record.mHomelandTotalOfflineRewards = BackEnd::ConvertFrom(player->totalofflinereward());
    record.mHomelandRealRewardsInfo = ShareAll(player->offlinerewardarray());
    record.mHLAttackOtherInfoRF_ = ShareAll(player->invadeinformation());
    record.mHomeLandBattlePassEndTime = player->battlepassendtime();

    standing.mHL_HightRankScore_ = player->highestscore();
    record.mHLFreeEnterGameTimes_ = player->dailyattack();
    record.mHLDefenceInfoRF_ = ShareAll(player->defenseformation());

    // Also for an end that is 0 or past, which cancels the one that waits.
    const int64_t end = std::max<int64_t>(player->battlepassendtime(), 0) * kMillisPerSecond;
    // Seconds become milliseconds here. The end is held at 0 or above first, since a negative
    // number would turn into an enormous unsigned time.
    RegisterRefreshAt("HomelandData", static_cast<uint64_t>(end), "homeland_PlayerData");

    HomelandBoosters& boosters = Manager<HomelandBoosters>();
    const std::vector<uint64_t> ends(player->skillendtimestamparray().begin(), player->skillendtimestamparray().end());
    // The items are passed as a view into the message, not copied; the caller's pointer keeps them
    // alive during the call.
    boosters.CheckBoosterList({player->skillitemarray().data(), static_cast<size_t>(player->skillitemarray_size())},
                              ends, true);
    boosters.CheckShowBooster(player->isshowbooster());
}

void HomelandSync::CheckHomeLandBattlePassConfigs(const SharedList<HLBattlePassConfig>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    HomelandPass& pass = Manager<HomelandPass>();
    offers.mHLBattlePassConfigs_ = configs;
    uint64_t recheck = 0;
    // Picks one config by its start and end, or none, and sets recheck to the time at which the
    // choice has to be made again. It stays 0 when there is no such time, and then no refresh is
    // registered.
    offers.mHLBattlePassConfig_ = PickWindow(
        configs, [](const HLBattlePassConfig& config) { return std::pair{config.starttime(), config.endtime()}; },
        recheck);
    if (offers.mHLBattlePassConfig_) {
        pass.SyncHomeLandBpConfig(*offers.mHLBattlePassConfig_);
    } else {
        // Only the flag is dropped; the other pass values stay as they were.
        pass.mHL_IsValid_ = false;
    }
    if (recheck != 0) RegisterRefreshAt("HomeLandBattlePass", recheck, "hitHomelandBattlePass");
    UI_Manager::Refresh(kPassRefresh);
}

void HomelandSync::CheckHomeLandBattlePassConfig(const std::shared_ptr<HLBattlePassConfig>& config) {
    TimedOffers& offers = Running<TimedOffers>();
    HomelandPass& pass = Manager<HomelandPass>();
    if (config && config->starttime() != 0 && config->endtime() != 0) {
        offers.mHLBattlePassConfig_ = config;
        // The season is compared, and the old progress reset, before the new config is synced, so
        // that the reset cannot undo what the sync writes. With season 4 held and 5 arriving, the
        // pass is reset and then filled; with 4 again, it is only synced.
        if (config->battlepassseasion() != pass.mHL_BP_Version_) pass.ResetHomeLandBPByVersionChanged();
        pass.SyncHomeLandBpConfig(*config);
    } else {
        pass.mHL_IsValid_ = false;
        offers.mHLBattlePassConfig_ = nullptr;
    }
    UI_Manager::Refresh(kPassRefresh);
}
