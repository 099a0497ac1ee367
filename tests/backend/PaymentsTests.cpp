/*
 * Plays purchases from the store's order text to the goods, with the game's client talking to a
 * server that holds a pretend store. A sale yields an order text, the client's payment call sends
 * it, and the callback's answer is kept as a Delivery for the checks. What the server holds is
 * then read back through a fresh login or a mail pull. The client's wallet and roster change only
 * when a test grants the delivery, so a new delivery is granted before the two sides are compared.
 * Tests about cards move the game's clock forward to reach later days.
 */
#include <map>

#include "backend/ServerRig.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/store/Database.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/runtime/Settings.h"
#include "game/Facets.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "net/wire/StoreOrder.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"

namespace {

/// The second gem pack's product: 500 gems for 1.99.
constexpr int kPouch = 16;
constexpr uint32_t kPouchGems = 500;
/// Stormcaller, a plane that only the store sells.
constexpr int kStormcallerProduct = 301;

}  // namespace

struct PaymentsRig : ClientServerRig {
    // Holds what the payment callback reported. The flag is kept apart from the items because a
    // refused order and a delivery without goods would both leave an empty message.
    struct Delivery {
        bool delivered = false;
        PaymentItems items;
        float totalPaid = 0;
        PaymentOps::PayAnswer answer = PaymentOps::PayAnswer::eNoAnswer;
    };
    /// The client's purchase road, from the store's order text on.
    Delivery Pay(const std::string& orderText) {
        std::optional<Delivery> outcome;
        PlaneTcpOp::Pay(0, orderText, [&](const PaymentItems* items, float total, PaymentOps::PayAnswer answer) {
            // A null pointer means that nothing was delivered. The items are copied, so the result
            // does not depend on the callback's pointer.
            outcome = Delivery{items != nullptr, items ? *items : PaymentItems{}, total, answer};
        });
        // The answer comes by callback, so the game has to run until it has arrived. The REQUIRE
        // ends the test before an empty optional could be read.
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    /// The order of a sale that the pretend store made to this player, by the test's own name for it: the first use
    /// of a name buys, later ones send the same order again.
    Delivery Pay(int product, const std::string& name, const std::string& payload = {}) {
        // For a name already in the map the insertion does nothing, and the product and payload of
        // that call are ignored. The map belongs to the fixture, so names start afresh in each
        // test case.
        auto [sale, fresh] = sales.try_emplace(name);
        if (fresh) sale->second = server->Server().SellInStore(uuid, product, payload);
        REQUIRE(!sale->second.empty());
        return Pay(sale->second);
    }
    std::map<std::string, std::string> sales;
    /// What the game's granting does with a delivery: the gems and the plane.
    static void Grant(const Delivery& delivery) {
        Wallet& wallet = Running<Wallet>();
        // The setter takes a total, not an addition, so the delivered gems are added to the
        // present count first. Granting the same delivery twice would count it twice, which is why
        // the tests do not grant a re-sent order.
        wallet.SetDiamondDebug(wallet.DiamondCount() + static_cast<int>(delivery.items.diamond()));
        if (!delivery.items.getplaneindex().empty()) {
            // The plane comes as decimal text, such as "6", and is empty when the order holds
            // none. The check above matters because std::stoi throws on empty text.
            const int plane = std::stoi(delivery.items.getplaneindex());
            Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(plane))->mGotTag_ = true;
        }
    }
    void CheckMirrored() {
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        // The differences are captured so that a failing check prints them and not just that there
        // were some.
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
    // Every call sends the second login step again, so it shows the server's state at that moment.
    // A result kept in a variable does not follow later purchases.
    PlaneTcp::Person Person() { return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person(); }
};

TEST_CASE("an order text names its product and its number, and nothing else reads as one") {
    const StoreOrder order{4, "7f3a-09_c2"};
    CHECK(order.Text() == "4:7f3a-09_c2");
    const auto read = StoreOrder::Parse(order.Text());
    REQUIRE(read);
    CHECK(read->payId == 4);
    CHECK(read->number == "7f3a-09_c2");
    // In turn: no colon, no number, no product, a product of zero or below, one that is not
    // numeric, a space or a second colon in the number, a space before the colon, and a product
    // too large for 32 bits.
    for (const std::string_view text :
         {"", "4", "4:", ":abc", "0:abc", "-3:abc", "x:abc", "4:a b", "4:a:b", "4 :a", "99999999999:abc"}) {
        CAPTURE(text);
        CHECK_FALSE(StoreOrder::Parse(text));
    }
    // The letter itself is allowed, as the valid order above shows, so it is the length of 65 that
    // is refused.
    CHECK_FALSE(StoreOrder::Parse("4:" + std::string(65, 'a')));
}

TEST_CASE_FIXTURE(PaymentsRig,
                  "a gem pack doubles once, each order is delivered once, and a re-sent one gets the same") {
    LogIn();
    const uint32_t gems = Person().diamond();
    const Delivery first = Pay(kPouch, "order-1");
    REQUIRE(first.delivered);
    CHECK(first.answer == PaymentOps::PayAnswer::eDelivered);
    CHECK(first.items.diamond() == 2 * kPouchGems);
    // This is the player's running total, not the price of one order: 1.99 here, still 1.99 after
    // the re-sent order, and 3.98 after the second pack.
    CHECK(first.totalPaid == doctest::Approx(1.99f));
    Grant(first);

    // The pending order is sent again, as after a restart: the same goods, marked as delivered before.
    const Delivery resent = Pay(kPouch, "order-1");
    REQUIRE(resent.delivered);
    CHECK(resent.answer == PaymentOps::PayAnswer::eDeliveredBefore);
    // The serialized messages are compared whole, so a re-sent order has to repeat the doubled
    // 1000 gems even though the doubling is used up by then.
    CHECK(resent.items.SerializeAsString() == first.items.SerializeAsString());
    CHECK(resent.totalPaid == doctest::Approx(first.totalPaid));
    CHECK(Person().diamond() == gems + 2 * kPouchGems);

    const Delivery second = Pay(kPouch, "order-2");
    Grant(second);
    CHECK(second.items.diamond() == kPouchGems);
    CHECK(second.totalPaid == doctest::Approx(3.98f));

    const Delivery plane = Pay(kStormcallerProduct, "order-3");
    Grant(plane);
    CHECK(plane.items.getplaneindex() == "6");
    const PlaneTcp::Person after = Person();
    // The first pack brought 1000 gems and the second 500, which makes 1500, or three times the
    // pack. The plane adds no gems.
    CHECK(after.diamond() == gems + 3 * kPouchGems);
    CHECK(std::ranges::find(after.gettedplane(), 6) != after.gettedplane().end());
    CheckMirroredAfterRestart();
    CheckMirrored();
}

TEST_CASE_FIXTURE(PaymentsRig,
                  "an order that names no product, that the store never sold, or that it sold to another account, "
                  "delivers nothing") {
    LogIn();
    const PlaneTcp::Person before = Person();
    // What the order says, why it is refused, and whether the client hears that as the server's word on it: a
    // product that the server does not deliver yet is no answer, and its order stays pending.
    using enum PaymentOps::PayAnswer;
    // The last two orders are real sales to this player, made while the table is built, so their
    // product alone is what keeps them from being delivered. The made-up ones name products that
    // do exist but have no sale behind them.
    const std::vector<std::tuple<std::string, std::string, PaymentOps::PayAnswer>> refused{
        {"garbage", "not an order", eRefused},
        {"", "empty", eRefused},
        {StoreOrder{kPouch, "made-up-1"}.Text(), "a gem pack that the store never sold", eRefused},
        {StoreOrder{34, "made-up-2"}.Text(), "a month card that the store never sold", eRefused},
        {StoreOrder{kStormcallerProduct, "made-up-3"}.Text(), "a plane that the store never sold", eRefused},
        {server->Server().SellInStore(uuid, 9999, ""), "no such product", eRefused},
        {server->Server().SellInStore(uuid, 7, ""), "a product that is not delivered here yet", eNoAnswer},
    };
    for (const auto& [text, why, answer] : refused) {
        CAPTURE(why);
        const ExpectedError tip("error code:");
        const Delivery delivery = Pay(text);
        CHECK_FALSE(delivery.delivered);
        CHECK(delivery.answer == answer);
    }
    // Comparing the whole serialized person shows that none of the seven orders changed any part
    // of it, not just the gems.
    CHECK(Person().SerializeAsString() == before.SerializeAsString());
    // Nor does a made-up month card mail its gems.
    const auto box = Get<PlaneTcp::RespPullEmails>(PlaneTcp::ReqPullEmails());
    CHECK(std::ranges::none_of(box.emals(), [](const Email& mail) { return mail.id().starts_with("card."); }));

    REQUIRE(Pay(kPouch, "shared").delivered);
    // Another device brings the same order.
    const std::string first = uuid;
    // The new token, the dropped connections and the emptied uuid together make the next login
    // that of another account, which the REQUIRE below confirms before the order is tried.
    Settings::Current().SetString("USER_TOKEN", "another-device");
    server->Server().DropConnections();
    uuid.clear();
    LogIn();
    REQUIRE(uuid != first);
    {
        const ExpectedError tip("error code:");
        // The name is already in the rig's map, so this sends the first account's order text and
        // buys nothing new.
        CHECK_FALSE(Pay(kPouch, "shared").delivered);
    }
    CHECK(Person().diamond() == 0);
}

TEST_CASE_FIXTURE(PaymentsRig,
                  "a month card's gems come by mail once a day while it lasts: 100 for one, 200 for the other") {
    constexpr int kDiscountCard = 34;
    constexpr int kHonourCard = 84;
    LogIn();
    // Picks the card mails out of the box by the start of their id and sorts their gems, so the
    // checks do not depend on the order in which the box lists them.
    const auto mails = [&] {
        std::vector<uint32_t> gems;
        const auto box = Get<PlaneTcp::RespPullEmails>(PlaneTcp::ReqPullEmails());
        for (const Email& mail : box.emals())
            if (mail.id().starts_with("card.")) gems.push_back(mail.rewards().diamond());
        std::ranges::sort(gems);
        return gems;
    };
    CHECK(mails().empty());
    REQUIRE(Pay(kDiscountCard, "card-1").delivered);
    CHECK(mails() == std::vector<uint32_t>{100});
    // A second pull on the same day adds no second mail.
    CHECK(mails() == std::vector<uint32_t>{100});
    REQUIRE(Pay(kHonourCard, "card-2").delivered);
    CHECK(mails() == std::vector<uint32_t>{100, 200});
    const PlaneTcp::RespLoginStepOne login = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne());
    CHECK(login.discountscardbuytime() > 0);
    CHECK(login.honorcardbuytime() > 0);

