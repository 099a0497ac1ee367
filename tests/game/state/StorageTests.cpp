/*
 * Grants, spends and time are applied to a freshly built player, and the resulting balances,
 * lists, save sections and refresh texts are compared with exact values. The NewPlayer comes first
 * in each case, because Running and Manager hand out the live objects of that game. Gold, diamonds
 * and stamina are checked on the Wallet, while stackable goods are checked in the Storage lists.
 * SaveWatch and RefreshWatch objects record from where they are declared, so their place among the
 * calls decides what is counted.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/SpendingCounters.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Cannon.h"
#include "tables/Crystal.h"
#include "tables/Item.h"
#include "tables/Plane.h"

using enum ItemType;
using Texts = std::vector<std::string>;

TEST_CASE("a new player has gold, stamina, one plane and the starter weapon") {
    NewPlayer game;
    CHECK(Running<Wallet>().GoldCount() == 700);
    CHECK(Running<Wallet>().mStamina_ == 20);
    CHECK(Running<Wallet>().mGetStaminaFreeTimes_ == 5);
    CHECK(Running<Roster>().GetAllUnLockPlaneDataDic().size() == 1);
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    CHECK(weapon->mDataIndex_ == 0);
    // The worn weapon is still an entry of the bag's list, so wearing a piece does not take it out
    // of there.
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_ == EquipmentList{weapon});
}

TEST_CASE("only what stacks takes a count, and cannons are not made here") {
    NewPlayer game;
    // The plane asks for 5 and gets 1, while the item below keeps its 5 through both creation and
    // cloning.
    CHECK(Storage::CreateBaseItem(tables::Plane::kNumber, 3, 5)->mCount_ == 1);
    CHECK(Storage::CloneBaseItem(*Storage::CreateBaseItem(tables::Item::kNumber, 7, 5))->mCount_ == 5);
    CHECK_FALSE(Storage::CreateBaseItem(tables::Cannon::kNumber, 0, 1));
    CHECK_FALSE(Storage::CreateBaseItem(tables::Item::kNumber, -1, 1));
}

TEST_CASE("granted gold is stored at once and shown as it arrives") {
    NewPlayer game;
    Wallet& wallet = Running<Wallet>();
    const RefreshWatch counter("ChangeGoldOrDiamond");
    const SaveWatch saves;
    Running<Storage>().AddBaseItemToStorage(ItemData::CreateGoldItem(100), true);
    CHECK(wallet.mGold == 800);
    // Gold ends up as a number in the wallet and leaves no stack behind among the stored items.
    CHECK(Running<Storage>().mAllItemsList_.empty());
    // The analytics count what was gained, in a section of their own.
    CHECK(saves.Sections() == std::vector{ArchiveSection::eGoldAndDiamonds, ArchiveSection::eGoodsCounters});

    // Storing and showing are separate steps: mGold is already 800 while the counter still stands
    // at 700. The arriving 40 and 60 make it 740 and then 800. The -40 between them and the
    // surplus 1 at the end add no text, so the counter stops at the stored total.
    const RefreshWatch redraws("default");
    wallet.ChangeGoldOrDiamondShow(eGold, 40);
    wallet.ChangeGoldOrDiamondShow(eGold, -40);
    CHECK(redraws.Texts().empty());
    wallet.ChangeGoldOrDiamondShow(eGold, 60);
    wallet.ChangeGoldOrDiamondShow(eGold, 1);
    CHECK(counter.Texts() == Texts{"G:740", "G:800"});
    CHECK(redraws.Texts().size() == 1);
}

TEST_CASE("the counters catch up after a delay, unless more is on its way") {
    NewPlayer game;
    Wallet& wallet = Running<Wallet>();
    wallet.ResetGoldAndDiamondShow(1.f);
    // This change arrives while the one-second reset is pending and calls it off: after 1.1
    // seconds the 30 diamonds are still waiting to be shown.
    wallet.ChangeGoldOrDiamondWithEventName(eDiamond, 30, true);
    game.RunSeconds(1.1);
    CHECK(wallet.ItemChangeDict().at(eDiamond) == 30);

    wallet.ResetGoldAndDiamondShow(1.f);
    // The same reset, left undisturbed, still holds the change at 0.9 seconds and has cleared it
    // by 1.1.
    game.RunSeconds(0.9);
    CHECK_FALSE(wallet.ItemChangeDict().empty());
    game.RunSeconds(0.2);
    CHECK(wallet.ItemChangeDict().empty());
}

TEST_CASE("a stack lives from its first grant until all of it is taken") {
    NewPlayer game;
    Storage& storage = Running<Storage>();
    const RefreshWatch keyCount("UpdateShopUI_RefreshKeyCount");
    const auto first = ItemData::Create(eKeyGood, 1);
    const auto second = ItemData::Create(eKeyGood, 2);
    storage.AddBaseItemToStorage(first, false);
    // The call returns the object it was given, yet the list keeps the first one, which takes over
    // the count: 1 + 2 = 3.
    CHECK(storage.AddBaseItemToStorage(second, false) == second);
    CHECK(storage.mAllItemsList_ == std::vector{first});

    storage.ConsumeStorageItem(eKeyGood, 2, false);
    CHECK(first->mCount_ == 1);
    // One key is left and five are asked for. The stack is removed instead of going to -4.
    storage.ConsumeStorageItem(eKeyGood, 5, false);
    CHECK(storage.mAllItemsList_.empty());
    CHECK_FALSE(storage.IsItemExistInStorage(eKeyGood));
    // Four texts match the two grants and the two spends.
    CHECK(keyCount.Texts().size() == 4);

    game.Give(eMovieTicket, 1);
    storage.ConsumeMovieTicket(1, "test");
    // Unlike ConsumeStorageItem above, ConsumeMovieTicket leaves the emptied stack in the list, so
    // code that walks the list can meet a count of 0.
    CHECK(storage.mAllItemsList_.size() == 1);
    CHECK(storage.GetMovieTicketCount() == 0);
}

TEST_CASE("crystals stack by their row") {
    NewPlayer game;
    Storage& storage = Running<Storage>();
    // A new object is made on every call, so the stacking below can rest only on the row, 2, and
    // not on identity. The cast is unchecked and relies on the crystal table yielding CrystalData.
    const auto crystals = [](int count) {
        return std::static_pointer_cast<CrystalData>(Storage::CreateBaseItem(tables::Crystal::kNumber, 2, count));
    };
    storage.AddBaseItemToStorage(crystals(2), true);
    storage.AddBaseItemToStorage(crystals(3), true);
    storage.ConsumeCrystals(crystals(4));
    // 2 + 3 - 4 leaves 1, and taking that last one erases the row's entry from the dictionary.
    CHECK(storage.mAllCrystalDic_.at(2)->mCount_ == 1);
    storage.ConsumeCrystals(crystals(1));
    CHECK(storage.mAllCrystalDic_.empty());
}

TEST_CASE("the equipment that a random item gives is saved with it") {
    NewPlayer game;
    const SaveWatch saves;
    Running<Storage>().AddBaseItemToStorage(ItemData::Create(eRandEquip1, 3), false);
    CHECK(saves.Sections().empty());
    Running<Storage>().AddBaseItemToStorage(ItemData::Create(eRandEquip1, 2), true);
    CHECK(saves.Saw(ArchiveSection::eEquipment));
    // The starter weapon plus 3 unsaved and 2 saved pieces make 6. The random item itself is
    // turned into equipment and does not stay in storage.
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == 6);
    CHECK(Running<Storage>().mAllItemsList_.empty());
}

TEST_CASE("stamina starts to come back when it drops below the cap") {
    NewPlayer game;
    Wallet& wallet = Running<Wallet>();
    const RefreshWatch spent("Consume_Stamina");
    const int64_t start = wallet.mStaminaTimeStamp_;
    for (int i = 0; i < 2; ++i) {
        game.Clock().Advance(std::chrono::seconds(100));
        Running<Storage>().ConsumeStorageItem(ePower, 5, false);
        // The first spend takes stamina from 20 to 15 and starts the timer at start + 100. The
        // second comes 100 seconds later, when it is already running, and must not move the stamp,
        // or the recovery time gathered so far would be lost.
        CHECK(wallet.mStaminaTimeStamp_ == start + 100);
    }
    CHECK(wallet.mStamina_ == 10);
    CHECK(spent.Texts() == Texts{"-5", "-5"});

    Manager<MonthCards>().mDiscountsCardFoeverPurchaseDate_ = 1;
    CHECK(wallet.mMaxStamina_() == 30);
}

TEST_CASE("spent diamonds are counted up to the last milestone") {
    NewPlayer game;
    SpendingCounters& counters = Manager<SpendingCounters>();
    // 496 + 5 = 501 passes the first milestone, and 501 + 1499 lands exactly on 2000. The 7 after
    // that are no longer added to the count.
    counters.mConsumeDiamondCount_ = 496;
    Running<Storage>().ConsumeStorageItem(eDiamond, 5, false);
    CHECK(counters.mGemSpent500_);
    CHECK_FALSE(counters.mGemSpent1000_);
    Running<Storage>().ConsumeStorageItem(eDiamond, 1499, false);
    Running<Storage>().ConsumeStorageItem(eDiamond, 7, false);
    CHECK(counters.mGemSpent2000_);
    CHECK(counters.mConsumeDiamondCount_ == 2000);
    // The balance starts at 0 and spending does not stop there: 5 + 1499 + 7 gives -1511.
    CHECK(Running<Wallet>().DiamondCount() == -1511);
}

TEST_CASE("a product counts as paid when it is bought or not on sale") {
    NewPlayer game;
    Purchases& purchases = Running<Purchases>();
    purchases.mChargePointInfos_.clear();
    // With no products listed the answer is true, so a true result alone does not show that a
    // purchase took place.
    CHECK(purchases.IsPayed(ChargeType::eSpecialGift));
    // The map and gift share one object, so the fields set below are seen by the lookup as well.
    const auto gift = purchases.mChargePointInfos_[77] = std::make_shared<ChargePointInfo>();
    gift->index = static_cast<int>(ChargeType::eSpecialGift);
    gift->payID = 77;
    purchases.CheckBoughtPayIdSet(std::vector{77});
    CHECK(purchases.IsPayed(ChargeType::eSpecialGift));
    CHECK_FALSE(purchases.IsPayed_Old(ChargeType::eSpecialGift));
    // An empty PaymentKAC is enough to turn the older check from false to true, with the bought
    // set unchanged.
    purchases.mPaymentKAC_ = std::make_shared<PaymentKAC>();
    CHECK(purchases.IsPayed_Old(ChargeType::eSpecialGift));
}
