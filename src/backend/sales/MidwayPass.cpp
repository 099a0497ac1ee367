// The midway pass: a day of starts from the middle of the furthest stage, for a player past the first stages. The
// pass is booked on the player's record, which the midway entry (209) and the pass's own request (208) read.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/sales/ServerOffers.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/PayId.h"

namespace backend {
namespace {

/// The product's row in the store's list, which is its kind.
constexpr int kPassRow = 263;
/// The first stage whose failures are offered the pass.
constexpr uint32_t kFirstStage = 3;
constexpr int64_t kPassSeconds = int64_t{24} * 3600;

void BookPass(Call& call, const ServerOffer&) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    ChapterHalfProgressContinue& pass = *record.mutable_chapterhalfprogresscontinue();
    pass.set_chapter(record.stage().chapter());
    pass.set_expiredat(call.nowMillis / 1000 + kPassSeconds);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

std::vector<ServerOffer> Pass(Call& call) {
    if (call.tables.RowCount(tables::PayId::kTable) <= kPassRow) return {};
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (record.stage().chapter() < kFirstStage) return {};
    ServerOffer offer;
    offer.pack.set_payid(static_cast<uint32_t>(call.tables.Read(tables::PayId::Number, kPassRow)));
    offer.sold = &BookPass;
    return {offer};
}

const OfferSourceRegistration kPass(&Pass);

}  // namespace
}  // namespace backend
