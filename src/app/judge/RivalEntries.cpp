#include "app/judge/RivalEntries.h"

#include <memory>

#include "chat/PvpMatch.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/state/battle/StageCatalogue.h"
#include "ops/homeland/HomelandRaidOps.h"
#include "ops/pvp/PvpRoomOps.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "ui/homeland/UI_HomeAtk.h"
#include "ui/loading/UI_LoadingSpine.h"

namespace case_flight {
namespace {

using Entered = std::function<void(bool)>;
using Mode = HomelandBoosters::HLBattleModeType;
using RaidOps = PlaneTcp::HomelandRaidOps;

/// The duels' activity, as their match window sets it before the battle.
constexpr int kDuelActivity = 11;
/// The match window's pause between the paid entry and the curtain.
constexpr float kSecondsToBattle = 3.f;
constexpr size_t kBoosterSlots = 4;

template <class Message>
std::optional<Message> Read(const Judge::WireMessage& wire) {
    Message message;
    if (!message.ParseFromString(wire.body())) return std::nullopt;
    return message;
}

/// The part of the other side that the case holds of that type, or null.
const Judge::WireMessage* OtherOf(const Judge::BattleCase& battle, uint32_t type) {
    for (const Judge::WireMessage& part : battle.other())
        if (part.type() == type) return &part;
    return nullptr;
}

Routine CurtainUp() {
    co_await NextFrame();
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

/// What the home base's windows do once the server has opened a raid or a revenge on those decks.
void StartHomeBattle(Mode mode, const std::string& target, int64_t start, const RaidOps::Layout& decks) {
    Manager<HomelandBoosters>().mHLBattleModeType_ = mode;
    Manager<HomelandRaid>().mHLStartGameTime_ = start;
    Manager<HomelandRaid>().mHLTargetUUID_ = target;
    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    if (decks) layouts.RefreshHLOtherPlayerPlatformConfigData(*decks);
    layouts.mHLInGamePlatformConfigDataDic_ = layouts.mHLOtherPlayerPlatformConfigDataDic_;
    HomelandRaid::SetCurrentHomelandMode();
    GameManager::GetInstance()->StartRoutine(CurtainUp(), "CurtainUp");
}

/// The defender's boosters as its base's window keeps them: four slots, empty where the server named none.
void TakeBoosters(const SharedList<HL_BoosterData>& boosters) {
    if (boosters.size() == kBoosterSlots) Manager<HomelandBoosters>().mHLOtherBoosterList_ = boosters;
}

void Invade(const std::string& target, RaidOps::Layout decks, Entered entered) {
    RaidOps::HomelandInvade(target, [target, decks, entered](bool ok, bool invaded, const std::string&, int64_t start) {
        if (!ok || invaded) return entered(false);
        entered(true);
        StartHomeBattle(Mode::eAtk, target, start, decks);
    });
}

/// A raid on a player's base is scouted first, its decks and boosters as the store holds them; a computer's opponent
/// is built from its row of the raid list, as the raid window builds it.
bool EnterRaid(const Judge::BattleCase& battle, Entered entered) {
    const auto request = Read<PlaneTcp::ReqHomelandInvade>(battle.entryrequest());
    if (!request) return false;
    const std::string target = request->tplayer();
    HomelandStanding& standing = Manager<HomelandStanding>();
    standing.mCurSelectAtkPlayerUUID_ = target;
    if (const Judge::WireMessage* listed = OtherOf(battle, PlaneTcp::HomelandQueryList)) {
        const auto list = Read<PlaneTcp::RespHomelandQueryList>(*listed);
        if (!list || list->playerarray_size() != 1 || list->scorearray_size() != 1) return false;
        HomelandStanding::HLAttackInfo info{
            .mUUID_ = target, .mScore_ = list->scorearray(0), .mHomelandPlayer_ = std::make_shared<HomelandPlayer>()};
        standing.AllAIBoosters.clear();
        UI_HomeAtk::ChangePlayerInfor(info);
        if (const auto found = standing.AllAIBoosters.find(target); found != standing.AllAIBoosters.end())
            TakeBoosters(found->second);
        Invade(target, std::make_shared<RaidOps::Layout::element_type>(info.mHomelandPlayer_->platformarray()),
               std::move(entered));
        return true;
    }
    RaidOps::HomelandQueryPlayer(target, [target, entered](bool ok, RaidOps::Layout decks, const auto& boosters) {
        if (!ok) return entered(false);
        TakeBoosters(boosters);
        Invade(target, decks, entered);
    });
    return true;
}

/// A revenge is opened from the raider's base, scouted for its boosters; the server's answer brings its decks.
bool EnterRevenge(const Judge::BattleCase& battle, Entered entered) {
    const auto request = Read<PlaneTcp::ReqHomelandRevenge>(battle.entryrequest());
    if (!request) return false;
    const std::string target = request->tplayer();
    const int64_t raided = request->timestamp();
    Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_ = target;
    Manager<HomelandRaid>().mRevengeAttackedTime_ = raided;
    RaidOps::HomelandQueryPlayer(
        target, [target, raided, entered](bool ok, RaidOps::Layout decks, const auto& boosters) {
            if (!ok) return entered(false);
            TakeBoosters(boosters);
            if (decks) Manager<HomelandLayouts>().RefreshHLOtherPlayerPlatformConfigData(*decks);
            RaidOps::HomelandRevenge(target, raided,
                                     [target, entered](bool ok, bool valid, RaidOps::Layout decks, int64_t start) {
                                         if (!ok || !valid) return entered(false);
                                         entered(true);
                                         StartHomeBattle(Mode::eRevenge, target, start, decks);
                                     });
        });
    return true;
}

/// The stake of a duel by the cost type that the server names it by.
PvpFriendlyType StakeOf(int costType) {
    switch (costType) {
        case 1:
            return PvpFriendlyType::eCoin1000;
        case 2:
            return PvpFriendlyType::eCoin5000;
        case 3:
            return PvpFriendlyType::eCoin10000;
        case 4:
            return PvpFriendlyType::eDiamond100;
        default:
            return PvpFriendlyType::eNormal;
    }
}

/// What the match window does from the paid entry to the curtain.
Routine HandOver(PvpFriendlyType stake, bool computer) {
    co_await Seconds(kSecondsToBattle);
    PvpMatch::mIsEnteringBattle_ = false;
    const int fee = PvpMatch::FeeOf(stake);
    if (computer) {
        PvpStanding& standing = Manager<PvpStanding>();
        PvpMatch::IsDiamondStake(stake) ? standing.SetPvpDiamondPool(fee) : standing.SetPvpCoinPool(fee);
    }
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const Handle<UI_LoadingSpine> curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

/// A duel against the rival whose login the case holds, in a room; or, with none, against the computer, whose
/// strength follows from the seed and from its pool as it stood before this entry's fee went into it.
bool EnterDuel(const Judge::BattleCase& battle, Entered entered) {
    const auto request = Read<PlaneTcp::ReqPvpEnterCost>(battle.entryrequest());
    if (!request) return false;
    const PvpFriendlyType stake = StakeOf(request->costtype());
    if (stake == PvpFriendlyType::eNormal) return false;
    const bool gems = PvpMatch::IsDiamondStake(stake);
    PvpMatch::ClearSelfPvpInfo();
    PvpMatch::mPvpModeType_ = PvpModeType::eFriendshipPvp;
    PvpMatch::mPvpFriendlyType_ = stake;
    const Judge::WireMessage* rivalLogin = OtherOf(battle, PlaneTcp::LoginStepOne);
    const bool computer = rivalLogin == nullptr;
    if (computer) {
        // A quick start's topic, which is no room of the server's.
        PvpMatch::mRoomId_ = PvpMatch::RoomPrefixOf(stake);
        PvpStanding& standing = Manager<PvpStanding>();
        const int fee = PvpMatch::FeeOf(stake);
        gems ? standing.SetPvpDiamondPool(-fee) : standing.SetPvpCoinPool(-fee);
        PvpMatch::InsertPvpRobot();
    } else {
        // The room's members, in the order of the push that named them, which is the order in which the game asks
        // the room for each one's state.
        const Judge::WireMessage* room = OtherOf(battle, PlaneTcp::NotifyPvpRoom);
        const auto members = room ? Read<PlaneTcp::RespNotifyPvpRoom>(*room) : std::nullopt;
        if (!members || members->uuid_size() != 2) return false;
        PvpMatch::mRoomId_ = std::to_string(members->roomid());
        for (const std::string& uuid : members->uuid()) PvpMatch::AddPvpMatchPlayerUUIDToList(uuid);
    }
    const PvpLevelDataType level = gems ? PvpLevelDataType::eDiamondLevel : PvpLevelDataType::eCoinLevel;
    PvpRoomOps::PvpEnterCost(request->costtype(), [entered, stake, computer, level](bool ok) {
        entered(ok);
        if (!ok) return;
        Manager<CurrentBattle>().SetCurrentActivityModeType(kDuelActivity, true);
        Running<StageCatalogue>().SetCurrentPvpData(level);
        PvpMatch::mIsPvpUpdate_ = true;
        PvpMatch::mIsEnteringBattle_ = true;
        GameManager::GetInstance()->StartRoutine(HandOver(stake, computer), "HandOver");
    });
    return true;
}

}  // namespace

bool EnterRival(const Judge::BattleCase& battle, std::function<void(bool)> entered) {
    switch (battle.entryrequest().type()) {
        case PlaneTcp::HomelandInvade:
            return EnterRaid(battle, std::move(entered));
        case PlaneTcp::HomelandRevenge:
            return EnterRevenge(battle, std::move(entered));
        case PlaneTcp::PvpEnterCost:
            return EnterDuel(battle, std::move(entered));
        default:
            return false;
    }
}

std::optional<std::string> RecordedReply(const battle_record::Record& record, size_t index) {
    using battle_record::Kind;
    const battle_record::Event& reply = record.events.at(index);
    if (reply.kind != Kind::eReply || reply.what != PlaneTcp::GetPvpInformation) return std::nullopt;
    if (index + 1 >= record.events.size()) return std::nullopt;
    const battle_record::Event& state = record.events[index + 1];
    if (state.kind != Kind::eOutside || state.frame != reply.frame) return std::nullopt;
    PlaneTcp::RespGetPvpInformation read;
    read.set_pvpinformation(state.bytes);
    return read.SerializeAsString();
}

std::optional<bool> DuelWon(const Judge::WireMessage& report) {
    if (report.type() != PlaneTcp::PvpEndGet) return std::nullopt;
    const auto end = Read<PlaneTcp::ReqPvpEndGet>(report);
    return end && end->iswin();
}

bool RelayedAsRecorded(const Judge::BattleCase& battle, const battle_record::Record& record) {
    int latest = 0;
    for (const battle_record::Event& event : record.events) {
        if (event.kind != battle_record::Kind::eOutside) continue;
        while (latest < battle.outside_size() && battle.outside(latest) != event.bytes) ++latest;
        if (latest >= battle.outside_size()) return false;
    }
    return true;
}

}  // namespace case_flight
