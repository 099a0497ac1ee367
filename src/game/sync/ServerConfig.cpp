/*
 * Passes the sync data of a login reply to the handlers of the running game, and decides which
 * battle pass season is in force. The two login entry points differ in the reply they read, one
 * mostly with lists of records and one mostly with single ones, and share helpers for the parts
 * that both carry. Records are copied out of the reply on the way, so the handlers may keep them
 * after it is gone. The battle pass check is a separate entry: it works on the season stored in
 * SeasonPass and, in local mode, also carries the saved counters over into a new season.
 */
#include "game/sync/ServerConfig.h"

#include "data/rewards/PassAward.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TimedLogin.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Delegations.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/ServerSync.h"
#include "game/sync/ShareReply.h"
#include "game/sync/SpecialOffers.h"
#include "game/sync/TimedEventChecks.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"

namespace {

// Gives the flag a name at the call sites; `!kAutoPop` passes false.
constexpr bool kAutoPop = true;
// Claim bits are searched from here down to 1. Bit 0 is not looked at, so 0 can stand for "nothing
// claimed".
constexpr int kLastClaimBit = 31;

// Nanoseconds are cut, not rounded: 12 s and 345,678,901 ns give 12,345. An unset stamp gives 0.
uint64_t ToMillis(const google::protobuf::Timestamp& stamp) {
    return static_cast<uint64_t>(stamp.seconds()) * 1000 + static_cast<uint64_t>(stamp.nanos() / 1'000'000);
}

// Both logins call this after the lists are handed out. It also stores the feedback hint, which
// has nothing to do with the refresh itself.
void StartTimedRefresh(const PlaneTcp::Syncdata& sync) {
    Manager<LoginNotes>().mFeedBackHintV_ = sync.feedbackhint();
    TimedRefreshInfoManager::GetInstance()->InitTimedRefreshInfo(sync.initializetimedrefreshdataversionliststr(),
                                                                 static_cast<int>(sync.timedfreshintevalsecond()),
                                                                 sync.initializetimedrefreshremoteconfigdatastr());
}

/// What both logins hand on alike: mail, activities, notice, fixed packs and dynamic offers.
void CheckCommonLists(const PlaneTcp::Syncdata& sync) {
    // A list has no presence of its own, so an empty one is handed on as an empty list; a single
    // record that is missing is handed on as null.
    Running<Mailbox>().CheckEmails(ShareAll(sync.email()), false);
    Running<ActivitySchedule>().CheckActivities(ShareAll(sync.activity()));
    Running<Mailbox>().CheckNotice(ShareOne(sync.has_notice(), sync.notice()));
    Running<SpecialOffers>().CheckPaymentKAC(ShareOne(sync.has_kacs(), sync.kacs()));
    Running<OfferLists>().CheckDynamicOffers(ShareAll(sync.dynamicoffers()));
}

/// The offers that hang on the player's progress, from the exchange list to the super-value packs.
void CheckProgressOffers(const PlaneTcp::Syncdata& sync, bool autoPopEpicBox) {
    OfferLists& offers = Running<OfferLists>();
    offers.CheckVantorExchangeList(ShareAll(sync.vantorexchangelist()));
    Running<TimedEventChecks>().CheckLuckyEpicBoxData(ShareOne(sync.has_luckyepicboxdata(), sync.luckyepicboxdata()),
                                                      autoPopEpicBox);
    offers.CheckDailyGifts(ShareOne(sync.has_dailygift(), sync.dailygift()));
    offers.CheckUserDifferentGifts(ShareAll(sync.alluserdifferentgifts()));
    offers.CheckSuperValueGifts(ShareAll(sync.supervaluegift()));
}

}  // namespace

