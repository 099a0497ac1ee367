// The room, the skills and the exchange of a duel. Each player writes its state into the server's room and reads the
// rival's from there; the decision who won is each side's own, from the last states that it holds.

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "battle/player/Player.h"
#include "chat/PvpMatch.h"
#include "data/profile/PlayerInfo.h"
#include "framework/json/Json.h"
#include "game/flow/BattleTypes.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/flow/show/GamePause.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/Tips.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"

namespace {

/// Either side that is this far ahead has won, while both fly.
constexpr int kLeadToWin = 4;
/// The waves of a duel; whoever reaches the last alive has won.
constexpr int kLastWave = 41;
// DoPvpGameOverLogic picks between these two by whether the server confirmed that the room was
// left.
constexpr int kRoomLeftTip = 167;
constexpr int kSilentTip = 168;
constexpr float kEndPauseSeconds = 0.6f;

// A rival's state that lacks one of these keys is dropped whole. GetSelfPvpInfo writes the same
// eight, so a key renamed in one place only stops the exchange.
constexpr const char* kKeys[] = {"name",    "wave",   "hp", "maxHp", "GetSkillIdArray", "AttackSkillArray",
                                 "OverTag", "TalkTag"};

// Takes digits with an optional leading minus, at most ten characters in all. That cap keeps
// strtoll from overflowing, and the range check then refuses what no int holds: "2147483647"
// passes, "2147483648" does not.
std::optional<int> ParseDecimal(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// The player's own entry in mPvpPlayerInfoDic_ lies under this key; the others there are rivals.
const std::string& OwnKey() {
    return BackEndEnvelope::UUID();
}

// Lets code that knows only DuelExchange start the driver. kExchange stands before kSource because
// objects of one file are built in the order of their declaration.
class ChatExchange final : public DuelExchange {
public:
    void Start() override { PvpMatch::StartPvpDriver(); }
};

ChatExchange kExchange;
const DuelExchange::Source kSource(kExchange);

}  // namespace

// Type 1 is a stake in diamonds, type 0 one in coins. A pair outside the fixed stakes, such as
// type 1 with 50, becomes eNormal, which costs nothing.
PvpFriendlyType PvpMatch::GetPvpFriendlyTypeByCostTypeAndCostNum(int costType, int costNum) {
    if (costType == 1) return costNum == 100 ? PvpFriendlyType::eDiamond100 : PvpFriendlyType::eNormal;
    if (costType != 0) return PvpFriendlyType::eNormal;
    switch (costNum) {
        case 1000:
            return PvpFriendlyType::eCoin1000;
        case 5000:
            return PvpFriendlyType::eCoin5000;
        case 10000:
            return PvpFriendlyType::eCoin10000;
        default:
            return PvpFriendlyType::eNormal;
    }
}

// The reverse of the mapping above. The switch has no default, so a compiler can warn about a
// stake added to the enum but not here.
int PvpMatch::FeeOf(PvpFriendlyType type) {
    switch (type) {
        case PvpFriendlyType::eCoin1000:
            return 1000;
        case PvpFriendlyType::eCoin5000:
            return 5000;
        case PvpFriendlyType::eCoin10000:
            return 10000;
        case PvpFriendlyType::eDiamond100:
            return 100;
        case PvpFriendlyType::eNormal:
            break;
    }
    return 0;
}

// Multiplies before it divides, since 7 / 4 alone would be 1 in whole numbers: a fee of 100 pays
// 175, one of 1000 pays 1750.
int PvpMatch::PrizeOf(PvpFriendlyType type) {
    return FeeOf(type) * 7 / 4;
}

// The fee follows the currency's own prefix, so rooms of different stakes never share one;
// eCoin5000 gives entry 0 followed by "5000".
std::string PvpMatch::RoomPrefixOf(PvpFriendlyType type) {
    if (type == PvpFriendlyType::eNormal) return {};
    return mPvpFriendlyTypeArray_[IsDiamondStake(type) ? 1 : 0] + std::to_string(FeeOf(type));
}

// Empty for an id that is no number. Callers take that as having no room on the server and send
// nothing.
std::optional<int> PvpMatch::RoomNumber(const std::string& roomId) {
    return ParseDecimal(roomId);
}

// Empty parts are dropped, so "a,,b," gives two members.
std::vector<std::string> PvpMatch::SplitMembers(const std::string& field) {
    std::vector<std::string> uuids;
    for (std::string& uuid : Split(field, ",")) {
        if (!uuid.empty()) uuids.push_back(std::move(uuid));
    }
    return uuids;
}

// {3, 12} becomes "3|12" and an empty list an empty text. A number's text is never empty, so only
// the first value goes without a bar.
std::string PvpMatch::ListToString(const std::vector<int>& list) {
    std::string text;
    for (const int value : list) {
        if (!text.empty()) text += '|';
        text += std::to_string(value);
    }
    return text;
}

// An empty text stands for an empty list, as ListToString writes it, and must not turn into one
// empty entry.
std::vector<std::string> PvpMatch::StringToStringArray(const std::string& text) {
    if (text.empty()) return {};
    return Split(text, "|");
}

// Goes through the text form, so that the player's own record holds its lists just as a rival's
// record does.
std::vector<std::string> PvpMatch::ListToStringArray(const std::vector<int>& list) {
    return StringToStringArray(ListToString(list));
}

// Later entries move up when one is left out: "3|x|5" gives {3, 5}. CompareAtkSkillList counts by
// these positions.
std::vector<int> PvpMatch::StringArrayToList(const std::vector<std::string>& array) {
    std::vector<int> list;
    // A rival's entry that is no number is left out.
    for (const std::string& entry : array) {
        if (const auto value = ParseDecimal(entry)) list.push_back(*value);
    }
    return list;
}

// Without a plane both health values are -1, not 0, because PvpOutcome reads 0 as shot down. The
// text is built before the update below clears the phrase, so it still carries it.
std::string PvpMatch::GetSelfPvpInfo(bool update, int overTag) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<Player>& plane = battle.mPlayer_;
    Json state = Json::object();
    json::Put(state, "name", Running<PlayerProfile>().PlayerName());
    json::Put(state, "wave", battle.GetCurrentWaveIndex());
    json::Put(state, "hp", plane ? plane->GetHp() : -1);
    json::Put(state, "maxHp", plane ? plane->GetMaxHp() : -1);
    json::Put(state, "GetSkillIdArray", ListToString(*mPvpSelfSkillIndexList_));
    json::Put(state, "AttackSkillArray", ListToString(*mPvpInteractionSkillIndexList_));
    json::Put(state, "OverTag", overTag);
    json::Put(state, "TalkTag", *mBattleTalkTag_);
    // Only an update renews the player's own entry, which PvpOutcome and CheckOtherPlayerIsExceed
    // need before they can judge anything.
    if (update) {
        auto own = std::make_shared<PvpInfo>();
        own->mName_ = Running<PlayerProfile>().PlayerName();
        own->mCurWave_ = battle.GetCurrentWaveIndex();
        own->mPlayerHp_ = plane ? plane->GetHp() : -1;
        own->mMaxPlayerHp_ = plane ? plane->GetMaxHp() : -1;
        own->mCurGetSkillList_ = ListToStringArray(*mPvpSelfSkillIndexList_);
        own->mUseAtkSkillList_ = ListToStringArray(*mPvpInteractionSkillIndexList_);
        own->mOverTag_ = overTag;
        own->mTalkTag_ = *mBattleTalkTag_;
        // A phrase goes out with one update.
        mBattleTalkTag_ = 0;
        (*mPvpPlayerInfoDic_)[OwnKey()] = std::move(own);
    }
    return json::Compact(state);
}

