// The expedition: its cells' entry (50) and battles' settlement (32), the upload of its map and run with what the
// merchant of a cell sold (92), the reward of a question answered right (125), the wait after a lost battle (95) and
// the box of a beaten difficulty (96). The client builds the map and keeps the run by itself; the server keeps the
// last upload, for the next login to bring back, but not the parts of it that only the server may change: the wait
// after a defeat. Every cell costs the stamina of its difficulty once, whatever its event; each battle's gold is
// booked once, no more than its wave can give; a merchant sells each of its goods once, as its row offers them; a box
// is opened once a period, for a difficulty whose boss was fought, with gold at the player's own idle rate.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/store/Database.h"
#include "data/table/DataSets.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/ExpeditionBox.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionWave.h"
#include "tables/Item.h"
#include "tables/StageSkill.h"
#include "tables/SupplyPool.h"
#include "tables/SupplyShop.h"

namespace backend {
namespace {

/// The battle that the judge flies: the cell's battle, one at a time.
constexpr std::string_view kJudged = judged::kExpedition;

/// 1 while an entered battle waits for its settlement, else 0.
constexpr std::string_view kOpenBattle = "expedition.open";
/// Counts the battles entered, so that each settlement has an identity of its own.
constexpr std::string_view kBattleNumber = "expedition.battles";
/// Battle cells are of the normal, elite and boss types, which are also the rows of the expedition's wave table.
constexpr int kBossBattle = 2;
/// The kind of the battle that is open, and its difficulty's row.
constexpr std::string_view kOpenMode = "expedition.open.mode";
constexpr std::string_view kOpenDifficulty = "expedition.open.difficulty";
/// 1 while a question or an unknown cell has been paid for and what it leads to has not been played: the answer's
/// reward, the elite battle of a wrong answer, or the event that the unknown cell became.
constexpr std::string_view kPrepaid = "expedition.prepaid";
/// The period to which the two masks below belong, by its start in ms: a bit for each difficulty whose boss battle
/// was settled in it, and one for each whose box was opened.
constexpr std::string_view kPeriod = "expedition.period";
constexpr std::string_view kBossesFought = "expedition.period.bosses";
constexpr std::string_view kBoxesOpened = "expedition.period.boxes";
/// While the merchant of a cell entered last sells, the battle shop's row that it sells from, plus 1; else 0. And a bit
/// for each slot of that row that has been bought from it.
constexpr std::string_view kOpenShop = "expedition.shop";
constexpr std::string_view kShopBought = "expedition.shop.bought";
/// The merchant of the easy difficulty sells from this row of the battle shops, the harder ones from the next rows.
constexpr int kFirstMerchantRow = 64;

constexpr int kDifficulties = 3;
constexpr int kMerchant = 5;
constexpr int kQuestion = 6;
constexpr int kUnknown = 7;
/// A right answer's reward.
constexpr int64_t kQuestionGems = 10;
/// The wait after a lost battle. The revive count that would lengthen it stays 0: see WaitLeft.
constexpr int64_t kWaitSeconds = 3600;
/// What a movie ticket or a video takes off it.
constexpr int64_t kWaitCutSeconds = 1800;

std::string SettlementIdentity(int64_t battle) {
    return "expedition battle " + std::to_string(battle);
}

/// The difficulty's row: "E", "N" and "H" are easy, normal and hard, and any other text is easy, as on the client.
int DifficultyRow(const std::string& letter) {
    if (letter == "N") return 1;
    if (letter == "H") return 2;
    return 0;
}

/// The running expedition's period, by its start in ms; nothing while none runs.
std::optional<int64_t> PeriodStart(Call& call) {
    for (const EventRun& run : call.Events().Running(events::kActivity, call.Moment())) {
        if (run.record && run.Record<::Activity>().activityid() == 8) return run.startMillis;
    }
    return std::nullopt;
}

/// The masks of the running period, emptied when a new one has begun. Refuses when no expedition runs.
int64_t PeriodMask(Call& call, std::string_view mask) {
    const std::optional<int64_t> start = PeriodStart(call);
    if (!start) throw Refusal(ServerError::eNoSuchThing, "no expedition runs");
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kPeriod) != *start) {
        ledger.SetCounter(kPeriod, *start);
        ledger.SetCounter(kBossesFought, 0);
        ledger.SetCounter(kBoxesOpened, 0);
    }
    return ledger.Counter(mask);
}

