// The game's own client meets the seeded rivals: its power board, and a rival's card opened as a row's tap opens it.

#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "backend/core/GameTables.h"
#include "backend/store/Database.h"
#include "backend/world/RankCeilings.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/runtime/Engine.h"
#include "engine/platform/Folders.h"
#include "game/session/GameQueries.h"
#include "game/sync/RankingRelay.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ops/account/AccountOps.h"
#include "support/Screenshot.h"
#include "support/client/ServerStore.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "ui/menu/profile/ProfileFigures.h"
#include "ui/menu/profile/UI_PlayerInfo.h"

namespace {

/// The game logged in to its own server, as a new player, by its own login.
struct FreshWorld {
    FreshWorld() {
        game.Start();
        tcp->Init();
        std::vector<bool> heard;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }, 30));
        REQUIRE(heard == std::vector<bool>{true});
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};

}  // namespace

TEST_CASE_FIXTURE(FreshWorld, "a fresh world's power board lists 100 players, and a rival's card opens behind a row") {
    // As the leaderboard page does: commit the player's power, then read the board.
    const int power = Manager<GameQueries>().Power();
    std::optional<bool> committed;
    RankingRelay::CommitRankingList(RankType::RT_Power, power, 0, "", "Ace",
                                    [&](bool succeeded, int) { committed = succeeded; });
    REQUIRE(game.RunUntil([&] { return committed.has_value(); }, 30));
    CHECK(*committed);

    std::optional<std::vector<RankingShowData>> rows;
    RankingRelay::GetRankingList(RankType::RT_Power, 1, 100, [&](const SharedList<RankingShowData>* page) {
        rows.emplace();
        if (page)
            for (const auto& row : *page) rows->push_back(*row);
    });
    REQUIRE(game.RunUntil([&] { return rows.has_value(); }, 30));
    REQUIRE(rows->size() == 100);
    for (size_t i = 1; i < rows->size(); ++i) CHECK((*rows)[i].mScore_ <= (*rows)[i - 1].mScore_);
    const RankingShowData& top = rows->front();
    CHECK_FALSE(top.mNameStr_.empty());
    CHECK(top.mNameStr_.size() <= 15);
    CHECK(top.mCountryCode_.size() == 2);
    CHECK(top.mUuid_ != BackEnd::UUID());
    CHECK(top.mScore_ > power);

    // A row's tap: the game server's card of that player, in the card window.
    std::shared_ptr<PlayerInfo> info;
    std::optional<bool> found;
    PlaneTcpOp::GetPlayerInfo(top.mUuid_, [&](bool succeeded, std::shared_ptr<PlayerInfo> card) {
        found = succeeded;
        info = std::move(card);
    });
    REQUIRE(game.RunUntil([&] { return found.has_value(); }, 30));
    REQUIRE(*found);
    REQUIRE(info);
    CHECK(info->mNameStr_ == top.mNameStr_);
    const auto window = UI_Manager::Open<UI_PlayerInfo>();
    REQUIRE(window);
    window->InitWithData(info, &top);
    game.RunSeconds(1);
    CHECK(window->GetNode().FindDescendant("InputName")->GetComponent<InputField>()->GetText() == top.mNameStr_);
    Screenshot().Keep("RivalCard");
}

TEST_CASE_FIXTURE(FreshWorld,
                  "a rival's power on the board is near its card's, and a player's power is within its ceiling") {
    std::optional<std::vector<RankingShowData>> rows;
    RankingRelay::GetRankingList(RankType::RT_Power, 1, 100, [&](const SharedList<RankingShowData>* page) {
        rows.emplace();
        if (page)
            for (const auto& row : *page) rows->push_back(*row);
    });
    REQUIRE(game.RunUntil([&] { return rows.has_value(); }, 30));
    REQUIRE(rows->size() == 100);
    backend::Database store(ServerStore());
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    for (size_t i = 0; i < rows->size(); i += 11) {
        const RankingShowData& row = (*rows)[i];
        std::shared_ptr<PlayerInfo> info;
        PlaneTcpOp::GetPlayerInfo(row.mUuid_, [&](bool, std::shared_ptr<PlayerInfo> card) { info = std::move(card); });
        REQUIRE(game.RunUntil([&] { return info != nullptr; }, 30));
        ProfileFigures figures(info);
        figures.InitExtraAB();
        figures.InitPlaneAB();
        figures.InitPilotAB();
        const int shown = figures.CalculateAtkAndHp().power;
        CAPTURE(row.mNameStr_);
        CAPTURE(shown);
        // The board leaves out the bonuses that the card adds on top of the plane, the pilot and the pieces.
        CHECK(row.mScore_ <= shown);
        CHECK(row.mScore_ * 2 >= shown);
        // Were the rival a player, the ranking service would take its real power with room to spare.
        CHECK(backend::RankCeilings::Of(store, *tables, row.mUuid_, "power", 0).highest >= 3 * shown);
    }
}
