#include "backend/ServerRig.h"
#include "backend/StoreRig.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Person.pb.h"

TEST_CASE_FIXTURE(ServerRig,
                  "the endless mode opens at the fifth stage, its day has one free entry and one for gems, and a new "
                  "player cannot pay the gems") {
    LogIn();
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
    for (const bool withGems : {false, true}) {
        PlaneTcp::ReqEndlessEnterNew early;
        early.set_usediamond(withGems);
        CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(early)) == 1007);
    }
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
    PlaneTcp::ReqEndlessEnterNew free;
    const auto first = Get<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::ReqEndlessEnterNew(free));
    CHECK(first.enterremainingtimes() == 0);
    CHECK(first.buyremainingtimes() == 1);
    // Once the run is over, the day has no free entry left.
    Get<PlaneTcp::RespEndlessModeOverAboutData>(PlaneTcp::ReqEndlessModeOverAboutData());
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(free)) == 1006);

    PlaneTcp::ReqEndlessEnterNew paid;
    paid.set_usediamond(true);
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(paid)) == 1002);
    // The sweep shares the day's entries.
    CHECK(Refusal<PlaneTcp::RespUploadEndlessSweep>(PlaneTcp::ReqUploadEndlessSweep()) == 1006);
    // A campaign sweep of a stage not yet cleared is refused.
    PlaneTcp::ReqUploadSweepData frontier;
    frontier.set_curlevel(4);
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(std::move(frontier)) == 1007);
}

namespace {

constexpr int64_t kWeaponParts = 110'000;

/// A player past the stage that opens the mode, with gems for the day's second entry.
struct EndlessRig : StoreRig {
    EndlessRig() {
        Grant(backend::Holding::eDiamond, 0, 500);
        EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
    }

    void Enter(bool withGems) {
        PlaneTcp::ReqEndlessEnterNew enter;
        enter.set_usediamond(withGems);
        Get<PlaneTcp::RespEndlessEnterNew>(std::move(enter));
    }
    /// The day's two entries are spent: the next comes tomorrow.
    void NextDay() { game.Clock().Advance(std::chrono::hours(24)); }

    static PlaneTcp::ReqEndlessModeOverAboutData Report(int waves, int monsters = 0, int bosses = 0, int coins = 0) {
        PlaneTcp::ReqEndlessModeOverAboutData report;
        report.set_wave(waves);
        report.set_monsterkillcount(monsters);
        report.set_bosskillcount(bosses);
        report.set_coincount(coins);
        return report;
    }
    /// A run's waves take their time: the server pays no more waves than that allows.
    PlaneTcp::RespEndlessModeOverAboutData Settle(const PlaneTcp::ReqEndlessModeOverAboutData& report) {
        game.Clock().Advance(std::chrono::seconds(30 * (report.wave() + 1)));
        return Get<PlaneTcp::RespEndlessModeOverAboutData>(PlaneTcp::ReqEndlessModeOverAboutData(report));
    }
};

}  // namespace

TEST_CASE_FIXTURE(EndlessRig,
                  "an endless run entered again before its settlement is resumed and pays nothing; once settled or "
                  "given up, the next entry is a new run") {
    const auto held = [&] {
        int64_t stamina = 0;
        Fund([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
        return std::pair{stamina, Balance(backend::Holding::eDiamond)};
    };
    const auto before = held();
    Enter(false);
    // The game was closed in the middle of the run; its resume dialog enters the run again.
    PlaneTcp::ReqEndlessEnterNew resume;
    const auto resumed = Get<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::ReqEndlessEnterNew(resume));
    CHECK(resumed.enterremainingtimes() == 0);
    CHECK(held() == std::pair{before.first - 5, before.second});
    const auto report = Report(3, 30, 1, 120);
    const int64_t gold = Balance(backend::Holding::eGold);
    CHECK(Settle(report).coincount() == 120);
    CHECK(Balance(backend::Holding::eGold) == gold + 120 + Settle(report).exchangecoincount());
    // Settled, it is over: the day's free entry is spent.
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::ReqEndlessEnterNew(resume)) == 1006);

    // A run for gems that the player gave up at the resume dialog: the next ordinary entry would be a new one.
    Enter(true);
    Get<PlaneTcp::RespResetGameStatus>(PlaneTcp::ReqResetGameStatus());
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(resume)) == 1006);
    CHECK(held() == std::pair{before.first - 5, before.second - 50});
}