/// Seconds left of the wait after a lost battle, as the kept record has it; 0 when there is none. The count of
/// revives that would lengthen it is never raised: the client hears of the count only at login, so a raised one would
/// make the wait that it shows and the one that the server holds differ for the rest of the session.
int64_t WaitLeft(const PlaneTcp::Person& record, int64_t nowMillis) {
    if (!record.has_expeditionbattledata() || !record.expeditionbattledata().isneedrevive()) return 0;
    const auto start = static_cast<int64_t>(record.expeditionbattledata().revivetime());
    return std::max<int64_t>(0, start + kWaitSeconds - nowMillis / 1000);
}

/// Takes the cell's stamina, unless an unknown cell or a question already paid for what follows from it.
void PayCell(Call& call, const std::string& letter) {
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kPrepaid) != 0) {
        ledger.SetCounter(kPrepaid, 0);
        return;
    }
    const int difficulty = DifficultyRow(letter);
    if (difficulty < call.tables.RowCount(tables::ExpeditionDifficulty::kTable)) {
        ledger.SpendStamina(call.tables.Read(tables::ExpeditionDifficulty::Stamina, difficulty));
    }
}

/// Every cell is entered so before its event is played. A battle that is entered again before its settlement is the
/// same battle, resumed. An angel, a demon or a merchant is paid here and needs nothing more of the server; a question
/// or an unknown cell is always paid anew, and leaves its payment for what it leads to.
PlaneTcp::RespExpeditionEnter ExpeditionEnter(Call& call, const PlaneTcp::ReqExpeditionEnter& request) {
    if (request.mode() < 0 || request.mode() > kUnknown) {
        throw Refusal(ServerError::eBadRequest, "no cell of that kind");
    }
    Ledger& ledger = call.ledger;
    // A cell is entered only while the expedition runs and once the game offers it: the events hub to every player
    // past the new player's week, the daily activities from the expedition's stage. A battle that is open is only
    // resumed.
    const bool resumed = request.mode() <= kBossBattle && ledger.Counter(kOpenBattle) != 0;
    if (!resumed) {
        if (!PeriodStart(call)) throw Refusal(ServerError::eNotUnlocked, "no expedition runs");
        if (IsNewPlayer(call) &&
            static_cast<int64_t>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()) <
                call.tables.Read(tables::Activity::UnlockStage, tables::Activity::row::Expedition))
            throw Refusal(ServerError::eNotUnlocked, "the expedition is not open yet");
    }
    // A merchant sells until the next cell is entered, each of its goods once.
    ledger.SetCounter(kOpenShop,
                      request.mode() == kMerchant ? kFirstMerchantRow + DifficultyRow(request.diffculty()) + 1 : 0);
    ledger.SetCounter(kShopBought, 0);
    if (request.mode() == kMerchant) ForgetKeptReplies(call, {PlaneTcp::ExpeditionAboutData});
    if (request.mode() > kBossBattle) {
        if (request.mode() == kQuestion || request.mode() == kUnknown) ledger.SetCounter(kPrepaid, 0);
        PayCell(call, request.diffculty());
        if (request.mode() == kQuestion || request.mode() == kUnknown) ledger.SetCounter(kPrepaid, 1);
        return {};
    }
    if (ledger.Counter(kOpenBattle) == 0) {
        if (WaitLeft(Accounts::LoadRecord(call.db, call.account.uuid), call.nowMillis) > 0) {
            throw Refusal(ServerError::eLimitReached, "the wait after a lost battle runs");
        }
        PayCell(call, request.diffculty());
        ForgetKeptReplies(call, {PlaneTcp::ExpeditionModeOverAboutData});
        ledger.SetCounter(kOpenMode, request.mode());
        ledger.SetCounter(kOpenDifficulty, DifficultyRow(request.diffculty()));
        ledger.SetCounter(kOpenBattle, 1);
        ledger.SetCounter(kBattleNumber, ledger.Counter(kBattleNumber) + 1);
    }
    PlaneTcp::RespExpeditionEnter reply;
    judged::Enter(call, kJudged, reply, {.resumed = resumed});
    return reply;
}

