// The platforms and boss planes of the home base that the player's progress opens. The client names those that it
// thinks are due; each is granted once, at level 1 and on no deck, and a repeated request grants nothing again.

#include <string>

#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"

namespace backend {
namespace {

constexpr uint32_t kFirstPlatformId = 110000001;
constexpr uint32_t kFirstBossId = 112000001;
constexpr uint32_t kIdsPerRow = 1000;
/// Refused rather than stored: no table has rows this far.
constexpr int kMostRows = 10000;

/// True the first time that this row of that kind is asked for.
bool TakeFirst(Ledger& ledger, const char* kind, int row) {
    if (row < 0 || row >= kMostRows) return false;
    const std::string counter = std::string("homeland.unlocked.") + kind + "." + std::to_string(row);
    if (ledger.Counter(counter) != 0) return false;
    ledger.SetCounter(counter, 1);
    return true;
}

template <class Item>
void Fill(Item& item, uint32_t firstId, int row) {
    item.set_itemid(firstId + static_cast<uint32_t>(row) * kIdsPerRow);
    item.set_count(1);
    item.set_position(-1);
    item.set_level(1);
}

PlaneTcp::RespUnlockHomelandStage UnlockHomelandStage(Call& call, const PlaneTcp::ReqUnlockHomelandStage& request) {
    PlaneTcp::RespUnlockHomelandStage reply;
    for (const int row : request.platformidarray())
        if (TakeFirst(call.ledger, "platform", row)) Fill(*reply.add_homeplatformarray(), kFirstPlatformId, row);
    for (const int row : request.bossidarray())
        if (TakeFirst(call.ledger, "boss", row)) Fill(*reply.add_homebossarray(), kFirstBossId, row);
    return reply;
}

const Registration kUnlockHomelandStage(PlaneTcp::UnlockHomelandStage, &UnlockHomelandStage);

}  // namespace
}  // namespace backend