TEST_CASE_FIXTURE(EndlessRig,
                  "an endless run's kills count on the player's record and toward the pass, and its "
                  "gold is paid, once for each run") {
    CHECK(Refusal<PlaneTcp::RespEndlessModeOverAboutData>(Report(3, 30)) == 404);
    Enter(false);
    const int64_t gold = Balance(backend::Holding::eGold);
    const auto report = Report(3, 30, 1, 120);
    const auto first = Settle(report);
    // Sent again after a time-out.
    CHECK(Settle(report).SerializeAsString() == first.SerializeAsString());
    CHECK(first.coincount() == 120);
    CHECK(Balance(backend::Holding::eGold) == gold + 120 + first.exchangecoincount());
    CHECK(Person().killcount() == 31);
    CHECK(Person().battlepassdata().totalkillcount() == 31);

    Enter(true);
    Settle(Report(1, 9));
    CHECK(Person().killcount() == 40);
}

TEST_CASE_FIXTURE(EndlessRig,
                  "a run of more than four waves unlocks the endless sweep on the record, which keeps the "
                  "furthest wave") {
    const struct {
        int waves;
        uint32_t furthest;
        bool unlocked;
    } runs[] = {{4, 0, false}, {6, 6, true}, {5, 6, true}};
    for (const auto& run : runs) {
        CAPTURE(run.waves);
        Enter(false);
        Settle(Report(run.waves));
        const PlaneTcp::Person record = Person();
        CHECK(record.sweependlessmaxwave() == run.furthest);
        CHECK(record.sweeptypeunlucktag_size() == (run.unlocked ? 1 : 0));
        NextDay();
    }
}

TEST_CASE_FIXTURE(EndlessRig, "an endless run's goods are paid as far as the shops between its waves sold them") {
    const auto bought = [](int waves, uint32_t parts) {
        auto report = Report(waves);
        GoodsItem& goods = *report.add_dropgoodsitemlist();
        goods.set_itemid(static_cast<uint32_t>(kWeaponParts));
        goods.set_count(parts);
        report.set_expshopbuycount(1);
        return report;
    };
    // The first shop follows the tenth wave, and one purchase there brings three parts.
    Enter(false);
    Settle(bought(9, 3));
    CHECK(Balance(backend::Holding::eGoods, kWeaponParts) == 0);
    Enter(true);
    Settle(bought(12, 10));
    CHECK(Balance(backend::Holding::eGoods, kWeaponParts) == 3);
}

TEST_CASE_FIXTURE(EndlessRig, "a piece bought in an endless run's shop is booked as far as its shops could sell it") {
    // A green chip, which the random piece of the shop after the fiftieth wave may roll into.
    constexpr uint32_t kChip = 5'015'001;
    const auto bought = [](int waves, uint32_t piece, int purchases) {
        auto report = Report(waves);
        EquipmentItem& equipment = *report.add_ingameshopequipitemlist();
        equipment.set_itemid(piece);
        equipment.set_count(2);
        report.set_expshopbuycount(purchases);
        return report;
    };
    const auto held = [&](uint32_t piece) {
        return Balance(backend::Holding::eEquipment, backend::EquipmentId(piece, 0));
    };
    // Before the fiftieth wave no shop sold a piece; a level that the shop does not sell is never booked.
    Enter(false);
    Settle(bought(49, kChip, 1));
    CHECK(held(kChip) == 0);
    Enter(true);
    Settle(bought(50, kChip + 1, 1));
    CHECK(held(kChip + 1) == 0);
    NextDay();
    // One purchase brings one piece, however many are reported.
    Enter(false);
    Settle(bought(50, kChip, 1));
    CHECK(held(kChip) == 1);
}

