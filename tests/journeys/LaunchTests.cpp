#include <doctest/doctest.h>

#include "net/NetSettings.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Journey.h"

TEST_CASE("the server options reach the network's settings, and the named server wins over the file's") {
    const TempFolder folder;
    const std::string file = folder.Write("servers.json", R"({"host": "file.test", "httpRoot": "http://api.test"})");
    Journey game;
    game.Begin({.server = "chosen.test:7000", .serverSettings = file});
    const NetSettings& settings = NetSettings::Current();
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
