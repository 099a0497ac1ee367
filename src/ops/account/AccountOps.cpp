/*
 * Builds requests with a fresh envelope, fills them from the managers or the arguments, and
 * answers the caller's callback when the reply or the failure comes. The uploads read the player's
 * model and leave it alone, while RefreshStamina writes its reply into it. UploadPersonData takes
 * its payload from ArchiveUploadText and reports an exception through UploadError. GetPlayerInfo
 * relies on PlayerInfoFrom, and that on OwnershipOf, to turn a profile record into a PlayerInfo.
 * An outdated client, noticed in GetTimedRefreshDatas, ends in RestartClean, which drops the
 * session and goes back to the splash.
 */
#include "ops/account/AccountOps.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/profile/PlayerInfo.h"
#include "game/offers/EventCounters.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/ActivityTips.h"
#include "game/session/GZip.h"
#include "game/session/NoticeWindows.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonUpload.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "ops/LatestUpload.h"
#include "ops/PlaneTcpOp.h"
#include "ops/SendForDone.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"

namespace {

using SendMode = PlaneTcpOp::SendMode;

/// The server's answer when the client's data is too old to refresh: it must start again.
constexpr uint32_t kDataOutdatedCode = 65;
constexpr int kOutdatedTitleText = 176;
constexpr int kOutdatedText = 175;
// A worn piece's id packs three numbers: table times 1,000,000, plus row times 1,000, plus level.
// Row and level therefore each stay within 0 to 999.
constexpr int kEquipmentTableFactor = 1'000'000;

/// Outdated data on the server's side: the game starts again from the splash with nothing of this session left, so
/// that the splash connects, initialises and logs in afresh.
void RestartClean() {
    // Paused while the connection still stands, before the steps that take it down. Either manager
    // may be absent, hence the two null checks.
    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->Pause();
    if (const auto tcp = PlaneTcpMgr::GetInstance()) {
        tcp->Disconnect();
        tcp->Reset();
    }
    // All three flags are lowered before the scene changes, so the splash does not find a set-up,
    // a login or a login request left over from this session.
    PlaneTcpOp::Reset();
    PlaneTcpOp::Logout();
    LoginState::HasRequestLogin = false;
    SceneTransitions::TestGoSplash();
}
constexpr int kEquipmentRowFactor = 1000;

void Tell(const AccountOps::Result& callback, bool result) {
    if (callback) callback(result);
}

/// Whether the player owns each plane or pilot of their own table, at the level that the server's list gives by
/// index. The first of each is owned in any case.
template <class Map, class Key>
OrderedMap<Key, PlayerInfo::Ownership> OwnershipOf(const Map& ownTable,
                                                   const google::protobuf::RepeatedField<int32_t>& owned,
                                                   const google::protobuf::RepeatedField<int32_t>& levels) {
    OrderedMap<Key, PlayerInfo::Ownership> result;
    // The client's own table decides which keys appear: an index that only the server knows is
    // dropped, and one that the server does not list is kept as not owned.
    for (const auto& [key, record] : ownTable) {
        const int index = static_cast<int>(key);
        const bool has = index == 0 || std::ranges::find(owned, index) != owned.end();
        // Levels are looked up by the plane's or pilot's index, not by its place in the owned
        // list. With owned {0, 3} and levels {5, 1, 1, 7}, key 3 gets level 7, and key 2 is not
        // owned and gets 1. An owned index beyond the end of the levels also gets 1.
        const int level = has && index < levels.size() ? levels[index] : 1;
        result[Key(index)] = {has, level};
    }
    return result;
}

}  // namespace

// The callback is left empty, so nobody hears whether the report arrived, and nothing here sends
// it again.
void AccountOps::UploadError(std::string funcName, std::string errormessage, std::string errortrace) {
    PlaneTcp::ReqLogError request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_errorfuncname(funcName);
    request.set_errormessage(errormessage);
    request.set_errortrace(errortrace);
    SendForDone<PlaneTcp::RespLogError>(request, {});
}

