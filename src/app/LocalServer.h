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
    /// and their manifest to serve in place of those that the build wrote. With a judge program, the battles that it
    /// flies are flown again by a pool of its processes before they are paid, each settled in the frame that sent it;
    /// a program that is not there is said in the log, and the battles are paid on their reports within their bounds.
    static Handle<LocalServer> Start(std::optional<backend::ServerKeys> keys = {}, std::filesystem::path downloads = {},
                                     const std::filesystem::path& judge = {});

    /// The judge's processes for a device: one, or two where it has the processors, since the game settles one
    /// battle at a time and the player's frames want the rest.
    static int JudgeProcesses();

    backend::Backend& Server() { return *mBackend_; }

private:
    void LateUpdate() override;
    void OnDestroy() override;

    std::unique_ptr<backend::Backend> mBackend_;
};
