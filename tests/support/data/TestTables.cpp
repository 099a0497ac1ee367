/*
 * Gives the data layer one pair of table sets and one set of facts, shared by every TestTables in
 * the process; each construction resets the facts and parses both sets.
 */
#include "support/data/TestTables.h"

#include "data/table/GameDataContainer.h"
#include "engine/assets/Assets.h"

namespace {

DataSets gSets;
PlainFacts gFacts;

const TablesSource kTablesSource([]() -> const DataSets& { return gSets; });
const RunningFacts::Source kFactsSource(gFacts);

std::shared_ptr<GameDataContainer> Parsed(std::string_view name) {
    auto set = Assets::Load<GameDataContainer>(name, AssetScope::BuiltIn());
    if (!set) throw MissingDataError(fmt::format("the data set \"{}\" is missing", name));
    set->LoadData();
    return set;
}

}  // namespace

TestTables::TestTables(uint64_t seed) : TestEngine(seed), facts(gFacts) {
    // Assigned in place, since `facts` refers to this same object.
    gFacts = PlainFacts();
    gSets.mEditorDataTamri = Parsed(DataSets::kMainAsset);
    gSets.mEditorDataOrvel = Parsed(DataSets::kSecondAsset);
}