// Gives the compressed archive, or the plain JSON if compression yields nothing. The text is empty
// when no archive is loaded or when writing it throws, so the exception does not reach the caller.
std::string AccountOps::ArchiveUploadText() {
    const auto& archive = Manager<PlayerArchive>().mArchiveData_;
    if (!archive) return {};
    std::string json;
    try {
        json = archive->ToString();
    } catch (const std::exception& failure) {
        Log::Warning("The archive could not be written for the upload: {}", failure.what());
        return {};
    }
    return GZip::GZipCompressString(json).value_or(json);
}

void AccountOps::UploadPersonData(std::string uuid, Result callback) {
    const std::string archive = ArchiveUploadText();
    PlaneTcp::ReqUploadPersonData request;
    // Only the building of the request is guarded. A failure of the sending itself comes back
    // later through the callback.
    try {
        *request.mutable_person() = Manager<PersonUpload>().GenerateSyncPersonTcp();
        request.set_syncversion(Manager<ServerSync>().SyncVersion());
        *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
        request.set_uploadcontent(archive);
    } catch (const std::exception& failure) {
        UploadError("UploadPersonData", archive, failure.what());
        // Nothing went, so the caller must not take it for uploaded.
        return Tell(callback, false);
    }
    // Has to follow the assignment of the envelope, which replaces the whole ReqBase and would
    // wipe out a uuid set earlier.
    request.mutable_reqbase()->set_uuid(uuid);
    SendForDone<PlaneTcp::RespUploadPersonData>(request, std::move(callback));
}

void AccountOps::ResetUserData(std::string uuid, Result callback) {
    PlaneTcp::ReqResetUserData request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The uuid goes into a field of the request itself; the envelope keeps the one that ReqBase
    // gave it, unlike in UploadPersonData.
    request.set_uuid(uuid);
    SendForDone<PlaneTcp::RespResetUserData>(request, std::move(callback));
}

void AccountOps::VerifyIdCard(int age) {
    PlaneTcp::ReqVerifyIdCard request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_age(age);
    SendForDone<PlaneTcp::RespVerifyIdCard>(request, {}, SendMode::eQuiet);
}

