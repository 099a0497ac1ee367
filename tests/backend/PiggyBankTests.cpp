#include <string>

#include "backend/StoreRig.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using backend::Holding;

namespace {

/// The week's calendar row: banks of pay ids 239, 240 and 241; 300 to 1500 gems first, each bank twice the last, 60
/// gems a battle.
struct BankRig : StoreRig {
    void Battle() {
        InStore([&](backend::Database& store) { backend::Ledger(store, uuid, 0).GrantStamina(10); });
        PlaneTcp::ReqNormalLevelEnterNew enter;
        enter.set_level(1);
        Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
        // Sent twice, as after a lost reply: the battle fills the bank once.
        for (int sent = 0; sent < 2; ++sent) {
            PlaneTcp::ReqNormalLevelOverAboutData report;
            report.set_level(1);
            Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
        }
    }
    PiggyBankData Bank() {
        const auto reply = Get<PlaneTcp::RespGetPiggyBankData>(PlaneTcp::ReqGetPiggyBankData());
        REQUIRE(reply.has_piggybankdata());
        return reply.piggybankdata();
    }
    std::string Sell(int payId) {
        PaymentItems empty = RewardSets::NewPaymentItems();
        empty.set_uuid(uuid);
        return server->Server().SellInStore(uuid, payId, HTTPSendClient::UEncrypt(empty.SerializeAsString()));
    }
    PlaneTcp::RespPay Pay(const std::string& order) {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(order);
        return Get<PlaneTcp::RespPay>(std::move(request));
    }
};

}  // namespace

TEST_CASE_FIXTURE(
    BankRig, "the bank fills with each battle to its cap, sells what it holds once, and the next takes its place") {
    PiggyBankData bank = Bank();
    CHECK(bank.payid() == 239);
    CHECK(bank.basediamond() == 300);
    CHECK(bank.curdiamond() == 300);
    CHECK(bank.maxdiamond() == 1500);
    // A bank that still fills has no end time; a full one is offered to the end of its week.
    CHECK(bank.endtime() == 0);
    CHECK(Person().piggybankdata().payid() == 239);

    Battle();
    Battle();
    CHECK(Bank().curdiamond() == 420);
    CHECK(Person().piggybankdata().curdiamond() == 420);
    CHECK(Bank().endtime() == 0);
    for (int battle = 0; battle < 25; ++battle) Battle();
    CHECK(Bank().curdiamond() == 1500);
    CHECK(Bank().endtime() > 0);
    CHECK(Person().piggybankdata().endtime() == Bank().endtime());

    const int64_t gems = Balance(Holding::eDiamond);
    const std::string order = Sell(239);
    const PlaneTcp::RespPay first = Pay(order);
    CHECK(first.rewards().diamond() == 1500);
    CHECK(Balance(Holding::eDiamond) == gems + 1500);
    // The same order again is the same sale.
    const PlaneTcp::RespPay again = Pay(order);
    CHECK(again.deliveredbefore());
    CHECK(Balance(Holding::eDiamond) == gems + 1500);

    bank = Bank();
    CHECK(bank.payid() == 240);
    CHECK(bank.basediamond() == 600);
    CHECK(bank.curdiamond() == 600);
    CHECK(bank.maxdiamond() == 3000);
    CHECK(Person().piggybankdata().payid() == 240);

    // The first bank's product no longer sells its gems: it is not the bank held.
    const PlaneTcp::RespPay late = Pay(Sell(240));
    CHECK(late.rewards().diamond() == 600);
    CHECK(Bank().payid() == 241);
    Pay(Sell(241));
    CHECK_FALSE(Get<PlaneTcp::RespGetPiggyBankData>(PlaneTcp::ReqGetPiggyBankData()).has_piggybankdata());
    CHECK_FALSE(Person().has_piggybankdata());
}

TEST_CASE_FIXTURE(BankRig, "a bank sold in the week's last seconds and paid in the next week brings its own gems") {
    constexpr int64_t kWeekLeftMillis = (6 * 24 + 12) * int64_t{3'600'000};
    Battle();
    Battle();
    server->Server().ShiftClock(kWeekLeftMillis - 10'000);
    REQUIRE(Bank().curdiamond() == 420);
    const std::string order = Sell(239);
    // The order comes after the week's end, as after a relaunch.
    server->Server().ShiftClock(20'000);
    const int64_t gems = Balance(Holding::eDiamond);
    CHECK(Pay(order).rewards().diamond() == 420);
    CHECK(Balance(Holding::eDiamond) == gems + 420);
    // The new week's first bank is untouched.
    const PiggyBankData bank = Bank();
    CHECK(bank.payid() == 239);
    CHECK(bank.curdiamond() == 300);
}