namespace {

constexpr int64_t kBronzeChestKey = 110'000 + 21;
constexpr int64_t kGoldChestKey = 110'000 + 22;
constexpr int64_t kMovieTicketKey = 110'000 + 45;

PlaneTcp::ReqGetEndlessBoxReward OpenBox(int type, bool withGems) {
    PlaneTcp::ReqGetEndlessBoxReward open;
    open.set_boxtype(type);
    open.set_usediamond(withGems);
    return open;
}

PlaneTcp::ReqEndlessBoxUseMovieTicket Hurry(int type, int tickets) {
    PlaneTcp::ReqEndlessBoxUseMovieTicket hurry;
    hurry.set_boxtype(type);
    hurry.set_usemovieticketcount(tickets);
    return hurry;
}

}  // namespace

TEST_CASE_FIXTURE(EndlessRig,
                  "the server keeps the chests' count-downs and prices an early opening per started minute") {
    EditRecord([](PlaneTcp::Person& record) {
        UD ud = backend::ReadUd(record);
        ud.set_bronzechesttimestamp(1);  // What a client uploads is never what prices the chest.
        backend::WriteUd(record, ud);
    });
    const auto none = Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity());
    CHECK(none.bronzetimestamp() == -1);
    CHECK(Refusal<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, true)) != 0);
    CHECK(Refusal<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(2, true)) != 0);

    Grant(backend::Holding::eGoods, kBronzeChestKey, 2);
    // The first bronze chest is ready at once. Sent again after a lost reply, the opening is answered as before and
    // opens no second chest.
    PlaneTcp::ReqGetEndlessBoxReward open = OpenBox(0, false);
    open.mutable_reqbase()->set_token("00000000000000000000d001");
    const auto first = Get<PlaneTcp::RespGetEndlessBoxReward>(PlaneTcp::ReqGetEndlessBoxReward(open));
    CHECK(Get<PlaneTcp::RespGetEndlessBoxReward>(PlaneTcp::ReqGetEndlessBoxReward(open)).SerializeAsString() ==
          first.SerializeAsString());
    CHECK(first.rewarditems().gold() >= 300);
    CHECK(first.rewarditems().gold() <= 450);
    CHECK(first.rewarditems().equipments_size() == 1);
    CHECK(Balance(backend::Holding::eGoods, kBronzeChestKey) == 1);
    CHECK(Balance(backend::Holding::eGold, 0) >= 300);
    // The second counts down from the first one's opening: an hour.
    CHECK(first.bronzetimestamp() > 0);
    CHECK(Refusal<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, false)) != 0);

    struct Case {
        int secondsLeft;
        int64_t gems;
    };
    for (const Case c : {Case{61, 2}, Case{60, 1}}) {
        CAPTURE(c.secondsLeft);
        if (Balance(backend::Holding::eGoods, kBronzeChestKey) == 0)
            Grant(backend::Holding::eGoods, kBronzeChestKey, 1);
        const int64_t start =
            Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity()).bronzetimestamp();
        game.Clock().Advance(std::chrono::seconds(3600 - c.secondsLeft));
        const int64_t before = Balance(backend::Holding::eDiamond, 0);
        const auto opened = Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, true));
        CHECK(before - Balance(backend::Holding::eDiamond, 0) ==
              c.gems - static_cast<int64_t>(opened.rewarditems().diamond()));
        CHECK(opened.diamondcount() + static_cast<int64_t>(opened.rewarditems().diamond()) ==
              Balance(backend::Holding::eDiamond, 0));
        CHECK(opened.bronzetimestamp() == -1);
        CHECK(Balance(backend::Holding::eGoods, kBronzeChestKey) == 0);
        CHECK(start > 0);
    }
}

