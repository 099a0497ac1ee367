/*
 * Follows a purchase from the store's answer to what the player ends up with. A delivery is a
 * PaymentItems message that Payload serialises and enciphers and Grant hands to PaymentGranting;
 * plain answers and failures go through Payments instead. Results are read from the shared wallet,
 * history, cards and medals, and a RefreshWatch, made before the grants it observes, collects the
 * texts of one named notice.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentGranting.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "net/NetSettings.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

constexpr int kThirdGemPack = 17;
constexpr int kDiscountSubscription = 137;
constexpr int kDiscountMonthCard = 34;

// Buyer writes the key and the iv into the shared settings, so it has to exist before a payload is
// made.
std::string Payload(const PaymentItems& items) {
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

std::string Gems(int gems) {
    PaymentItems items;
    items.set_diamond(static_cast<uint32_t>(gems));
    return Payload(items);
}

/// A player whose deliveries are enciphered as the game server's are.
struct Buyer : NewPlayer {
    // The NewPlayer base is constructed first, so these values are written after its setup.
    Buyer() {
        NetSettings::Current().httpKey = "0123456789abcdef0123456789abcdef";
        NetSettings::Current().httpIv = "1234567890123456";
    }
};

void Grant(int payId, const std::string& payload) {
    Manager<PaymentGranting>().OnPaymentResultWithPayload(KeloSdk::PaymentResult::Success, payId, payload);
}

}  // namespace

TEST_CASE("a gem pack grants the server's gems and uses up its double; a pay id from 10000 is the same product") {
    Buyer game;
    const RefreshWatch paid("PaymentResultWithPayload");
    const int gems = Running<Wallet>().DiamondCount();
    // Pay id 10017 is handled as 17: the notice and the purchase record both carry the short id.
    Grant(10000 + kThirdGemPack, Gems(2400));
    CHECK(Running<Wallet>().DiamondCount() == gems + 2400);
    // The third gem pack uses up bit 2, counted from 0, so the value is 4.
    CHECK(Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ == 1 << 2);
    CHECK(paid.Texts() == std::vector<std::string>{"17"});
    CHECK(Running<Purchases>().IsPayed(kThirdGemPack));
    // The delivery carries gems and no price, so the 5 does not come from the payload.
    CHECK(Manager<PaymentHistory>().mPayOrders == std::vector<float>{5.f});

    // A custom action replaces what the charge type does, and nothing else.
    Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ = 0;
    bool custom = false;
    Manager<Payments>().RegisterCustomPaymentCallBack(kThirdGemPack, [&] { custom = true; });
    Grant(kThirdGemPack, Gems(1200));
    CHECK(custom);
    CHECK(Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ == 0);
    // 2400 and 1200 make 3600: the custom action does not hold back the delivered gems.
    CHECK(Running<Wallet>().DiamondCount() == gems + 3600);
    CHECK(paid.Texts().size() == 2);
}

TEST_CASE("a card held already ends the granting; the month card starts its thirty days from the server's clock") {
    Buyer game;
    Manager<Calendar>().mSyncTime_ = 1'772'452'800'000;
    const RefreshWatch paid("PaymentResultWithPayload");
    const RefreshWatch cards("RefreshActivityLevelItem");
    // With the tag set the card counts as held, and the grant stops before either notice is sent.
    Running<Purchases>().mCardVipGotTag_ = true;
    Grant(kDiscountSubscription, Gems(0));
    CHECK(paid.Texts().empty());
    CHECK(cards.Texts().empty());

    Running<Purchases>().mCardVipGotTag_ = false;
    // The empty payload brings no items, yet the card is given and announced, so both follow from
    // the pay id alone.
    Grant(kDiscountSubscription, {});
    CHECK(Running<Purchases>().mCardVipGotTag_);
    CHECK(cards.Texts().size() == 1);
    CHECK(paid.Texts() == std::vector<std::string>{"137"});

    const RefreshWatch month("RefreshMonthCard");
    // Leftover bits, so that the 0 below proves that buying the card clears them.
    Manager<MonthCards>().MonthCardRewardIndexes = 0b101;
    Grant(kDiscountMonthCard, {});
    CHECK(Manager<MonthCards>().mMonthCardPurcchasingDate_ == 1'772'452'800'000);
    CHECK(Manager<MonthCards>().MonthCardRewardIndexes == 0);
    CHECK(Manager<MonthCards>().IsBoughtMonthCard());
    CHECK(month.Texts() == std::vector<std::string>{"34"});
}

TEST_CASE("a delivery lists gold, gems, goods, equipment, crystals, the plane and the pilot, in that order") {
    Buyer game;
    PaymentItems items;
    items.set_gold(500);
    items.set_diamond(30);
    GoodsItem& goods = *items.add_goods();
    // An item id packs type and index as type * 10000 + index: 110045 comes back as type 11, index
    // 45.
    goods.set_itemid(11 * 10000 + 45);
    goods.set_count(3);
    items.set_getplaneindex("6");
    items.set_getpilotindex("2");
    const auto list = PaymentGranting::TransPaymentItems(items);
    const auto tuples = PaymentGranting::TransBaseItemsToTuples(list);
    // Equipment and crystals are not in this delivery and take no place, so the plane and the
    // pilot follow the goods directly.
    REQUIRE(tuples.size() == 5);
    CHECK(std::get<2>(tuples[0]) == 500);
    CHECK(std::get<2>(tuples[1]) == 30);
    CHECK(tuples[2] == std::tuple{11, 45, 3});
    CHECK(std::get<1>(tuples[3]) == 6);
    CHECK(std::get<1>(tuples[4]) == 2);
    // "-1" and empty texts name no plane and no pilot.
    items.set_getplaneindex("-1");
    items.set_getpilotindex("");
    // Gold, gems and goods remain.
    CHECK(PaymentGranting::TransPaymentItems(items).size() == 3);
}

TEST_CASE("a product that the store does not list grants nothing, records no spending, and is still announced") {
    Buyer game;
    const RefreshWatch paid("PaymentResultWithPayload");
    const int gems = Running<Wallet>().DiamondCount();
    // 9999 is just below 10000, so it is not reduced to another product's id. The payload itself
    // is well formed, and its 500 gems are still not added.
    Grant(9999, Gems(500));
    CHECK(Running<Wallet>().DiamondCount() == gems);
    CHECK(paid.Texts() == std::vector<std::string>{"9999"});
    CHECK(Manager<PaymentHistory>().mTotalPayments_ == 0.f);
}

TEST_CASE("the store's plain answer raises the medals by pay id; a failed purchase is reported once per archive") {
    Buyer game;
    RecordingHost& host = RecordingHost::Installed();
    const RefreshWatch paid("PaymentResultWithPayload");
    Payments& road = Manager<Payments>();
    Purchases& medals = Running<Purchases>();
    road.OnPaymentResult(KeloSdk::PaymentResult::Success, 22);
    CHECK(medals.mMedalGotTag_ == 1);
    road.OnPaymentResult(KeloSdk::PaymentResult::Success, 44);
    CHECK(medals.mMedalGotTag_ == 2);
    // A later purchase does not lower a medal already reached: 43 leaves it at 2.
    road.OnPaymentResult(KeloSdk::PaymentResult::Success, 43);
    CHECK(medals.mMedalGotTag_ == 2);
    // A cancelled purchase sends no notice, so 23 is missing from the list below.
    road.OnPaymentResult(KeloSdk::PaymentResult::Cancel, 23);
    CHECK(paid.Texts() == std::vector<std::string>{"22", "44", "43"});

    for (int failure = 0; failure < 2; ++failure)
        road.OnPaymentResultWithPayloadAndOrderInfo(KeloSdk::PaymentResult::Failed, 16, "payload", "");
    CHECK(std::ranges::count(host.tracked, "purchase_intention") == 1);
    // The failures leave no order table behind, not even an empty one.
    CHECK_FALSE(Manager<PendingOrders>().mOrderInfos);
}
