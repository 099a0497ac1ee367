/*
 * Saves and loads 56 activity counters as one section of ArchiveData: 24 for the older dice, 24
 * for the newer dice and 8 for the building event. The counters live in ActivityCounts, which
 * CountKeys looks up once and passes to three helpers. The helpers write into the same Section, so
 * all names share one flat object and must differ from one another. Since the same calls serve
 * writing and reading, a counter needs just one line in its helper to be both saved and restored.
 */
#include "save/sections/progress/ActivityCountSection.h"

#include "game/Facets.h"
#include "game/offers/ActivityCounts.h"
#include "save/files/SectionLayout.h"

namespace {

// Takes the counters by reference because reading stores into them. Each string repeats its
// member's name, but the two are not linked: after a rename of the member the string has to stay
// as it is, or archives already saved lose that count.
void OlderDiceKeys(Section& keys, ActivityCounts& counts) {
    keys.Key("mTrackDiceShowCount", counts.mTrackDiceShowCount);
    keys.Key("mTrackDiceUseCount", counts.mTrackDiceUseCount);
    keys.Key("mTrackDiceGetStar60Count", counts.mTrackDiceGetStar60Count);
    keys.Key("mTrackDiceGetStar120Count", counts.mTrackDiceGetStar120Count);
    keys.Key("mTrackDiceGetStar500Count", counts.mTrackDiceGetStar500Count);
    keys.Key("mTrackDiceGetGem40Count", counts.mTrackDiceGetGem40Count);
    keys.Key("mTrackDiceGetGem60Count", counts.mTrackDiceGetGem60Count);
    keys.Key("mTrackDiceGetGem80Count", counts.mTrackDiceGetGem80Count);
    keys.Key("mTrackDiceGetGem100Count", counts.mTrackDiceGetGem100Count);
    keys.Key("mTrackDiceShowShopGem", counts.mTrackDiceShowShopGem);
    keys.Key("mTrackDiceGetShopGem", counts.mTrackDiceGetShopGem);
    keys.Key("mTrackDiceExchangeEq1", counts.mTrackDiceExchangeEq1);
    keys.Key("mTrackDiceExchangeEq2", counts.mTrackDiceExchangeEq2);
    keys.Key("mTrackDiceExchangeEq3", counts.mTrackDiceExchangeEq3);
    keys.Key("mTrackDiceExchangeEq4", counts.mTrackDiceExchangeEq4);
    keys.Key("mTrackDiceExchangeKey1", counts.mTrackDiceExchangeKey1);
    keys.Key("mTrackDiceExchangeKey2", counts.mTrackDiceExchangeKey2);
    keys.Key("mTrackDiceExchangeGoods1", counts.mTrackDiceExchangeGoods1);
    keys.Key("mTrackDiceExchangeGoods2", counts.mTrackDiceExchangeGoods2);
    keys.Key("mTrackDiceExchangeGoods3", counts.mTrackDiceExchangeGoods3);
    keys.Key("mTrackDiceExchangeCrystal", counts.mTrackDiceExchangeCrystal);
    keys.Key("mTrackDiceExchangeCannon", counts.mTrackDiceExchangeCannon);
    keys.Key("mTrackDiceBuySupply", counts.mTrackDiceBuySupply);
    keys.Key("mTrackDiceGetDay", counts.mTrackDiceGetDay);
}

// Mirrors the older list name for name with the suffix _New, in fields of its own. The suffix
// keeps the two runs apart in the shared object: 5 uses of the older dice and 3 of the newer are
// stored as mTrackDiceUseCount 5 and mTrackDiceUseCount_New 3. Without it both would claim one
// key.
void NewerDiceKeys(Section& keys, ActivityCounts& counts) {
    keys.Key("mTrackDiceShowCount_New", counts.mTrackDiceShowCount_New);
    keys.Key("mTrackDiceUseCount_New", counts.mTrackDiceUseCount_New);
    keys.Key("mTrackDiceGetStar60Count_New", counts.mTrackDiceGetStar60Count_New);
    keys.Key("mTrackDiceGetStar120Count_New", counts.mTrackDiceGetStar120Count_New);
    keys.Key("mTrackDiceGetStar500Count_New", counts.mTrackDiceGetStar500Count_New);
    keys.Key("mTrackDiceGetGem40Count_New", counts.mTrackDiceGetGem40Count_New);
    keys.Key("mTrackDiceGetGem60Count_New", counts.mTrackDiceGetGem60Count_New);
    keys.Key("mTrackDiceGetGem80Count_New", counts.mTrackDiceGetGem80Count_New);
    keys.Key("mTrackDiceGetGem100Count_New", counts.mTrackDiceGetGem100Count_New);
    keys.Key("mTrackDiceShowShopGem_New", counts.mTrackDiceShowShopGem_New);
    keys.Key("mTrackDiceGetShopGem_New", counts.mTrackDiceGetShopGem_New);
    keys.Key("mTrackDiceExchangeEq1_New", counts.mTrackDiceExchangeEq1_New);
    keys.Key("mTrackDiceExchangeEq2_New", counts.mTrackDiceExchangeEq2_New);
    keys.Key("mTrackDiceExchangeEq3_New", counts.mTrackDiceExchangeEq3_New);
    keys.Key("mTrackDiceExchangeEq4_New", counts.mTrackDiceExchangeEq4_New);
    keys.Key("mTrackDiceExchangeKey1_New", counts.mTrackDiceExchangeKey1_New);
    keys.Key("mTrackDiceExchangeKey2_New", counts.mTrackDiceExchangeKey2_New);
    keys.Key("mTrackDiceExchangeGoods1_New", counts.mTrackDiceExchangeGoods1_New);
    keys.Key("mTrackDiceExchangeGoods2_New", counts.mTrackDiceExchangeGoods2_New);
    keys.Key("mTrackDiceExchangeGoods3_New", counts.mTrackDiceExchangeGoods3_New);
    keys.Key("mTrackDiceExchangeCrystal_New", counts.mTrackDiceExchangeCrystal_New);
    keys.Key("mTrackDiceExchangeCannon_New", counts.mTrackDiceExchangeCannon_New);
    keys.Key("mTrackDiceBuySupply_New", counts.mTrackDiceBuySupply_New);
    keys.Key("mTrackDiceGetDay_New", counts.mTrackDiceGetDay_New);
}

// The prefix mTr_EquBuilding keeps these names clear of both dice lists.
void BuildingKeys(Section& keys, ActivityCounts& counts) {
    keys.Key("mTr_EquBuildingShowTime", counts.mTr_EquBuildingShowTime);
    keys.Key("mTr_EquBuildingSelectEq1", counts.mTr_EquBuildingSelectEq1);
    keys.Key("mTr_EquBuildingSelectEq2", counts.mTr_EquBuildingSelectEq2);
    keys.Key("mTr_EquBuildingSelectEq3", counts.mTr_EquBuildingSelectEq3);
    keys.Key("mTr_EquBuildingSelectEq4", counts.mTr_EquBuildingSelectEq4);
    keys.Key("mTr_EquBuildingShowGetGem", counts.mTr_EquBuildingShowGetGem);
    keys.Key("mTr_EquBuildingBuyBoxCount", counts.mTr_EquBuildingBuyBoxCount);
    keys.Key("mTr_EquBuildingBuyGem", counts.mTr_EquBuildingBuyGem);
}

// The one function the layout knows. A further group of counters has to be called from here, or it
// is neither written nor read.
void CountKeys(Section& keys) {
    auto& counts = Manager<ActivityCounts>();
    OlderDiceKeys(keys, counts);
    NewerDiceKeys(keys, counts);
    BuildingKeys(keys, counts);
}

// Binds all three groups to a single archive member, so they are saved and loaded together; no
// group can be stored alone.
constexpr SectionLayout kCounts{&ArchiveData::_mActivityCountTrackNum_, "ActivityCountTrack Error", CountKeys};

}  // namespace

void ActivityCountSection::SaveActivtyCountTrack(ArchiveData* data, bool isDirectSave) {
    kCounts.Save(data, isDirectSave);
}

// Takes a writable archive, although it only forwards it to the same kind of Load that other
// sections call with a const one.
void ActivityCountSection::LoadActivityCountTrack(ArchiveData* data) {
    kCounts.Load(data);
}
