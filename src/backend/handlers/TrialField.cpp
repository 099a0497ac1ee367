// The proving ground: its plane's three upgrades (121), paid in tuning cards and gold, and a level's battle (122),
// which takes a pass or 50 gems when its score comes, keeps the level's best score, opens the next level and pays the
// coins that the battle brought. Its state is the player's record's `trialFieldData`: a new season starts the levels
// and scores afresh, and keeps the upgrades.

#include "backend/handlers/TrialField.h"

#include <algorithm>
#include <functional>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ActivityRules.h"
#include "backend/handlers/ItemRows.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/TrialScore.h"
#include "tables/TrialUpgrade.h"

namespace backend {
namespace {

/// The proving ground's levels are the activity rows of this kind, in their order.
constexpr int kTrialFieldKind = 7;
constexpr int64_t kEntryGems = 50;
/// A level's waves name no gold: their kills' and hits' coins are worth one each, and only the alchemy's and the
/// bullets' a stage's worth. An honest level brings some 150 gold; a wave's 600 stands well above that. Reckoned as an
/// activity's waves, 150 coins a wave at a stage's worth each, the reach would be wider still: 6,750 gold at stage 7.
constexpr int64_t kMostGoldPerWave = 600;
/// The most that one wave of a level scores, before the plane's score bonus.
constexpr int64_t kMostScorePerWave = 20'000;
constexpr std::string_view kSeasonCounter = "trial.season";
/// One more than the highest level reached in the season before the running one, kept until the first score report of
/// the running season: a level's battle begun before the week turned reports after it.
constexpr std::string_view kLastSeasonReach = "trial.lastReach";

enum AttributeType : uint32_t { eHp = 0, eAtk = 1, eScore = 2 };

std::vector<int> LevelRows(const DataSets& tables) {
    std::vector<int> rows;
    for (int row = 0; row < tables.RowCount(tables::Activity::kTable); ++row) {
        if (tables.Read(tables::Activity::Kind, row) == kTrialFieldKind) rows.push_back(row);
    }
    return rows;
}

std::optional<EventRun> RunningSeason(Call& call) {
    std::vector<EventRun> runs = call.Events().Running(events::kProvingGround, call.Moment());
    if (runs.empty()) return std::nullopt;
    return *std::ranges::max_element(runs, {}, &EventRun::startMillis);
}

/// The record's state, brought to the running season: a new one forgets the levels and the scores.
TrialFieldData& Current(Call& call, PlaneTcp::Person& record) {
    TrialFieldData& data = *record.mutable_trialfielddata();
    const std::optional<EventRun> season = RunningSeason(call);
    const int64_t id = season ? static_cast<int64_t>(season->Id()) : 0;
    data.set_isclearrank(false);
    if (season && call.ledger.Counter(kSeasonCounter) != id) {
        call.ledger.SetCounter(kLastSeasonReach, int64_t{data.currentpasstalllevelnum()} + 1);
        data.set_currentpasstalllevelnum(0);
        data.clear_leveltallscore();
        // The client forgets its record of the last season's board.
        data.set_isclearrank(call.ledger.Counter(kSeasonCounter) != 0);
        call.ledger.SetCounter(kSeasonCounter, id);
    }
    return data;
}

PlaneTcp::RespUpgradePlaneAttribute UpgradePlaneAttribute(Call& call,
                                                          const PlaneTcp::ReqUpgradePlaneAttribute& request) {
    const uint32_t type = request.attributetype();
    if (type > eScore) throw Refusal(ServerError::eNoSuchThing, "no such attribute");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    TrialFieldData& data = Current(call, record);
    const uint32_t level = type == eHp ? data.planehplv() : type == eAtk ? data.planeatklv() : data.planescorelv();
    const int rows = call.tables.RowCount(tables::TrialUpgrade::kTable);
    if (static_cast<int64_t>(level) + 1 >= rows) throw Refusal(ServerError::eLimitReached, "the last level");
    const int row = static_cast<int>(level);
    const int64_t cards = call.tables.Read(tables::TrialUpgrade::Count, row);
    const int64_t gold = call.tables.Read(tables::TrialUpgrade::Gold, row);
    const int64_t card = GoodsKey(ItemRow::eTrialFieldUpgradeCard);
    Ledger& ledger = call.ledger;
    if (ledger.Balance(Holding::eGold) < gold) throw Refusal(ServerError::eNotEnoughGold);
    if (ledger.Balance(Holding::eGoods, card) < cards) throw Refusal(ServerError::eNotEnoughItems);
    ledger.Spend(Holding::eGold, 0, gold);
    ledger.Spend(Holding::eGoods, card, cards);
    if (type == eHp) data.set_planehplv(level + 1);
    if (type == eAtk) data.set_planeatklv(level + 1);
    if (type == eScore) data.set_planescorelv(level + 1);
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    PlaneTcp::RespUpgradePlaneAttribute reply;
    *reply.mutable_tfdata() = data;
    RewardItems& reduce = *reply.mutable_reduce();
    reduce.set_gold(static_cast<uint32_t>(gold));
    GoodsItem& spent = *reduce.add_goods();
    spent.set_itemid(static_cast<uint32_t>(card));
    spent.set_count(static_cast<uint32_t>(cards));
    return reply;
}

/// A level's entry opens its battle for the judge, and gives it its seed: a level reached in the running season. It
/// costs nothing yet, since the game pays the level when its score comes.
PlaneTcp::RespEnterTrialFieldLevel EnterTrialFieldLevel(Call& call, const PlaneTcp::ReqEnterTrialFieldLevel& request) {
    if (!MayFlyProvingGround(call)) throw Refusal(ServerError::eNotUnlocked, "no season runs for the player's stage");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const TrialFieldData& data = Current(call, record);
    if (request.curlevel() >= LevelRows(call.tables).size() || request.curlevel() > data.currentpasstalllevelnum()) {
        throw Refusal(ServerError::eNotUnlocked, "the level is not reached");
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    PlaneTcp::RespEnterTrialFieldLevel reply;
    judged::Enter(call, judged::kProvingGround, reply);
    return reply;
}

/// A level's battle is paid when it reports: with a pass while one is held, else with 50 gems. Its score, its pass
/// and its coins are those of the server's own flight of the level, never the report's.
PlaneTcp::RespSetTrialFieldTallScore SetTrialFieldTallScore(Call& call,
                                                            const PlaneTcp::ReqSetTrialFieldTallScore& told) {
    const auto request = judged::Flown(call, told, {"curLevel"});
    if (!MayFlyProvingGround(call)) throw Refusal(ServerError::eNotUnlocked, "no season runs for the player's stage");
    const std::vector<int> levels = LevelRows(call.tables);
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    TrialFieldData& data = Current(call, record);
    const uint32_t level = request.curlevel();
    Ledger& ledger = call.ledger;
    // The game begins a level with no word to the server. Where the season turned during its battle, the level may lie
    // past the new season's reach: its battle is paid and its coins booked, but it keeps no score and opens nothing in
    // a season that it was not begun in. Only the first report after the turn can be such a battle.
    const bool lastSeason = level > data.currentpasstalllevelnum() && int64_t{level} < ledger.Counter(kLastSeasonReach);
    ledger.SetCounter(kLastSeasonReach, 0);
    if (level >= levels.size() || (level > data.currentpasstalllevelnum() && !lastSeason)) {
        throw Refusal(ServerError::eNotUnlocked, "the level is not reached");
    }
    PlaneTcp::RespSetTrialFieldTallScore reply;
    RewardItems& reduce = *reply.mutable_reduce();
    const int64_t ticket = GoodsKey(ItemRow::eTrialFieldTicket);
    if (ledger.Balance(Holding::eGoods, ticket) >= 1) {
        ledger.Spend(Holding::eGoods, ticket, 1);
        GoodsItem& spent = *reduce.add_goods();
        spent.set_itemid(static_cast<uint32_t>(ticket));
        spent.set_count(1);
    } else if (ledger.Balance(Holding::eDiamond) >= kEntryGems) {
        ledger.Spend(Holding::eDiamond, 0, kEntryGems);
        reduce.set_diamond(static_cast<uint32_t>(kEntryGems));
    } else {
        throw Refusal(ServerError::eNotEnoughGems, "neither a pass nor the gems");
    }
    const int waves = std::max(call.tables.Read(tables::Activity::Waves, levels[level]), 1);
    const auto score =
        static_cast<uint32_t>(std::min<int64_t>(request.curscore(), MostProvingGroundScore(call.tables, data, level)));
    if (!lastSeason) {
        while (data.leveltallscore_size() < static_cast<int>(levels.size())) data.add_leveltallscore(0);
        if (score > data.leveltallscore(static_cast<int>(level))) {
            data.set_leveltallscore(static_cast<int>(level), score);
        }
        if (request.ispass() && level == data.currentpasstalllevelnum() && level + 1 < levels.size()) {
            data.set_currentpasstalllevelnum(level + 1);
        }
    }
    ledger.Grant(Holding::eGold, 0, std::min<int64_t>(request.coincount(), kMostGoldPerWave * waves));
    // A level's battle is an activity flown, for the tasks as for the game; its report comes once a battle, after the
    // battle's own, which booked its kills.
    ledger.TaskEvent(TaskKind::eActivity);
    ledger.SetCounter(kProvingGroundScores, ledger.Counter(kProvingGroundScores) + 1);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    judged::Close(call, judged::kProvingGround);
    *reply.mutable_tfdata() = data;
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer.
template <class Request>
std::string RequestIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kUpgradePlaneAttribute(PlaneTcp::UpgradePlaneAttribute, &UpgradePlaneAttribute,
                                          {.once = true,
                                           .identity = &RequestIdentity<PlaneTcp::ReqUpgradePlaneAttribute>});
const Registration kSetTrialFieldTallScore(PlaneTcp::SetTrialFieldTallScore, &SetTrialFieldTallScore,
                                           {.once = true,
                                            .identity = &RequestIdentity<PlaneTcp::ReqSetTrialFieldTallScore>,
                                            .judged = judged::Settles(judged::kProvingGround)});
const Registration kEnterTrialFieldLevel(PlaneTcp::EnterTrialFieldLevel, &EnterTrialFieldLevel);

}  // namespace

bool MayFlyProvingGround(Call& call) {
    const std::vector<int> levels = LevelRows(call.tables);
    if (levels.empty() || !RunningSeason(call)) return false;
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    // The events hub offers the proving ground from the stage that opens plane upgrades, before its first level's row.
    return static_cast<int>(record.stage().chapter()) >=
           std::min(FeatureStages::UL_PlaneUpgrade, call.tables.Read(tables::Activity::UnlockStage, levels.front()));
}

void PutTrialFieldData(Call& call, PlaneTcp::Person& person) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const TrialFieldData data = Current(call, record);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    *person.mutable_trialfielddata() = data;
}

int64_t MostProvingGroundScore(const DataSets& tables, const TrialFieldData& data, int level) {
    const std::vector<int> levels = LevelRows(tables);
    if (level < 0 || level >= std::ssize(levels)) return 0;
    const int waves = std::max(tables.Read(tables::Activity::Waves, levels[level]), 1);
    const int scoreLevel =
        std::min<int>(static_cast<int>(data.planescorelv()), tables.RowCount(tables::TrialScore::kTable) - 1);
    const int64_t bonus = scoreLevel >= 0 ? tables.Read(tables::TrialScore::Value, scoreLevel) : 0;
    return kMostScorePerWave * waves * (100 + std::max<int64_t>(bonus, 0)) / 100;
}

int ProvingGroundLevels(const DataSets& tables) {
    return static_cast<int>(LevelRows(tables).size());
}

}  // namespace backend