namespace {

/// The lesson flags: a start's login takes them as the server holds them.
LatestUpload<PlaneTcp::RespUpdateTeachVars> gTeachVarsUploads;

/// The lesson flags as they stand now, each upload the whole set.
PlaneTcp::ReqUpdateTeachVars TeachVarsNow() {
    // The flags are gathered from six managers. As each upload is the whole set, a flag that is
    // not copied below reaches the server unset, whatever the client holds.
    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    const PersonFields& fields = Manager<PersonFields>();
    const ActivityTips& tips = Manager<ActivityTips>();
    PlaneTcp::ReqUpdateTeachVars request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcp::TeachVars& tags = *request.mutable_teachvars();
    tags.set_isopenequipmenu(tutorial.mEquipMenuOpenTag_);
    tags.set_isfirstbuydiamond(Manager<PaymentHistory>().mBoughtDiamondTag_);
    tags.set_isgettreasurekeytag(tutorial.mGetTreasureKeyTag_);
    tags.set_isopentreasureboxtag(tutorial.mOpenTreasureBoxTag_);
    tags.set_isshowequipitemtipstag(tutorial.mEquipItemTipsTag_);
    tags.set_isshowequippopuptipstag(tutorial.mEquipPopUpTipsTag_);
    tags.set_isshowtalentmenutipstag(tutorial.mTalentMenuTipsTag_);
    tags.set_isactivitymenuopentag(tutorial.mActivityMenuOpenTag_);
    tags.set_isshowshopclicktipstag(tutorial.mShopClickTipsTag_);
    tags.set_isshowbattletutorialmovetag(tutorial.mBattleTutorialMoveTag_);
    tags.set_isstage3teachtag(tutorial.mStage3TeachTag_);
    tags.set_isgetdropexpteachtag(tutorial.mGetDropExpTeachTag_);
    tags.set_talenttimecollectteachtag(tutorial.mTalentTimeCollectTeachTag_);
    tags.set_playsecondtimesgametag(Manager<PlayerHistory>().mPlaySecondTimesGame_);
    tags.set_equipcomposeteachtag(tutorial.mEquipComposeTeachTag_);
    tags.set_upgradeplanetag(tutorial.mUpgradePlaneTag_);
    tags.set_epiclottodrawoncetag(Manager<EventCounters>().mDrawOnceEpicLottoTag_);
    tags.set_ispopsilver(tutorial.mIsTutorialPlaneDialogPoped);
    tags.set_ispilotskillteachtag(tutorial.mPilotSkillTeachTag_);
    tags.set_endlesstutorvalue(tutorial.mEndlessTutorValue_);
    tags.set_ishaveshowspecialkac(fields.IsHaveShowSpecialKAC);
    tags.set_isselectpilotskillmodeteachtag(tutorial.mPilotSkillModeSelectedTag_);
    tags.set_isshowlimitofffighterpack(fields.mLimitOffFighterPackShowTag_);
    tags.set_isbattlepassunlock(tips.mBattlePassUnlock_);
    tags.set_isnovicetaskunlock(tips.mNoviceTaskUnlock);
    tags.set_levelgiftpopindex(fields.mlevelGiftPopIndex_);
    // Stored the other way round: the client keeps whether the rating window may still appear, the
    // server whether it has. A local true is sent as false, and code that reads the flag back has
    // to negate it again.
    tags.set_ispopupratingui(!fields.mIsCanPopUpRate_);
    tags.set_isdodelegatetutor(fields.mDelegateTutorTag_);
    tags.set_isdohomelandtutor1(fields.mIsHomelandTutor1);
    tags.set_isdohomelandtutor2(fields.mIsHomelandTutor2);
    tags.set_isdohomelandtutor3(fields.mIsHomelandTutor3);
    tags.set_iswatchvideoad(fields.mHasWatchVideoADTag_);
    return request;
}

}  // namespace

void AccountOps::UpdateTeachVars() {
    // Hands over the function, not a finished request, so the flags are read when LatestUpload
    // calls it.
    gTeachVarsUploads.Send(TeachVarsNow);
}

void AccountOps::ResetGameStatus() {
    PlaneTcp::ReqResetGameStatus request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Neither outcome changes anything on this side, and the quiet mode keeps the connecting
    // window away.
    PlaneTcpOp::Send<PlaneTcp::RespResetGameStatus>(request, [](auto*, auto&, auto&) {}, {}, SendMode::eQuiet);
}

void AccountOps::RefreshStamina() {
    PlaneTcp::ReqRefreshStamina request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespRefreshStamina>(
        request,
        [](auto*, const PlaneTcp::RespRefreshStamina& reply, auto&) {
            // The server's count replaces the local one and is not added to it. The time stamp
            // comes from the same reply, so the two belong together; after a failure both keep
            // their old values.
            Running<RewardGrants>().CheckEnergy(reply.staminacount());
            Running<Wallet>().mStaminaTimeStamp_ = reply.staminatimestamp();
        },
        [](auto*, auto&, auto&) {}, SendMode::eQuiet);
}

void AccountOps::UpdateActivityDayStatus() {
    PlaneTcp::ReqUpdateActivityDayStatus request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Without a status the field stays unset, which the server can tell apart from a status whose
    // values are all zero.
    if (const auto& status = Manager<PersonFields>().mActivityDayCheckStatus_)
        *request.mutable_activitydaycheckstatus() = *status;
    SendForDone<PlaneTcp::RespUpdateActivityDayStatus>(request, {});
}

