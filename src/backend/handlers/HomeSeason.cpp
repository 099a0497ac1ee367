// The home base's season: its pass (the score that raids earn, the claims of the free and the paid track, the paid
// track bought in the store), the ladder's rank rewards, the fort chest and the season's "homeland" board. The pass
// state lives in ledger counters of its run, so that a new season starts with none; the ladder's claims are for ever.

#include "backend/handlers/HomeSeason.h"

#include <algorithm>
#include <climits>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/http/RankingBoards.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/sales/ServerOffers.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/base/Strings.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Income.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Cannon.h"
#include "tables/CannonChest.h"
#include "tables/HomelandRank.h"
#include "tables/Item.h"

namespace backend::home_season {
namespace {

/// Claims are kept as bits, so a season has at most this many levels.
constexpr int kMostLevels = 62;
constexpr int kGoodsFactor = 10000;
constexpr uint32_t kCannonIdBase = 111000000;
constexpr int kCannonRowFactor = 1000;
constexpr int kFirstLevel = 1;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
/// Every tenth gem opening of a chest pays double.
constexpr int kDoubleEvery = 10;
constexpr int kGoldMode = 1;
constexpr int kGemMode = 0;
/// The links of table 126 that a gold opening draws from, and those of a gem opening.
constexpr int kGoldLinks = 0;
constexpr int kGemLinks = 1;

std::string PassCounter(int32_t season, std::string_view what) {
    return "homepass." + std::to_string(season) + "." + std::string(what);
}

int32_t SeasonOf(const EventRun& run) {
    return run.Record<HLBattlePassConfig>().battlepassseasion();
}

constexpr std::string_view kLadderClaims = "homeland.ladder.claimed";

std::string ChestCounter(uint32_t chest, std::string_view what) {
    return "cannonbox." + std::to_string(chest) + "." + std::string(what);
}

/// Of two passes that overlap, the later.
std::optional<EventRun> RunningPass(Call& call) {
    std::vector<EventRun> runs = call.Events().Running(events::kHomelandPass, call.Moment());
    if (runs.empty()) return std::nullopt;
    return *std::ranges::max_element(runs, {}, &EventRun::startMillis);
}

EventRun RequirePass(Call& call) {
    std::optional<EventRun> run = RunningPass(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no homeland pass runs");
    return *std::move(run);
}

struct PassState {
    int64_t score = 0;
    int64_t free = 0;
    int64_t paid = 0;
    bool bought = false;
};

PassState StateOf(const Call& call, const EventRun& pass) {
    const int32_t run = SeasonOf(pass);
    const Ledger& ledger = call.ledger;
    return {ledger.Counter(PassCounter(run, "score")), ledger.Counter(PassCounter(run, "free")),
            ledger.Counter(PassCounter(run, "paid")), ledger.Counter(PassCounter(run, "bought")) > 0};
}

void Keep(Call& call, const EventRun& pass, const PassState& state) {
    const int32_t run = SeasonOf(pass);
    Ledger& ledger = call.ledger;
    ledger.SetCounter(PassCounter(run, "score"), state.score);
    ledger.SetCounter(PassCounter(run, "free"), state.free);
    ledger.SetCounter(PassCounter(run, "paid"), state.paid);
    ledger.SetCounter(PassCounter(run, "bought"), state.bought ? 1 : 0);
}

HLBattlePassData DataOf(const PassState& state, const HLBattlePassConfig& config) {
    HLBattlePassData data;
    data.set_mainscore_(static_cast<int32_t>(std::min<int64_t>(state.score, INT32_MAX)));
    for (int level = 0; level < kMostLevels; ++level) {
        if (state.free >> level & 1) data.add_normalrewardindexes_(level);
        if (state.paid >> level & 1) data.add_specialrewardindexes_(level);
    }
    data.set_hadpayspecialreward_(state.bought);
    data.set_lastpassseasion_(config.battlepassseasion());
    return data;
}

bool HasReward(const RewardItems& reward) {
    return reward.gold() > 0 || reward.diamond() > 0 || !reward.goods().empty() || !reward.platformarray().empty() ||
           !reward.cannonarray().empty();
}

/// Cannons go to the store by kind and level; a platform is owned once, and another of its kind adds nothing.
void AddToStock(HomeBase& home, const RewardItems& reward) {
    for (const HLCannonItem& cannon : reward.cannonarray()) {
        HLCannonItem& owned = home.CannonEntry(cannon.itemid());
        owned.set_count(owned.count() + cannon.count());
    }
    for (const HLPlatformItem& platform : reward.platformarray()) {
        HLPlatformItem& owned = home.PlatformEntry(platform.itemid());
        if (owned.count() > 0) continue;
        owned.set_count(1);
        owned.set_position(-1);
        owned.set_level(std::max(platform.level(), kFirstLevel));
    }
}

/// Grants a reward set of the calendar's record or of a chest: its currencies and goods to the ledger, its platforms
/// and cannons to the base's stock.
void GrantSet(Call& call, const RewardItems& reward, RewardItems& granted) {
    RewardItems goods = reward;
    goods.clear_platformarray();
    goods.clear_cannonarray();
    goods.clear_bossplanearray();
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    RollRandomMaterials(call.tables, goods, call.Seed(static_cast<uint64_t>(call.nowMillis) ^ granted.ByteSizeLong()),
                        static_cast<int>(record.stage().chapter()));
    call.ledger.Grant(goods);
    granted.set_gold(granted.gold() + goods.gold());
    granted.set_diamond(granted.diamond() + goods.diamond());
    granted.mutable_goods()->MergeFrom(goods.goods());
    if (!reward.platformarray().empty() || !reward.cannonarray().empty()) {
        HomeBase home = HomeBase::Open(call.db, call.account.uuid);
        AddToStock(home, reward);
        home.Save(call.db);
        granted.mutable_platformarray()->MergeFrom(reward.platformarray());
        granted.mutable_cannonarray()->MergeFrom(reward.cannonarray());
    }
}

/// The levels named on one track: each in the season, reached, not yet claimed and with a reward there.
int64_t ClaimTrack(Call& call, const google::protobuf::RepeatedField<int32_t>& asked,
                   const google::protobuf::RepeatedPtrField<RewardItems>& rewards, const HLBattlePassConfig& config,
                   int64_t score, int64_t claimed, RewardItems& granted) {
    for (const int level : asked) {
        if (level < 0 || level >= kMostLevels || level >= config.rewardsscores_size() || level >= rewards.size()) {
            throw Refusal(ServerError::eNoSuchThing, "no such level");
        }
        if (score < config.rewardsscores(level)) throw Refusal(ServerError::eNotUnlocked, "the level is not reached");
        if (claimed >> level & 1) throw Refusal(ServerError::eAlreadyClaimed, "the level was claimed");
        if (!HasReward(rewards.Get(level))) throw Refusal(ServerError::eNoSuchThing, "the level has no reward there");
        claimed |= int64_t{1} << level;
        GrantSet(call, rewards.Get(level), granted);
    }
    return claimed;
}

PlaneTcp::RespHomelandBattlePassRewardGet ClaimPass(Call& call,
                                                    const PlaneTcp::ReqHomelandBattlePassRewardGet& request) {
    const EventRun run = RequirePass(call);
    const auto& config = run.Record<HLBattlePassConfig>();
    if (request.normalreward().empty() && request.specialreward().empty()) {
        throw Refusal(ServerError::eBadRequest, "no level is named");
    }
    PassState state = StateOf(call, run);
    if (!request.specialreward().empty() && !state.bought) {
        throw Refusal(ServerError::eNotUnlocked, "the paid track is not bought");
    }
    PlaneTcp::RespHomelandBattlePassRewardGet reply;
    RewardItems& granted = *reply.mutable_increase();
    state.free =
        ClaimTrack(call, request.normalreward(), config.normalrewardsgoods(), config, state.score, state.free, granted);
    state.paid = ClaimTrack(call, request.specialreward(), config.specialrewardsgoods(), config, state.score,
                            state.paid, granted);
    Keep(call, run, state);
    *reply.mutable_hlbattlepassdata() = DataOf(state, config);
    return reply;
}

/// The request carries nothing: the store's order, which the server delivered, booked the pass. So this only tells
/// the state, and grants nothing, however often it is asked.
PlaneTcp::RespGetHomelandBattlePassVip TellPass(Call& call, const PlaneTcp::ReqGetHomelandBattlePassVip&) {
    const EventRun run = RequirePass(call);
    PlaneTcp::RespGetHomelandBattlePassVip reply;
    *reply.mutable_hlbattlepassdata() = DataOf(StateOf(call, run), run.Record<HLBattlePassConfig>());
    return reply;
}

void BookPass(Call& call, const ServerOffer&) {
    const EventRun run = RequirePass(call);
    PassState state = StateOf(call, run);
    state.bought = true;
    Keep(call, run, state);
}

/// The running pass's paid track. A second purchase in the season adds nothing, as the season pass's does, and its
/// order is settled rather than kept pending on the client for good.
std::vector<ServerOffer> PassOffer(Call& call) {
    const std::optional<EventRun> run = RunningPass(call);
    if (!run) return {};
    ServerOffer offer;
    offer.pack.set_payid(static_cast<uint32_t>(run->Record<HLBattlePassConfig>().battlepassepayindex()));
    offer.sold = &BookPass;
    return {offer};
}

int HighestScore(Call& call) {
    const std::optional<HomelandPlayer> base = HomeBases::Load(call.db, call.account.uuid);
    return base ? std::max(base->highestscore(), base->rankscore()) : 0;
}

/// Every rank named that the highest score reached and that was not claimed yet; the reply lists all claimed.
PlaneTcp::RespHomelandRankReward ClaimRanks(Call& call, const PlaneTcp::ReqHomelandRankReward& request) {
    if (request.selectarray().empty()) throw Refusal(ServerError::eBadRequest, "no rank is named");
    const int ranks = std::min(call.tables.RowCount(tables::HomelandRank::kTable), kMostLevels);
    const int highest = HighestScore(call);
    int64_t claimed = call.ledger.Counter(kLadderClaims);
    PaymentItems paid;
    for (const uint32_t rank : request.selectarray()) {
        if (rank >= static_cast<uint32_t>(ranks)) throw Refusal(ServerError::eNoSuchThing, "no such rank");
        const int row = static_cast<int>(rank);
        if (call.tables.Read(tables::HomelandRank::Points, row) > highest) {
            throw Refusal(ServerError::eNotUnlocked, "the rank is not reached");
        }
        if (claimed >> row & 1) throw Refusal(ServerError::eAlreadyClaimed, "the rank was claimed");
        claimed |= int64_t{1} << row;
        const uint64_t seed = call.Seed(static_cast<uint64_t>(call.nowMillis) ^ (uint64_t{rank} << 40));
        GrantLinks(call.ledger, call.tables, call.tables.Links(tables::HomelandRank::kTable, row), seed,
                   static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()), paid);
    }
    call.ledger.SetCounter(kLadderClaims, claimed);
    PlaneTcp::RespHomelandRankReward reply;
    for (int row = 0; row < ranks; ++row)
        if (claimed >> row & 1) reply.add_gotarray(static_cast<uint32_t>(row));
    RewardItems& increase = *reply.mutable_increase();
    increase.set_gold(paid.gold());
    increase.set_diamond(paid.diamond());
    *increase.mutable_goods() = paid.goods();
    *increase.mutable_equipments() = paid.equipments();
    return reply;
}

std::vector<int64_t> GoldLadder(const DataSets& tables, uint32_t chest) {
    std::vector<int64_t> prices;
    for (const std::string& price :
         engine::Split(tables.Read(tables::CannonChest::GoldPrices, static_cast<int>(chest)), '/')) {
        // A cell that is no price is no step of the ladder.
        if (const std::optional<int64_t> step = engine::TryParse<int64_t>(price)) prices.push_back(*step);
    }
    return prices;
}

/// Today's price of the next gold opening: the ladder climbs with each opening of the day and stays on its last step.
/// Nothing for a chest without a gold price.
std::optional<int64_t> GoldPrice(const Call& call, uint32_t chest) {
    const std::vector<int64_t> ladder = GoldLadder(call.tables, chest);
    if (ladder.empty()) return std::nullopt;
    const int64_t opened = call.ledger.Counter("day." + ChestCounter(chest, "gold"));
    return ladder[static_cast<size_t>(std::min<int64_t>(opened, std::ssize(ladder) - 1))];
}

int64_t OpeningsToDouble(const Call& call, uint32_t chest) {
    const int64_t opened = call.ledger.Counter(ChestCounter(chest, "gems"));
    return kDoubleEvery - 1 - opened % kDoubleEvery;
}

/// One opening's contents, from the row's links of the payment's group: one cannon drawn by weight, and each item's
/// count drawn between its least and its most.
RewardItems Roll(const Call& call, uint32_t chest, int group, engine::RandomSource& random) {
    RewardItems reward;
    std::vector<std::pair<int, int>> cannons;
    int totalWeight = 0;
    for (const DataLinkList& link : call.tables.Links(tables::CannonChest::kTable, static_cast<int>(chest))) {
        if (link.values.empty() || link.Value(0) != group) continue;
        if (link.table == tables::Cannon::kNumber && link.values.size() >= 2 && link.Value(1) > 0) {
            cannons.emplace_back(link.row, link.Value(1));
            totalWeight += link.Value(1);
        } else if (link.table == tables::Item::kNumber && link.values.size() >= 3) {
            const int least = std::min(link.Value(1), link.Value(2));
            const int most = std::max(link.Value(1), link.Value(2));
            const int count = random.Range(least, most + 1);
            if (count <= 0) continue;
            if (link.row == kGoldRow) {
                reward.set_gold(reward.gold() + static_cast<uint32_t>(count));
            } else if (link.row == kDiamondRow) {
                reward.set_diamond(reward.diamond() + static_cast<uint32_t>(count));
            } else {
                GoodsItem& goods = *reward.add_goods();
                goods.set_itemid(static_cast<uint32_t>(tables::Item::kNumber * kGoodsFactor + link.row));
                goods.set_count(static_cast<uint32_t>(count));
            }
        }
    }
    if (totalWeight > 0) {
        int roll = random.Range(0, totalWeight);
        for (const auto& [row, weight] : cannons) {
            roll -= weight;
            if (roll >= 0) continue;
            HLCannonItem& cannon = *reward.add_cannonarray();
            cannon.set_itemid(kCannonIdBase + static_cast<uint32_t>(row * kCannonRowFactor + kFirstLevel));
            cannon.set_count(1);
            break;
        }
    }
    return reward;
}

void Double(RewardItems& reward) {
    reward.set_gold(reward.gold() * 2);
    reward.set_diamond(reward.diamond() * 2);
    for (GoodsItem& goods : *reward.mutable_goods()) goods.set_count(goods.count() * 2);
    for (HLCannonItem& cannon : *reward.mutable_cannonarray()) cannon.set_count(cannon.count() * 2);
}

/// Opens the fort chest for gold (at today's step of its ladder) or for gems (every tenth pays double). The totals in
/// `change` are taken after the price and before the goods, which the client adds to them.
PlaneTcp::RespGetCannonBoxReward OpenChest(Call& call, const PlaneTcp::ReqGetCannonBoxReward& request) {
    const uint32_t chest = request.index();
    if (chest >= static_cast<uint32_t>(call.tables.RowCount(tables::CannonChest::kTable))) {
        throw Refusal(ServerError::eNoSuchThing, "no such chest");
    }
    Ledger& ledger = call.ledger;
    bool doubled = false;
    int group = kGoldLinks;
    if (request.openmode() == kGoldMode) {
        const std::optional<int64_t> price = GoldPrice(call, chest);
        if (!price) throw Refusal(ServerError::eNoSuchThing, "the chest has no gold price");
        ledger.Spend(Holding::eGold, 0, *price);
        const std::string opened = "day." + ChestCounter(chest, "gold");
        ledger.SetCounter(opened, ledger.Counter(opened) + 1);
    } else if (request.openmode() == kGemMode) {
        const int price = call.tables.Read(tables::CannonChest::Diamonds, static_cast<int>(chest));
        if (price <= 0) throw Refusal(ServerError::eNoSuchThing, "the chest has no gem price");
        ledger.Spend(Holding::eDiamond, 0, price);
        doubled = OpeningsToDouble(call, chest) == 0;
        ledger.SetCounter(ChestCounter(chest, "gems"), ledger.Counter(ChestCounter(chest, "gems")) + 1);
        group = kGemLinks;
    } else {
        throw Refusal(ServerError::eBadRequest, "no such way to pay");
    }
    PlaneTcp::RespGetCannonBoxReward reply;
    RewardItems& change = *reply.mutable_change();
    change.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    change.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));