// The game sets its gems to the reply's count, then adds what the chest held when its pop-up shows it.
TEST_CASE_FIXTURE(EndlessRig, "a chest's gems are not in the count of gems that its opening's reply gives") {
    Grant(backend::Holding::eGoods, kGoldChestKey, 1);
    Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity());
    game.Clock().Advance(std::chrono::minutes(1));
    const int64_t before = Balance(backend::Holding::eDiamond, 0);
    const auto opened = Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(1, true));
    const int64_t held = opened.rewarditems().diamond();
    REQUIRE(held > 0);
    CHECK(Balance(backend::Holding::eDiamond, 0) - held == opened.diamondcount());
    CHECK(opened.diamondcount() < before);
}

TEST_CASE_FIXTURE(EndlessRig,
                  "a video or a ticket takes an hour off a chest's count-down, three times a day for bronze") {
    Grant(backend::Holding::eGoods, kBronzeChestKey, 5);
    Grant(backend::Holding::eGoods, kMovieTicketKey, 1);
    Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, false));
    CHECK(Refusal<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 2)) != 0);
    const auto video = Get<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 0));
    CHECK(video.usemovieticketremainingtimes() == 2);
    // The hour has gone, so the chest opens free; a ready chest is not hurried.
    CHECK(Refusal<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 0)) != 0);
    const int64_t gems = Balance(backend::Holding::eDiamond, 0);
    Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, true));
    CHECK(Balance(backend::Holding::eDiamond, 0) == gems);

    const auto ticket = Get<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 1));
    CHECK(ticket.reduce().goods_size() == 1);
    CHECK(Balance(backend::Holding::eGoods, kMovieTicketKey) == 0);
    Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, false));
    CHECK(Refusal<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 1)) != 0);
    CHECK(Get<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 0)).usemovieticketremainingtimes() == 0);
    Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(0, false));
    // The day's three are spent.
    CHECK(Refusal<PlaneTcp::RespEndlessBoxUseMovieTicket>(Hurry(0, 0)) == 1006);
}

// The play page's endless mark and the chests' windows count down from the login's blob until the endless window
// asks again.
TEST_CASE_FIXTURE(EndlessRig, "every later login tells the chests' count-downs that the server keeps") {
    const auto clocks = [this] {
        const UD ud = backend::ReadUd(Person());
        return std::pair{ud.bronzechesttimestamp(), ud.goldchesttimestamp()};
    };
    CHECK(clocks() == std::pair<int64_t, int64_t>{-1, -1});
    Grant(backend::Holding::eGoods, kGoldChestKey, 2);
    const int64_t start = Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity()).goldtimestamp();
    REQUIRE(start > 0);
    game.Clock().Advance(std::chrono::hours(1));
    CHECK(clocks() == std::pair<int64_t, int64_t>{-1, start});
    // The next chest counts from the login that first saw it, as the window would have started it.
    Get<PlaneTcp::RespGetEndlessBoxReward>(OpenBox(1, true));
    const auto [bronze, next] = clocks();
    CHECK(bronze == -1);
    CHECK(next == start + 3'600);
    CHECK(Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity()).goldtimestamp() == next);
}

TEST_CASE_FIXTURE(ServerRig, "the endless window opens with the chests' count-downs that the server keeps") {
    LogIn();
    const auto fresh = Get<PlaneTcp::RespOpenEndlessActivity>(PlaneTcp::ReqOpenEndlessActivity());
    CHECK(fresh.bronzetimestamp() == -1);
    CHECK(fresh.goldtimestamp() == -1);
}

TEST_CASE_FIXTURE(EndlessRig, "an endless run's chests are paid only as far as its waves can drop them") {
    const auto settled = [this](int waves, uint32_t chests) {
        Enter(false);
        auto report = Report(waves);
        GoodsItem& goods = *report.add_dropgoodsitemlist();
        goods.set_itemid(static_cast<uint32_t>(kBronzeChestKey));
        goods.set_count(chests);
        Settle(report);
        NextDay();
    };
    // No wave of the table drops a chest: one reported is not paid.
    settled(12, 1);
    CHECK(Balance(backend::Holding::eGoods, kBronzeChestKey) == 0);
}
