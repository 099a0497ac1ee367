/*
 * These tests run the custom gift from its helper functions up to a finished purchase. The plain
 * helpers for countdowns, pay ids, reward rows and payloads are called directly, while the window
 * tests open the gift in a running menu and tap through it. There, picks pass from the choice
 * window to the pack's slots, and once both slots are filled they also go to EventCounters, whose
 * shared map decides with the purchase count whether a pack can be bought. The gift must be in
 * TimedOffers before its window opens, and the tests that buy or price packs also start the event
 * on the local server.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/Text.h"
#include "game/offers/EventCounters.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/shop/offers/UI_OfferGift_Custom.h"
#include "ui/shop/offers/UI_OfferGift_Custom_Selected.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// An item missing from the storage counts as 0, so the purchase test can compare counts before and
// after even if the player had none of that item.
int Held(ItemType type) {
    const auto item = Running<Storage>().GetStorageItemByType(type);
    return item ? item->mCount_ : 0;
}

bool Shown(Journey& game, std::string_view name) {
    return !Journey::FindAll(name).empty();
}

/// A player in the menu while the custom gift runs for 90061 more seconds, its window open.
struct CustomGiftOpen : InHangar {
    CustomGiftOpen() {
        auto gift = std::make_shared<CustomGift>();
        // The time stamp is in milliseconds, hence the factor 1000 on each span of seconds added
        // to it or taken from it.
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        gift->set_starttime(now - uint64_t{3600} * 1000);
        // 90061 s is 1 d 1 h 1 min 1 s. The extra 500 ms cover the half second that runs after the
        // window opens, and the last 61 s keep "1 d 1 h" on show for about a minute of a test.
        gift->set_endtime(now + uint64_t{90061} * 1000 + 500);
        gift->set_customgiftid(1);
        Running<TimedOffers>().mCustomGift_ = gift;
        // The server's own run, which it sells the gift in.
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("CustomGift");
        window = Open<UI_OfferGift_Custom>(UI_OfferGift_Custom::kName);
        game.RunSeconds(0.5);
    }

    // The index counts from 0, and the purchase test requires three packs, so 0 to 2 are valid.
    Handle<CustomGiftSAComponent> Pack(int index) const { return window->Packs().at(index); }

    Handle<UI_OfferGift_Custom> window;
};

}  // namespace

TEST_CASE("the offer steps count down, read pay ids and name a missing plane as the server expects") {
    CHECK(offer::CountDownText(0, 3600, 0) == "01:00:00");
    // Below one hour the hours are dropped, so 3599 s reads "59:59"; the fourth argument, true,
    // keeps them, and 120 s then reads "00:02:00".
    CHECK(offer::CountDownText(0, 3599, 0) == "59:59");
    CHECK_FALSE(offer::CountDownText(0, 86400, 86400).has_value());
    CHECK(offer::CountDownText(0, 120, 0, true) == "00:02:00");
    // The end is given in milliseconds and the current time in seconds. Exactly one hour still
    // reads as "60:00" here, unlike in CountDownText, and hours appear only from 3601 s on.
    CHECK(offer::EndCountDownText(int64_t{3600} * 1000, 0) == "60:00");
    CHECK(offer::EndCountDownText(int64_t{3601} * 1000, 0) == "01:00:01");
    // The end is at 1 s and the time is already 2 s, so there is no text at all rather than a zero
    // or negative one.
    CHECK_FALSE(offer::EndCountDownText(1000, 2).has_value());
    CHECK(offer::LenientPayId("94") == 94);
    // The lenient reading turns text that is no number into 0, while the strict one gives no
    // value, even for a single trailing space.
    CHECK(offer::LenientPayId("x94") == 0);
    CHECK_FALSE(offer::StrictPayId("94 ").has_value());
    CHECK_FALSE(offer::StrictPayId("").has_value());

    offer::SecondTicker ticker;
    // The first tick fires even with no time passed. After it 0.6 s is too short, and the next 0.6
    // s brings the sum to 1.2 s, past a full second.
    CHECK(ticker.Tick(0.f));
    CHECK_FALSE(ticker.Tick(0.6f));
    CHECK(ticker.Tick(0.6f));
}

TEST_CASE(
    "a reward row with plus signs shows a cell for each reward and a sign between each two; the payload "
    "of a list without a plane says -1") {
    InHangar menu;
    const Handle<Node> row = Node::Create("Row");
    const Handle<Node> cell = Node::Create("Cell");
    const Handle<Node> plus = Node::Create("Plus");
    // The cell and the plus sign are the templates for the row, so both must hang under it before
    // it is filled.
    cell->SetParent(row);
    plus->SetParent(row);
    const SharedList<BaseItemData> rewards{ItemData::CreateGoldItem(100), ItemData::CreateDiamondItem(20),
                                           ItemData::Create(ItemType::eKeyEpic, 2)};
    int drawn = 0;
    const auto cells = offer::FillRowWithPlus(*cell, plus.Get(), rewards, [&](Node&, const auto&) { ++drawn; });
    CHECK(cells.size() == 3);
    CHECK(drawn == 3);
    int plusSigns = 0;
    // Only active children count, because a hidden "Plus" left in the row would otherwise be taken
    // for a sign. Three rewards need two signs.
    for (const auto& child : row->Children()) plusSigns += child->Name() == "Plus" && child->IsActiveSelf();
    CHECK(plusSigns == 2);
    CHECK(AsRead(offer::RewardDescription({ItemData::Create(ItemType::eKeyEpic, 2)})).find(" x2") != std::string::npos);

    const PaymentItems payload = offer::PayloadOf(rewards, offer::IndexField::ePlane);
    // The plane index travels as a string, and "-1" stands for no plane in the list.
    CHECK(payload.getplaneindex() == "-1");
    CHECK(payload.gold() == 100);
    CHECK(payload.diamond() == 20);
    // Gold and diamonds have fields of their own in the payload, so of the three rewards only the
    // keys are left as goods.
    CHECK(payload.goods_size() == 1);
}

TEST_CASE("the custom gift's time left reads in its two largest units") {
    InHangar menu;
    struct Case {
        int64_t seconds;
        std::string_view shown;
    };
    for (const Case& given : {Case{90061, "1\u00A0d\u00A01\u00A0h"}, Case{86400, "1\u00A0d"},
                              Case{3660, "1\u00A0h\u00A01\u00A0min"}, Case{3600, "1\u00A0h"},
                              Case{61, "1\u00A0min\u00A01\u00A0s"}, Case{60, "1\u00A0min"}, Case{59, "59\u00A0s"}}) {
        CAPTURE(given.seconds);
        CHECK(UI_OfferGift_Custom::GetTimeStr(given.seconds) == given.shown);
    }
}

TEST_CASE(
    "a custom pack is bought only with both slots confirmed; the server grants its gems and both picks once, "
    "and the slots empty") {
    CustomGiftOpen gift;
    Journey& game = gift.game;
    REQUIRE(gift.window->Packs().size() == 3);
    CHECK(game.Read("UI_OfferGift_Custom/Text_Chest_Activity").find("1\u00A0d\u00A01\u00A0h") != std::string::npos);
    // The pack has two buy buttons that take turns: the dark one shows until both slots are
    // confirmed.
    CHECK_FALSE(gift.Pack(0)->Btn_Buy->GetNode().IsActiveSelf());
    CHECK(gift.Pack(0)->Btn_Buy_Dis->GetNode().IsActiveSelf());
    // While its slots are empty each pack says that the "+" picks its rewards.
    const auto hintShown = [&](int pack) { return gift.Pack(pack)->Text_PickHint->IsActiveSelf(); };
    for (int pack = 0; pack < 3; ++pack) CHECK(hintShown(pack));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CustomGift");

    // The first slot: nothing chosen, only the dark confirm; an option brings Next.
    game.Tap("UI_OfferGift_Custom/Item_Select");
    game.WaitFor("UI_OfferGift_Custom_Selected");
    game.RunSeconds(0.5);
    const auto choice = UI_Manager::Find<UI_OfferGift_Custom_Selected>();
    REQUIRE(choice);
    CHECK(choice->Options().size() == 4);
    CHECK(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Confirm_Dis"));
    CHECK_FALSE(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Confirm"));
    CHECK_FALSE(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Next"));
    game.Tap("UI_OfferGift_Custom_Selected/Mask_Selected");
    game.RunSeconds(0.2);
    CHECK(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Next"));
    CHECK_FALSE(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Confirm"));
    game.Tap("UI_OfferGift_Custom_Selected/Btn_Next");
    game.RunSeconds(0.2);
    // Next moves on within the same window: index 1 is the second slot, and Confirm appears only
    // once that one has a pick too.
    CHECK(choice->GetShowUIIndex() == 1);
    game.Tap("UI_OfferGift_Custom_Selected/Mask_Selected");
    game.RunSeconds(0.2);
    CHECK(Shown(game, "UI_OfferGift_Custom_Selected/Btn_Confirm"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CustomGiftChoice");
    game.Tap("UI_OfferGift_Custom_Selected/Btn_Confirm");
    game.WaitUntilGone("UI_OfferGift_Custom_Selected");
    game.RunSeconds(0.2);

    // Both picks are published and the pack can be bought.
    const auto& confirmed = Manager<EventCounters>().mCustomGiftData_;
    // Each pack owns two neighbouring keys in this map, 0 and 1 for the first pack. The map is
    // held by reference, so the checks after the purchase see the keys removed.
    CHECK(confirmed.contains(0));
    CHECK(confirmed.contains(1));
    CHECK(gift.Pack(0)->Btn_Buy->GetNode().IsActiveSelf());
    CHECK_FALSE(hintShown(0));
    CHECK(hintShown(1));

    // The balances are read before the purchase, since the checks below compare growth and not
    // totals.
    const int gems = Running<Wallet>().DiamondCount();
    const int goldenKeys = Held(ItemType::eKeyGood);
    const int epicKeys = Held(ItemType::eKeyEpic);
    BuyThroughStore(game, "UI_OfferGift_Custom/Btn_Buy");
    // The grant arrives some time after the sale is confirmed, so the gems are waited for before
    // the items are counted.
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 60; }, 20));
    game.RunSeconds(1);
    CHECK(Held(ItemType::eKeyGood) == goldenKeys + 2);
    CHECK(Held(ItemType::eKeyEpic) == epicKeys + 1);
    CHECK_FALSE(confirmed.contains(0));
    CHECK_FALSE(confirmed.contains(1));
    CHECK(gift.Pack(0)->GetSelectNewData().empty());
    // The emptied slots show their plus sign alone, without the count of the pick that was bought.
    const auto slots = gift.Pack(0)->GetNode().GetComponentsInChildren<Item_SelectSAComponent>();
    CHECK(slots.size() == 2);
    for (const auto& slot : slots) {
        CHECK(slot->Icon_Add->IsActiveSelf());
        CHECK(slot->Text_Num->GetText().empty());
    }
    CHECK_FALSE(gift.Pack(0)->Btn_Buy->GetNode().IsActiveSelf());
    CHECK(hintShown(0));
    // This list counts purchases made, not purchases left.
    CHECK(Manager<EventCounters>().mCustomGiftLimitTimes_.at(0) == 1);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("a cancelled choice hands nothing back, and one confirmed slot publishes nothing") {
    CustomGiftOpen gift;
    Journey& game = gift.game;
    game.Tap("UI_OfferGift_Custom/Item_Select");
    game.WaitFor("UI_OfferGift_Custom_Selected");
    game.RunSeconds(0.3);
    game.Tap("UI_OfferGift_Custom_Selected/Mask_Selected");
    game.Tap("UI_OfferGift_Custom_Selected/Btn_Cancel");
    game.WaitUntilGone("UI_OfferGift_Custom_Selected");
    CHECK(gift.Pack(0)->GetSelectNewData().empty());

    game.Tap("UI_OfferGift_Custom/Item_Select");
    game.WaitFor("UI_OfferGift_Custom_Selected");
    game.RunSeconds(0.3);
    game.Tap("UI_OfferGift_Custom_Selected/Mask_Selected");
    game.Tap("UI_OfferGift_Custom_Selected/Btn_Confirm_Dis");
    CHECK(game.IsOpen("UI_OfferGift_Custom_Selected"));
    // The tap on the dark button left the window open, so Confirm is called directly to hand over
    // a single pick. The pack keeps that pick, but with one of two slots filled nothing reaches
    // EventCounters.
    UI_Manager::Find<UI_OfferGift_Custom_Selected>()->Confirm();
    game.WaitUntilGone("UI_OfferGift_Custom_Selected");
    game.RunSeconds(0.2);
    CHECK(gift.Pack(0)->GetSelectNewData().size() == 1);
    CHECK(Manager<EventCounters>().mCustomGiftData_.empty());
    CHECK_FALSE(gift.Pack(0)->Btn_Buy->GetNode().IsActiveSelf());

    // The back key closes the gift.
    game.PressBack();
    game.WaitUntilGone("UI_OfferGift_Custom");
}

TEST_CASE("without the server a custom pack is bought three times at most, and its limit counts down to none") {
    InHangar menu;
    SessionFlags::IsUseTcp = false;
    // With a limit of three, 3 purchases leave the first pack 0 and 1 purchase leaves the second
    // pack 2, the digits looked for below.
    Manager<EventCounters>().mCustomGiftLimitTimes_ = {3, 1};
    auto& confirmed = Manager<EventCounters>().mCustomGiftData_;
    const auto pick = [](int count) {
        auto sign = std::make_shared<NewComerSign>();
        sign->mRewardTypeIndex_ = 11;
        sign->mRewardDataIndex_ = 8;
        sign->mRewardCount_ = count;
        return sign;
    };
    // Keys 0 to 3 fill both slots of the first two packs, so the limit alone can keep the first
    // pack's buy button hidden.
    for (int key = 0; key < 4; ++key) confirmed[key] = pick(1);
    auto gift = std::make_shared<CustomGift>();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    gift->set_starttime(now - 1000);
    gift->set_endtime(now + uint64_t{3600} * 1000);
    Running<TimedOffers>().mCustomGift_ = gift;
    const auto window = menu.Open<UI_OfferGift_Custom>(UI_OfferGift_Custom::kName);
    menu.game.RunSeconds(0.5);
    CHECK(window->Text_Title_Limit->IsActiveSelf());
    const auto spent = window->Packs().at(0);
    const auto once = window->Packs().at(1);
    CHECK(spent->Text_Iimit->GetText().find('0') != std::string::npos);
    CHECK(once->Text_Iimit->GetText().find('2') != std::string::npos);
    CHECK_FALSE(spent->Btn_Buy->GetNode().IsActiveSelf());
    CHECK(once->Btn_Buy->GetNode().IsActiveSelf());
    // The flag is static and outlives this test, so it is set back for the tests that run after
    // it.
    SessionFlags::IsUseTcp = true;
}

TEST_CASE_FIXTURE(CustomGiftOpen, "each custom pack shows its price once, on its buy button") {
    for (int index = 0; index < 3; ++index) {
        CAPTURE(index);
        // The packs' charge types follow one another from kCustomGiftFirstType, so the pack's
        // index is also the offset of its product.
        const auto product =
            Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(kCustomGiftFirstType + index));
        REQUIRE(product);
        int shown = 0;
        for (const Handle<Text>& text : Pack(index)->GetNode().GetComponentsInChildren<Text>()) {
            // The whole text must equal the price, and texts in inactive nodes are passed over, so
            // only a price the player can see on its own is counted.
            if (text->GetNode().IsActive() && text->GetText() == product->price_real) ++shown;
        }
        CHECK(shown == 1);
    }
}
