// A campaign battle: its entry (134, and 209 from the chapter's middle), revive (75), settlement (21) and the
// doubled gold (132). The client books the entry's stamina, the battle's gold, drops, rank and gems by itself and
// only reports them, so these handlers book the same, once for each battle.

#include <cmath>

#include "backend/calendar/HolidayTokens.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ActivityRules.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/BattleTime.h"
#include "backend/handlers/DropPlan.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/TimedBoxes.h"
#include "backend/handlers/TrialField.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/FirstBattle.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/sales/PiggyBanks.h"
#include "backend/store/Database.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"
#include "tables/Stage.h"
#include "tables/StageDrops.h"
#include "tables/SupplyShop.h"
#include "tables/Wave.h"

namespace backend {
namespace {

constexpr int64_t kEntryStamina = 5;
constexpr int64_t kReviveGems = 30;
constexpr int kPercent = 100;
/// The first stages teach the game, and pay no first-clear rewards.
constexpr int kFirstClearStage = 1;
constexpr uint64_t kFirstClearSeed = 0x9e3779b97f4a7c15;

using counters::kOpenBattle;
/// Counts the battles entered, so that each settlement has an identity of its own; and those settled.
constexpr std::string_view kBattleNumber = "campaign.battles";
constexpr std::string_view kBattlesSettled = "campaign.settled";
constexpr std::string_view kPlayedToday = counters::kFirstBattlePlayed;
/// When the open battle was entered, by the server's clock. A midway start begins past the first half of its stage's
/// waves, and counts from as long before its entry as those take at the soonest.
constexpr std::string_view kOpenedAt = "campaign.openedAt";

enum class ReviveKind { eItem, eVideoTicket, eGems, eAdvertisement };
/// The revives for an advert today. The game offers one a battle and sets no number a day: a hundred, each after a
/// battle flown until the plane fell and an advert of 15 to 30 s, are more than a day of stamina's battles brings.
constexpr std::string_view kAdvertRevivesToday = "day.revive.adverts";
constexpr int64_t kMostAdvertRevivesADay = 100;

std::string SettlementIdentity(int64_t battle) {
    return "campaign battle " + std::to_string(battle);
}

std::string FirstClearIdentity(int64_t battle) {
    return SettlementIdentity(battle) + " first clear";
}

/// The open battle's drops, as its entry planned them.
PlaneTcp::StageDrop PlanOf(Call& call) {
    PlaneTcp::StageDrop plan;
    const std::optional<std::string> kept =
        KeptReply(call, PlaneTcp::NormalLevelEnterNew, SettlementIdentity(call.ledger.Counter(kBattleNumber)));
    if (kept) plan.ParseFromString(*kept);
    return plan;
}

PlaneTcp::StageDrop FirstClearOf(Call& call) {
    PlaneTcp::StageDrop plan;
    const std::optional<std::string> kept =
        KeptReply(call, PlaneTcp::NormalLevelEnterNew, FirstClearIdentity(call.ledger.Counter(kBattleNumber)));
    if (kept) plan.ParseFromString(*kept);
    return plan;
}

/// The stage's enemies drop from its pool, at its rate and up to its limits.
PlaneTcp::StageDrop PlanStage(Call& call, int number, int64_t battle, const PlaneTcp::Person& record) {
    const int stage = campaign_stages::RowOf(call.tables, number);
    const RowRef pool = call.tables.Read(tables::Stage::Drops, stage);
    const DropRules rules{.pool = tables::StageDrops::kTable,
                          .poolRow = pool.row,
                          .waves = call.tables.Read(tables::Stage::Waves, stage),
                          .dropRate = call.tables.Read(tables::Stage::DropRate, stage),
                          .mostEquipment = call.tables.Read(tables::Stage::MostEquipment, stage),
                          .mostItems = call.tables.Read(tables::Stage::MostItems, stage),
                          .furthestStage = static_cast<int>(record.stage().chapter())};
    engine::RandomSource random(call.Seed(DropSeed(call.account.uuid, battle, call.nowMillis)));
    PlaneTcp::StageDrop plan;
    if (pool.row < 0) return plan;
    for (PlaneTcp::DropInfo& wave : PlanDrops(call.tables, rules, random)) *plan.add_droparray() = std::move(wave);
    return plan;
}

/// The first clear of the furthest stage pays a reward for each of its waves not yet passed that names one: a piece,
/// rolled here so that the ledger holds the same one, or an item. The client drops it at the wave's last boss.
PlaneTcp::StageDrop PlanFirstClear(Call& call, int number, int64_t battle, const PlaneTcp::Person& record) {
    PlaneTcp::StageDrop plan;
    if (number < kFirstClearStage || number != static_cast<int>(record.stage().chapter())) return plan;
    const int stage = campaign_stages::RowOf(call.tables, number);
    engine::RandomSource random(call.Seed(DropSeed(call.account.uuid, battle, call.nowMillis) ^ kFirstClearSeed));
    int wave = 0;
    for (const DataLinkList& waveLink : call.tables.Links(tables::Stage::kTable, stage)) {
        if (waveLink.table != tables::Wave::kNumber) continue;
        const int index = wave++;
        if (index < static_cast<int>(record.stage().wave())) continue;
        std::vector<DataLinkList> rewards;
        for (const DataLinkList& link : call.tables.Links(tables::Wave::kTable, waveLink.row)) {
            if (link.table == tables::Item::kNumber) rewards.push_back(link);
        }
        if (rewards.empty()) continue;
        const DataLinkList& picked = rewards[random.Range(0, static_cast<int>(rewards.size()))];
        RewardItems reward;
        GoodsItem& goods = *reward.add_goods();
        goods.set_itemid(static_cast<uint32_t>(picked.table * 10000 + picked.row));
        goods.set_count(1);
        RollRandomPieces(call.tables, reward, random.NextBits());
        PlaneTcp::DropInfo& drop = *plan.add_droparray();
        drop.set_targetwave_(index);
        *drop.mutable_items() = reward.goods();
        *drop.mutable_equipments() = reward.equipments();
    }
    return plan;
}

/// A battle is entered once: a resumed one sends the same request again, pays nothing and gets the same drops.
template <class Reply>
Reply OpenBattle(Call& call, int level, bool paid, bool midway = false) {
    Ledger& ledger = call.ledger;
    Reply reply;
    const bool resumed = ledger.Counter(kOpenBattle) == level;
    if (!resumed) {
        const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
        // The frontier is the stage that is being fought for; what lies past it cannot be entered.
        const int stage = level - 1;
        if (stage < 0 || stage >= campaign_stages::Count(call.tables) ||
            stage > static_cast<int>(record.stage().chapter())) {
            throw Refusal(ServerError::eNotUnlocked);
        }
        if (paid) ledger.SpendStamina(kEntryStamina);
        ForgetKeptReplies(call, {PlaneTcp::NormalLevelEnterNew, PlaneTcp::NormalLevelOverAboutData});
        ledger.SetCounter(kOpenBattle, level);
        const int row = campaign_stages::RowOf(call.tables, stage);
        const int64_t skipped = midway && row >= 0 ? call.tables.Read(tables::Stage::Waves, row) / 2 : 0;
        ledger.SetCounter(kOpenedAt, call.nowMillis - skipped * battle_time::kSoonestWaveMillis);
        const int64_t battle = ledger.Counter(kBattleNumber) + 1;
        ledger.SetCounter(kBattleNumber, battle);
        KeepReply(call, PlaneTcp::NormalLevelEnterNew, SettlementIdentity(battle),
                  PlanStage(call, stage, battle, record));
        KeepReply(call, PlaneTcp::NormalLevelEnterNew, FirstClearIdentity(battle),
                  PlanFirstClear(call, stage, battle, record));
    }
    const PlaneTcp::StageDrop plan = PlanOf(call);
    for (const PlaneTcp::DropInfo& wave : plan.droparray()) *reply.add_dropinfo() = wave;
    const PlaneTcp::StageDrop firsts = FirstClearOf(call);
    for (const PlaneTcp::DropInfo& wave : firsts.droparray()) *reply.add_firstdropinfo() = wave;
    judged::Enter(call, judged::kCampaign, reply, {.resumed = resumed});
    return reply;
}

PlaneTcp::RespNormalLevelEnterNew NormalLevelEnterNew(Call& call, const PlaneTcp::ReqNormalLevelEnterNew& request) {
    // A new player's very first battle, which the game enters before it ever shows the menu, costs no stamina on the
    // client, and so none here. Its flag is the client's word, so only a player who has settled no battle yet is new:
    // the first settlement keeps the steering lesson as taught, and login hands it back, so the game does not fly the
    // first battle again after it. A battle left unsettled is resumed, and pays nothing either.
    const bool firstBattle = request.firstenter() && request.level() == 1 && call.ledger.Counter(kBattlesSettled) == 0;
    return OpenBattle<PlaneTcp::RespNormalLevelEnterNew>(call, request.level(), !firstBattle);
}

/// A midway start costs no stamina, since the player bought it: it is only for the furthest stage, under a bought
/// midway progress of that stage that has not expired, which the server keeps in the record. A battle already open
/// at that stage is resumed as any other.
PlaneTcp::RespHalfNormalLevelEnter HalfNormalLevelEnter(Call& call, const PlaneTcp::ReqHalfNormalLevelEnter& request) {
    if (call.ledger.Counter(kOpenBattle) != request.level()) {
        const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
        const ChapterHalfProgressContinue& bought = record.chapterhalfprogresscontinue();
        const int64_t stage = int64_t{request.level()} - 1;
        if (!record.has_chapterhalfprogresscontinue() || stage != bought.chapter() ||
            stage != record.stage().chapter() || bought.expiredat() <= call.nowMillis / 1000) {
            throw Refusal(ServerError::eNotUnlocked, "no midway start is bought for the stage");
        }
    }
    return OpenBattle<PlaneTcp::RespHalfNormalLevelEnter>(call, request.level(), false, true);
}

PlaneTcp::RespBattleRevive BattleRevive(Call& call, const PlaneTcp::ReqBattleRevive& request) {
    // The revive offer comes in the activities' battles as in the campaign's, and in a proving-ground level, which
    // opens no battle here.
    if (call.ledger.Counter(kOpenBattle) == 0 && call.ledger.Counter(kOpenActivity) == 0 && !MayFlyProvingGround(call))
        throw Refusal(ServerError::eNoSuchThing, "no battle is running");
    PlaneTcp::RespBattleRevive reply;
    RewardItems& reduce = *reply.mutable_reduce();
    const auto take = [&](ItemRow row) {
        GoodsItem& goods = *reduce.add_goods();
        goods.set_itemid(static_cast<uint32_t>(GoodsKey(row)));
        goods.set_count(1);
    };
    switch (static_cast<ReviveKind>(request.usetype())) {
        case ReviveKind::eItem:
            take(ItemRow::eMoreLife);
            break;
        case ReviveKind::eVideoTicket:
            take(ItemRow::eMovieTicket);
            break;
        case ReviveKind::eGems:
            reduce.set_diamond(kReviveGems);
            break;
        case ReviveKind::eAdvertisement: {
            const int64_t revived = call.ledger.Counter(kAdvertRevivesToday);
            if (revived >= kMostAdvertRevivesADay) throw Refusal(ServerError::eLimitReached, "no more revives today");
            call.ledger.SetCounter(kAdvertRevivesToday, revived + 1);
            call.ledger.TaskEvent(TaskKind::eAdvert);
            break;
        }
        default:
            throw Refusal(ServerError::eBadRequest, "no such way to revive");
    }
    call.ledger.Spend(reduce);
    reply.set_diamondcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// Every wave passed clears the stage; the furthest stage then moves on, while there is one.
void AdvanceFrontier(const Call& call, PlaneTcp::Person& record, int stage, int waves) {
    Stage& frontier = *record.mutable_stage();
    if (stage != static_cast<int>(frontier.chapter())) return;
    frontier.set_wave(std::max<uint32_t>(frontier.wave(), waves));
    const int row = campaign_stages::RowOf(call.tables, stage);
    const bool cleared = row >= 0 && waves >= call.tables.Read(tables::Stage::Waves, row);
    if (cleared && stage + 1 < campaign_stages::Count(call.tables)) {
        frontier.set_chapter(stage + 1);
        frontier.set_wave(0);
    }
}

/// What a campaign stage can give: its waves, its coins' value, and its shops' openings among the waves flown.
BattleReach ReachOf(const Call& call, int number, int reportedWaves) {
    BattleReach reach{.mode = "campaign"};
    const int stage = campaign_stages::RowOf(call.tables, number);
    if (stage < 0) return reach;
    reach.waves = call.tables.Read(tables::Stage::Waves, stage);
    std::vector<int> rows;
    for (const DataLinkList& link : call.tables.Links(tables::Stage::kTable, stage)) {
        if (link.table == tables::Wave::kNumber) rows.push_back(link.row);
    }
    reach.coinValue = CoinValueOf(call.tables, tables::Wave::kTable, rows, tables::Wave::Gold);
    reach.pace = kCampaignPace;
    // A shop opens after the wave that links it: those of the waves passed and of the one under way.
    const int flown = static_cast<int>(std::clamp<int64_t>(int64_t{reportedWaves} + 1, 0, std::ssize(rows)));
    // The kills and coins of each round of the waves flown and the one under way, at each wave's own coin value: a boss
    // wave's coins are dearer than the fighters' before it, and a defend wave comes round three times.
    const auto under = rows.begin() + std::min<ptrdiff_t>(std::max(flown, 1), std::ssize(rows));
    const WaveRounds rounds = RoundsOf(call.tables, tables::Wave::kTable, std::vector(rows.begin(), under),
                                       tables::Wave::Gold, tables::Wave::Rounds);
    // Waves of the stage that no row names, if any, count once each at the dearest coin.
    const int64_t unnamed =
        std::clamp<int64_t>(int64_t{reportedWaves} + 1, 1, std::max(reach.waves, 1)) - (under - rows.begin());
    reach.waveRounds = rounds.rounds + std::max<int64_t>(unnamed, 0);
    reach.waveCoinValues = rounds.coinValues + std::max<int64_t>(unnamed, 0) * reach.coinValue;
    for (int wave = 0; wave < flown; ++wave) {
        for (const DataLinkList& link : call.tables.Links(tables::Wave::kTable, rows[wave])) {
            if (link.table != tables::SupplyShop::kNumber) continue;
            reach.purchases += SlotsOf(call.tables, tables::SupplyShop::kTable, link.row);
            reach.shopGold += ShopGoldOf(call.tables, tables::SupplyShop::kTable, link.row);
        }
    }
    return reach;
}

/// The waves that a report passed, as far as the time since its battle's entry allows.
int WavesInTime(const Call& call, int reported) {
    return battle_time::WavesInTime("a campaign", call.account.uuid, call.ledger.Counter(kOpenedAt), call.nowMillis,
                                    reported);
}

/// The client doubles the gold of the day's first campaign battle, but not on the player's first day.
bool IsDoubled(const Call& call) {
    return FirstBattlePaysDouble(call.ledger, call.account.registeredMillis);
}

/// Settles each battle once. The client sends the report again after a time-out, and the repeat is answered as the
/// first one was; two battles with equal reports are still two, since each entry numbers its battle.
/// The figures are those of the server's own flight of the battle, never the report's.
PlaneTcp::RespNormalLevelOverAboutData NormalLevelOverAboutData(Call& call,
                                                                const PlaneTcp::ReqNormalLevelOverAboutData& told) {
    const auto request = judged::Flown(call, told, {"level"});
    Ledger& ledger = call.ledger;
    const std::string identity = SettlementIdentity(ledger.Counter(kBattleNumber));
    if (ledger.Counter(kOpenBattle) == 0) {
        return KeptSettlement<PlaneTcp::RespNormalLevelOverAboutData>(call, PlaneTcp::NormalLevelOverAboutData,
                                                                      identity);
    }
    PlaneTcp::RespNormalLevelOverAboutData reply;
    if (ledger.Counter(kOpenBattle) != request.level()) throw Refusal(ServerError::eBadRequest, "another stage runs");

    // Each figure of the report is cut to what the stage can give before any of it is paid.
    const int stage = request.level() - 1;
    const int passed = WavesInTime(call, request.passwavecount());
    const BattleReport report = Bound(call, ReachOf(call, stage, passed),
                                      {.coins = request.coincount(),
                                       .waves = passed,
                                       .monsters = request.monsterkillcount(),
                                       .bosses = request.bosskillcount(),
                                       .gems = request.expgemcount(),
                                       .purchases = request.expshopbuycount()});
    // The game's bonus percentage, as far as the player's own planes, pilots and worn pieces can give it.
    const int64_t rate = request.coinrate() > 0 ? std::min<int64_t>(request.coinrate(), MostCoinRate(call)) : kPercent;
    if (rate < request.coinrate())
        engine::Log::Warning("The back end cuts a campaign report of {}: coin rate {} to {}", call.account.uuid,
                             request.coinrate(), rate);
    const int64_t gold = static_cast<int64_t>(std::ceil(report.coins * (rate / 100.0)));
    ledger.Grant(Holding::eGold, 0, IsDoubled(call) ? 2 * gold : gold);
    // Only what the entry planned can have dropped, and what the shop between the waves sells. The client grants the
    // shop's goods with its drops, so they are not echoed back.
    PlaneTcp::StageDrop plan = PlanOf(call);
    const PlaneTcp::StageDrop firsts = FirstClearOf(call);
    plan.mutable_droparray()->MergeFrom(firsts.droparray());
    const RewardItems drops = AllowedDrops(plan, request.dropgoodsitemlist(), request.dropeuqipitemlist());
    ledger.Grant(drops);
    ledger.Grant(AllowedHolidayTokens(call, request.dropgoodsitemlist(), report.waves, request.level() - 1, drops));
    const std::vector<int> shops = ShopsOfStage(call.tables, request.level() - 1);
    ledger.Grant(AllowedShopGoods(call.tables, tables::SupplyShop::kTable, shops, request.ingameshopgoodsitemlist(),
                                  report.purchases));
    // A bought piece is reported among the drops, rolled by the client from the shop's random piece.
    google::protobuf::RepeatedPtrField<EquipmentItem> pieces = request.dropeuqipitemlist();
    pieces.MergeFrom(request.ingameshopequipitemlist());
    ledger.Grant(AllowedShopPieces(call.tables, tables::SupplyShop::kTable, shops, pieces, drops, report.purchases));

    // Rank experience and the frontier follow from the stage's table, not from the client's sums.
    const int waves = report.waves;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int row = campaign_stages::RowOf(call.tables, stage);
    AddRankExperience(
        call, record,
        row < 0 ? 0
                : call.tables.Read(tables::Stage::Exp, row) + call.tables.Read(tables::Stage::ExpPerWave, row) * waves);
    const int64_t gemGold = GemGold(call, stage, record, report.gems);
    ledger.Grant(Holding::eGold, 0, gemGold);
    AdvanceFrontier(call, record, stage, waves);
    // A battle settled was flown past its steering lesson, or left for the menu, which marks it taught as well.
    record.mutable_teachtags()->set_isshowbattletutorialmovetag(true);
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    CountBattleKills(call, report.monsters, report.bosses);
    timed_boxes::Book(call, waves, request.timelimitboxes());
    timed_boxes::Put(call, *reply.mutable_timelimitboxes());
    ledger.TaskEvent(TaskKind::eCampaign);
    piggy_banks::Fill(call);
    ledger.SetCounter(kOpenBattle, 0);
    judged::Close(call, judged::kCampaign);
    ledger.SetCounter(kBattlesSettled, ledger.Counter(kBattlesSettled) + 1);
    ledger.SetCounter(kPlayedToday, ledger.Counter(kPlayedToday) + 1);
    // Undoubled: the client doubles it itself.
    reply.set_coincount(static_cast<int32_t>(gold));
    reply.set_exchangecoincount(static_cast<int32_t>(gemGold));
    KeepReply(call, PlaneTcp::NormalLevelOverAboutData, identity, reply);
    return reply;
}

PlaneTcp::RespGameOverDoubleCoin GameOverDoubleCoin(Call& call, const PlaneTcp::ReqGameOverDoubleCoin& request) {
    const std::string identity = SettlementIdentity(call.ledger.Counter(kBattleNumber));
    const std::optional<std::string> kept = KeptReply(call, PlaneTcp::NormalLevelOverAboutData, identity);
    PlaneTcp::RespNormalLevelOverAboutData settled;
    if (call.ledger.Counter(kOpenBattle) != 0 || !kept || !settled.ParseFromString(*kept)) {
        throw Refusal(ServerError::eNoSuchThing, "no battle to double");
    }
    if (call.ledger.Counter("campaign.doubled") == call.ledger.Counter(kBattleNumber)) {
        throw Refusal(ServerError::eAlreadyClaimed);
    }
    PlaneTcp::RespGameOverDoubleCoin reply;
    // No more than the battle paid, whatever the request says.
    reply.mutable_increase()->set_gold(std::min<uint32_t>(request.coincount(), settled.coincount()));
    if (request.isusevideoticket()) {
        GoodsItem& ticket = *reply.mutable_reduce()->add_goods();
        ticket.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eMovieTicket)));
        ticket.set_count(1);
    } else {
        call.ledger.TaskEvent(TaskKind::eAdvert);
    }
    call.ledger.Spend(reply.reduce());
    call.ledger.Grant(reply.increase());
    call.ledger.SetCounter("campaign.doubled", call.ledger.Counter(kBattleNumber));
    return reply;
}

const Registration kNormalLevelEnterNew(PlaneTcp::NormalLevelEnterNew, &NormalLevelEnterNew);
const Registration kHalfNormalLevelEnter(PlaneTcp::HalfNormalLevelEnter, &HalfNormalLevelEnter);
const Registration kBattleRevive(PlaneTcp::BattleRevive, &BattleRevive, {.inBattle = true});
const Registration kNormalLevelOverAboutData(PlaneTcp::NormalLevelOverAboutData, &NormalLevelOverAboutData,
                                             {.judged = judged::Settles(judged::kCampaign)});
const Registration kGameOverDoubleCoin(PlaneTcp::GameOverDoubleCoin, &GameOverDoubleCoin);

}  // namespace
}  // namespace backend
