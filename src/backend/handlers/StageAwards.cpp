// The campaign's stage awards (43, 44, 203 and 204): each pays once, when the frontier has reached its stage and wave.
// The claims live in the login record's UD, where the client reads them back.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/StageAward.h"

namespace backend {
namespace {

/// The awards of the record, as the client's bit string: '1' at an award's bit once it is claimed.
class Claims {
public:
    // Loads the record once and unpacks its UD; every check and claim of the request then works on
    // these two copies, and nothing marked here reaches the database before Save().
    explicit Claims(Call& call)
        : mCall_(call), mRecord_(Accounts::LoadRecord(call.db, call.ledger.Uuid())), mUd_(ReadUd(mRecord_)) {}

    // Takes the award's bit, not its table row. The stored string may be shorter than the table
    // needs, and a bit past its end counts as not claimed.
    bool IsClaimed(int bit) const {
        const std::string& bits = mUd_.stageawardgetbits();
        return bit < static_cast<int>(bits.size()) && bits[bit] == '1';
    }
    // Takes the table row. An award on an earlier stage than the frontier's is reached whatever
    // its wave; on the frontier's own stage the wave decides. With the frontier at chapter 5, wave
    // 10, an award for stage 4, wave 30 is reached, one for stage 5, wave 10 too, but one for
    // stage 5, wave 11 is not.
    bool IsReached(int row) const {
        const Stage& frontier = mRecord_.stage();
        const int stage =
            campaign_stages::NumberOf(mCall_.tables, mCall_.tables.Read(tables::StageAward::Stage, row).row);
        const int wave = mCall_.tables.Read(tables::StageAward::Wave, row);
        return stage < static_cast<int>(frontier.chapter()) ||
               (stage == static_cast<int>(frontier.chapter()) && static_cast<int>(frontier.wave()) >= wave);
    }
    /// Grants the award of that row into `paid`, and marks it.
    void Claim(int row, PaymentItems& paid) {
        // The row goes into the seed so that awards claimed within one request, at the same time
        // and for the same player, do not all start from the same seed input.
        GrantLinks(mCall_.ledger, mCall_.tables, mCall_.tables.Links(tables::StageAward::kTable, row),
                   mCall_.Seed(static_cast<uint64_t>(mCall_.nowMillis) ^
                               std::hash<std::string>{}(mCall_.ledger.Uuid()) ^ static_cast<uint64_t>(row)),
                   static_cast<int>(mRecord_.stage().chapter()), paid);

        std::string bits = mUd_.stageawardgetbits();
        const int bit = mCall_.tables.Read(tables::StageAward::Bit, row);
        // Grows the string just far enough and fills the gap with '0', so the awards between stay
        // unclaimed: "01" with bit 4 becomes "01000", then "01001".
        if (static_cast<int>(bits.size()) <= bit) bits.resize(bit + 1, '0');
        bits[bit] = '1';
        mUd_.set_stageawardgetbits(bits);
    }
    /// One character for each award in use, in table order.
    std::string Marks() const {
        std::string marks;
        for (int row = 0; row < mCall_.tables.RowCount(tables::StageAward::kTable); ++row) {
            // Retired rows are left out, so a position here need not equal the award's bit. With
            // bits 0, 1 and 2 in table order, all claimed but the middle one retired, the stored
            // "111" gives "11".
            if (IsValid(row)) marks += IsClaimed(mCall_.tables.Read(tables::StageAward::Bit, row)) ? '1' : '0';
        }
        return marks;
    }
    bool IsValid(int row) const { return mCall_.tables.Read(tables::StageAward::Valid, row) != 0; }
    void Save() {
        // The marks are made in mUd_ alone, so they must be written back into the record before it
        // is saved; otherwise the next request would find the awards unclaimed.
        WriteUd(mRecord_, mUd_);
        Accounts::SaveRecord(mCall_.db, mCall_.ledger.Uuid(), mRecord_);
    }

private:
    Call& mCall_;
    // Must stay declared before mUd_: members are initialised in declaration order, and mUd_ is
    // read from this record.
    PlaneTcp::Person mRecord_;
    UD mUd_;
};

/// The award whose bit is `index`.
int RowOfBit(const Call& call, uint32_t index) {
    // Searches the table because an award's bit is a column of its own and need not equal its row.
    // Retired rows match too, so callers check IsValid() themselves.
    for (int row = 0; row < call.tables.RowCount(tables::StageAward::kTable); ++row) {
        if (call.tables.Read(tables::StageAward::Bit, row) == static_cast<int>(index)) return row;
    }
    throw Refusal(ServerError::eNoSuchThing, "no such award");
}

// All refusals come before Claim(), so a refused request grants and saves nothing. `index` is the
// award's bit, while the other checks need the row found for it.
PaymentItems ClaimOne(Call& call, uint32_t index) {
    const int row = RowOfBit(call, index);
    Claims claims(call);
    if (!claims.IsValid(row)) throw Refusal(ServerError::eNoSuchThing, "the award is retired");
    if (claims.IsClaimed(index)) throw Refusal(ServerError::eAlreadyClaimed, "the award is claimed");
    if (!claims.IsReached(row)) throw Refusal(ServerError::eNotUnlocked, "the award is not reached");
    PaymentItems paid;
    claims.Claim(row, paid);
    claims.Save();
    return paid;
}

/// Every award reached and not claimed; none at all is a refusal, so that a tap that pays nothing says why.
template <class Reply>
Reply ClaimAll(Call& call) {
    Claims claims(call);
    Reply reply;
    bool any = false;
    // Claim() updates the bits that IsClaimed() reads, so a later row sharing a bit with one just
    // paid is skipped. The loop adds every award to the same reply and leaves one save for the
    // end.
    for (int row = 0; row < call.tables.RowCount(tables::StageAward::kTable); ++row) {
        const int bit = call.tables.Read(tables::StageAward::Bit, row);
        if (!claims.IsValid(row) || claims.IsClaimed(bit) || !claims.IsReached(row)) continue;
        claims.Claim(row, *reply.mutable_rewarditems());
        any = true;
    }
    // The same refusal answers both cases, everything reached already claimed and nothing reached
    // yet.
    if (!any) throw Refusal(ServerError::eAlreadyClaimed, "no award is waiting");
    claims.Save();
    reply.set_stageawardgetbits(claims.Marks());
    return reply;
}

PlaneTcp::RespDealChapterProgressNew DealChapterProgressNew(Call& call,
                                                            const PlaneTcp::ReqDealChapterProgressNew& request) {
    PlaneTcp::RespDealChapterProgressNew reply;
    *reply.mutable_rewarditems() = ClaimOne(call, request.progressindex());
    return reply;
}

PlaneTcp::RespDealChapterProgress DealChapterProgress(Call& call, const PlaneTcp::ReqDealChapterProgress& request) {
    PlaneTcp::RespDealChapterProgress reply;
    *reply.mutable_rewarditems() = ClaimOne(call, request.progressindex());
    return reply;
}

PlaneTcp::RespDealAllChapterProgressNew DealAllChapterProgressNew(Call& call,
                                                                  const PlaneTcp::ReqDealAllChapterProgressNew&) {
    return ClaimAll<PlaneTcp::RespDealAllChapterProgressNew>(call);
}

PlaneTcp::RespDealAllChapterProgress DealAllChapterProgress(Call& call, const PlaneTcp::ReqDealAllChapterProgress&) {
    return ClaimAll<PlaneTcp::RespDealAllChapterProgress>(call);
}

// Both single requests end in ClaimOne() and both collective ones in ClaimAll(), over the same
// stored bits, so an award claimed through one request type counts as claimed for the others.
const Registration kClaimOne(PlaneTcp::DealChapterProgressNew, &DealChapterProgressNew);
const Registration kClaimOneOld(PlaneTcp::DealChapterProgress, &DealChapterProgress);
const Registration kClaimAll(PlaneTcp::DealAllChapterProgressNew, &DealAllChapterProgressNew);
const Registration kClaimAllOld(PlaneTcp::DealAllChapterProgress, &DealAllChapterProgress);

}  // namespace
}  // namespace backend
