// The rooms of friendly duels (100 to 107): two players, one stake. The room passes each player's battle state to the
// other; the server books the stake at the entry and pays the prize once, to the one winner of a room, which holds one
// duel. Neither player's word alone decides it: a win is the other's loss, or the other's silence while the winner
// flew on, or what both last states show, and a claim that the states do not bear out gives both stakes back, as a
// duel that both lost at once does. Of a duel that both lost at one wave, the plane that held out wins as the judge
// flew the two flights, each on its own clock, and not as their states reached the server; a member who never
// settles such a duel leaves it to nobody once its settlement can no longer come. A quick start waits in a
// chat room of its stake: two that meet there make a room here, and one that meets nobody is fought against the
// computer, whose pool pays its prizes. A room whose rival never paid its stake or never showed in the duel gives every
// stake paid in it back. No stake is taken before duels open, at the stage from which the game offers them.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/chat/ChatRooms.h"
#include "backend/chat/ChatRules.h"
#include "backend/core/Accounts.h"
#include "backend/core/GameTexts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/BattleTime.h"
#include "backend/handlers/Login.h"
#include "backend/handlers/PvpRewards.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"

namespace backend {
namespace {

/// A room that nobody has entered for so long is given up.
constexpr int64_t kRoomMillis = 3'600'000;
constexpr int kMembers = 2;
/// What one player may leave in the room for the other: the client writes some 200 bytes.
constexpr size_t kMostInfoBytes = 4096;

enum class Action { eMembers = 1, eLeft = 2 };

/// A duel waits this long after the entry for its rival's first state, the hand-over to the battle included, before
/// the game gives it up.
constexpr int64_t kRivalWaitMillis = 20'000;
/// A member who has written no state for so long, while the other flew on, has left the duel, and lost it.
constexpr int64_t kSilenceMillis = 20'000;
/// Either side that is this far ahead has won, while both fly; the server allows one wave less, for the state that
/// the winner read a moment before the other's latest.
constexpr int kLeadToWin = 4;
constexpr int kStaleWaves = 1;
/// Whoever reaches this wave alive first has won.
constexpr int kLastWave = 41;
/// A player who is down, and whom the other cannot pass, wins when the game's count-down of 90 s has run out; the
/// server allows a few seconds less, for the links.
constexpr int64_t kCountDownMillis = 85'000;
/// The wins against the computer that are paid in a day, of all stakes.
constexpr int kRobotWinsADay = 20;
constexpr std::string_view kRobotWinsToday = "day.pvp.robotWins";
/// Joins that name no room open to the player, in a day, after which no join is looked at: room numbers are drawn at
/// random, and this many guesses find none.
constexpr int kMissedJoinsADay = 30;
constexpr std::string_view kMissedJoinsToday = "day.pvp.missedJoins";
/// The paid duels of two players against each other in a day: two friends' rematches, and no more, so that two
/// accounts of one person cannot move stakes from one to the other without end (two once moved 7,500 of each
/// 10,000).
constexpr int64_t kPairDuelsADay = 3;
constexpr int64_t kDayMillis = int64_t{24} * 3600 * 1000;
/// The most that a room number can be.
constexpr int64_t kMostRoomNumber = 2'147'483'647;
/// The winner of a room whose duel never began, so that nobody wins it.
constexpr std::string_view kNoContest = "(no contest)";
/// The winner of a room whose two players both wrote their loss, both planes down at the same wave so close together
/// that nobody can tell who held out: nobody wins it, and every stake paid in it comes back.
constexpr std::string_view kBothLost = "(both lost)";
/// Each game writes its state twice a second, so two planes that went down within this much of each other, as the
/// server saw their states, went down at once.
constexpr int64_t kHeldOutMillis = 1000;
/// The longest that a duel's settlement takes to land after its duel ended as both lost, as the game sends it: its
/// result window waits 3 s at most for the rival's end and then asks; a link that is down then comes back within the
/// reconnect's 2 s of quiet and 5 s of its indicator, or the game stops and asks its player; the game waits 20 s for
/// the answer; and the judge fails a flight that it has not flown within 20 s. A member who has not settled by then
/// has left its flight unflown, and the duel is nobody's.
constexpr int64_t kRivalEndWaitMillis = 3'000;
constexpr int64_t kReconnectMillis = 2'000 + 5'000;
constexpr int64_t kReplyWaitMillis = 20'000;
constexpr int64_t kJudgePatienceMillis = 20'000;
constexpr int64_t kLongestSettlementMillis =
    kRivalEndWaitMillis + kReconnectMillis + kReplyWaitMillis + kJudgePatienceMillis;
/// The winner of a room whose reports disagree: a win that the states did not bear out, or two that they both did.
/// Nobody wins it, and every stake paid in it comes back.
constexpr std::string_view kDisputed = "(disputed)";

struct Stake {
    Holding currency;
    int64_t fee;
    int64_t prize;
    /// The chat rooms in which quick starts of this stake wait: "mCoin1000" and on, as the chat's rules name them.
    std::string_view quickStart;
};

/// The stakes by cost type: the prize is the fee and three quarters of it again.
std::optional<Stake> StakeOf(int costType) {
    switch (costType) {
        case 1:
            return Stake{Holding::eGold, 1000, 1750, chat_rules::kQuickStartStakes[0]};
        case 2:
            return Stake{Holding::eGold, 5000, 8750, chat_rules::kQuickStartStakes[1]};
        case 3:
            return Stake{Holding::eGold, 10000, 17500, chat_rules::kQuickStartStakes[2]};
        case 4:
            return Stake{Holding::eDiamond, 100, 175, chat_rules::kQuickStartStakes[3]};
        default:
            return std::nullopt;
    }
}

/// The cost type of the entry that has not been settled yet, 0 for none, and the room that it was paid in (0 for a
/// duel without one).
constexpr std::string_view kPaidEntry = "pvp.paidEntry";
constexpr std::string_view kPaidRoom = "pvp.paidRoom";
/// When the entry was paid, in the server's ms.
constexpr std::string_view kPaidAt = "pvp.paidAt";
/// Counts the entries, so that each settlement has an identity of its own.
constexpr std::string_view kEntries = "pvp.entries";

std::string SettlementIdentity(int64_t entry) {
    return "pvp entry " + std::to_string(entry);
}

bool IsOpen(Call& call, int64_t room) {
    const auto created = call.db.QueryInt("SELECT created_ms FROM pvp_rooms WHERE id = ?", {room});
    return created && call.nowMillis - *created < kRoomMillis;
}

std::vector<std::string> Present(Call& call, int64_t room) {
    std::vector<std::string> uuids;
    call.db.Query("SELECT uuid FROM pvp_members WHERE room = ? AND present = 1 ORDER BY joined", {room},
                  [&](const Row& row) { uuids.push_back(row.Text(0)); });
    return uuids;
}

/// Whether someone other than the player paid the stake of the room's duel.
bool RivalPaid(Call& call, int64_t room) {
    return call.db.QueryInt("SELECT 1 FROM pvp_entries WHERE room = ? AND uuid <> ? LIMIT 1", {room, call.account.uuid})
        .has_value();
}

bool IsMember(Call& call, int64_t room, const std::string& uuid) {
    return call.db.QueryInt("SELECT 1 FROM pvp_members WHERE room = ? AND uuid = ?", {room, uuid}).has_value();
}

/// The room that the player is in now, if any.
std::optional<int64_t> RoomOf(Call& call) {
    return call.db.QueryInt("SELECT room FROM pvp_members WHERE uuid = ? AND present = 1 ORDER BY joined DESC LIMIT 1",
                            {call.account.uuid});
}

void Notify(Call& call, int64_t room, const std::vector<std::string>& members, Action action,
            const std::vector<std::string>& to) {
    PlaneTcp::RespNotifyPvpRoom push;
    push.set_roomid(static_cast<int32_t>(room));
    for (const std::string& uuid : members) push.add_uuid(uuid);
    push.set_action(static_cast<int32_t>(action));
    call.Push(to, PlaneTcp::NotifyPvpRoom, push);
}

/// Takes the player out of a room, and tells whoever stays.
void Leave(Call& call, int64_t room) {
    call.db.Execute("UPDATE pvp_members SET present = 0 WHERE room = ? AND uuid = ?", {room, call.account.uuid});
    const std::vector<std::string> staying = Present(call, room);
    if (!staying.empty()) Notify(call, room, {call.account.uuid}, Action::eLeft, staying);
}

/// A player is in one room at a time.
void LeaveAll(Call& call) {
    while (const auto room = RoomOf(call)) Leave(call, *room);
}

void Enter(Call& call, int64_t room) {
    const int64_t order = call.db.QueryInt("SELECT COALESCE(MAX(joined), 0) + 1 FROM pvp_members").value_or(1);
    call.db.Execute(
        "INSERT INTO pvp_members (room, uuid, joined, present) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (room, uuid) DO UPDATE SET present = 1, joined = excluded.joined",
        {room, call.account.uuid, order});
}

PlaneTcp::RespCreatePvpRoom CreatePvpRoom(Call& call, const PlaneTcp::ReqCreatePvpRoom& request) {
    PlaneTcp::RespCreatePvpRoom reply;
    if (!StakeOf(request.costtype())) {
        reply.set_roomid(-1);
        return reply;
    }
    LeaveAll(call);
    // Drawn at random, so that only whom the creator gives the number can join: the invitation, or a friend told it.
    static std::random_device source;
    std::uniform_int_distribution<int64_t> draw(1, kMostRoomNumber);
    int64_t room = draw(source);
    while (call.db.QueryInt("SELECT 1 FROM pvp_rooms WHERE id = ?", {room})) room = draw(source);
    call.db.Execute("INSERT INTO pvp_rooms (id, cost_type, created_ms) VALUES (?, ?, ?)",
                    {room, int64_t{request.costtype()}, call.nowMillis});
    Enter(call, room);
    reply.set_roomid(static_cast<int32_t>(room));
    return reply;
}

/// Whether the room lets the player in: an open room of that stake whose duel is not decided, with its creator
/// waiting and a seat free, or one whose duel began, for a member coming back.
bool LetsIn(Call& call, int64_t room, int costType) {
    if (room <= 0 || !IsOpen(call, room)) return false;
    const auto cost = call.db.QueryInt("SELECT cost_type FROM pvp_rooms WHERE id = ?", {room});
    if (!cost || *cost != costType) return false;
    // An invitation that stays in the chat outlives its duel: a room whose duel is decided, or that nobody waits in
    // any more, holds no rival for the joiner, who would wait there for nobody.
    if (!call.db.QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("").empty()) return false;
    const std::vector<std::string> members = Present(call, room);
    if (std::ranges::find(members, call.account.uuid) != members.end()) return true;
    // Once a stake is paid, the seats are the duel's: a third player never takes the one that a member left.
    if (call.db.QueryInt("SELECT 1 FROM pvp_entries WHERE room = ? LIMIT 1", {room})) {
        return IsMember(call, room, call.account.uuid) && !members.empty();
    }
    return !members.empty() && static_cast<int>(members.size()) < kMembers;
}

PlaneTcp::RespJoinPvpRoom JoinPvpRoom(Call& call, const PlaneTcp::ReqJoinPvpRoom& request) {
    PlaneTcp::RespJoinPvpRoom reply;
    reply.set_roomid(-1);
    const int64_t room = request.roomid();
    const int64_t missed = call.ledger.Counter(kMissedJoinsToday);
    if (missed >= kMissedJoinsADay) return reply;
    if (!LetsIn(call, room, request.costtype())) {
        call.ledger.SetCounter(kMissedJoinsToday, missed + 1);
        return reply;
    }
    std::vector<std::string> members = Present(call, room);
    if (std::ranges::find(members, call.account.uuid) == members.end()) {
        LeaveAll(call);
        Enter(call, room);
        members = Present(call, room);
    }
    reply.set_roomid(static_cast<int32_t>(room));
    if (!members.empty()) reply.set_uuid(members.front());
    if (static_cast<int>(members.size()) == kMembers) Notify(call, room, members, Action::eMembers, members);
    return reply;
}

PlaneTcp::RespLeavePvpRoom LeavePvpRoom(Call& call, const PlaneTcp::ReqLeavePvpRoom& request) {
    const auto present = call.db.QueryInt("SELECT present FROM pvp_members WHERE room = ? AND uuid = ?",
                                          {int64_t{request.roomid()}, call.account.uuid});
    if (!present) throw Refusal(ServerError::eBadRequest, "not in that room");
    if (*present != 0) Leave(call, request.roomid());
    return {};
}

/// What a state tells of its player's battle: the wave, the hit points (-1 when it has no plane, 0 when it is down)
/// and the end mark, 1 when its player has won, 2 when it has lost, 0 while it plays or when unreadable.
struct DuelState {
    int64_t wave = 0;
    int64_t hp = -1;
    int64_t mark = 0;
};

DuelState StateOf(const std::string& info) {
    DuelState state;
    const nlohmann::json json = nlohmann::json::parse(info, nullptr, false);
    if (!json.is_object()) return state;
    const auto number = [&json](const char* key, int64_t otherwise) {
        const auto found = json.find(key);
        return found != json.end() && found->is_number_integer() ? found->get<int64_t>() : otherwise;
    };
    state.wave = std::max<int64_t>(number("wave", 0), 0);
    state.hp = number("hp", -1);
    state.mark = number("OverTag", 0);
    return state;
}

/// A member of a room as the server saw it: its last state, when it wrote that, and when it was first down.
struct Member {
    std::string uuid;
    DuelState state;
    int64_t lastMillis = 0;
    int64_t downMillis = 0;
};

std::optional<Member> MemberOf(Call& call, int64_t room, const std::string& uuid) {
    std::optional<Member> member;
    call.db.Query(
        "SELECT m.info, COALESCE(s.last_ms, 0), COALESCE(s.down_ms, 0) FROM pvp_members m "
        "LEFT JOIN pvp_duel_states s ON s.room = m.room AND s.uuid = m.uuid WHERE m.room = ? AND m.uuid = ?",
        {room, uuid}, [&](const Row& row) { member = Member{uuid, StateOf(row.Text(0)), row.Int(1), row.Int(2)}; });
    return member;
}

/// The other member of the player's room.
std::optional<Member> RivalOf(Call& call, int64_t room) {
    std::optional<std::string> uuid = call.db.QueryText(
        "SELECT uuid FROM pvp_members WHERE room = ? AND uuid <> ? ORDER BY joined LIMIT 1", {room, call.account.uuid});
    return uuid ? MemberOf(call, room, *uuid) : std::nullopt;
}

/// A duel's battle, which the judge flies: the last paid entry's, one at a time.
constexpr std::string_view kJudgedDuel = judged::kDuel;

/// What the room passes on of a player's state is what the rival's battle takes from outside it, in order: its
/// judge checks the rival's record against it.
void RelayToRival(Call& call, int64_t room, const std::string& state) {
    if (const std::optional<Member> rival = RivalOf(call, room))
        judged::Relay(call.db, rival->uuid, kJudgedDuel, state);
}

/// Whether what the server saw of the duel bears out the player's win, which its final state `own` claims now: the
/// rival has lost, or gone silent while the player flew on (its states written since the rival's last), or the two
/// states show the win as the game decides it, at waves that the time since the player's entry allows.
bool BearsOut(Call& call, int64_t room, const DuelState& own, int64_t ownLastMillis, int64_t ownDownMillis,
              const Member& rival) {
    const DuelState& other = rival.state;
    if (other.mark == 2) return true;
    if (rival.lastMillis != 0 && call.nowMillis - rival.lastMillis >= kSilenceMillis &&
        ownLastMillis > rival.lastMillis)
        return true;
    if (call.ledger.Counter(kPaidEntry) == 0 || call.ledger.Counter(kPaidRoom) != room) return false;
    const int most = battle_time::MostDuelWave(call.nowMillis - call.ledger.Counter(kPaidAt));
    if (own.wave > most) {
        engine::Log::Warning("The back end takes no duel's win at wave {} of {}, who can have flown {}", own.wave,
                             call.account.uuid, most);
        return false;
    }
    const bool ownAlive = own.hp != 0;
    if (other.hp == 0) return ownAlive ? own.wave >= other.wave : own.wave > other.wave;
    if (ownAlive) {
        return own.wave - other.wave >= kLeadToWin - kStaleWaves || (own.wave >= kLastWave && other.wave < kLastWave);
    }
    // Down, with the rival alive behind: a win once the count-down has run out.
    return other.wave < own.wave && ownDownMillis != 0 && call.nowMillis - ownDownMillis >= kCountDownMillis;
}

/// Who won a duel that both players wrote as lost, and whether that rests on when each went down at one wave.
struct TwoLosses {
    std::string winner;
    /// The winner is the one whose down state reached the server later, or nobody's when both came at once: only
    /// until the judge has flown both flights, whose own clocks tell who held out.
    bool heldOut = false;
};

/// Who won a duel that both players wrote as lost, `second` after `first`, whose loss named `second` the winner: the
/// one that reached the further wave, then the one that held out, down later than the other by more than the states'
/// pace can blur; nobody, when neither did. A first loser that has settled its duel has seen its loss, and been paid
/// for it, so the duel stays the second's.
TwoLosses WinnerOfTwoLosses(Call& call, int64_t room, const Member& second, const Member& first) {
    if (Ledger(call.db, first.uuid, call.nowMillis).Counter(kPaidRoom) != room) return {second.uuid};
    if (second.state.wave != first.state.wave) return {second.state.wave > first.state.wave ? second.uuid : first.uuid};
    // A plane still up at the wave where the other went down held out.
    if (second.downMillis == 0 || first.downMillis == 0)
        return {second.downMillis == 0 ? second.uuid : first.uuid, true};
    if (second.downMillis - first.downMillis >= kHeldOutMillis) return {second.uuid, true};
    if (first.downMillis - second.downMillis >= kHeldOutMillis) return {first.uuid, true};
    return {std::string(kBothLost), true};
}

/// Who held out of two planes down at one wave, by when each went down in its own flight (`Flown`'s DownMillis), both
/// flights' clocks counting from the duel's start: the one still up, or the one down later by more than the states'
/// pace; nobody where the judge could not follow a flight, or neither held out.
std::string HeldOutByFlights(const std::string& one, int64_t oneDown, const std::string& other, int64_t otherDown) {
    if (oneDown < 0 || otherDown < 0 || (oneDown == 0 && otherDown == 0)) return std::string(kBothLost);
    if (oneDown == 0 || otherDown == 0) return oneDown == 0 ? one : other;
    if (oneDown - otherDown >= kHeldOutMillis) return one;
    if (otherDown - oneDown >= kHeldOutMillis) return other;
    return std::string(kBothLost);
}

void SetWinner(Call& call, int64_t room, std::string_view winner) {
    call.db.Execute("UPDATE pvp_rooms SET winner = ? WHERE id = ?", {std::string(winner), room});
}

PlaneTcp::RespSetPvpInformation SetPvpInformation(Call& call, const PlaneTcp::ReqSetPvpInformation& request) {
    const int64_t room = request.roomid();
    if (!IsMember(call, room, call.account.uuid)) throw Refusal(ServerError::eBadRequest, "not in that room");
    if (request.pvpinformation().size() > kMostInfoBytes) throw Refusal(ServerError::eBadRequest, "state too long");
    const std::optional<Member> before = MemberOf(call, room, call.account.uuid);
    call.db.Execute("UPDATE pvp_members SET info = ? WHERE room = ? AND uuid = ?",
                    {request.pvpinformation(), room, call.account.uuid});
    // The empty state of the wait is no state of the duel.
    if (request.pvpinformation().empty()) return {};
    RelayToRival(call, room, request.pvpinformation());
    const DuelState state = StateOf(request.pvpinformation());
    call.db.Execute(
        "INSERT INTO pvp_duel_states (room, uuid, last_ms, down_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (room, uuid) DO UPDATE SET last_ms = excluded.last_ms, "
        "down_ms = CASE WHEN down_ms = 0 THEN excluded.down_ms ELSE down_ms END",
        {room, call.account.uuid, call.nowMillis, state.hp == 0 ? call.nowMillis : int64_t{0}});
    if (state.mark != 1 && state.mark != 2) return {};
    // An end once written stands: a later one changes nothing.
    if (before && before->state.mark != 0) return {};

    const std::string winner = call.db.QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
    const std::optional<Member> rival = RivalOf(call, room);
    const int64_t downMillis = before && before->downMillis != 0 ? before->downMillis
                               : state.hp == 0                   ? call.nowMillis
                                                                 : 0;
    if (state.mark == 2) {
        // A loss names the other the winner, unless the other's own loss named this player first: then the duel's
        // rule tells who won of the two that both lost.
        if (winner == call.account.uuid) {
            const TwoLosses decided =
                rival ? WinnerOfTwoLosses(call, room, Member{call.account.uuid, state, call.nowMillis, downMillis},
                                          *rival)
                      : TwoLosses{std::string(kBothLost)};
            SetWinner(call, room, decided.winner);
            if (decided.heldOut) {
                for (const std::string& uuid : {call.account.uuid, rival->uuid}) {
                    call.db.Execute("INSERT OR IGNORE INTO pvp_held_out (room, uuid, since_ms) VALUES (?, ?, ?)",
                                    {room, uuid, call.nowMillis});
                }
            }
        } else if (winner.empty() && rival) {
            SetWinner(call, room, rival->uuid);
        }
        return {};
    }
    const bool borne = rival && BearsOut(call, room, state, before ? before->lastMillis : 0, downMillis, *rival);
    if (winner.empty()) {
        // The other's game takes a claimed win for its loss, whatever the states show: a win that they do not bear
        // out is no win, and nobody's.
        if (!borne)
            engine::Log::Warning("The back end takes no duel's win that the states do not show, of {}",
                                 call.account.uuid);
        SetWinner(call, room, borne ? std::string_view(call.account.uuid) : kDisputed);
    } else if (rival && winner == rival->uuid && rival->state.mark == 1 && borne) {
        // Both claimed a win that the states bore out, each from the other's state of a moment before.
        SetWinner(call, room, kDisputed);
    }
    return {};
}

PlaneTcp::RespGetPvpInformation GetPvpInformation(Call& call, const PlaneTcp::ReqGetPvpInformation& request) {
    const int64_t room = request.roomid();
    // Only a member reads the room, and only its members' states.
    if (!IsMember(call, room, call.account.uuid) || !IsMember(call, room, request.playeruuid()))
        throw Refusal(ServerError::eBadRequest, "not in that room");
    PlaneTcp::RespGetPvpInformation reply;
    reply.set_pvpinformation(
        call.db.QueryText("SELECT info FROM pvp_members WHERE room = ? AND uuid = ?", {room, request.playeruuid()})
            .value_or(""));
    return reply;
}

/// What the server's own flight of the player's side of the duel says, never the report: a win only where the
/// flight reached its end, against the rival's states as the room relayed them.
struct FlownDuel {
    PlaneTcp::ReqPvpEndGet report;
    /// The flight bears out a win.
    bool won = false;
    /// The report claimed a win that the flight does not bear out.
    bool claimUnborne = false;
};

FlownDuel FlyDuel(Call& call, const PlaneTcp::ReqPvpEndGet& told) {
    FlownDuel duel{.report = judged::Flown(call, told, {"costType"})};
    duel.won = duel.report.iswin() && judged::ReachedEnd(call, told.iswin());
    duel.claimUnborne = told.iswin() && !duel.won;
    if (duel.claimUnborne)
        engine::Log::Warning("The back end takes no duel's win of {} that its own flight does not bear out",
                             call.account.uuid);
    return duel;
}

/// A pool stops at 0.
void AddToPool(Ledger& ledger, const Stake& stake, int64_t amount) {
    const bool gold = stake.currency == Holding::eGold;
    const char* pool = gold ? kCoinPool : kDiamondPool;
    const int64_t now = ledger.Counter(pool, gold ? kFirstCoinPool : kFirstDiamondPool);
    ledger.SetCounter(pool, std::max<int64_t>(0, now + amount));
}

void SetGoods(RewardItems& items, const Stake& stake, int64_t amount) {
    if (stake.currency == Holding::eGold) {
        items.set_gold(static_cast<uint32_t>(amount));
    } else {
        items.set_diamond(static_cast<uint32_t>(amount));
    }
}

/// The mails that give back a disputed duel's stake begin so, and stay a week.
constexpr std::string_view kStakeMailPrefix = "duel.stake.";
/// And those that pay the prize of a duel won after its settlement.
constexpr std::string_view kPrizeMailPrefix = "duel.won.";
constexpr int64_t kStakeMailMillis = 7 * kDayMillis;

std::string Written(const Call& call, std::string_view key, int language, std::string english) {
    return call.texts ? call.texts->Get(key, language) : std::move(english);
}

/// Pays by mail what a duel gives a player who settled it before the room knew its outcome: the prize of a duel that
/// it won after all, or else its stake back, from a duel that nobody won. Its open games are pushed the mail.
void MailDuelGoods(Call& call, const std::string& uuid, int64_t room, const Stake& stake, bool won) {
    const Ledger ledger(call.db, uuid, call.nowMillis);
    const int language = static_cast<int>(ledger.Counter(counters::kLanguage));
    Email mail;
    mail.set_id(std::string(won ? kPrizeMailPrefix : kStakeMailPrefix) + std::to_string(room));
    if (won) {
        mail.set_title(Written(call, "Mail_DuelHeldOutTitle", language, "Your duel is won"));
        mail.set_desc(
            Written(call, "Mail_DuelHeldOutBody", language,
                    "Both planes went down at the same wave, and yours held out longer: the prize is yours."));
    } else {
        mail.set_title(Written(call, "Mail_DuelStakeBackTitle", language, "Your duel's stake is back"));
        mail.set_desc(Written(call, "Mail_DuelStakeBackBody", language,
                              "Nobody won your last duel after all: its stake comes back to you."));
    }
    mail.set_starttime(static_cast<uint64_t>(call.nowMillis));
    mail.set_endtime(static_cast<uint64_t>(call.nowMillis + kStakeMailMillis));
    SetGoods(*mail.mutable_rewards(), stake, won ? stake.prize : stake.fee);
    Mailbox(call.db, uuid).Send(mail);
    PlaneTcp::NotifyNewEmail push;
    *push.add_emails() = mail;
    call.Push(uuid, PlaneTcp::Nt_NewEmail, push);
}

/// Whether a member has settled its entry in the room, or given it up for another.
bool Settled(Call& call, const std::string& uuid, int64_t room) {
    const Ledger ledger(call.db, uuid, call.nowMillis);
    return ledger.Counter(kPaidEntry) == 0 || ledger.Counter(kPaidRoom) != room;
}

/// A rival that settled the room's duel before this settlement disputed it was paid nothing, for a duel that the room
/// had given this player: nobody won it after all, so its stake comes back, by a mail that its open games are pushed.
/// A rival that has not settled yet gets its stake back with its own settlement.
void MailStakesBack(Call& call, int64_t room, const Stake& stake) {
    std::vector<std::string> rivals;
    call.db.Query("SELECT uuid FROM pvp_entries WHERE room = ? AND uuid <> ?", {room, call.account.uuid},
                  [&](const Row& row) { rivals.push_back(row.Text(0)); });
    for (const std::string& rival : rivals) {
        if (!Settled(call, rival, room)) continue;
        MailDuelGoods(call, rival, room, stake, false);
        engine::Log::Warning("The back end gives back by mail the stake of {} in a duel that {} claimed unflown", rival,
                             call.account.uuid);
    }
}

/// Whether the room's duel is one that both lost at one wave whose flights the judge has not both flown.
bool HeldOutPending(Call& call, int64_t room) {
    return call.db.QueryInt("SELECT 1 FROM pvp_held_out WHERE room = ? LIMIT 1", {room}).has_value();
}

/// Keeps when the player's plane went down in the flight that the judge flew for this settlement.
void KeepFlownLoss(Call& call, int64_t room) {
    call.db.Execute("UPDATE pvp_held_out SET flown_down_ms = ? WHERE room = ? AND uuid = ?",
                    {judged::DownMillis(call), room, call.account.uuid});
}

/// Rules on a duel that both lost at one wave once the judge has flown both flights, or a flight that it could not
/// follow leaves the duel to nobody, and pays by mail the member that settled first, whom its settlement paid nothing:
/// the prize if it held out, its stake if nobody did. A member yet to settle is paid by its own settlement, as the
/// room then names the winner. Returns what the duel gives `uuid`, the member settling now; nothing while a flight is
/// still to come.
int64_t RuleHeldOut(Call& call, int64_t room, const Stake& stake, const std::string& uuid) {
    std::vector<std::pair<std::string, std::optional<int64_t>>> flights;
    call.db.Query("SELECT uuid, flown_down_ms FROM pvp_held_out WHERE room = ?", {room}, [&](const Row& row) {
        flights.emplace_back(row.Text(0), row.IsNull(1) ? std::nullopt : std::optional<int64_t>(row.Int(1)));
    });
    const bool unfollowed =
        std::ranges::any_of(flights, [](const auto& flight) { return flight.second && *flight.second < 0; });
    const bool bothFlown = flights.size() == kMembers && flights[0].second && flights[1].second;
    if (!unfollowed && !bothFlown) return 0;
    const std::string winner =
        unfollowed ? std::string(kBothLost)
                   : HeldOutByFlights(flights[0].first, *flights[0].second, flights[1].first, *flights[1].second);
    SetWinner(call, room, winner);
    call.db.Execute("DELETE FROM pvp_held_out WHERE room = ?", {room});
    const bool nobody = winner == kBothLost;
    for (const auto& [member, down] : flights) {
        // One that has not settled yet, or awaits its answer, is paid by its own settlement.
        if (member != uuid && down && (nobody || member == winner) && Settled(call, member, room))
            MailDuelGoods(call, member, room, stake, !nobody);
    }
    return nobody ? stake.fee : winner == uuid ? stake.prize : 0;
}

/// Whether the player's settlement of a duel that both lost at one wave should wait for the rival's, which has not
/// landed yet and can still come: both games settle as their duel ends, so the wait is short, and then each reply
/// says what the duel gave. A rival with no link to the server sends nothing until it links again, so the player is
/// answered at once, as after a wait that ran out. Keeps when the player's plane went down in its flight, for the
/// rival's settlement.
bool AwaitsRivalFlight(Call& call, int64_t room, const FlownDuel& duel) {
    // A flight that won, or that the judge could not follow, decides the duel by itself.
    if (room == 0 || duel.won || judged::DownMillis(call) < 0 || !HeldOutPending(call, room)) return false;
    const std::optional<Member> rival = RivalOf(call, room);
    if (!rival || Settled(call, rival->uuid, room) || call.Unlinked(rival->uuid)) return false;
    KeepFlownLoss(call, room);
    return !call.db.QueryInt("SELECT 1 FROM pvp_held_out WHERE room = ? AND uuid = ? AND flown_down_ms IS NOT NULL",
                             {room, rival->uuid});
}

/// Settles the player's side of a duel that both lost at one wave, from what the judge flew: one settled before the
/// rival's flight is paid nothing yet, since only both flights tell which plane held out, and the rival's settlement
/// rules on both. A flight that won, where both games wrote a loss, leaves the duel to nobody. Returns what the reply
/// pays.
int64_t SettleHeldOut(Call& call, int64_t room, const FlownDuel& duel, const Stake& stake) {
    if (duel.won) {
        std::optional<std::string> settled = call.db.QueryText(
            "SELECT uuid FROM pvp_held_out WHERE room = ? AND uuid <> ? AND flown_down_ms IS NOT NULL",
            {room, call.account.uuid});
        SetWinner(call, room, kDisputed);
        call.db.Execute("DELETE FROM pvp_held_out WHERE room = ?", {room});
        if (settled && Settled(call, *settled, room)) MailDuelGoods(call, *settled, room, stake, false);
        return stake.fee;
    }
    KeepFlownLoss(call, room);
    return RuleHeldOut(call, room, stake, call.account.uuid);
}

/// A room's duel stands as its states decided it only where the flights agree: a win that the winner's own flight
/// does not bear out, or a loser whose flight reached its end first, leave the duel to nobody, and each its stake.
bool FlightsDisputeRoom(Call& call, int64_t room, const FlownDuel& duel, const Stake& stake) {
    // Without a judge the reports are no flights, and the states alone decide.
    if (!call.verdict) return false;
    const std::string winner = call.db.QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
    const bool named = winner == call.account.uuid;
    // A room that gave the duel to this player after its own loss did so by the rule of a duel that both lost, and
    // the game of the one that held out wrote its loss too: its flight bears the room out when the judge flew it to
    // that loss. Any other room that names the player needs a flight that won.
    const std::optional<Member> own = named ? MemberOf(call, room, call.account.uuid) : std::nullopt;
    const bool wonByTwoLosses = own && own->state.mark == 2;
    const bool borne = wonByTwoLosses ? judged::WasFlown(call) && !duel.report.iswin() : duel.won;
    if ((named && !borne) || (!named && duel.won && winner != kNoContest)) {
        SetWinner(call, room, kDisputed);
        // The room gave this player the duel, so a rival that settled it was paid nothing.
        if (named) MailStakesBack(call, room, stake);
        return true;
    }
    return false;
}

/// Rules on the room's duel that both lost at one wave as one whose player `uuid` left its flight unflown: nobody
/// wins it, the rows go, and a rival that settled it already, and was paid nothing until the judge had flown both
/// flights, gets its stake back by mail; one that has not settled yet gets it with its own settlement.
void LeaveUnflown(Call& call, int64_t room, const Stake& stake, const std::string& uuid) {
    call.db.Execute("UPDATE pvp_held_out SET flown_down_ms = -1 WHERE room = ? AND uuid = ? AND flown_down_ms IS NULL",
                    {room, uuid});
    RuleHeldOut(call, room, stake, uuid);
    // A rival's settlement that awaits this one's flight is answered now.
    call.answersAwaiting = true;
}

/// The player's last entry, which it never settled, in a duel that both lost at one wave: its flight was never flown,
/// so the duel is nobody's.
void ForfeitHeldOut(Call& call) {
    const int64_t room = call.ledger.Counter(kPaidRoom);
    const auto stake = StakeOf(static_cast<int>(call.ledger.Counter(kPaidEntry)));
    if (room == 0 || !stake || !HeldOutPending(call, room)) return;
    LeaveUnflown(call, room, *stake, call.account.uuid);
}

/// The members of duels that both lost at one wave who have not settled within the longest time that a settlement
/// takes: their flights are left unflown, so that no rival's stake stays held for a player who never settles.
std::vector<std::string> UnsettledPastTheirTime(Database& db, int64_t nowMillis) {
    std::vector<std::string> due;
    db.Query("SELECT DISTINCT uuid FROM pvp_held_out WHERE flown_down_ms IS NULL AND since_ms <= ?",
             {nowMillis - kLongestSettlementMillis}, [&](const Row& row) { due.push_back(row.Text(0)); });
    return due;
}

void RuleUnsettled(Call& call) {
    std::vector<std::pair<int64_t, int64_t>> rooms;
    call.db.Query(
        "SELECT h.room, r.cost_type FROM pvp_held_out h JOIN pvp_rooms r ON r.id = h.room "
        "WHERE h.uuid = ? AND h.flown_down_ms IS NULL AND h.since_ms <= ?",
        {call.account.uuid, call.nowMillis - kLongestSettlementMillis},
        [&](const Row& row) { rooms.emplace_back(row.Int(0), row.Int(1)); });
    for (const auto& [room, costType] : rooms) {
        const std::optional<Stake> stake = StakeOf(static_cast<int>(costType));
        if (!stake) {
            call.db.Execute("DELETE FROM pvp_held_out WHERE room = ?", {room});
            continue;
        }
        engine::Log::Info("The back end leaves duel {} to nobody: {} has not settled it within {} ms", room,
                          call.account.uuid, kLongestSettlementMillis);
        LeaveUnflown(call, room, *stake, call.account.uuid);
    }
}

/// Duels open at a stage: the chat's duels at the game's own, the activity's at its row's.
bool DuelsOpen(const Call& call) {
    const int stage =
        std::min(FeatureStages::UL_Pvp, call.tables.Read(tables::Activity::UnlockStage, tables::Activity::row::Duel));
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()) >= stage;
}

/// The player's duels against the rival in the last day in which a stake could pass between them: both paid, and
/// neither given up with the stakes back nor lost by both.
int64_t PairDuels(Call& call, const std::string& rival) {
    return call.db
        .QueryInt(
            "SELECT count(*) FROM pvp_entries AS own JOIN pvp_entries AS theirs ON theirs.room = own.room "
            "JOIN pvp_rooms ON pvp_rooms.id = own.room WHERE own.uuid = ? AND theirs.uuid = ? AND "
            "pvp_rooms.created_ms > ? AND pvp_rooms.winner NOT IN (?, ?, ?)",
            {call.account.uuid, rival, call.nowMillis - kDayMillis, std::string(kNoContest), std::string(kDisputed),
             std::string(kBothLost)})
        .value_or(0);
}

/// The rival of a room's duel as its login would give it now, and the room's members as its push named them to both:
/// the duel's case names the other side, whose states the player's battle takes from the room, and the order in which
/// the game asks the room for each state. Nothing for a duel against the computer.
std::vector<judged::OtherPart> RivalAsItStands(Call& call, int64_t room) {
    if (room == 0) return {};
    const std::optional<Member> rival = RivalOf(call, room);
    std::optional<Account> account = rival ? Accounts::ByUuid(call.db, rival->uuid) : std::nullopt;
    if (!account) return {};
    Ledger ledger(call.db, account->uuid, call.nowMillis);
    Call asRival = call.OnBehalfOf(*account, ledger);
    std::vector<judged::OtherPart> other = LoginAsItStands(asRival);
    PlaneTcp::RespNotifyPvpRoom members;
    members.set_roomid(static_cast<int32_t>(room));
    for (const std::string& uuid : Present(call, room)) members.add_uuid(uuid);
    members.set_action(static_cast<int32_t>(Action::eMembers));
    other.push_back({PlaneTcp::NotifyPvpRoom, members.SerializeAsString()});
    return other;
}

PlaneTcp::RespPvpEnterCost PvpEnterCost(Call& call, const PlaneTcp::ReqPvpEnterCost& request) {
    const auto stake = StakeOf(request.costtype());
    if (!stake) throw Refusal(ServerError::eBadRequest, "no such stake");
    if (!DuelsOpen(call)) throw Refusal(ServerError::eNotUnlocked, "duels are not open yet");
    // The duel is the room's when the player's room of this stake has a rival in it, and its one duel is not paid
    // yet: the game leaves a room when its duel ends, but its way back from a room that nobody joined leaves the room
    // standing, with the player in it.
    const auto room = RoomOf(call);
    int64_t paidRoom = 0;
    if (room && call.db.QueryInt("SELECT cost_type FROM pvp_rooms WHERE id = ?", {*room}) == request.costtype() &&
        Present(call, *room).size() > 1 &&
        !call.db.QueryInt("SELECT 1 FROM pvp_entries WHERE room = ? AND uuid = ?", {*room, call.account.uuid})) {
        paidRoom = *room;
    }
    // Otherwise the duel is one against the computer, which only a quick start of that stake brings.
    if (paidRoom == 0 && !(call.chat && call.chat->IsInRoomOf(call.account.uuid, std::string(stake->quickStart)))) {
        throw Refusal(ServerError::eBadRequest, "no duel of that stake waits");
    }
    if (paidRoom != 0) {
        for (const std::string& rival : Present(call, paidRoom)) {
            if (rival != call.account.uuid && PairDuels(call, rival) >= kPairDuelsADay)
                throw Refusal(ServerError::eLimitReached, "three paid duels with that rival today");
        }
        call.db.Execute("INSERT INTO pvp_entries (room, uuid) VALUES (?, ?)", {paidRoom, call.account.uuid});
    }
    call.ledger.Spend(stake->currency, 0, stake->fee);
    ForgetKeptReplies(call, {PlaneTcp::PvpEndGet});
    // An entry that was never settled is forfeit: of a duel that both lost at one wave, the judge never flew its
    // flight, so a rival that settled it, and waits for the ruling, gets its stake back.
    ForfeitHeldOut(call);
    call.ledger.SetCounter(kEntries, call.ledger.Counter(kEntries) + 1);
    call.ledger.SetCounter(kPaidEntry, request.costtype());
    call.ledger.SetCounter(kPaidRoom, paidRoom);
    call.ledger.SetCounter(kPaidAt, call.nowMillis);
    // A duel without a room is one against the computer, whose pool takes the stake.
    if (paidRoom == 0) AddToPool(call.ledger, *stake, stake->fee);
    PlaneTcp::RespPvpEnterCost reply;
    SetGoods(*reply.mutable_reduce(), *stake, stake->fee);
    judged::Enter(call, kJudgedDuel, reply, {.other = RivalAsItStands(call, paidRoom)});
    return reply;
}

/// Whether the duel of the room never began for the player, who paid at `paidAt`: no rival paid its stake in the
/// room, or none has left a state in it and either none is in it any more or the duel's wait has run out. Such a
/// room is nobody's to win, whatever end a member wrote.
bool NoContest(Call& call, int64_t room, int64_t paidAt) {
    const std::string winner = call.db.QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
    if (winner == kNoContest) return true;
    const bool paid = RivalPaid(call, room);
    if (paid && !winner.empty()) return false;
    bool stated = false;
    bool present = false;
    call.db.Query("SELECT info, present FROM pvp_members WHERE room = ? AND uuid <> ?", {room, call.account.uuid},
                  [&](const Row& row) {
                      stated = stated || !row.Text(0).empty();
                      present = present || row.Int(1) != 0;
                  });
    if (paid && (stated || (present && call.nowMillis - paidAt < kRivalWaitMillis))) return false;
    call.db.Execute("UPDATE pvp_rooms SET winner = ? WHERE id = ?", {std::string(kNoContest), room});
    return true;
}

std::string RoomWinner(Call& call, int64_t room) {
    return call.db.QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
}

/// A room whose reports disagree, or whose two planes went down at once, has no winner, and gives its stakes back.
bool NobodyWon(Call& call, int64_t room) {
    const std::string winner = RoomWinner(call, room);
    return winner == kDisputed || winner == kBothLost;
}

/// Settles the last paid entry once: a resent settlement gets the first answer, and one without a paid entry, or of
/// another stake, gets nothing. A room's stake comes back when its duel never began or its reports disagree; a win
/// against the computer pays only after the least time that one takes, and within its pool and the day's wins.
PlaneTcp::RespPvpEndGet PvpEndGet(Call& call, const PlaneTcp::ReqPvpEndGet& told) {
    const FlownDuel duel = FlyDuel(call, told);
    const PlaneTcp::ReqPvpEndGet& request = duel.report;
    Ledger& ledger = call.ledger;
    const int64_t entry = ledger.Counter(kPaidEntry);
    if (entry != 0 && entry == request.costtype() && call.verdict && !call.waitedOut &&
        AwaitsRivalFlight(call, ledger.Counter(kPaidRoom), duel)) {
        // Answered when the rival's settlement lands, or as it stands when the wait runs out; the battle stays open
        // meanwhile, so that the settlement sent again on another link is flown as this one was.
        call.awaits = true;
        return {};
    }
    judged::Close(call, kJudgedDuel);
    const std::string identity = SettlementIdentity(ledger.Counter(kEntries));
    if (ledger.Counter(kPaidEntry) == 0) {
        PlaneTcp::RespPvpEndGet kept;
        const std::optional<std::string> bytes = KeptReply(call, PlaneTcp::PvpEndGet, identity);
        if (bytes && !kept.ParseFromString(*bytes)) kept.Clear();
        return kept;
    }
    PlaneTcp::RespPvpEndGet reply;
    const auto stake = StakeOf(request.costtype());
    if (!stake || ledger.Counter(kPaidEntry) != request.costtype()) return reply;
    const int64_t room = ledger.Counter(kPaidRoom);
    const int64_t paidAt = ledger.Counter(kPaidAt);
    ledger.SetCounter(kPaidEntry, 0);
    ledger.SetCounter(kPaidRoom, 0);
    const bool noContest = room != 0 && NoContest(call, room, paidAt);
    // Only the judge's flights rule on a duel that both lost at one wave: without them, or in a room that had no
    // contest, the states decide, and nothing is kept for a ruling.
    if (room != 0 && (noContest || !call.verdict)) call.db.Execute("DELETE FROM pvp_held_out WHERE room = ?", {room});
    // Without a judge the states alone decide a duel that both lost, as any other.
    if (!noContest && room != 0 && call.verdict && HeldOutPending(call, room)) {
        const int64_t paid = SettleHeldOut(call, room, duel, *stake);
        if (paid != 0) {
            ledger.Grant(stake->currency, 0, paid);
            SetGoods(*reply.mutable_increase(), *stake, paid);
        }
        KeepReply(call, PlaneTcp::PvpEndGet, identity, reply);
        return reply;
    }
    if (room != 0 && (noContest || FlightsDisputeRoom(call, room, duel, *stake) || NobodyWon(call, room))) {
        ledger.Grant(stake->currency, 0, stake->fee);
        SetGoods(*reply.mutable_increase(), *stake, stake->fee);
        KeepReply(call, PlaneTcp::PvpEndGet, identity, reply);
        return reply;
    }
    // One winner a room: the one that the duel's ends named, whatever this settlement says of itself.
    bool pays = room != 0 ? RoomWinner(call, room) == call.account.uuid : request.iswin();
    if (pays && room == 0) {
        // Against the computer: not sooner than such a win can come, and then out of its pool, a day's wins at most;
        // a win that the pool or the day cannot pay gets its stake back, which the pool took at the entry.
        const bool gold = stake->currency == Holding::eGold;
        const int64_t pool = ledger.Counter(gold ? kCoinPool : kDiamondPool, gold ? kFirstCoinPool : kFirstDiamondPool);
        const int64_t wins = ledger.Counter(kRobotWinsToday);
        if (call.nowMillis - paidAt < battle_time::kSoonestRobotWinMillis) {
            engine::Log::Warning("The back end pays no win against the computer {} ms after the entry of {}",
                                 call.nowMillis - paidAt, call.account.uuid);
            pays = false;
        } else if (pool < stake->prize || wins >= kRobotWinsADay) {
            engine::Log::Warning(
                "The back end gives {} the stake of a win that the computer's pool of {} or the "
                "day's {} wins cannot pay",
                call.account.uuid, pool, wins);
            AddToPool(ledger, *stake, -stake->fee);
            ledger.Grant(stake->currency, 0, stake->fee);
            SetGoods(*reply.mutable_increase(), *stake, stake->fee);
            pays = false;
        } else {
            AddToPool(ledger, *stake, -stake->prize);
            ledger.SetCounter(kRobotWinsToday, wins + 1);
        }
    }
    if (pays) {
        ledger.Grant(stake->currency, 0, stake->prize);
        SetGoods(*reply.mutable_increase(), *stake, stake->prize);
    }
    KeepReply(call, PlaneTcp::PvpEndGet, identity, reply);
    return reply;
}

/// An entry sent again after a lost reply carries the same envelope token, and is charged once.
std::string EntryIdentity(const google::protobuf::Message& message) {
    return static_cast<const PlaneTcp::ReqPvpEnterCost&>(message).reqbase().token() + "/" +
           Handlers::ContentIdentity(message);
}

const Registration kCreatePvpRoom(PlaneTcp::CreatePvpRoom, &CreatePvpRoom);
const Registration kJoinPvpRoom(PlaneTcp::JoinPvpRoom, &JoinPvpRoom);
const Registration kLeavePvpRoom(PlaneTcp::LeavePvpRoom, &LeavePvpRoom);
const Registration kSetPvpInformation(PlaneTcp::SetPvpInformation, &SetPvpInformation);
const Registration kGetPvpInformation(PlaneTcp::GetPvpInformation, &GetPvpInformation);
const Registration kPvpEnterCost(PlaneTcp::PvpEnterCost, &PvpEnterCost, {.once = true, .identity = &EntryIdentity});
const Registration kPvpEndGet(PlaneTcp::PvpEndGet, &PvpEndGet, {.judged = judged::Settles(kJudgedDuel)});

/// A player whose last link closed has left the room, as one who leaves it does.
const bool kLeavesWithLink = [] {
    Handlers::OnLinkLost([](Call& call) { LeaveAll(call); });
    return true;
}();

/// A duel that both lost at one wave is nobody's once its member's settlement can no longer come.
const bool kRulesUnsettled = [] {
    Handlers::OnSweep({.due = &UnsettledPastTheirTime, .run = &RuleUnsettled});
    return true;
}();

}  // namespace
}  // namespace backend
