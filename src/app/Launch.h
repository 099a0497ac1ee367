#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

struct LaunchOptions {
    /// "host" or "host:port" of a game server; empty for the settings' own.
    std::string server;
    /// A file of NetSettings, or empty.
    std::string serverSettings;
    /// Loads only this scene, and starts no game in it.
    std::string firstScene;
    /// Selects the battle to fly, once there is a player; by default the first stage.
    std::function<void()> chooseBattle;
    /// The program that flies the battles of the game's own server again before it pays them, as the game finds it
    /// beside itself; empty for none, and then the server pays each battle on its report, within its bounds.
    std::filesystem::path judge;
};

/// Starts the game on a new engine. The program and the scripted player both come through here.
/// What it throws has a line for the user.
void Launch(engine::Engine& engine, const LaunchOptions& options);