void AccountOps::UploadComeBackData() {
    const PlayerHistory& history = Manager<PlayerHistory>();
    PlaneTcp::ReqUploadComeBackData request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_comebacktag(history.mComeBackTag_);
    request.set_comebackstatenum(history.mComeBackStateNum_);
    // The enum travels as its number, so renumbering its values would change what the server
    // reads.
    request.set_comebacktype(static_cast<int32_t>(history.mComeBackType_));
    SendForDone<PlaneTcp::RespUploadComeBackData>(request, {}, SendMode::eQuiet);
}

void AccountOps::GetTimedRefreshDatas(std::string needRefreshStr,
                                      std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)> callback) {
    // In this message the envelope's field is called request, not reqbase as in the others here.
    PlaneTcp::ReqGetTimedRefreshDatas request;
    *request.mutable_request() = PlaneTcpOp::ReqBase();
    request.set_lang(BackEnd::LanguageCode());
    request.set_versionliststr(needRefreshStr);
    // Despite the field's name, this is the device uuid from the host's settings and not a time.
    request.set_loginstamp(NetHost::Current().GetConfig(NetHost::Config::eDeviceUuid));
    PlaneTcpOp::Send<PlaneTcp::RespGetTimedRefreshDatas>(
        request,
        [callback](auto*, const auto& reply, auto&) {
            // The pointer leads into the reply, which does not outlive this handler; a callback
            // that wants to keep something must copy it.
            if (callback) callback(&reply);
        },
        [callback](auto*, const PlaneTcpOp::Error& error, auto&) {
            if (error.code() == kDataOutdatedCode) {
                // Its confirmation logs out and starts again at the splash.
                Notices().ShowDateUpdate(Tips::GetShowText(kOutdatedTitleText), Tips::GetShowText(kOutdatedText),
                                         RestartClean);
            }
            // Reached for every failure, the outdated data included, so the caller is not left
            // waiting for the player to confirm the window.
            if (callback) callback(nullptr);
        });
}

std::shared_ptr<PlayerInfo> AccountOps::PlayerInfoFrom(const PlayerInformation& player) {
    auto info = std::make_shared<PlayerInfo>(static_cast<int>(player.iconindex()), static_cast<int>(player.level()),
                                             player.namestr(), player.countrycode(), player.signstr());
    info->Init(static_cast<int>(player.vipindex()), static_cast<int64_t>(player.gametime()),
               static_cast<int>(player.killcount()), static_cast<int>(player.curplaneindex()),
               PilotType(player.curpilotindex()), static_cast<int>(player.stage().chapter()),
               static_cast<int>(player.stage().wave()), static_cast<int>(player.sexindex()),
               static_cast<int>(player.monthcardindex()));
    // The groups must be in place before the crystals are read further down, since that loop only
    // fills groups that it finds here.
    info->mCrystalInlaidDic_ = CrystalInlaidData::GetCrystalBaseInlaidData();

    for (const EquipedEQ& worn : player.equipedeqs()) {
        // For example, 2003045 gives table 2, row 3 and level 45: 2003045 / 1000000 is 2, the
        // remainder 3045 / 1000 is 3, and 2003045 % 1000 is 45.
        const int id = static_cast<int>(worn.itemid());
        const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(
            Storage::CreateBaseItem(id / kEquipmentTableFactor, id % kEquipmentTableFactor / kEquipmentRowFactor, 1));
        // An id that yields no item, or an item that is not equipment, costs only this piece; the
        // rest are still read.
        if (!piece) continue;
        piece->mLv_ = id % kEquipmentRowFactor;
        piece->mSuitIndex_ = static_cast<int>(worn.suitindex());
        // If two pieces name the same position, the later one replaces the earlier.
        info->mEquipedEquipmentDic_[EquipGoodPos(worn.pos())] = piece;
    }
    const Talent& talent = player.talent();
    // Bounded by the shorter of the two arrays, so a record with fewer levels than indices is not
    // read past its end.
    for (int i = 0; i < talent.index_size() && i < talent.level_size(); ++i)
        info->mTalentLvDic_[TalentType(i)] = static_cast<int>(talent.level(i));
    // The running player's roster only supplies the list of planes and pilots that exist; what is
    // owned, and at which level, comes from the queried player's record.
    const Roster& roster = Running<Roster>();
    info->mPlaneDataDic_ =
        OwnershipOf<Roster::PlaneMap, int>(roster.mAllPlaneDataDic_, player.gettedplane(), player.gettedplanelv());
    info->mPilotDataDic_ = OwnershipOf<decltype(roster.mAllPilotDataDic_), PilotType>(
        roster.mAllPilotDataDic_, player.gettedpilot(), player.gettedpilotlv());
    for (const EquipedCnsItem& worn : player.equipedcnsarray()) {
        const auto group = info->mCrystalInlaidDic_.find(static_cast<int>(worn.pos()));
        // A position that the client's layout lacks is skipped with all its crystals.
        if (group == info->mCrystalInlaidDic_.end() || !group->second) continue;
        for (const CrystalNucleusData& slot : worn.crystalnucleusarray()) {
            // Unlocking and filling are separate: a slot may be unlocked and still empty, and an
            // item id of 0 puts no crystal in.
            if (slot.isunlock()) group->second->UnlockSlot(static_cast<int>(slot.index()));
            if (slot.itemid() != 0)
                group->second->EquipCrystal(static_cast<int>(slot.index()),
                                            BackEnd::ConvertFromItemIdToCrystalData(slot.itemid()));
        }
    }
    return info;
}