    // A new day brings each card's mail of that day; after thirty days, none.
    game.Clock().Advance(std::chrono::days(1));
    CHECK(mails() == std::vector<uint32_t>{100, 100, 200, 200});
    // This is 31 days after the purchase. The four mails from the first two days are still there,
    // and the days on which nothing was pulled are not made up for.
    game.Clock().Advance(std::chrono::days(30));
    CHECK(mails().size() == 4);
}

TEST_CASE_FIXTURE(PaymentsRig,
                  "both month cards bring a free obsidian chest each day and with each card bought, the login tells "
                  "of it, and it opens once") {
    constexpr int kDiscountCard = 34;
    constexpr int kHonourCard = 84;
    LogIn();
    // The outcome is either the server's reply or an error code, and the two helpers below tell
    // them apart.
    const auto openCardChest = [&] {
        PlaneTcp::ReqBuyBox request;
        request.set_index(1);
        request.set_openmode(6);
        return Ask<PlaneTcp::RespBuyBox>(std::move(request));
    };
    const auto opens = [&] {
        const auto outcome = openCardChest();
        const auto* reply = std::get_if<PlaneTcp::RespBuyBox>(&outcome);
        return reply && reply->equipments_size() == 1;
    };
    const auto refused = [&] {
        const ExpectedError logged("error code:1005");
        return std::holds_alternative<uint32_t>(openCardChest());
    };

    REQUIRE(Pay(kDiscountCard, "card-1").delivered);
    // One card alone brings no chest; the second card has to be running too.
    CHECK_FALSE(Person().doublemonthcardfreeepicboxtag());
    CHECK(refused());
    REQUIRE(Pay(kHonourCard, "card-2").delivered);
    CHECK(Person().doublemonthcardfreeepicboxtag());
    CHECK(opens());
    CHECK_FALSE(Person().doublemonthcardfreeepicboxtag());
    CHECK(refused());

    // A card bought again while both run brings one more, as the game offers it then.
    REQUIRE(Pay(kDiscountCard, "card-3").delivered);
    CHECK(Person().doublemonthcardfreeepicboxtag());
    CHECK(opens());
    CHECK(refused());

    // The next day brings the day's chest; once the cards have run out, none comes.
    game.Clock().Advance(std::chrono::days(1));
    CHECK(Person().doublemonthcardfreeepicboxtag());
    CHECK(opens());
    // The honour card was bought only once, so it has run out by now whatever the repeated
    // discount card added, and a single card would not be enough.
    game.Clock().Advance(std::chrono::days(30));
    CHECK_FALSE(Person().doublemonthcardfreeepicboxtag());
    CHECK(refused());
}