    const int64_t openings = ledger.Counter(ChestCounter(chest, "opened")) + 1;
    ledger.SetCounter(ChestCounter(chest, "opened"), openings);
    engine::RandomSource random(call.Seed(std::hash<std::string>{}(call.account.uuid) ^
                                          static_cast<uint64_t>(call.nowMillis) ^
                                          (static_cast<uint64_t>(openings) << 32)));
    RewardItems reward = Roll(call, chest, group, random);
    if (doubled) Double(reward);
    RewardItems granted;
    GrantSet(call, reward, granted);
    *reply.mutable_increase() = granted;
    reply.set_boxbuygold(static_cast<uint32_t>(GoldPrice(call, chest).value_or(0)));
    reply.set_doublerequiredtimes(static_cast<uint32_t>(OpeningsToDouble(call, chest)));
    return reply;
}

/// Login's and the refresh's pass state beside the calendar's records.
void PutPassAtRefresh(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    if (const std::optional<EventRun> run = RunningPass(call)) {
        *reply.mutable_homelandbattlepassdata() = DataOf(StateOf(call, *run), run->Record<HLBattlePassConfig>());
    }
}

int64_t PassVersion(Call& call) {
    const std::optional<EventRun> run = RunningPass(call);
    if (!run) return 0;
    const PassState state = StateOf(call, *run);
    return state.score * 131 + state.free * 7 + state.paid * 3 + (state.bought ? 1 : 0);
}

