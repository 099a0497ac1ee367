/*
 * Checks an avatar index against the table's size, then, from the first pilot portrait on, against
 * the pilots held.
 */
#include "backend/ledger/Avatars.h"

#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "tables/Avatar.h"

namespace backend {
namespace {

constexpr uint32_t kFirstPilotPortrait = 22;

}  // namespace

bool MayShowAvatar(const DataSets& tables, const Ledger& ledger, uint32_t index) {
    if (index >= static_cast<uint32_t>(tables.RowCount(tables::Avatar::kTable))) return false;
    // The left test keeps the unsigned subtraction from wrapping; index 25 asks for pilot 3.
    return index < kFirstPilotPortrait || ledger.Balance(Holding::ePilot, index - kFirstPilotPortrait) > 0;
}

}  // namespace backend
