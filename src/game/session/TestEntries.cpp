/*
 * Changes the state of the running game directly, so that drops, rewards and pop-ups can be tried
 * on demand. The entries for items and currency change the data first and refresh the windows
 * afterwards, while ModifyDropRate and DoTestPop only set values for other code to read.
 * TestReplace touches nothing but its own files.
 */
#include "game/session/TestEntries.h"

#include <filesystem>
#include <fstream>

#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"

namespace {

constexpr int kItemTable = 11;
// Row 1 comes twice, so the four entries cover three different rows.
constexpr int kFlyRows[] = {4, 1, 2, 1};
constexpr int kFlyCount = 30;

}  // namespace

void TestEntries::AddNewItem(int table, int row, int count) {
    if (const auto record = Storage::CreateBaseItem(table, row, count))
        Running<Storage>().AddBaseItemToStorage(record, true);
    UI_Manager::Refresh("UpdateEquipUI");
}

void TestEntries::AddGoldOrDiamond(ItemType type, int count) {
    Running<Wallet>().ChangeGoldOrDiamondWithEventName(type, count, false);
    UI_Manager::Refresh();
}

// The one count serves as both limits: 5 allows five items and, separately, five pieces of
// equipment.
void TestEntries::ModifyDropRate(int rate, int count) {
    BattleDrops& drops = Running<BattleDrops>();
    drops.mDropRate_ = rate;
    drops.mMaxDropCountInBVattleScene_ = count;
    drops.mMaxDropEquipCountInBattleScene_ = count;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
}

void TestEntries::DoTestPop() {
    Manager<BattleResult>().IsUnluckStage = true;
    Manager<SettlementMarks>().IsPopUpRate = true;
}

void TestEntries::TestFlyItem() {
    CollectPopUps::Goods goods;
    for (const int row : kFlyRows)
        if (auto record = Storage::CreateBaseItem(kItemTable, row, kFlyCount)) goods.push_back(std::move(record));
    Manager<CollectPopUps>().ShowItemCollectEffect(goods, false, true);
}

// While "test" does not exist, a run only creates the two files. Later runs copy "test" to
// "testbak" before the rename replaces it; copying instead of moving keeps a file of that name in
// place until then.
void TestEntries::TestReplace() {
    const std::filesystem::path folder = Engine::Current().DataFolder() / "GameArchives" / "Test";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before it is copied or renamed.
    const auto write = [&](const char* name) { std::ofstream(folder / name) << "testststststststststs"; };
    if (!std::filesystem::exists(folder / "test")) {
        write("test");
        write("testtemp");
        return;
    }
    write("testtemp");
    std::filesystem::copy_file(folder / "test", folder / "testbak", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(folder / "testtemp", folder / "test");
}