void ServerConfig::CheckServerConfigInLoginStepThreeTCP(const PlaneTcp::RespLoginStepTri& reply) {
    const PlaneTcp::Syncdata& sync = reply.syncdata();
    TimedEventChecks& events = Running<TimedEventChecks>();
    OfferLists& offers = Running<OfferLists>();

    // The time comes from LoginNotes and not from this reply, so it must have been stored before
    // this step runs.
    Running<PersonMerge>().CheckLastLoginTime(Manager<LoginNotes>().mLastLoginTimestamp);
    events.CheckGemWheelConfigs(ShareAll(sync.gemwheelconfigs()));
    events.CheckCustomGifts(ShareAll(sync.customgifts()));
    // Field 52; the older field 49 is never read.
    events.CheckLuckChestConfigs(ShareAll(sync.luckychestconfig30s()), kAutoPop);
    events.CheckBattlePassConfigs(ShareAll(sync.battlepassconfignews()));
    CheckCommonLists(sync);
    events.CheckEpicLottoDatas(ShareAll(sync.epiclottodatas()), kAutoPop);
    // This call and the next pass false, while the older login passes true for its total pay
    // record.
    events.CheckTotalPayDatas(ShareAll(sync.totalpays()), !kAutoPop);
    offers.CheckNewUserTotalPay(ShareOne(sync.has_newuser7daystotalpay(), sync.newuser7daystotalpay()), !kAutoPop);
    events.CheckGemCarnivalDatas(ShareAll(sync.gemcarnivaldatas()), kAutoPop);
    CheckProgressOffers(sync, kAutoPop);
    events.CheckChristmasDatas(ShareAll(sync.christmasdatas()), kAutoPop);
    events.CheckSpringFestivalDatas(ShareAll(sync.springfestivaldatas()), kAutoPop);
    offers.CheckForgingTwoActivityData(ShareOne(sync.has_forgingtwodata(), sync.forgingtwodata()));
    events.CheckForgingTwoCongfigs(ShareAll(sync.forgingtwoconfigarray()));
    events.CheckAnniversaryDatas(ShareAll(sync.anniversarydatas()), kAutoPop);
    events.CheckDiceConfigs(ShareAll(sync.diceconfigdatas()));
    offers.CheckNewUserDiceConfigs(ShareOne(sync.has_newuser7daysdiceconfigdata(), sync.newuser7daysdiceconfigdata()));
    events.CheckHitBallBattlePassConfigs(ShareAll(sync.hitballbattlepassconfigs()));
    events.CheckTrialFieldConfig(ShareAll(sync.trialfieldconfig()));
    // CheckPaymentKAC has already called this once through the common lists; this second call
    // comes after the events and offers above have been handed on.
    TimedLogin::CheckAndResetTimingloginTimeInfo();
    // The homeland and the delegated tasks are handed on by this login only; the older one does
    // not read them.
    Running<HomelandSync>().CheckHomelandPlayer(ShareOne(sync.has_homelandplayerconfig(), sync.homelandplayerconfig()));
    Running<Delegations>().CheckDelegateTaskConfig(ShareOne(sync.has_delegatetaskcnf(), sync.delegatetaskcnf()));
    StartTimedRefresh(sync);
    SessionServices::ComeBackNotification();
}

void ServerConfig::CheckServerConfigTcp(const PlaneTcp::RespLogin& reply) {
    const PlaneTcp::Syncdata& sync = reply.syncdata();
    TimedEventChecks& events = Running<TimedEventChecks>();
    LoginNotes& notes = Manager<LoginNotes>();
    // Stored before the merge check below, which is given the same value, and kept for
    // CheckServerConfigInLoginStepThreeTCP, which reads it from here.
    notes.mLastLoginTimestamp = ToMillis(reply.lastlogintimestamp());
    notes.mHasTwitterCode_ = reply.hastwittercode();
    Running<PersonMerge>().CheckLastLoginTime(notes.mLastLoginTimestamp);

    // A wheel whose start or end is 0 counts as absent: start 1000 with end 0 hands on null. The
    // other single records go by their presence alone.
    const bool wheelRuns =
        sync.has_gemwheelconfig() && sync.gemwheelconfig().starttime() != 0 && sync.gemwheelconfig().endtime() != 0;
    events.CheckGemWheelConfig(ShareOne(wheelRuns, sync.gemwheelconfig()));
    events.CheckCustomGift(ShareOne(sync.has_customgift(), sync.customgift()));
    events.CheckBattlePassConfigNew(ShareOne(sync.has_battlepassconfignew(), sync.battlepassconfignew()));
    CheckCommonLists(sync);
    events.CheckEpicLottoData(ShareOne(sync.has_epiclottodata2(), sync.epiclottodata2()), kAutoPop);
    events.CheckTotalPayData(ShareOne(sync.has_totalpay(), sync.totalpay()), kAutoPop);
    events.CheckGemCarnivalData(ShareOne(sync.has_gemcarnivaldata(), sync.gemcarnivaldata()), kAutoPop);
    CheckProgressOffers(sync, kAutoPop);
    events.CheckChristmasData(ShareOne(sync.has_christmasdata(), sync.christmasdata()), kAutoPop);
    events.CheckSpringFestivalData(ShareOne(sync.has_springfestivaldata(), sync.springfestivaldata()), kAutoPop);
    events.CheckAnniversaryData(ShareOne(sync.has_anniversarydata(), sync.anniversarydata()), kAutoPop);
    events.CheckDiceConfig(ShareOne(sync.has_diceconfigdata(), sync.diceconfigdata()));
    events.CheckHitBallBattlePassConfig(ShareOne(sync.has_hitballbattlepassconfig(), sync.hitballbattlepassconfig()));
    events.CheckTrialFieldConfig(ShareAll(sync.trialfieldconfig()));
    TimedLogin::CheckAndResetTimingloginTimeInfo();
    StartTimedRefresh(sync);
}