/// Grants the battle's gold once and answers with the gold held afterwards. The battle's end and the settlement window
/// may both report it, and a report comes again after a time-out: those get the first reply and change nothing.
PlaneTcp::RespExpeditionModeOverAboutData ExpeditionModeOverAboutData(
    Call& call, const PlaneTcp::ReqExpeditionModeOverAboutData& told) {
    // The figures are those of the server's own flight of the battle, never the report's.
    const auto request = judged::Flown(call, told, {"mode", "diffculty"});
    Ledger& ledger = call.ledger;
    const std::string identity = SettlementIdentity(ledger.Counter(kBattleNumber));
    if (ledger.Counter(kOpenBattle) == 0) {
        return KeptSettlement<PlaneTcp::RespExpeditionModeOverAboutData>(call, PlaneTcp::ExpeditionModeOverAboutData,
                                                                         identity);
    }
    PlaneTcp::RespExpeditionModeOverAboutData reply;
    // A battle of the expedition is one wave of its kind's row, one formation as a campaign wave is, and its coins are
    // an activity's.
    const int row = static_cast<int>(ledger.Counter(kOpenMode));
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t gold = row >= 0 && row < call.tables.RowCount(tables::ExpeditionWave::kTable)
                             ? std::max(call.tables.Read(tables::ExpeditionWave::Gold, row),
                                        call.tables.Read(tables::ExpeditionWave::AlchemyGold, row))
                             : MostWaveGold(call.tables, static_cast<int>(record.stage().chapter()));
    const BattleReach reach{.mode = "expedition",
                            .waves = 1,
                            .waveRounds = 1,
                            .waveCoinValues = ActivityCoinValue(gold, 0, static_cast<int>(record.stage().chapter()),
                                                                static_cast<int>(record.level())),
                            .pace = kCampaignPace};
    const BattleReport report = Bound(
        call, reach,
        {.coins = request.coincount(), .monsters = request.monsterkillcount(), .bosses = request.bosskillcount()});
    ledger.Grant(Holding::eGold, 0, report.coins);
    CountBattleKills(call, report.monsters, report.bosses);
    // The expedition is an activity: each battle settled counts for the tasks, as the game counts it.
    ledger.TaskEvent(TaskKind::eActivity);
    ledger.SetCounter(kOpenBattle, 0);
    judged::Close(call, kJudged);
    if (ledger.Counter(kOpenMode) == kBossBattle && PeriodStart(call)) {
        const int64_t fought = PeriodMask(call, kBossesFought);
        ledger.SetCounter(kBossesFought, fought | (int64_t{1} << ledger.Counter(kOpenDifficulty)));
    }
    reply.set_coincount(static_cast<int32_t>(ledger.Balance(Holding::eGold)));
    KeepReply(call, PlaneTcp::ExpeditionModeOverAboutData, identity, reply);
    return reply;
}

/// The slot of the open merchant's row that offers these goods and that has not been sold yet: an item of its own, or
/// one of a pool's, in the count that the row gives. A pool of skills is the battle's, and never reaches the server.
std::optional<int> SlotSelling(const Call& call, int shop, const GoodsItem& goods) {
    const DataSets& tables = call.tables;
    if (shop < 0 || shop >= tables.RowCount(tables::SupplyShop::kTable)) return std::nullopt;
    const int64_t bought = call.ledger.Counter(kShopBought);
    const auto itemOf = [](int row) { return static_cast<uint32_t>(tables::Item::kNumber * 10000 + row); };
    for (const DataLinkList& link : tables.Links(tables::SupplyShop::kTable, shop)) {
        if (link.values.size() < 3) continue;
        const int count = link.Value(0), slot = link.Value(2);
        if (slot < 1 || slot > 62 || (bought & (int64_t{1} << slot)) != 0 || count <= 0) continue;
        if (static_cast<int64_t>(goods.count()) != count) continue;
        bool offered = false;
        if (link.table == tables::Item::kNumber) {
            offered = goods.itemid() == itemOf(link.row);
        } else if (link.table == tables::SupplyPool::kNumber && link.row >= 0 &&
                   link.row < tables.RowCount(tables::SupplyPool::kTable)) {
            const std::vector<DataLinkList> pool = tables.Links(tables::SupplyPool::kTable, link.row);
            if (!pool.empty() && pool.front().table == tables::StageSkill::kNumber) continue;
            offered = std::ranges::any_of(pool, [&](const DataLinkList& pooled) {
                return pooled.table == tables::Item::kNumber && goods.itemid() == itemOf(pooled.row);
            });
        }
        if (offered) return slot;
    }
    return std::nullopt;
}

