/*
 * Moves a player's frontier forward in the stored record and claims stage awards, first one by
 * itself and then the rest together. An award must be locked before its stage, paid once at it,
 * and refused afterwards.
 */
#include "backend/StoreRig.h"
#include "backend/core/Accounts.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"

using backend::Holding;

namespace {

PlaneTcp::ReqDealChapterProgressNew Award(uint32_t index) {
    PlaneTcp::ReqDealChapterProgressNew request;
    request.set_progressindex(index);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "a stage award pays once the frontier has reached it, and only once") {
    // Sets the frontier by loading, changing and saving the record in one visit to the store, so
    // that no stage has to be played.
    const auto reach = [&](uint32_t stage, uint32_t wave) {
        InStore([&](backend::Database& store) {
            PlaneTcp::Person record = backend::Accounts::LoadRecord(store, uuid);
            record.mutable_stage()->set_chapter(stage);
            record.mutable_stage()->set_wave(wave);
            backend::Accounts::SaveRecord(store, uuid, record);
        });
    };
    CHECK(Refusal<PlaneTcp::RespDealChapterProgressNew>(Award(0)) == 1007);
    CHECK(Refusal<PlaneTcp::RespDealChapterProgressNew>(Award(999)) == 404);

    reach(0, 5);
    CHECK(Get<PlaneTcp::RespDealChapterProgressNew>(Award(0)).rewarditems().gold() == 300);
    CHECK(Refusal<PlaneTcp::RespDealChapterProgressNew>(Award(0)) == 1005);
    // The 700 gold at the start and the award's 300; the refused repeat added nothing.
    CHECK(Balance(Holding::eGold) == 1000);

    reach(1, 0);
    const auto all = Get<PlaneTcp::RespDealAllChapterProgressNew>(PlaneTcp::ReqDealAllChapterProgressNew());
    // One character an award: the first was taken above, the second is taken now, and the third is
    // still locked.
    CHECK(all.stageawardgetbits().starts_with("110"));
    CHECK(all.rewarditems().diamond() == 30);
    // The random piece arrives as a real one, so that the client does not roll a different one.
    CHECK(all.rewarditems().goods_size() == 0);
    CHECK(all.rewarditems().equipments_size() == 1);
    CHECK(Refusal<PlaneTcp::RespDealAllChapterProgressNew>(PlaneTcp::ReqDealAllChapterProgressNew()) == 1005);

    CHECK(backend::ReadUd(Person()).stageawardgetbits() == "11");
    CHECK(Person().diamond() == 30);
}
