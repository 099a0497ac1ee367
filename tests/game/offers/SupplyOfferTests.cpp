/*
 * Checks which equipment the purple and the blue supply pick from what a player holds or wears.
 * Both calls fill mSupplyEquipments_ of the shared SupplyOffers with pairs of table number and row
 * index, which the tests compare with the player's pieces.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "game/offers/SupplyOffers.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"

TEST_CASE("the purple supply offers a purple piece of which the player holds exactly two, and no other") {
    struct Case {
        int copies;
        bool offered;
    };
    // The third row shows that the rule is equality and not a minimum: a third copy takes the
    // offer away again.
    for (const Case& given : {Case{1, false}, Case{2, true}, Case{3, false}}) {
        CAPTURE(given.copies);
        // A new player for each row, or the copies of earlier rows would add up.
        NewPlayer game;
        NewPlayer::Piece piece;
        for (int i = 0; i < given.copies; ++i) piece = NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
        REQUIRE(piece->mQualityType_ == QualityType::ePurple);
        SupplyOffers& supply = Manager<SupplyOffers>();
        CHECK(supply.SetPurpleEquipSupplyData() == given.offered);
        CHECK(supply.mSupplyEquipments_.size() == (given.offered ? 1u : 0u));
        if (given.offered) {
            CHECK(supply.mSupplyEquipments_[0].first == piece->mDataTypeIndex_);
            CHECK(supply.mSupplyEquipments_[0].second == piece->mDataIndex_);
        }
    }
}

TEST_CASE("the blue supply raises the worn weapon along its forge chain, or offers the first blue weapon") {
    NewPlayer game;
    NewPlayer::Wear(EquipGoodPos::eWeapon, "PulsePurple");
    SupplyOffers& supply = Manager<SupplyOffers>();
    supply.SetBlueEquipSupplyData();
    REQUIRE(supply.mSupplyEquipments_.size() == 2);
    CHECK(supply.mSupplyEquipments_[0] == std::pair(tables::Weapon::kNumber, 2));

    const auto white = NewPlayer::Give(tables::Weapon::kTable, "PulseWhite");
    const auto blue = SupplyOffers::GetSameTypeBettlerEquipmentByQuality(*white, QualityType::eBlue);
    REQUIRE(blue);
    CHECK(blue->mQualityType_ == QualityType::eBlue);
    // The blue grade of this weapon lies two rows after its white one in the table.
    CHECK(blue->mDataIndex_ == white->mDataIndex_ + 2);
}
