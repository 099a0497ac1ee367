#pragma once

#include <string>

namespace engine {
class Engine;
}

struct LaunchOptions {
    /// "host" or "host:port" of a game server; empty for the settings' own.
    std::string server;
    /// A file of NetSettings, or empty.
    std::string serverSettings;
    /// Empty for the game's own first scene.
    std::string firstScene;
};

/// Starts the game on a new engine. The program and the scripted player both come through here.
/// What it throws has a line for the user.
void Launch(engine::Engine& engine, const LaunchOptions& options);
