#include "backend/StoreRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;

struct PassRig : StoreRig {
    uint32_t Kills() {
        return Get<PlaneTcp::RespGetBattlePassKillCount>(PlaneTcp::ReqGetBattlePassKillCount()).killcount();
    }
    /// Enters the first stage and settles it with those kills, twice over, as after a lost reply.
    void Battle(int monsters, int bosses) {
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
    Battle(-3, 2);
    CHECK(Kills() == 10);
    CHECK(Person().battlepassdata().totalkillcount() == 10);

    const BattlePassConfigNew next = Seasons()[1];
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
    std::optional<int> count;
    PlaneTcpOp::GetBattlePassKillCount([&](int kills) { count = kills; });
    REQUIRE(game.RunUntil([&] { return count.has_value(); }));
    CHECK(*count == 12);
}
