#pragma once

#include <memory>
#include <optional>

#include "backend/Backend.h"
#include "framework/Prelude.h"

/// The built-in back end, served late in each frame on the game's own clock, so that a run is the same however busy
/// the machine is. It outlives scene changes.
class LocalServer final : public Component {
public:
    /// Starts it on loopback and free ports, with its store and keys in the data folder, and points the network
    /// settings at it. A test may bring keys of its own, to save the time of making them, and a folder of bundles
    /// and their manifest to serve in place of those that the build wrote.
    static Handle<LocalServer> Start(std::optional<backend::ServerKeys> keys = {},
                                     std::filesystem::path downloads = {});

    backend::Backend& Server() { return *mBackend_; }

private:
    void LateUpdate() override;
    void OnDestroy() override;

    std::unique_ptr<backend::Backend> mBackend_;
};