TEST_CASE_FIXTURE(PaymentsRig, "a month card's mail is written in the language that the player last logged in with") {
    const auto mailOfTheDay = [&] {
        const auto box = Get<PlaneTcp::RespPullEmails>(PlaneTcp::ReqPullEmails());
        const auto mail =
            std::ranges::find_if(box.emals(), [](const Email& one) { return one.id().starts_with("card."); });
        REQUIRE(mail != box.emals().end());
        // The pair holds its own copies of both strings, so they outlive the box that the mail
        // belongs to.
        return std::pair{mail->title(), mail->desc()};
    };
    LogIn();
    PlaneTcp::ReqLoginStepTwo german;
    german.set_language("de");
    Get<PlaneTcp::RespLoginStepTwo>(std::move(german));
    REQUIRE(Pay(34, "card").delivered);
    CHECK(mailOfTheDay() ==
          std::pair<std::string, std::string>{"Rabattkarte", "Die Edelsteine deiner Rabattkarte für heute."});

    // A language that the game does not have is English.
    PlaneTcp::ReqLoginStepTwo unknown;
    unknown.set_language("xx");
    Get<PlaneTcp::RespLoginStepTwo>(std::move(unknown));
    game.Clock().Advance(std::chrono::days(1));
    Get<PlaneTcp::RespPullEmails>(PlaneTcp::ReqPullEmails());
    const auto box = Get<PlaneTcp::RespPullEmails>(PlaneTcp::ReqPullEmails());
    std::vector<std::string> titles;
    for (const Email& mail : box.emals())
        if (mail.id().starts_with("card.")) titles.push_back(mail.title());
    std::ranges::sort(titles);
    // The first day's mail keeps its German title after the language changes, so a mail's text is
    // settled when it is written. Pulling twice left just one mail for the new day.
    CHECK(titles == std::vector<std::string>{"Discount Card", "Rabattkarte"});
}