/// A purchase from the merchant: one of its goods, once, as its row offers them, whatever the battle's experience
/// paid on the client. Its random pieces and materials are rolled here, and the reply names what was granted.
RewardItems BuyFromMerchant(Call& call, const PlaneTcp::ReqExpeditionAboutData& request) {
    Ledger& ledger = call.ledger;
    const int64_t shop = ledger.Counter(kOpenShop) - 1;
    if (shop < 0) throw Refusal(ServerError::eNotUnlocked, "no merchant sells");
    if (request.expshopbuycount() != 1 || request.exchangegoodsitemlist_size() != 1 ||
        request.exchangeeuqipitemlist_size() != 0) {
        throw Refusal(ServerError::eBadRequest, "one of the merchant's goods at a time");
    }
    const GoodsItem& goods = request.exchangegoodsitemlist(0);
    const std::optional<int> slot = SlotSelling(call, static_cast<int>(shop), goods);
    if (!slot) throw Refusal(ServerError::eNoSuchThing, "the merchant sells no such goods");
    ledger.SetCounter(kShopBought, ledger.Counter(kShopBought) | (int64_t{1} << *slot));

    RewardItems granted;
    const int row = static_cast<int>(goods.itemid() % 10000);
    if (row == static_cast<int>(ItemRow::eGold)) {
        granted.set_gold(goods.count());
    } else if (row == static_cast<int>(ItemRow::eDiamond)) {
        granted.set_diamond(goods.count());
    } else {
        *granted.add_goods() = goods;
    }
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const uint64_t seed =
        call.Seed(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(call.nowMillis));
    RollRandomPieces(call.tables, granted, seed);
    RollRandomMaterials(call.tables, granted, seed, static_cast<int>(record.stage().chapter()));
    ledger.Grant(granted);
    ledger.TaskEvent(TaskKind::eSupplyShop);
    return granted;
}

/// Keeps the map and the run as the client sent them; with a purchase from the merchant, grants it as well. A purchase
/// sent again after a lost reply carries the same envelope token, and gets the first answer.
PlaneTcp::RespExpeditionAboutData ExpeditionAboutData(Call& call, const PlaneTcp::ReqExpeditionAboutData& request) {
    const bool purchase = request.expshopbuycount() != 0 || request.exchangeeuqipitemlist_size() != 0 ||
                          request.exchangegoodsitemlist_size() != 0;
    const std::string identity = "merchant " + request.reqbase().token();
    PlaneTcp::RespExpeditionAboutData reply;
    if (purchase) {
        if (const std::optional<std::string> kept = KeptReply(call, PlaneTcp::ExpeditionAboutData, identity)) {
            reply.ParseFromString(*kept);
            return reply;
        }
        *reply.mutable_items() = BuyFromMerchant(call, request);
    }
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t waitLeft = WaitLeft(record, call.nowMillis);
    const PlaneTcp::Person before = record;
    *record.mutable_expeditiondataarraylist() = request.expeditiondataarraylist();
    if (request.has_expeditionbattledata()) {
        ExpeditionBattleData& data = *record.mutable_expeditionbattledata();
        data = request.expeditionbattledata();
        data.set_revivecount(0);
        // A wait that runs ends by the time, by a revive, or with the whole run given up: an upload that keeps the
        // map keeps the wait as well. A new defeat may start a wait, but not in the future.
        const bool givenUp = request.expeditiondataarraylist_size() == 0;
        if (waitLeft > 0 && !givenUp) {
            data.set_isneedrevive(true);
            data.set_revivetime(before.expeditionbattledata().revivetime());
        } else if (data.isneedrevive()) {
            data.set_revivetime(std::min<uint64_t>(data.revivetime(), static_cast<uint64_t>(call.nowMillis / 1000)));
        }
    } else {
        record.clear_expeditionbattledata();
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    if (purchase) KeepReply(call, PlaneTcp::ExpeditionAboutData, identity, reply);
    return reply;
}

/// A request's identity: the same request sent again after a lost reply carries the same envelope token.
template <class Request>
std::string TokenIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

/// A right answer: only for a question that was paid for, and once for it.
PlaneTcp::RespExpeditionFaq ExpeditionFaq(Call& call, const PlaneTcp::ReqExpeditionFaq&) {
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kPrepaid) == 0) throw Refusal(ServerError::eAlreadyClaimed, "no question was paid for");
    ledger.SetCounter(kPrepaid, 0);
    PlaneTcp::RespExpeditionFaq reply;
    reply.mutable_increase()->set_diamond(static_cast<uint32_t>(kQuestionGems));
    ledger.Grant(reply.increase());
    return reply;
}

