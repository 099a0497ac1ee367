/*
 * Plays a script of commands through a Journey and tells the outcome by the exit code: success
 * once the script has played through, failure with the message on the error stream when a standard
 * exception ends it.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/base/Files.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"
#include "support/player/JourneyScript.h"

int main(int argc, char** argv) {
    try {
        std::string scriptFile;
        uint64_t seed = 1;
        LaunchOptions launch;
        CLI::App commandLine("Plays the game by a script, with no window. See docs/testing.md.", "contrail-drive");
        commandLine.add_option("SCRIPT", scriptFile, "A file of commands, or - for the standard input")->required();
        commandLine.add_option("--seed", seed, "Where the random numbers start");
        commandLine.add_option("--scene", launch.firstScene, "Start in this scene");
        // On a bad argument or a call for help this macro returns from main itself, so nothing
        // below runs.
        CLI11_PARSE(commandLine, argc, argv);

        const std::optional<std::string> script =
            scriptFile == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {}) : ReadFile(scriptFile);
        // Empty standard input still counts as a script; only ReadFile can leave this without a
        // value.
        if (!script) throw std::runtime_error("cannot read " + scriptFile);
        LogWatch::Install();
        Journey game(seed);
        game.Begin(launch);
        PlayScript(game, *script, scriptFile, std::cout);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