void AccountOps::GetPlayerInfo(std::string uuid, std::function<void(bool, std::shared_ptr<PlayerInfo>)> callback) {
    PlaneTcp::ReqQueryPlayerInformation request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The request takes a list of uuids, but one is asked for, so the handler reads only the first
    // record of the reply.
    request.add_uuid(uuid);
    PlaneTcpOp::Send<PlaneTcp::RespQueryPlayerInformation>(
        request,
        [callback](auto*, const PlaneTcp::RespQueryPlayerInformation& reply, auto&) {
            if (reply.playerarray().empty()) return;
            const auto info = PlayerInfoFrom(reply.playerarray(0));
            if (callback) callback(true, info);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}

void AccountOps::UpDataUserName(std::string name, Result callback) {
    PlaneTcp::ReqUpdateUsername request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The local profile is not renamed here; the callback's result is all that the caller gets.
    request.set_username(name);
    SendForDone<PlaneTcp::RespUpdateUsername>(request, std::move(callback));
}

void AccountOps::ChangeHeadPhtoto(int index, std::function<void(bool, int)> callback) {
    PlaneTcp::ReqChangeHeadPhoto request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_headindex(static_cast<uint32_t>(index));
    PlaneTcpOp::Send<PlaneTcp::RespChangeHeadPhoto>(
        request,
        [callback](auto*, const PlaneTcp::RespChangeHeadPhoto& reply, auto&) {
            // Passes on the index that the server confirmed, which need not be the one asked for.
            // A failure gives -1, which stands for no picture.
            if (callback) callback(true, static_cast<int>(reply.headindex()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1);
        });
}

void AccountOps::GetHorseRaceLampInfo(std::function<void(bool, std::shared_ptr<HorseRaceLampInfo>)> callback) {
    PlaneTcp::ReqHorseRaceLamp request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_lang(PlaneTcpOp::Language());
    PlaneTcpOp::Send<PlaneTcp::RespHorseRaceLamp>(
        request,
        [callback](auto*, const PlaneTcp::RespHorseRaceLamp& reply, auto&) {
            // Copied into an object of its own, because the reply's data ends with this handler.
            // Without a callback no copy is made.
            if (callback) callback(true, std::make_shared<HorseRaceLampInfo>(reply.horseracelampdata()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        },
        SendMode::eQuiet);
}