const EventPartRegistration kPassPart({.kind = events::kHomelandPass,
                                       .refresh = &PutPassAtRefresh,
                                       .version = &PassVersion});

const OfferSourceRegistration kPassOffer(&PassOffer);

/// A claim sent again after a lost reply carries the same envelope token, and gets the same answer; the same levels
/// asked anew, as in a later season, are a new claim.
template <class Request>
std::string RequestIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kClaimPass(PlaneTcp::HomelandBattlePassRewardGet, &ClaimPass,
                              {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandBattlePassRewardGet>});
const Registration kTellPass(PlaneTcp::GetHomelandBattlePassVip, &TellPass);
const Registration kClaimRanks(PlaneTcp::HomelandRankReward, &ClaimRanks,
                               {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandRankReward>});
/// An opening sent again after a lost reply is the same opening.
const Registration kOpenChest(PlaneTcp::GetCannonBoxReward, &OpenChest,
                              {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqGetCannonBoxReward>});

}  // namespace

std::string PassScoreCounter(int32_t season) {
    return PassCounter(season, "score");
}

int32_t CurrentSeason(Call& call) {
    const std::optional<EventRun> run = RunningPass(call);
    return run ? run->Record<HLBattlePassConfig>().battlepassseasion() : 0;
}

int32_t AddPassScore(Call& call, int32_t points) {
    const std::optional<EventRun> run = RunningPass(call);
    if (!run) return 0;
    PassState state = StateOf(call, *run);
    state.score = std::clamp<int64_t>(state.score + std::max(points, 0), 0, INT32_MAX);
    Keep(call, *run, state);
    return static_cast<int32_t>(state.score);
}

