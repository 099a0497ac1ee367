// The ball activity and its pass: a game started (110) with a plane that has not flown today, its score added to
// the pass when it ends (111), the paid track opened after its store purchase (112), and the rewards of the levels
// reached claimed (113). The state is the player's record's `hitBallBattlePassData`, which belongs to the running
// pass: a new run starts it afresh, and a new day gives the games back, forgets the planes flown and draws new
// bonus planes.

#include "backend/handlers/BallPass.h"

#include <algorithm>
#include <functional>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ActivityRules.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/HitBall.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Activity.h"
#include "tables/Plane.h"

namespace backend {
namespace {

constexpr int kBallActivity = 15;
constexpr int kBonusPlanes = 3;
constexpr int kDefaultGamesPerDay = 3;
constexpr int64_t kDayMillis = 86'400'000;
/// The most that one wave of the ball stage scores, its balls and kills together, and what a bonus plane adds.
constexpr int64_t kMostScorePerWave = 5'000;
constexpr int64_t kPlaneBonus = 500;
/// No wave of the ball stage is flown sooner, as no endless wave is: its balls and enemies come onto the screen over
/// that time.
constexpr int64_t kSoonestWaveMillis = 3'000;

/// The run of the pass that the record's state belongs to, and the day whose games it counts.
constexpr std::string_view kRunCounter = "hitball.run";
constexpr std::string_view kDayCounter = "hitball.day";
/// The games started in all, and the one that is open (its number), or 0.
constexpr std::string_view kGamesCounter = "hitball.games";
constexpr std::string_view kOpenGame = "hitball.open";
/// When the open game started, by the server's clock.
constexpr std::string_view kOpenedAt = "hitball.openedAt";

std::string PaidCounter(uint64_t run) {
    return "hitball.paid." + std::to_string(run);
}

std::string GameIdentity(int64_t game) {
    return "ball game " + std::to_string(game);
}

std::optional<EventRun> RunningPass(Call& call) {
    std::vector<EventRun> runs = call.Events().Running(events::kBallPass, call.Moment());
    if (runs.empty()) return std::nullopt;
    // Of two that overlap, the later.
    return *std::ranges::max_element(runs, {}, &EventRun::startMillis);
}

EventRun RequirePass(Call& call) {
    std::optional<EventRun> run = RunningPass(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no ball pass runs");
    return *std::move(run);
}

int GamesPerDay(const HitBallBattlePassConfig& config) {
    return config.allplaytime() < 1 ? kDefaultGamesPerDay : config.allplaytime();
}

/// The day's bonus planes, the same for a player all day.
std::vector<int> BonusPlanes(const Call& call, int64_t day) {
    const int rows = call.tables.RowCount(tables::Plane::kTable);
    std::vector<int> all(static_cast<size_t>(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) all[static_cast<size_t>(row)] = row;
    engine::RandomSource random(call.Seed(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(day)));
    std::vector<int> chosen;
    while (!all.empty() && std::ssize(chosen) < kBonusPlanes) {
        const auto at = static_cast<size_t>(random.Range(0, static_cast<int32_t>(all.size())));
        chosen.push_back(all[at]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return chosen;
}

/// The record's state, brought to the running pass and to today.
HitBallBattlePassData& Current(Call& call, PlaneTcp::Person& record, const EventRun& run) {
    Ledger& ledger = call.ledger;
    HitBallBattlePassData& data = *record.mutable_hitballbattlepassdata();
    const auto& config = run.Record<HitBallBattlePassConfig>();
    const auto id = static_cast<int64_t>(run.Id());
    if (ledger.Counter(kRunCounter) != id) {
        data.Clear();
        data.set_lastpassseasion_(config.battlepassseasion());
        ledger.SetCounter(kRunCounter, id);
        ledger.SetCounter(kDayCounter, 0);
        ledger.SetCounter(kOpenGame, 0);
    }
    const int64_t day = CalendarAt(call.nowMillis).dayOverMillis;
    if (ledger.Counter(kDayCounter) != day) {
        data.set_enteractivityvaildtimes_(GamesPerDay(config));
        data.clear_hadusedplanesid_();
        data.clear_bonusplanesid_();
        for (const int plane : BonusPlanes(call, day)) data.add_bonusplanesid_(plane);
        ledger.SetCounter(kDayCounter, day);
    }
    return data;
}

/// The record loaded, brought up to date, changed by `change` and saved; the state as it then is.
template <class Change>
HitBallBattlePassData Update(Call& call, const EventRun& run, Change&& change) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    HitBallBattlePassData& data = Current(call, record, run);
    change(data, record);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return data;
}

bool Holds(const google::protobuf::RepeatedField<int32_t>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

PlaneTcp::RespStartHitBallGame StartHitBallGame(Call& call, const PlaneTcp::ReqStartHitBallGame& request) {
    const EventRun run = RequirePass(call);
    // The last day is for the rewards.
    if (call.nowMillis >= run.endMillis - kDayMillis) throw Refusal(ServerError::eBadRequest, "the games are over");
    const int plane = request.playplaneid();
    if (plane < 0 || plane >= call.tables.RowCount(tables::Plane::kTable) ||
        call.ledger.Balance(Holding::ePlane, plane) <= 0) {
        throw Refusal(ServerError::eNoSuchThing, "no such plane is owned");
    }
    Ledger& ledger = call.ledger;
    PlaneTcp::RespStartHitBallGame reply;
    *reply.mutable_hitballdata() = Update(call, run, [&](HitBallBattlePassData& data, PlaneTcp::Person& record) {
        // The events hub offers the games from the stage that opens plane upgrades, before the activity's own row.
        if (static_cast<int>(record.stage().chapter()) <
            std::min(FeatureStages::UL_PlaneUpgrade, call.tables.Read(tables::Activity::UnlockStage, kBallActivity))) {
            throw Refusal(ServerError::eNotUnlocked);
        }
        if (Holds(data.hadusedplanesid_(), plane)) throw Refusal(ServerError::eAlreadyClaimed, "the plane has flown");
        if (request.isstartgame()) {
            if (data.enteractivityvaildtimes_() <= 0) throw Refusal(ServerError::eLimitReached);
            data.set_enteractivityvaildtimes_(data.enteractivityvaildtimes_() - 1);
            const int64_t game = ledger.Counter(kGamesCounter) + 1;
            ledger.SetCounter(kGamesCounter, game);
            ledger.SetCounter(kOpenGame, game);
            ledger.SetCounter(kOpenedAt, call.nowMillis);
            // Charged as any activity's entry is.
            ChargeEntryStamina(call, call.tables.Read(tables::Activity::Stamina, kBallActivity));
            ForgetKeptReplies(call, {PlaneTcp::EndHitBallGame});
            // The battle's settlement books its coins as any activity's.
            OpenActivityBattle(call, kBallActivity);
        } else if (ledger.Counter(kOpenGame) == 0) {
            throw Refusal(ServerError::eBadRequest, "no game is open");
        }
        data.add_hadusedplanesid_(plane);
    });
    // A plane changed within a game flies the same battle on.
    judged::Enter(call, judged::kBallGame, reply, {.resumed = !request.isstartgame()});
    // The battle asks for the change as it goes on: its flight takes the reply that the server served it.
    if (!request.isstartgame()) {
        judged::NoteServed(call.db, call.account.uuid, PlaneTcp::StartHitBallGame, request.SerializeAsString(),
                           reply.SerializeAsString());
    }
    return reply;
}

/// The waves of the ball stage that a game started that long ago can have come to, the one under way among them.
int64_t WavesFlown(const Call& call, int64_t millisSinceStart) {
    const int64_t waves = std::max(call.tables.Read(tables::Activity::Waves, kBallActivity), 1);
    return std::clamp<int64_t>(millisSinceStart / kSoonestWaveMillis + 1, 1, waves);
}

/// The game's score, as far as the waves that its time since the start allows and a bonus plane can bring it, goes to
/// the pass once.
PlaneTcp::RespEndHitBallGame EndHitBallGame(Call& call, const PlaneTcp::ReqEndHitBallGame& told) {
    using Reply = PlaneTcp::RespEndHitBallGame;
    // The score is that of the server's own flight of the game, never the report's.
    const auto request = judged::Flown(call, told);
    Ledger& ledger = call.ledger;
    const int64_t game = ledger.Counter(kOpenGame);
    if (game == 0)
        return KeptSettlement<Reply>(call, PlaneTcp::EndHitBallGame, GameIdentity(ledger.Counter(kGamesCounter)));
    const EventRun run = RequirePass(call);
    const int64_t most = kMostScorePerWave * WavesFlown(call, call.nowMillis - ledger.Counter(kOpenedAt)) + kPlaneBonus;
    const int64_t score = std::clamp<int64_t>(request.addscore(), 0, most);
    if (score < request.addscore())
        engine::Log::Warning("The back end cuts a ball game's score of {} to {}", request.addscore(), score);
    Reply reply;
    *reply.mutable_hitballdata() = Update(call, run, [&](HitBallBattlePassData& data, PlaneTcp::Person&) {
        data.set_mainscore_(static_cast<int32_t>(std::min<int64_t>(data.mainscore_() + score, INT32_MAX)));
    });
    ledger.SetCounter(kOpenGame, 0);
    judged::Close(call, judged::kBallGame);
    KeepReply(call, PlaneTcp::EndHitBallGame, GameIdentity(game), reply);
    return reply;
}

/// The request names no order: the track opens only for a store purchase of the run's track that the server booked.
PlaneTcp::RespPayHitBallVip PayHitBallVip(Call& call, const PlaneTcp::ReqPayHitBallVip&) {
    const EventRun run = RequirePass(call);
    const bool bought = call.ledger.Counter(PaidCounter(run.Id())) > 0;
    PlaneTcp::RespPayHitBallVip reply;
    *reply.mutable_hitballdata() = Update(call, run, [&](HitBallBattlePassData& data, PlaneTcp::Person&) {
        if (data.hadpayspecialreward_()) return;
        if (!bought) throw Refusal(ServerError::eBadRequest, "the track was not bought");
        data.set_hadpayspecialreward_(true);
    });
    return reply;
}

/// The levels named, each reached and not yet claimed on its track, the paid one only when it is open.
PlaneTcp::RespGetHitBallShop GetHitBallShop(Call& call, const PlaneTcp::ReqGetHitBallShop& request) {
    const EventRun run = RequirePass(call);
    const auto& config = run.Record<HitBallBattlePassConfig>();
    if (request.normalreward().empty() && request.specialreward().empty()) {
        throw Refusal(ServerError::eBadRequest, "no level is named");
    }
    PlaneTcp::RespGetHitBallShop reply;
    RewardItems& reward = *reply.mutable_reward();
    *reply.mutable_hitballdata() = Update(call, run, [&](HitBallBattlePassData& data, PlaneTcp::Person&) {
        const auto claim = [&](const google::protobuf::RepeatedField<int32_t>& asked,
                               const google::protobuf::RepeatedPtrField<GoodsItem>& goods,
                               google::protobuf::RepeatedField<int32_t>& claimed) {
            for (const int level : asked) {
                if (level < 0 || level >= config.rewardsscores_size() || level >= goods.size()) {
                    throw Refusal(ServerError::eNoSuchThing, "no such level");
                }
                if (data.mainscore_() < config.rewardsscores(level)) throw Refusal(ServerError::eNotUnlocked);
                if (Holds(claimed, level)) throw Refusal(ServerError::eAlreadyClaimed);
                claimed.Add(level);
                *reward.add_goods() = goods.Get(level);
            }
        };
        claim(request.normalreward(), config.normalrewardsgoods(), *data.mutable_normalrewardindexes_());
        if (!request.specialreward().empty() && !data.hadpayspecialreward_()) {
            throw Refusal(ServerError::eNotUnlocked, "the paid track is not open");
        }
        claim(request.specialreward(), config.specialrewardsgoods(), *data.mutable_specialrewardindexes_());
    });
    call.ledger.Grant(reward);
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer.
template <class Request>
std::string RequestIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

void RefreshBallData(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    if (const std::optional<EventRun> run = RunningPass(call)) {
        *reply.mutable_hitballbattlepassdata() = Update(call, *run, [](auto&, auto&) {});
    }
}

int64_t BallDataVersion(Call& call) {
    return call.ledger.Counter(kGamesCounter) * 7 + call.ledger.Counter(kDayCounter) / kDayMillis +
           call.ledger.Counter(kOpenGame);
}

const Registration kStartHitBallGame(PlaneTcp::StartHitBallGame, &StartHitBallGame,
                                     {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqStartHitBallGame>});
const Registration kEndHitBallGame(PlaneTcp::EndHitBallGame, &EndHitBallGame,
                                   {.judged = judged::Settles(judged::kBallGame)});
const Registration kPayHitBallVip(PlaneTcp::PayHitBallVip, &PayHitBallVip);
const Registration kGetHitBallShop(PlaneTcp::GetHitBallShop, &GetHitBallShop,
                                   {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqGetHitBallShop>});
const EventPartRegistration kBallPart({.kind = events::kBallPass,
                                       .refresh = &RefreshBallData,
                                       .version = &BallDataVersion});

}  // namespace

bool BookBallTrack(Call& call, int payId) {
    const std::optional<EventRun> run = RunningPass(call);
    if (!run || run->Record<HitBallBattlePassConfig>().battlepassepayindex() != payId) return false;
    call.ledger.SetCounter(PaidCounter(run->Id()), 1);
    // Booked, the track is open: the record that the next login brings says so, should the link lose this answer
    // and with it the track's own request that the game sends after it.
    Update(call, *run, [](HitBallBattlePassData& data, PlaneTcp::Person&) { data.set_hadpayspecialreward_(true); });
    return true;
}

void PutHitBallData(Call& call, PlaneTcp::Person& person) {
    if (const std::optional<EventRun> run = RunningPass(call)) {
        *person.mutable_hitballbattlepassdata() = Update(call, *run, [](auto&, auto&) {});
    }
}

}  // namespace backend
