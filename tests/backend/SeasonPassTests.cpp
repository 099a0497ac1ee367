/*
 * Plays a player through the battle pass over requests to a test server and checks what the server
 * answers and keeps. Kills reach the season's count through stage settlements, or are written
 * straight to the store's counters where a test needs more of them. Claims on the free and paid
 * tracks are then judged against that count and recorded as bits, one per level. The tests read
 * the results back through the login record, and move the server's clock to the next season's
 * start to see what is reset and what stays.
 */
#include "backend/StoreRig.h"
#include "backend/core/ServerError.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;

struct PassRig : StoreRig {
    uint32_t Kills() {
        return Get<PlaneTcp::RespGetBattlePassKillCount>(PlaneTcp::ReqGetBattlePassKillCount()).killcount();
    }
    /// Enters the first stage and settles it with those kills, twice over, as after a lost reply.
    void Battle(int monsters, int bosses) {
        // Each call enters the stage anew, so its two reports belong to one entry. Two calls with
        // different kills on the same level therefore both count, while the repeat within a call
        // does not.
        PlaneTcp::ReqNormalLevelEnterNew enter;
        enter.set_level(1);
        Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
        for (int sent = 0; sent < 2; ++sent) {
            PlaneTcp::ReqNormalLevelOverAboutData report;
            report.set_level(1);
            report.set_monsterkillcount(monsters);
            report.set_bosskillcount(bosses);
            Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
        }
    }
    // Each call sends a new login step, so the list follows the clock: once the next season has
    // begun, it is the first entry. The list is returned by value and outlives the reply it came
    // from.
    google::protobuf::RepeatedPtrField<BattlePassConfigNew> Seasons() {
        return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata().battlepassconfignews();
    }
};

}  // namespace

TEST_CASE_FIXTURE(PassRig, "the running season and the next are announced, four weeks each from a Monday") {
    const auto seasons = Seasons();
    REQUIRE(seasons.size() == 2);
    const BattlePassConfigNew& now = seasons[0];
    const auto clock = static_cast<uint64_t>(game.Clock().UtcMillis());
    // The start belongs to the season and the expiry does not, so the moment two seasons meet
    // falls in the later one alone.
    CHECK((now.starttime() <= clock && clock < now.expiretime()));
    CHECK(now.expiretime() - now.starttime() == 28 * kDayMillis);
    // 1 January 1970 was a Thursday.
    CHECK((now.starttime() / kDayMillis + 3) % 7 == 0);
    CHECK(now.battlepasseindex() == 0);
    CHECK(seasons[1].battlepassseason() == now.battlepassseason() + 1);
    CHECK(seasons[1].starttime() == now.expiretime());
    CHECK(Person().battlepassdata().normalseason() == now.battlepassseason());
}

TEST_CASE_FIXTURE(PassRig,
                  "a settlement's kills count once toward the season, which the login record and the count "
                  "request tell, and a new season starts from none") {
    CHECK(Kills() == 0);
    Battle(7, 1);
    // A negative count adds nothing and takes nothing away: 7 + 1 from the first battle, then 0 +
    // 2 from this one, make 10. Counting the repeated reports too would give 20.
    Battle(-3, 2);
    CHECK(Kills() == 10);
    CHECK(Person().battlepassdata().totalkillcount() == 10);

    // The season is copied before the clock moves. The list is a temporary, so a reference into it
    // would dangle, and after the move its second entry would be a later season.
    const BattlePassConfigNew next = Seasons()[1];
    // Advances by exactly the time left, so the clock stands on the first millisecond of the new
    // season.
    game.Clock().Advance(std::chrono::milliseconds(next.starttime() - game.Clock().UtcMillis()));
    CHECK(Kills() == 0);
    const BattlePassData progress = Person().battlepassdata();
    CHECK(progress.normalseason() == next.battlepassseason());
    CHECK(progress.totalkillcount() == 0);
    Battle(4, 0);
    CHECK(Kills() == 4);
}

TEST_CASE_FIXTURE(PassRig, "the player's total kills grow with each settlement, once each, and outlive the season") {
    CHECK(Person().killcount() == 0);
    Battle(7, 1);
    Battle(-3, 2);
    CHECK(Person().killcount() == 10);
    const BattlePassConfigNew next = Seasons()[1];
    game.Clock().Advance(std::chrono::milliseconds(next.starttime() - game.Clock().UtcMillis()));
    Battle(4, 0);
    // The 10 kills of the old season and the 4 of the new one add up here, where the season's own
    // count would be 4.
    CHECK(Person().killcount() == 14);
}

TEST_CASE_FIXTURE(ClientServerRig, "the play page's count request reads the server's count of the season") {
    LogIn();
    PlaneTcp::ReqNormalLevelEnterNew enter;
    enter.set_level(1);
    Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_monsterkillcount(12);
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    // Empty until the callback runs, which tells a reply that has not come from a count of zero.
    std::optional<int> count;
    PlaneTcpOp::GetBattlePassKillCount([&](int kills) { count = kills; });
    REQUIRE(game.RunUntil([&] { return count.has_value(); }));
    CHECK(*count == 12);
}

