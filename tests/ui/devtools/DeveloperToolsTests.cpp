/*
 * Checks the developer console's commands and the list of servers to choose from, by setting their
 * data directly and calling their methods. A command line is put into keySeq_, run by DealKeySeq,
 * and judged by its result and by the game state it changes. The server list needs no running
 * game.
 */
#include <doctest/doctest.h>

#include "game/flow/CurrentBattle.h"
#include "game/modes/HonorRoad.h"
#include "services/devtools/TcpEditorServerSelectData.h"
#include "support/game/TestGame.h"
#include "ui/devtools/KeyBoardManager.h"

TEST_CASE("only the last word of a command line counts, in lower case") {
    TestGame game;
    game.Start();
    KeyBoardManager& console = *KeyBoardManager::GetInstance();
    // A reference to the game's own counter, so each command's effect is seen at once.
    int& level = Manager<HonorRoad>().mHonorRoadCompleteLevelNum_;
    struct Case {
        std::string line;
        bool ran;
        int levelAfter;
    };
    level = 0;
    // The level carries over from case to case, so their order matters: 2hr adds one, 1hr takes
    // one away but stops at 0, and a line whose last word is no command leaves it as it was.
    for (const Case& given : {Case{"", false, 0}, Case{"please 2HR", true, 1}, Case{"2hr", true, 2},
                              Case{"2hr now", false, 2}, Case{"1hr", true, 1}, Case{"1hr", true, 0},
                              Case{"1hr", true, 0}, Case{"2hr", true, 1}, Case{"hr", true, 0}}) {
        CAPTURE(given.line);
        console.keySeq_ = given.line;
        CHECK(console.DealKeySeq() == given.ran);
        CHECK(level == given.levelAfter);
    }
}

TEST_CASE("the max command jumps to the last wave, 98 in the endless mode") {
    TestGame game;
    game.Start();
    KeyBoardManager& console = *KeyBoardManager::GetInstance();
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The mode is set before the command runs, since the last wave depends on it.
    battle.mGameModeType_ = GameModeType::eEndlessMode;
    console.keySeq_ = "MAX";
    CHECK(console.DealKeySeq());
    CHECK(battle.mCurrentWave_ == 98);
}

TEST_CASE("server entries are numbered by how many were ever added, and a choice needs a name and an address") {
    TcpEditorServerSelectData servers;
    servers.Init();
    servers.AddDefaultConfig();
    servers.AddDefaultConfig();
    servers.DeleteConfig(0);
    // Index 5 is past the end and removes nothing.
    servers.DeleteConfig(5);
    servers.AddDefaultConfig();
    REQUIRE(servers.mConfigList_.size() == 2);
    // Two entries are left, but this was the third ever added, so it is named 3 and not 2.
    CHECK(servers.mConfigList_[1].mName_ == "配置3");
    // The lookup returns a pointer into the list itself, so it should not be kept while entries
    // are added or removed.
    CHECK(servers.GetDataByName("配置2") == &servers.mConfigList_[0]);

    servers.mConfigList_[0].mAddressOrUrl_ = "127.0.0.1";
    servers.mConfigList_[0].mPort_ = 5326;
    CHECK(servers.CurSelectData(0));
    // Entry 1 has no address set and index 2 is past the end. Both are refused, and the earlier
    // choice stays.
    CHECK_FALSE(servers.CurSelectData(1));
    CHECK_FALSE(servers.CurSelectData(2));
    CHECK(servers.mCurSelectServerDataName_ == "配置2");
    CHECK(servers.GetCurrentConfig()->mPort_ == 5326);
    CHECK(servers.GetDataByAddressOrUrl("127.0.0.1") == servers.GetCurrentConfig());
    CHECK(servers.GetDataByAddressOrUrl("localhost") == nullptr);
}
