#include <CLI/CLI.hpp>
#include <random>

#include "app/Launch.h"
#include "backend/judge/JudgePool.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

constexpr std::string_view kFolderName = "contrail";
constexpr int kBadUsage = 2;

struct Options {
    std::string dataFolder;
    uint64_t seed = std::random_device()();
    LaunchOptions launch;
};

void Play(const Options& options) {
    const bool ownFolder = !options.dataFolder.empty();
    const std::filesystem::path dataFolder =
        ownFolder ? std::filesystem::absolute(options.dataFolder) : UserDataFolder(kFolderName);
    const std::filesystem::path logFolder = ownFolder ? dataFolder : UserStateFolder(kFolderName);
    RequireWritableFolder(dataFolder);
    RequireWritableFolder(logFolder);
    Log::OpenFile(logFolder / "contrail.log");
    Log::Info("Starting with --seed {}", options.seed);

    Window window("Contrail");
    LaunchOptions launch = options.launch;
    launch.judge = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram());
    Engine engine({.assetFolders = {BuiltInAssetFolder()}, .dataFolder = dataFolder, .seed = options.seed});
    Use<AudioOutput>().OpenDevice();
    Launch(engine, launch);
    RunInWindow(engine, window);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options;
    CLI::App commandLine("Contrail, a vertical shoot-'em-up.", "contrail");
    commandLine
        .add_option("--data-dir", options.dataFolder, "Keep saves, settings and the log here, not in the XDG folders")
        ->type_name("FOLDER");
    commandLine.add_option("--server", options.launch.server, "The game server to play on")->type_name("HOST[:PORT]");
    commandLine
        .add_option("--server-settings", options.launch.serverSettings, "The servers' addresses and keys, as JSON")
        ->type_name("FILE");
    commandLine.add_option("--seed", options.seed, "Start the random numbers here, to repeat a run")
        ->type_name("NUMBER");

    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "contrail: {} (see --help)\n", error.what());
        return kBadUsage;
    }
    Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "contrail: {}\n", error.what());
    return EXIT_FAILURE;
}