// Sends the state with the duel's result but leaves the own entry and the waiting phrase alone. A
// robot rival has no use for it, and without a numbered room there is nowhere to send it.
void PvpMatch::SyncSelfPvpInfo(int overTag) {
    if (*mIsAddPvpRobbot_) return;
    const auto room = RoomNumber(*mRoomId_);
    if (!room) return;
    PlaneTcpOp::SetPvpInformation(*room, GetSelfPvpInfo(false, overTag), {});
}

// One round of the exchange. Against a robot both states are made here; otherwise the own state is
// written and each rival's is asked for. A rival's entry changes only once a good reply is in, so
// a tick may judge by an older state.
void PvpMatch::SyncPvpPlayersInfo() {
    if (*mIsAddPvpRobbot_) {
        GetSelfPvpInfo(true, 0);
        GetRobbotPvpInfo();
        return;
    }
    const auto room = RoomNumber(*mRoomId_);
    if (!room) return;
    for (const std::string& uuid : *mPvpMatchPlayerList_) {
        if (uuid == OwnKey()) {
            PlaneTcpOp::SetPvpInformation(*room, GetSelfPvpInfo(true, 0), {});
        } else {
            // The uuid is captured by value, since the reply may come when the member list has
            // changed.
            PlaneTcpOp::GetPvpInformation(*room, uuid, [uuid](bool success, const std::string& text) {
                if (success) ParsePvpInfoJson(uuid, text);
            });
        }
    }
}