TEST_CASE_FIXTURE(PaymentsRig, "the lucky stone pack brings the stones of the store's table, whatever the order asks") {
    LogIn();
    PaymentItems asked;
    GoodsItem& more = *asked.add_goods();
    more.set_itemid(110081);
    more.set_count(500);
    // The order's payload asks for 500 of the item. Exactly one entry with a count of 10 must come
    // back, so the request neither replaces the store's amount nor adds to it.
    const Delivery delivery = Pay(224, "stones", asked.SerializeAsString());
    REQUIRE(delivery.delivered);
    REQUIRE(delivery.items.goods_size() == 1);
    CHECK(delivery.items.goods(0).itemid() == 110081);
    CHECK(delivery.items.goods(0).count() == 10);
}

// The flash sale prices its offer by the average payment, from these two.
TEST_CASE_FIXTURE(PaymentsRig,
                  "every later login tells what the store's deliveries cost in all and how many they were") {
    LogIn();
    UD ud = backend::ReadUd(Person());
    CHECK(ud.udtotalpaytimes() == 0);
    CHECK(ud.udtotalpayvalue() == "0.00");
    Grant(Pay(kPouch, "order-1"));
    // An order sent again is no second payment.
    CHECK(Pay(kPouch, "order-1").answer == PaymentOps::PayAnswer::eDeliveredBefore);
    Grant(Pay(kPouch, "order-2"));
    ud = backend::ReadUd(Person());
    CHECK(ud.udtotalpaytimes() == 2);
    CHECK(ud.udtotalpayvalue() == "3.98");
    CheckMirroredAfterRestart();
    ud = backend::ReadUd(Person());
    CHECK(ud.udtotalpaytimes() == 2);
    CHECK(ud.udtotalpayvalue() == "3.98");
    // A store kept from before the deliveries were counted.
    {
        // Sets the stored count to zero behind the server's back, and the next login must still
        // tell of two payments. The block ends the test's own hold on the database before that
        // login.
        backend::Database store(ServerStore());
        backend::Ledger(store, uuid, 0).SetCounter(backend::counters::kPayments, 0);
    }
    CHECK(backend::ReadUd(Person()).udtotalpaytimes() == 2);
}

TEST_CASE_FIXTURE(PaymentsRig, "a player who has bought anything is a paying player at every later login") {
    LogIn();
    CHECK_FALSE(backend::ReadUd(Person()).ispayplayer());
    Grant(Pay(kPouch, "order-1"));
    CHECK(backend::ReadUd(Person()).ispayplayer());
    // A new start of the server reads it from the ledger as well.
    CheckMirroredAfterRestart();
    CHECK(backend::ReadUd(Person()).ispayplayer());
}
