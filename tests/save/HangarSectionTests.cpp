/*
 * Loads hand-written hangar and bag texts into the game state and compares that state, and the
 * text written from it, with what is expected. Loaders and savers meet in the shared roster,
 * talents and bag, so a second load in a test starts from the result of the first.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/skills/TalentSkill.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/sections/hangar/BagSections.h"
#include "save/sections/hangar/HangarSections.h"
#include "support/game/NewPlayer.h"

TEST_CASE_FIXTURE(NewPlayer, "the hangar's sections give planes, and take a step of the talent ladder only whole") {
    ArchiveData data("player");
    // Plane 0 comes out as got at level 1 although its text says otherwise, plane 1 has its level
    // 0 raised to 1, and index 999 adds no plane.
    data._mPlaneData_ = R"({"CurSelectedPlaneIndex":1,"PlaneGotTags":[{"Index":0,"GotTag":false,"Lv":9},)"
                        R"({"Index":1,"GotTag":true,"Lv":0},{"Index":999,"GotTag":true}]})";
    HangarSections::LoadPlaneData(&data);
    HangarSections::SavePlaneData(&data, false);
    CHECK(
        data._mPlaneData_.starts_with(R"({"CurSelectedPlaneIndex":1,"PlaneGotTags":[{"Index":0,"GotTag":true,"Lv":1},)"
                                      R"({"Index":1,"GotTag":true,"Lv":1},{"Index":2,"GotTag":false,"Lv":1})"));
    // doctest takes an expression apart at its operator and rejects a bare &&, hence the second
    // pair of parentheses.
    CHECK((Running<Roster>().IsPlaneGot(PlaneType{1}) && !Running<Roster>().IsPlaneGot(PlaneType{999})));

    const int cost = Running<Talents>().mTalentUpgradeData->mCostGold_;
    // Cost, next level and limit count only together. The limit is missing here, so the cost of
    // 77777 is refused, while talent 1 still gets its level 3.
    data._mTalentSkillData_ =
        R"({"Content":[{"TanlentType":1,"TanlentLv":3}],"TanlentUpgradeCostGold":77777,"TanlentNextLv":5})";
    HangarSections::LoadTanlentSkillData(&data);
    CHECK(Running<Talents>().GetTalentSkillByKey(TalentType{1})->mLv_ == 3);
    CHECK(Running<Talents>().mTalentUpgradeData->mCostGold_ == cost);
    data._mTalentSkillData_ = R"({"TanlentUpgradeCostGold":7,"TanlentNextLv":5,"TanlentLvLimit":6})";
    HangarSections::LoadTanlentSkillData(&data);
    // Without its opening brace the text read is just the three ladder keys, which follow the
    // talent list when written.
    CHECK(HangarSections::GenerateTalentSkillsJsonStr().ends_with("]," + data._mTalentSkillData_.substr(1)));
}

TEST_CASE_FIXTURE(NewPlayer, "the bag comes back with its slots, and a broken record ends the read") {
    ArchiveData data("player");
    Wear(EquipGoodPos::eWeapon, "PulseBlue", 4);
    BagSections::SaveEquipmentData(&data, false);
    CHECK(data._mEquipmentData_.starts_with(R"({"Count":2,"Content":[{"BaseItemType":1,)"));
    CHECK(
        data._mEquipmentData_.ends_with(R"("Lv":4,"IsEquiped":true,"SuitIndex":0,"PaymentTime":0,"EquipedPos":0}]})"));
    BagSections::LoadEquipmentData(&data);
    CHECK(BagSections::GenerateEquipmentsJsonStr() == data._mEquipmentData_);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon) ==
          Running<EquipmentBag>().mAllEquipmentsList_.at(1));

    std::string report;
    OnArchiveError().Add([&](const std::string& text) { report = text; });
    const auto stack = [](int count) {
        return fmt::format(R"({{"BaseItemType":0,"DataTypeIndex":11,"DataIndex":7,"Count":{}}})", count);
    };
    // Equal items merge, so 2 and 3 become one stack of 5. The third record names no item and ends
    // the read: the 100 behind it is not taken, but what came before stays.
    data._mItemData_ = fmt::format(R"({{"Content":[{},{},{{"Count":1}},{}]}})", stack(2), stack(3), stack(100));
    BagSections::LoadItemData(&data);
    CHECK(BagSections::GenerateItemsJsonStr() == fmt::format(R"({{"Content":[{}]}})", stack(5)));
    CHECK(report.starts_with("LoadItemData Error | Exception :"));
}
