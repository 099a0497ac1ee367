// The platforms and boss planes of the home base that the player's progress opens. The client names those that it
// thinks are due; each is granted once, at level 1 and on no deck, into the player's homeland stock, and a repeated
// request grants nothing again. Only a row that the game hands out for progress, and whose stage the player's
// furthest stage has reached, is granted.

#include <algorithm>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"

namespace backend {
namespace {

/// The unlock kind of a row that the furthest stage opens; its price is then that stage.
constexpr int kUnlockByStage = 0;
/// The unlock kind of a row that the ladder's score opens; its price is then that score.
constexpr int kUnlockByLadder = 6;

/// The columns of a table of what the home base holds that say how a row is unlocked.
struct UnlockColumns {
    TableId table;
    Column<bool> obtainable;
    Column<int> unlock;
    Column<int> stage;
};
constexpr UnlockColumns kPlatforms{tables::Platform::kTable, tables::Platform::Obtainable, tables::Platform::Unlock,
                                   tables::Platform::Price};
constexpr UnlockColumns kBosses{tables::Guardian::kTable, tables::Guardian::Obtainable, tables::Guardian::Unlock,
                                tables::Guardian::Price};

/// How far the player has come: the furthest stage, and the best ladder score that the base has held.
struct Reach {
    int stage = 0;
    int score = 0;
};

/// Whether the row is one that the game hands out for progress, and the player has come as far as it asks.
bool IsEarned(const Call& call, const UnlockColumns& columns, int row, Reach reach) {
    if (row < 0 || row >= call.tables.RowCount(columns.table) || !call.tables.Read(columns.obtainable, row))
        return false;
    const int kind = call.tables.Read(columns.unlock, row);
    const int price = call.tables.Read(columns.stage, row);
    return (kind == kUnlockByStage && reach.stage >= price) || (kind == kUnlockByLadder && reach.score >= price);
}

/// True the first time that this row of that kind is asked for.
bool TakeFirst(Ledger& ledger, const char* kind, int row) {
    const std::string counter = std::string("homeland.unlocked.") + kind + "." + std::to_string(row);
    if (ledger.Counter(counter) != 0) return false;
    ledger.SetCounter(counter, 1);
    return true;
}

/// A kind owned already, as the first-entry gift or a purchase gave it, is not granted again.
template <class Item>
bool Fill(Item& owned, Item& granted, uint32_t itemId) {
    if (owned.count() > 0) return false;
    owned.set_itemid(itemId);
    owned.set_count(1);
    owned.set_position(-1);
    owned.set_level(1);
    granted = owned;
    return true;
}

PlaneTcp::RespUnlockHomelandStage UnlockHomelandStage(Call& call, const PlaneTcp::ReqUnlockHomelandStage& request) {
    PlaneTcp::RespUnlockHomelandStage reply;
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    // The score falls with lost raids; what it reached once stays opened.
    const Reach furthest{static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()),
                         std::max(home.Record().highestscore(), home.Record().rankscore())};
    for (const int row : request.platformidarray()) {
        if (IsEarned(call, kPlatforms, row, furthest) && TakeFirst(call.ledger, "platform", row)) {
            HLPlatformItem granted;
            if (Fill(home.PlatformEntry(home_ids::Platform(row)), granted, home_ids::Platform(row)))
                *reply.add_homeplatformarray() = granted;
        }
    }
    for (const int row : request.bossidarray()) {
        if (IsEarned(call, kBosses, row, furthest) && TakeFirst(call.ledger, "boss", row)) {
            HLBossPlaneItem granted;
            if (Fill(home.BossEntry(home_ids::Boss(row)), granted, home_ids::Boss(row)))
                *reply.add_homebossarray() = granted;
        }
    }
    home.Save(call.db);
    return reply;
}

const Registration kUnlockHomelandStage(PlaneTcp::UnlockHomelandStage, &UnlockHomelandStage);

}  // namespace
}  // namespace backend