/// Shortens the wait by half an hour for a movie ticket or a video, or ends it for a gem a whole minute left, as the
/// server counts the minutes. The record keeps the wait as the client then holds it.
PlaneTcp::RespExpeditionRevive ExpeditionRevive(Call& call, const PlaneTcp::ReqExpeditionRevive& request) {
    if (request.usemovieticketamount() > 1 || (request.usemovieticketamount() == 1 && request.usediamondamount() > 0)) {
        throw Refusal(ServerError::eBadRequest, "one ticket, or gems");
    }
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t left = WaitLeft(record, call.nowMillis);
    if (left <= 0) throw Refusal(ServerError::eAlreadyClaimed, "no wait runs");
    ExpeditionBattleData& data = *record.mutable_expeditionbattledata();
    PlaneTcp::RespExpeditionRevive reply;
    const uint32_t gems = request.usediamondamount();
    if (gems > 0 || left < 60) {
        // The price falls while the request travels, so the server's count is never above the client's.
        const int64_t price = left / 60;
        if (gems < price) throw Refusal(ServerError::eBadRequest, "the wait costs more");
        reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(price));
        data.set_isneedrevive(false);
    } else {
        if (request.usemovieticketamount() == 1) {
            GoodsItem& ticket = *reply.mutable_reduce()->add_goods();
            ticket.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eMovieTicket)));
            ticket.set_count(1);
        } else {
            call.ledger.TaskEvent(TaskKind::eAdvert);
        }
        data.set_revivetime(data.revivetime() - std::min<uint64_t>(data.revivetime(), kWaitCutSeconds));
        if (WaitLeft(record, call.nowMillis) <= 0) data.set_isneedrevive(false);
    }
    call.ledger.Spend(reply.reduce());
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return reply;
}

/// The box of a difficulty whose boss was fought in this period, once: its links, the gold at the player's idle rate
/// of the older rule a minute, rounded up, whatever gold the client worked out.
PlaneTcp::RespExpeditionBox ExpeditionBox(Call& call, const PlaneTcp::ReqExpeditionBox& request) {
    const int difficulty = static_cast<int>(std::min<uint32_t>(request.difficult(), 64));
    if (difficulty >= call.tables.RowCount(tables::ExpeditionBox::kTable) || difficulty >= kDifficulties) {
        throw Refusal(ServerError::eBadRequest, "no box of that difficulty");
    }
    const int64_t bit = int64_t{1} << difficulty;
    const int64_t opened = PeriodMask(call, kBoxesOpened);
    if ((PeriodMask(call, kBossesFought) & bit) == 0) throw Refusal(ServerError::eNotUnlocked, "its boss waits");
    if ((opened & bit) != 0) throw Refusal(ServerError::eAlreadyClaimed, "the box is open");
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (!record.has_expeditionbattledata() || !record.expeditionbattledata().isallpass()) {
        throw Refusal(ServerError::eNotUnlocked, "the boss of the run is not beaten");
    }
    call.ledger.SetCounter(kBoxesOpened, opened | bit);

    const float perMinute = LackShopPerMinute(call.tables, record);
    std::vector<DataLinkList> links = call.tables.Links(tables::ExpeditionBox::kTable, difficulty);
    for (DataLinkList& link : links) {
        if (link.table != tables::Item::kNumber || link.row != static_cast<int>(ItemRow::eGold) || link.values.empty())
            continue;
        link.values[0] = static_cast<int>(std::ceil(static_cast<float>(link.values[0]) * perMinute));
    }
    PlaneTcp::RespExpeditionBox reply;
    *reply.mutable_items() = RewardOfLinks(links);
    const uint64_t seed =
        call.Seed(std::hash<std::string>{}(call.account.uuid) ^ static_cast<uint64_t>(call.nowMillis));
    RollRandomPieces(call.tables, *reply.mutable_items(), seed);
    RollRandomMaterials(call.tables, *reply.mutable_items(), seed, static_cast<int>(record.stage().chapter()));
    call.ledger.Grant(reply.items());
    return reply;
}

// An entry sent again after a lost reply is the same entry, and pays once.
const Registration kExpeditionEnter(PlaneTcp::ExpeditionEnter, &ExpeditionEnter,
                                    {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqExpeditionEnter>});
const Registration kExpeditionModeOverAboutData(PlaneTcp::ExpeditionModeOverAboutData, &ExpeditionModeOverAboutData,
                                                {.judged = judged::Settles(kJudged)});
const Registration kExpeditionAboutData(PlaneTcp::ExpeditionAboutData, &ExpeditionAboutData);
const Registration kExpeditionFaq(PlaneTcp::ExpeditionFaq, &ExpeditionFaq,
                                  {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqExpeditionFaq>});
const Registration kExpeditionRevive(PlaneTcp::ExpeditionRevive, &ExpeditionRevive,
                                     {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqExpeditionRevive>});
const Registration kExpeditionBox(PlaneTcp::ExpeditionBox, &ExpeditionBox,
                                  {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqExpeditionBox>});

}  // namespace
}  // namespace backend