// The text comes from another client, so it is taken whole or not at all: a parse error, a missing
// key or a value of the wrong type leaves the rival's last good state in place.
void PvpMatch::ParsePvpInfoJson(const std::string& uuid, const std::string& text) {
    if (text.empty()) return;
    Json state;
    try {
        state = json::Parse(text);
    } catch (const std::exception&) {
        return;
    }
    if (!state.is_object()) return;
    for (const char* key : kKeys)
        if (!json::Find(state, key)) return;
    const auto name = json::Text(state, "name");
    const auto wave = json::Int(state, "wave");
    const auto hp = json::Int(state, "hp");
    const auto maxHp = json::Int(state, "maxHp");
    const auto own = json::Text(state, "GetSkillIdArray");
    const auto attacks = json::Text(state, "AttackSkillArray");
    const auto over = json::Int(state, "OverTag");
    const auto talk = json::Int(state, "TalkTag");
    if (!name || !wave || !hp || !maxHp || !own || !attacks || !over || !talk) return;
    auto info = std::make_shared<PvpInfo>();
    info->mName_ = *name;
    info->mCurWave_ = std::max(*wave, 0);
    info->mPlayerHp_ = *hp;
    info->mMaxPlayerHp_ = *maxHp;
    info->mCurGetSkillList_ = StringToStringArray(*own);
    info->mUseAtkSkillList_ = StringToStringArray(*attacks);
    info->mOverTag_ = *over;
    info->mTalkTag_ = *talk;
    // Must run before info is moved into the dictionary on the next line.
    CompareAtkSkillList(StringArrayToList(info->mUseAtkSkillList_));
    (*mPvpPlayerInfoDic_)[uuid] = std::move(info);
}

// The rival sends its whole list each time, so only the entries past the number already taken are
// new: with two taken, {5, 7, 9} adds just 9. This relies on the list growing at its end only. A
// reply may also arrive when the battle has no manager left.
void PvpMatch::CompareAtkSkillList(const std::vector<int>& list) {
    if (!HasManager()) return;
    InteractionSkills& tricks = Manager<InteractionSkills>();
    const size_t applied = tricks.mAddInteractionSkillIndexList_.size();
    for (size_t i = applied; i < list.size(); ++i) tricks.AddWillUseInteractionSkill(list[i]);
}

// With ownOver an equal wave counts as exceeding, without it only a higher one. With both at wave
// 12 the answer is true for a player who is down and false for one still flying.
bool PvpMatch::CheckOtherPlayerIsExceed(bool ownOver) {
    const auto* own = mPvpPlayerInfoDic_->TryGet(OwnKey());
    if (!own || !*own) return false;
    const int wave = (*own)->mCurWave_;
    for (const auto& [uuid, info] : *mPvpPlayerInfoDic_) {
        if (uuid == OwnKey() || !info) continue;
        if (ownOver ? info->mCurWave_ >= wave : info->mCurWave_ > wave) return true;
    }
    return false;
}

