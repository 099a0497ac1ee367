/*
 * Checks what happens to a player's equipment: wearing, listing, forging, upgrading, dismantling
 * and recasting. The pieces are shared objects, so a test keeps its pointer and sees changes made
 * through the bag, the worn slots or the workshop. Several results are checked on more than one
 * side, because one action must keep bag, slots, wallet and storage in step.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/Suit.h"
#include "tables/Weapon.h"

namespace {

using enum ItemType;
constexpr EquipGoodPos kWeaponSlot = EquipGoodPos::eWeapon;

NewPlayer::Piece GiveWeapon(std::string_view row, int level = 1) {
    return NewPlayer::Give(tables::Weapon::kTable, row, level);
}

// Adds up what upgrades have cost. Going from level 1 to level n uses the first n - 1 rows, so a
// piece of level 7 has used 6.
int SumOfFirstRows(Column<int> column, int rows) {
    int sum = 0;
    for (int row = 0; row < rows; ++row) sum += Cell(column, row);
    return sum;
}

}  // namespace

TEST_CASE("a slot holds one piece, and a dismantled one leaves slot and bag") {
    NewPlayer game;
    WornEquipment& worn = Running<WornEquipment>();
    // A new player already wears a weapon, which moves out of the slot when the better one is put
    // on.
    const auto starter = worn.GetEquipmentByPos(kWeaponSlot);
    const auto better = game.Wear(kWeaponSlot, "PulseWhite");
    CHECK_FALSE(starter->mEquiped_);
    CHECK(worn.GetEquipedPosByData(starter) == EquipGoodPos::eNone);
    CHECK(worn.GetEquipedPosByData(better) == kWeaponSlot);

    Running<Workshop>().DismantleEquipment(better);
    // The slot stays empty: the starter is still in the bag but is not put back on.
    CHECK(worn.mEquipedGoodDic_.empty());
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_ == EquipmentList{starter});
}

TEST_CASE("the bag lists a card, the best pieces first, and then materials") {
    NewPlayer game;
    const auto armor = game.Give(tables::Armor::kTable, "AlloyBlue");
    const auto low = GiveWeapon("PulseBlue", 1);
    const auto high = GiveWeapon("PulseBlue", 9);
    const auto laterRow = GiveWeapon("LanceBlue");
    const auto suited = GiveWeapon("PulseWhite");
    // The suit lifts this white piece above the blue ones in the list.
    suited->mSuitIndex_ = 2;
    game.Give(eMaterialChip, 4);
    // A material with a count of 0 is left out, as is the key below even with a count of 1. The
    // card is listed although its count is 0.
    game.Give(eMaterialAmor, 0);
    game.Give(eKeyGood, 1);
    game.Give(eSelfSelectCard, 0);
    const auto stack = [](ItemType type) { return Running<Storage>().GetStorageItemByType(type); };

    EquipmentBag& bag = Running<EquipmentBag>();
    // Among the blue weapons the later table row comes first, and within one row the higher level:
    // 9 before 1. The armor follows the weapons, and the starter, which is worn, does not appear.
    CHECK(bag.GetAllEquipAndMaterial(EquipmentBag::kShowAll) ==
          ItemList{stack(eSelfSelectCard), suited, laterRow, high, low, armor, stack(eMaterialChip)});
    // Asking for one kind leaves out the card and the materials too.
    CHECK(bag.GetAllEquipAndMaterial(static_cast<int>(GoodType::eAmor)) == ItemList{armor});
}

TEST_CASE("the third of a kind is on offer while the player owns exactly two") {
    NewPlayer game;
    EquipmentBag& bag = Running<EquipmentBag>();
    bag.mPaymentEquipmentOpenTag_ = true;
    const auto blue = GiveWeapon("PulseBlue");
    // Each round gives the player one more purple piece before it forges. After the first there is
    // no offer, after the second there is one, and a third piece ends it.
    const auto forge = [&] {
        GiveWeapon("PulsePurple");
        Running<Workshop>().ForgeEquipments({blue, blue, blue});
    };
    forge();
    CHECK(bag.mPaymentEquipmentsList_.empty());
    forge();
    REQUIRE(bag.mPaymentEquipmentsList_.size() == 1);
    // An offer goes ahead of everything that the player owns.
    CHECK(bag.GetAllEquipAndMaterial(EquipmentBag::kShowAll).front() == bag.mPaymentEquipmentsList_[0]);
    CHECK(Manager<TutorialFlags>().mStageFailedTutorEquipIndexInList_ == 1);

    // Created after the offer was made, so the save seen at the end belongs to its withdrawal.
    const SaveWatch saves;
    SUBCASE("a forge withdraws it") {
        forge();
    }
    SUBCASE("a look into the bag withdraws it") {
        GiveWeapon("PulsePurple");
        bag.GetAllEquipAndMaterial(EquipmentBag::kShowAll);
    }
    CHECK(bag.mPaymentEquipmentsList_.empty());
    CHECK(saves.Saw(ArchiveSection::ePaidOffers));
}

TEST_CASE("a piece is upgraded for gold and material, up to its highest level") {
    NewPlayer game;
    const auto weapon = GiveWeapon("PulseBlue");
    // Exactly the gold of the first step but no material yet, so the piece cannot be upgraded.
    // Having exactly enough of both is sufficient, and one gold less is not.
    Running<Wallet>().mGold = Cell(tables::EquipmentUpgrade::Gold, 0);
    CHECK_FALSE(Workshop::IsEquipmentAchieveUpgradeConditions(weapon));
    game.Give(eMaterialWeapon, Cell(tables::EquipmentUpgrade::Material, 0));
    CHECK(Workshop::IsEquipmentAchieveUpgradeConditions(weapon));
    --Running<Wallet>().mGold;
    CHECK_FALSE(Workshop::IsEquipmentAchieveUpgradeConditions(weapon));

    while (Running<Workshop>().UpgradeEquipment(weapon)) continue;
    // The loop above ends at the first refusal, which must come at the piece's own highest level
    // and not before.
    CHECK(weapon->mLv_ == weapon->mLvUpMaxLvVal_);
    CHECK(Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_ == 1);
    // A highest level of n needs n - 1 rows of cost; with fewer, the last upgrades would have no
    // price.
    CHECK(RowCount(tables::EquipmentUpgrade::kTable) >= GiveWeapon("PulseRed")->mLvUpMaxLvVal_ - 1);
}

TEST_CASE("a recast keeps the first piece at the best level and refunds the others once") {
    NewPlayer game;
    namespace cost = tables::EquipmentUpgrade;
    // The piece that is kept has the lowest level, and one of those used up is worn, so both the
    // change of level and the emptying of the slot can be seen.
    const EquipmentList pieces{GiveWeapon("PulseRed", 3), game.Wear(kWeaponSlot, "PulseRed", 7),
                               GiveWeapon("PulseRed", 7)};
    const SaveWatch saves;
    ItemList refunds;
    Running<Workshop>().RandSuitForEquipments(pieces, refunds, 2);

    CHECK(pieces[0]->mLv_ == 7);
    CHECK(pieces[0]->mSuitIndex_ == 2);
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.back() == pieces[0]);
    // The kept piece and the starter, which went back to the bag when the second piece was put on.
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == 2);
    CHECK(Running<WornEquipment>().mEquipedGoodDic_.empty());

    // The levels invested are 3, 7 and 7. The kept piece ends at 7, which accounts for one of the
    // sevens, so the refund covers the 3 with two rows and the other 7 with six.
    const int material = SumOfFirstRows(cost::Material, 2) + SumOfFirstRows(cost::Material, 6);
    const int gold = SumOfFirstRows(cost::Gold, 2) + SumOfFirstRows(cost::Gold, 6);
    CHECK(game.CountOf(eMaterialWeapon) == material);
    CHECK(Running<Wallet>().mGold == 700 + gold);
    CHECK(saves.Saw(ArchiveSection::eGoldAndDiamonds));
    // The list tells the caller what came back, material first and then gold, and must agree with
    // what storage and wallet received.
    REQUIRE(refunds.size() == 2);
    CHECK(refunds[0]->mCount_ == material);
    CHECK(refunds[1]->mCount_ == gold);
}

TEST_CASE("a random recast gives any suit but the present one") {
    NewPlayer game;
    const auto kept = GiveWeapon("PulseRed");
    std::set<int> suits;
    for (int i = 0; i < 200; ++i) {
        // Set back in each round, so that suit 1 is the present one every time and must not be
        // drawn.
        kept->mSuitIndex_ = 1;
        ItemList refunds;
        // The 0 leaves the suit to chance, whereas the 2 in the case above asked for that very
        // suit.
        Running<Workshop>().RandSuitForEquipments({kept, GiveWeapon("PulseRed"), GiveWeapon("PulseRed")}, refunds, 0);
        suits.insert(kept->mSuitIndex_);
    }
    // The smallest suit seen is 2, which rules out both the blank row 0 and the present suit 1.
    CHECK(*suits.begin() == 2);
    // Row 0 of the suit table is blank: the last suit is its last row.
    CHECK(*suits.rbegin() == RowCount(tables::Suit::kTable) - 1);
}