// Refers to the pointer inside SeasonPass, so its target changes with the next CheckBattlePass.
// Copy the pointer to keep a season; it is null when none is in force.
const std::shared_ptr<::BattlePassConfig>& ServerConfig::BattlePassConfig() const {
    return Running<SeasonPass>().mBattlePassConfig;
}

void ServerConfig::CheckBattlePass() {
    SeasonPass& pass = Running<SeasonPass>();
    // With no season received, the running one is left as it is and only the windows are
    // refreshed.
    if (!pass.mBattlePassConfigBak) return UI_Manager::Refresh("RefreshBattlePass");
    // `season` is a reference to the running pointer, so setting it to null below ends the running
    // season. The received one stays in the backup, and a later call can bring it back once the
    // player qualifies.
    auto& season = pass.mBattlePassConfig = pass.mBattlePassConfigBak;
    // The server's time as last received, not the running clock.
    const int64_t netTime = Running<PersonMerge>().GetNetTime();
    // A season still runs in the very second of its expiry: with expiry 1000, time 1000 keeps it
    // and 1001 drops it.
    if (static_cast<int64_t>(season->expiretime()) < netTime || season->battlepasseindex() < 0 ||
        season->battlepassseason() < 0) {
        season = nullptr;
    }
    // Both must hold: a player at stage 1 with another purchase type sees the pass, and from stage
    // 2 on everyone does.
    const bool tooEarly = Running<PlayerProgress>().mAchieveStage_ <= 1 &&
                          Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eCommon;
    if (tooEarly) season = nullptr;
    // The server keeps the season's progress; only the local mode settles it here.
    if (season && !*SessionFlags::IsUseTcp) {
        // -1 means not decided yet. This has to come before the reset below, which clears the
        // token fields it reads.
        if (pass.mCheckIsInOldSeason_ == -1) {
            pass.mCheckIsInOldSeason_ =
                pass.mTokenPassBit_ >= 1 || pass.mTokenSeasonInt_ == pass.mPassSeasonInt_ ? 1 : 0;
            Manager<ServerSync>().Sync();
        }
        // A new season has begun, for example saved 4 and received 5: claims, kills and token
        // start from nothing. The old-season mark falls from 1 to 0 too, so the old awards are not
        // loaded below.
        if (pass.mPassSeasonInt_ != season->battlepassseason()) {
            pass.mNormalPassBit_ = pass.mTokenPassBit_ = pass.mTokenSeasonInt_ = pass.mPassKillCount_ = 0;
            pass.mHasPassToken_ = false;
            if (pass.mCheckIsInOldSeason_ == 1) {
                pass.mCheckIsInOldSeason_ = 0;
                Manager<ServerSync>().Sync();
            }
        }
        Log::Info("mhr=======CheckIsInOldSeason3=>{}", pass.mCheckIsInOldSeason_);
        if (pass.mCheckIsInOldSeason_ == 1) {
            Log::Info("mhr=======InitOldPassAwardData");
            pass.InitOldPassAwardData();
        }
        const auto awards = pass.GetPassAwardList();
        // Set only after the comparison above, which needs the old number, and before the token
        // check below, which needs the new one.
        pass.mPassSeasonInt_ = season->battlepassseason();
        int highest = 0;
        // The highest award claimed on either track: normal bits 0110 and token bits 1000 join to
        // 1110, which gives 3.
        for (int bit = kLastClaimBit; bit >= 1; --bit) {
            if (((pass.mNormalPassBit_ | pass.mTokenPassBit_) >> bit) & 1) {
                highest = bit;
                break;
            }
        }
        if (awards && !awards->empty()) {
            // Claims beyond the list count as its last award: 12 with ten awards becomes 9. The
            // kill count is then raised to what that award needs, and is never lowered here.
            highest = std::min(highest, static_cast<int>(awards->size()) - 1);
            pass.mPassKillCount_ = std::max(pass.mPassKillCount_, (*awards)[highest]->AcKillCount);
        }
        if (pass.mTokenPassBit_ > 0 || pass.mTokenSeasonInt_ == pass.mPassSeasonInt_) pass.mHasPassToken_ = true;
        RegisterRefreshAt("BattlePassData", season->expiretime(), "battle_pass");
        // Saved last, when all the counters above are settled.
        RewardSections::SavePassInfo(CurrentArchive(), true);
    }
    UI_Manager::Refresh("RefreshBattlePass");
}
