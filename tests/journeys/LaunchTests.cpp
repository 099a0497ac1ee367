/*
 * Launches the whole game and checks which server it settles on, whether that server's ledger
 * agrees with the game, and how far a seed decides the play. Settings are read after the launch,
 * since the launch is what fills them in.
 */
#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/CurrentBattle.h"
#include "net/NetSettings.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

TEST_CASE("the server options reach the network's settings, and the named server wins over the file's") {
    const TempFolder folder;
    const std::string file = folder.Write("servers.json", R"({"host": "file.test", "httpRoot": "http://api.test"})");
    Journey game;
    game.Begin({.server = "chosen.test:7000", .serverSettings = file});
    const NetSettings& settings = NetSettings::Current();
    // The file gives no port and another host, so the port and host must come from the option,
    // while the HTTP root, which the option lacks, still comes from the file.
    CHECK((settings.host == "chosen.test" && settings.port == 7000 && settings.httpRoot == "http://api.test"));

    game.Restart();
    CHECK_THROWS_WITH(game.Begin({.serverSettings = file + ".gone"}), doctest::Contains("cannot read"));
}

TEST_CASE("with no server named, the game starts its own, which knows the new player as the game does") {
    Journey game = Journey::InBattle(Journey::FirstBattle{});
    const NetSettings& settings = NetSettings::Current();
    CHECK(settings.host == "127.0.0.1");
    CHECK(settings.port > 0);
    CHECK(settings.httpRoot.starts_with("http://127.0.0.1:"));
    const std::vector<std::string> none;
    CHECK(CheckLedgerMirrorsGame() == none);
}

TEST_CASE("from an empty folder, the same seed makes the same new player and flies the same first battle") {
    const auto play = [](uint64_t seed) {
        Journey game(seed);
        game.Begin();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
        Pilot pilot(game);
        pilot.AnswerByTouch(true);
        // The comma keeps the wave test as the result while the lesson is followed at each poll.
        // Waves count from 0, so index 3 is the fourth.
        const auto isFar = [&] { return game.FollowLesson(), Manager<CurrentBattle>().GetCurrentWaveIndex() >= 3; };
        REQUIRE(pilot.FlyUntil(isFar, 120));
        const Vec3 at = Player::Current()->GetNode().Position();
        return Format("{0}: frame {1}, at {2} {3}, {4} gold", Manager<PlayerArchive>().mUuidData_->LoginUUID(),
                      Time::FrameCount(), at.x, at.y, PlayerMirror::OfGame().gold);
    };
    // The string holds the frame count and position, so a drift of one frame shows. Seed 4 proves
    // that the string does depend on the seed.
    const std::string first = play(3);
    CHECK(first == play(3));
    CHECK(first != play(4));
}