void WriteBoard(Database& db, const std::string& uuid, int64_t score, int32_t season, const std::string& card) {
    WriteHomelandScore(db, RankingBoardKey(ranking_kinds::kRuntime, "homeland", season, 0), uuid, score, card);
}

void PutSeason(Call& call, HomelandPlayer& record) {
    record.clear_homelandbattlepassconfigs();
    for (const EventRun& run : RunningFor(call, events::kHomelandPass)) {
        *record.add_homelandbattlepassconfigs() = run.Record<HLBattlePassConfig>();
    }
    record.clear_battlepassendtime();
    if (const std::optional<EventRun> run = RunningPass(call)) {
        const PassState state = StateOf(call, *run);
        *record.mutable_homelandbattlepassdata() = DataOf(state, run->Record<HLBattlePassConfig>());
        if (state.bought) record.set_battlepassendtime(run->endMillis / 1000);
    }
    record.clear_gotrankarray();
    const int64_t claimed = call.ledger.Counter(kLadderClaims);
    for (int row = 0; row < kMostLevels; ++row)
        if (claimed >> row & 1) record.add_gotrankarray(static_cast<uint32_t>(row));
}

void PutCannonBox(Call& call, PlaneTcp::Person& person) {
    person.clear_cannonboxopengold();
    person.clear_cannonboxopendoublelefttimes();
    for (int chest = 0; chest < call.tables.RowCount(tables::CannonChest::kTable); ++chest) {
        person.add_cannonboxopengold(static_cast<uint32_t>(GoldPrice(call, static_cast<uint32_t>(chest)).value_or(0)));
        person.add_cannonboxopendoublelefttimes(
            static_cast<uint32_t>(OpeningsToDouble(call, static_cast<uint32_t>(chest))));
    }
}

}  // namespace backend::home_season
