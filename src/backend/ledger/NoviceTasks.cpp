#include "backend/ledger/NoviceTasks.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "protocol/common/Tasks.pb.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;
/// The day after the event, from which the client shows it no more.
constexpr int64_t kDayAfterEvent = 8;
constexpr int kDays = 7;
constexpr int kPlaces = 15;
constexpr int kChests = 4;

/// The task kinds that the ledger counts, and the kind of the seven-day event (its list `NoviceKind`) that each counts
/// toward. The event's other kinds (rank, stage, talent level, gifts) the client reads from the player's own state.
constexpr std::pair<TaskKind, uint32_t> kEventKinds[] = {
    {TaskKind::eLogin, 0},          // a day logged in
    {TaskKind::eActivity, 3},       // an activity played
    {TaskKind::eEndless, 4},        // an endless battle played
    {TaskKind::eKills, 7},          // enemies killed
    {TaskKind::eBosses, 8},         // bosses killed
    {TaskKind::eEquipment, 9},      // a piece of equipment upgraded
    {TaskKind::ePlane, 10},         // a plane upgraded
    {TaskKind::eEpicChest, 11},     // an epic chest opened
    {TaskKind::eEndlessChest, 12},  // an endless chest opened
    {TaskKind::eForge, 14},         // a piece forged
    {TaskKind::eSweeps, 15},        // sweeps collected
};

}  // namespace

std::string NoviceClaimCounter(int day, int place) {
    return fmt::format("ever.novice.claim.{}.{}", day, place);
}

std::string NoviceChestCounter(int chest) {
    return fmt::format("ever.novice.chest.{}", chest);
}

void PutNoviceProgress(const Ledger& ledger, int64_t registeredMillis, int64_t nowMillis, AllNoviceTaskData& novice) {
    const int64_t days = nowMillis / kDayMillis - registeredMillis / kDayMillis;
    novice.set_curdayindex(static_cast<uint32_t>(std::clamp<int64_t>(days + 1, 1, kDayAfterEvent)));
    novice.set_lastresetnovicetasktimestamp(static_cast<uint64_t>(nowMillis / kDayMillis * kDayMillis));

    std::map<uint32_t, int64_t> counts;
    for (const auto& [event, kind] : kEventKinds)
        counts[kind] += ledger.Counter(fmt::format("ever.task.{}", static_cast<int>(event)));
    novice.clear_alltaskcompletedata();
    for (const auto& [kind, count] : counts) {
        NoviceTaskCompleteData& entry = *novice.add_alltaskcompletedata();
        entry.set_tasktype(kind);
        entry.set_completecount(static_cast<uint32_t>(count));
    }
    novice.clear_alltaskgetrewarddata();
    for (int day = 0; day < kDays; ++day) {
        OneDayGetRewardData& claims = *novice.add_alltaskgetrewarddata();
        for (int place = 0; place < kPlaces; ++place) {
            NoviceTaskGetRewardData& claim = *claims.add_rewarddata();
            claim.set_taskindex(static_cast<uint32_t>(place));
            claim.set_isgetreward(ledger.Counter(NoviceClaimCounter(day, place)) != 0);
        }
    }
    novice.set_integralcount(static_cast<uint32_t>(ledger.Counter(kNovicePoints)));
    novice.clear_allintegralgetrewarddata();
    for (int chest = 0; chest < kChests; ++chest)
        novice.add_allintegralgetrewarddata(ledger.Counter(NoviceChestCounter(chest)) != 0);
}

}  // namespace backend