namespace {

/// The first two levels need 100 and 120 kills; level 0 pays 1000 gold free and 60 gems on the paid track.
constexpr int kFirstLevelKills = 100;
// Thresholds add up: the second level opens at 100 + 120 = 220 kills in the season, not at 120.
constexpr int kSecondLevelKills = 120;
/// The pass, which the store lists as its 130th product.
constexpr int kPassProduct = 131;

struct ClaimRig : PassRig {
    /// The season's count as many settlements would leave it; one settlement counts only what its stage can hold.
    void CountKills(int64_t kills) {
        // The count is stored beside the number of the running season, which marks the kills as
        // belonging to it.
        const int season = Seasons()[0].battlepassseason();
        InStore([&](backend::Database& store) {
            backend::Ledger ledger(store, uuid, 0);
            ledger.SetCounter("pass.season", season);
            ledger.SetCounter("pass.kills", kills);
        });
    }
    PlaneTcp::RespGetBattlePassFreeReward ClaimFree(uint32_t index) {
        PlaneTcp::ReqGetBattlePassFreeReward request;
        request.set_index(index);
        return Get<PlaneTcp::RespGetBattlePassFreeReward>(std::move(request));
    }
    uint32_t RefuseFree(uint32_t index) {
        PlaneTcp::ReqGetBattlePassFreeReward request;
        request.set_index(index);
        return Refusal<PlaneTcp::RespGetBattlePassFreeReward>(std::move(request));
    }
    uint32_t RefusePaid(uint32_t index) {
        PlaneTcp::ReqGetBattlePassTokenReward request;
        request.set_index(index);
        return Refusal<PlaneTcp::RespGetBattlePassTokenReward>(std::move(request));
    }
    // The sale yields an order, and the pay request then presents that order to have the pass
    // delivered.
    void BuyPass() {
        const std::string order = server->Server().SellInStore(uuid, kPassProduct, {});
        PlaneTcp::ReqPay pay;
        pay.set_orderinfo(order);
        Get<PlaneTcp::RespPay>(std::move(pay));
    }
};

}  // namespace

TEST_CASE_FIXTURE(ClaimRig, "a free level is claimed once when the season's kills reach it, and login keeps the bit") {
    using enum backend::ServerError;
    CHECK(RefuseFree(0) == static_cast<uint32_t>(eNotUnlocked));
    CountKills(kFirstLevelKills - 1);
    CHECK(RefuseFree(0) == static_cast<uint32_t>(eNotUnlocked));
    CountKills(kFirstLevelKills);
    const int64_t gold = Balance(backend::Holding::eGold);
    const auto first = ClaimFree(0);
    CHECK(first.normalpassbit() == 1u);
    CHECK(first.reward().gold() == 1000u);
    CHECK(Balance(backend::Holding::eGold) == gold + 1000);
    CHECK(RefuseFree(0) == static_cast<uint32_t>(eAlreadyClaimed));
    CHECK(RefuseFree(1) == static_cast<uint32_t>(eNotUnlocked));
    // An index of 32 is rejected as a bad request, unlike level 1, which exists but is still
    // locked.
    CHECK(RefuseFree(32) == static_cast<uint32_t>(eBadRequest));
    CHECK(Person().battlepassdata().normalrewardbits() == 1);

    // An upload cannot set claims or the pass: the server's own record wins at the next login.
    EditRecord([](PlaneTcp::Person& person) {
        // As a signed number, -1 has every bit set, so the upload pretends that all levels were
        // claimed.
        person.mutable_battlepassdata()->set_normalrewardbits(-1);
        person.mutable_battlepassdata()->set_haspasstoken(true);
    });
    CHECK(Person().battlepassdata().normalrewardbits() == 1);
    CHECK_FALSE(Person().battlepassdata().haspasstoken());
}

TEST_CASE_FIXTURE(ClaimRig, "the paid track needs the pass, which the store's receipt delivers; claim-all books both") {
    using enum backend::ServerError;
    CountKills(kFirstLevelKills + kSecondLevelKills);
    // The kills suffice for this level, so the refusal comes from the missing pass; it has the
    // same code as too few kills.
    CHECK(RefusePaid(0) == static_cast<uint32_t>(eNotUnlocked));
    // Taking free level 0 first leaves claim-all a mixed task: free level 1 and paid levels 0 and
    // 1.
    ClaimFree(0);
    BuyPass();
    CHECK(Person().battlepassdata().haspasstoken());

    // Read after the purchase, so that the difference below is the claim's alone.
    const int64_t gems = Balance(backend::Holding::eDiamond);
    const auto all = Get<PlaneTcp::RespGetAllBattlePassReward>(PlaneTcp::ReqGetAllBattlePassReward());
    // The masks hold the whole state, not just the new claims: bits 0 and 1 give 1 + 2 = 3,
    // including the free level taken earlier.
    CHECK(all.normalpassbit() == 3u);
    CHECK(all.tokenpassbit() == 3u);
    CHECK(all.reward().diamond() == 60u);
    CHECK(Balance(backend::Holding::eDiamond) == gems + 60);
    // With nothing left to claim, the request is refused instead of answered with an empty reward.
    CHECK(Refusal<PlaneTcp::RespGetAllBattlePassReward>(PlaneTcp::ReqGetAllBattlePassReward()) ==
          static_cast<uint32_t>(eAlreadyClaimed));
    CHECK(RefusePaid(1) == static_cast<uint32_t>(eAlreadyClaimed));
    const BattlePassData progress = Person().battlepassdata();
    CHECK(progress.normalrewardbits() == 3);
    CHECK(progress.tokenrewardbits() == 3);

    // A new season starts with no claims and without the pass.
    const BattlePassConfigNew next = Seasons()[1];
    game.Clock().Advance(std::chrono::milliseconds(next.starttime() - game.Clock().UtcMillis()));
    CHECK(Person().battlepassdata().normalrewardbits() == 0);
    CHECK_FALSE(Person().battlepassdata().haspasstoken());
}