// Empty while the duel goes on. The first decision stands, since decide ignores later ones.
std::optional<bool> PvpMatch::PvpOutcome() {
    const auto* ownEntry = mPvpPlayerInfoDic_->TryGet(OwnKey());
    if (!ownEntry || !*ownEntry) return std::nullopt;
    const PvpInfo& own = **ownEntry;
    std::optional<bool> outcome;
    const auto decide = [&outcome](bool won) {
        if (!outcome) outcome = won;
    };
    // Both count-downs end the duel when they have run out, and stop.
    const auto countDown = [&](bool won) {
        // CountDown lowers the time only while this flag is set, so the first tick here starts the
        // clock and later ones test it.
        mIsStartCountDown_ = true;
        if (*mPvpWaitingCountDownTime_ > 0) return;
        mIsStartCountDown_ = false;
        decide(won);
    };
    for (const auto& [uuid, info] : *mPvpPlayerInfoDic_) {
        if (uuid == OwnKey() || !info) continue;
        // The rival has told how it ended: lost means won here.
        if (info->mOverTag_ != 0) {
            // Tag 2 is what a losing side sends in DoPvpGameOverLogic, so here it means a win; any
            // other tag but 0 means a loss.
            decide(info->mOverTag_ == 2);
            break;
        }
        const int w = info->mCurWave_;
        // Health of -1, a side without a plane, counts as alive.
        const bool rivalAlive = info->mPlayerHp_ != 0;
        if (own.mPlayerHp_ != 0) {
            if (rivalAlive) {
                // A rival at wave 9 against 5 leads by four and wins; at wave 8 the duel goes on.
                if (std::abs(w - own.mCurWave_) >= kLeadToWin) {
                    decide(w < own.mCurWave_);
                } else if (w >= kLastWave) {
                    decide(false);
                } else if (own.mCurWave_ >= kLastWave) {
                    decide(true);
                }
            } else if (CheckOtherPlayerIsExceed(false)) {
                // The rival fell while ahead, so the player has the count-down to catch up. If it
                // fell at 20 and the player is at 18, reaching 20 in time wins through the branch
                // below.
                countDown(false);
            } else {
                decide(true);
            }
        } else if (rivalAlive) {
            if (CheckOtherPlayerIsExceed(true)) {
                decide(false);
            } else {
                // The mirror case: the player fell ahead, and the rival must draw level before the
                // time is out or it loses.
                countDown(true);
            }
        } else {
            // Both down: whoever got further has won, and equal waves lose on both sides.
            decide(!CheckOtherPlayerIsExceed(true));
        }
    }
    return outcome;
}

void PvpMatch::DoPvpLogic() {
    if (const auto outcome = PvpOutcome()) DoPvpGameOverLogic(*outcome);
}

// Clearing mIsPvpUpdate_ first lets this run once for a duel and also ends DrivePvp's loop. The
// result is sent before the room is left, so the rival can read it there: 1 for won, 2 for lost.
void PvpMatch::DoPvpGameOverLogic(bool isWin) {
    if (!*mIsPvpUpdate_) return;
    mIsPvpUpdate_ = false;
    SyncSelfPvpInfo(isWin ? 1 : 2);
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.mPlayer_) {
        battle.mPlayer_->SetEmitterPause(false);
        battle.mPlayer_->SetPlayerCanControl(false);
    }
    battle.SetGameState(GameState::eEndPlay);
    Manager<GamePause>().PauseGame(true, kEndPauseSeconds, Ease::eOutSine);
    BattleScreen().OpenDuelEnd(isWin, &*mPvpPlayerInfoDic_);
    // A quick start's topic is no room of the server's.
    if (const auto room = RoomNumber(*mRoomId_)) {
        // A room holds one duel: its invitations are over.
        MarkRoomFinished(*room);
        // The end of the duel does not wait for this reply; it only chooses the tip.
        PlaneTcpOp::LeavePvpRoom(*room,
                                 [](bool success) { Running<Tips>().ShowTips(success ? kRoomLeftTip : kSilentTip); });
    }
}

// Both times stop at 0. The first runs only while PvpOutcome keeps its flag set.
void PvpMatch::CountDown() {
    if (*mIsStartCountDown_ && *mPvpWaitingCountDownTime_ > 0)
        mPvpWaitingCountDownTime_ = *mPvpWaitingCountDownTime_ - 1;
    // Until the rival's first state has come.
    if (mPvpPlayerInfoDic_->size() <= 1 && *mWaitingTime_ > 0) mWaitingTime_ = *mWaitingTime_ - 1;
}

// Does nothing unless a duel has been set going, so mIsPvpUpdate_ must be set before the call.
void PvpMatch::StartPvpDriver() {
    if (!*mIsPvpUpdate_) return;
    facets::CurrentManager().StartRoutine(DrivePvp(), "DrivePvp");
}

// Each tick exchanges states, moves the clocks, shows the states and only then judges, so the
// screen has the states that decide the duel before it ends.
Routine PvpMatch::DrivePvp() {
    int ticks = 0;
    while (*mIsPvpUpdate_) {
        co_await Seconds(kTickSeconds);
        // The duel may have ended during the wait, and nothing more may be sent then.
        if (!*mIsPvpUpdate_) break;
        SyncPvpPlayersInfo();
        // The clocks move on each mPvpTimeRate_-th tick; with a rate of 5 that would be ticks 5,
        // 10 and 15.
        if (++ticks % mPvpTimeRate_ == 0) CountDown();
        BattleScreen().ShowDuelStates(&*mPvpPlayerInfoDic_);
        DoPvpLogic();
    }
}
