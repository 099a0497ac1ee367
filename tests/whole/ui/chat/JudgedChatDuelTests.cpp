// A duel against another device's player, flown in the game on its own server and flown again by the game's judge
// from the case that the server keeps of it: the rival's login, and its states as the room relayed them.

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/judge/JudgePool.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/client/FlownAlike.h"
#include "support/client/KeptBattleCases.h"
#include "support/client/ServerStore.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "whole/ui/chat/ChatDuelFixture.h"

namespace {

/// The duel that the game's player has entered, flown with care until its result window opens, while the other
/// device writes the state that `rivalWave` gives, from the count of its writes and the player's wave, twice a second
/// as a game does.
void FlyAgainst(ChatDuel& duel, int room, const std::function<int(int writes, int wave)>& rivalWave) {
    Journey& game = duel.game;
    game.WaitFor("UI_InGame", 30);
    const auto own = [] { return PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEndEnvelope::UUID()); };
    REQUIRE(game.RunUntil([&] { return *PvpMatch::mIsPvpUpdate_ && own() != nullptr; }, 30));
    PlaneTcp::ReqSetPvpInformation state;
    state.set_roomid(room);
    int writes = 0;
    const bool ended = game.RunUntil(
        [&] {
            if (game.IsOpen("UI_PvpEnd")) return true;
            const auto* mine = own();
            state.set_pvpinformation(ChatDuel::State(rivalWave(writes++, mine ? (*mine)->mCurWave_ : 0), 100));
            duel.Ask<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, state);
            for (int frame = 0; frame < 30 && !game.IsOpen("UI_PvpEnd"); ++frame) duel.pilot.Fly();
            return game.IsOpen("UI_PvpEnd");
        },
        900);
    REQUIRE(ended);
    game.LiftFinger();
}

}  // namespace

TEST_CASE_FIXTURE(ChatDuel,
                  "a duel against another player is flown again from the server's case, the rival's states as the room "
                  "relayed them, to the same end") {
    // The rival runs four waves ahead of the player, who loses; or it stays at the start while the player flies on.
    int lead = 0;
    SUBCASE("the rival runs ahead") {
        lead = 4;
    }
    SUBCASE("the rival stays behind") {
        lead = -1;
    }
    const KeptBattleCases cases({PlaneTcp::PvpEndGet});
    const int room = TakeDevicesBet();
    FlyAgainst(*this, room, [lead](int, int wave) { return lead > 0 ? wave + lead : 0; });
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));

    const Judge::BattleCase duel = cases.Only();
    REQUIRE(duel.other_size() == 4);
    PlaneTcp::RespLoginStepOne rival;
    REQUIRE(rival.ParseFromString(duel.other(0).body()));
    CHECK(rival.uuid() == rivalUuid);
    MESSAGE(duel.outside_size(), " states relayed");
    CHECK(duel.outside_size() > 0);
    const bool won = UI_Manager::Find<UI_PvpEnd>()->IsWin();
    CHECK(FlownAlike(duel).reachedend() == won);
    if (lead > 0) CHECK_FALSE(won);
}

TEST_CASE_FIXTURE(
    ChatDuel,
    "a duel's forger, whose states climb a wave each 3 s and who claims the win with no battle, never wins "
    "against a player whose flight the game's judge flies") {
    const std::shared_ptr<backend::BattleJudge> judge = std::make_shared<backend::JudgePool>(
        backend::JudgePoolOptions{.program = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram()),
                                  .size = 1,
                                  .battles = {std::string(backend::judged::kDuel)}});
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().SetJudge(judge);
    const auto forgerGold = [this] {
        backend::Database db(ServerStore());
        return backend::Ledger(db, rivalUuid, Engine::Current().Options().clock->UtcMillis())
            .Balance(backend::Holding::eGold);
    };
    const int64_t before = forgerGold();
    const int playerBefore = Running<Wallet>().GoldCount();
    const int room = TakeDevicesBet();
    // Twice a second, a wave each six writes.
    int writes = 0;
    FlyAgainst(*this, room, [&writes](int written, int) { return (writes = written + 1) / 6; });
    REQUIRE(game.RunUntil([] { return !Journey::FindAll("UI_PvpEnd/Level_Normal").empty(); }, 30));
    game.RunSeconds(2);

    // The forger's win, written and claimed with no record of a battle.
    Json won = Json::parse(State(writes / 6, 100));
    PlaneTcp::ReqSetPvpInformation state;
    state.set_roomid(room);
    won["OverTag"] = 1;
    state.set_pvpinformation(won.dump());
    Ask<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, state);
    PlaneTcp::ReqPvpEndGet claim;
    claim.set_costtype(kCostType);
    claim.set_iswin(true);
    CHECK(Ask<PlaneTcp::RespPvpEndGet>(PlaneTcp::PvpEndGet, claim).increase().gold() <= kBet);
    CHECK(forgerGold() <= before);
    const std::string winner =
        backend::Database(ServerStore()).QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
    CHECK(winner != rivalUuid);
    // The player's flight lost to the forged states, and its stake, paid for a duel that nobody won, comes back.
    if (!UI_Manager::Find<UI_PvpEnd>()->IsWin()) {
        backend::Database db(ServerStore());
        const std::vector<Email> mails = backend::Mailbox(db, BackEndEnvelope::UUID()).All();
        CHECK(std::ranges::any_of(mails, [](const Email& mail) { return mail.rewards().gold() == kBet; }));
    }
    MESSAGE("the room's winner: ", winner, "; the forger's gold ", forgerGold() - before, "; the player's ",
            Running<Wallet>().GoldCount() - playerBefore, ", ",
            std::string(UI_Manager::Find<UI_PvpEnd>()->IsWin() ? "won" : "not won"));
}
