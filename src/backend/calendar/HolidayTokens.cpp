#include "backend/calendar/HolidayTokens.h"

#include <algorithm>
#include <array>
#include <map>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Stage.h"

namespace backend {
namespace {

/// The longest that a battle may have flown since its holiday ended.
constexpr int64_t kLongestBattleMillis = int64_t{2} * 3'600'000;
constexpr uint32_t kMostPerWave = 3;
constexpr uint32_t kMostPerWaveOnFirstStage = 1;
/// The game drops no tokens while the furthest stage is below this one.
constexpr uint32_t kFirstFrontierWithTokens = 2;

struct HolidayToken {
    std::string_view kind;
    uint32_t item;
};
/// Goods of table 11, by their item type.
constexpr std::array kTokens = {HolidayToken{events::kChristmas, 110050}, HolidayToken{events::kSpringFestival, 110061},
                                HolidayToken{events::kAnniversary, 110071}};

}  // namespace

RewardItems AllowedHolidayTokens(Call& call, const google::protobuf::RepeatedPtrField<GoodsItem>& reported, int waves,
                                 int stage, const RewardItems& granted) {
    // The frontier before this battle moves it on, as the game had it when the tokens fell.
    if (Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter() < kFirstFrontierWithTokens) return {};
    std::map<uint32_t, uint32_t> left;
    // The last wave of a battle that was lost ends in tokens too.
    // The waves are the stage's at most, whatever the report says.
    const int row = campaign_stages::RowOf(call.tables, stage);
    const int stageWaves = row < 0 ? 0 : std::max(call.tables.Read(tables::Stage::Waves, row), 0);
    const auto perBattle = static_cast<uint32_t>(std::clamp(waves, 0, stageWaves) + 1) *
                           (stage == 0 ? kMostPerWaveOnFirstStage : kMostPerWave);
    for (const HolidayToken& token : kTokens) {
        const bool ran = !call.Events()
                              .RunsBetween(token.kind, call.nowMillis - kLongestBattleMillis, call.nowMillis + 1,
                                           call.account.registeredMillis)
                              .empty();
        if (ran) left[token.item] = perBattle;
    }
    for (const GoodsItem& item : granted.goods()) {
        if (auto found = left.find(item.itemid()); found != left.end()) {
            found->second -= std::min(found->second, item.count());
        }
    }
    RewardItems allowed;
    for (const GoodsItem& item : reported) {
        const auto found = left.find(item.itemid());
        if (found == left.end()) continue;
        const uint32_t taken = std::min(found->second, item.count());
        if (taken == 0) continue;
        found->second -= taken;
        GoodsItem& token = *allowed.add_goods();
        token.set_itemid(item.itemid());
        token.set_count(taken);
    }
    return allowed;
}

}  // namespace backend
