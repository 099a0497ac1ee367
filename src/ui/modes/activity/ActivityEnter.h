#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Prelude.h"
#include "ui/modes/ModeEntry.h"

class Activity;

/// How the activity windows of the illegal zone and the world boss take the player into a battle: the enter request,
/// the stamina and entries that it must find, the payment, and the curtain. A free entry costs one of the day's
/// entries and, with energy on, the activity's stamina; an entry for gems costs the gems that the server takes.
class ActivityEnter {
public:
    static constexpr int kNoEntriesTip = 50;

    /// What a window gives of one start.
    struct Values {
        std::shared_ptr<Activity> activity;
        /// The illegal zone's level row, or -1.
        int extraIndex = -1;
        /// The stamina of an energy entry.
        int stamina = 0;
        /// From the payment to the curtain, in game seconds.
        float waitSeconds = 0.f;
        /// The stage's downloads: the set's missing bundles, and the prompt's stage. None for the world boss.
        std::function<std::vector<std::string>()> missingBundles;
        int promptStage = 0;
        /// The window's own part of the commit, before the curtain's wait.
        std::function<void()> commit;
        /// Analytics of the commit, after the shield.
        std::function<void()> committed;
    };

    explicit ActivityEnter(Component& window) : mEntry_(window), mWindow_(&window) {}

    /// One tap sends one request: a start while one waits for its download or its reply is dropped, and so is any
    /// after one that the server accepted, whose battle is on its way.
    void Enter(bool useGems, Values values);
    bool IsCommitted() const { return *mCommitted_; }
    bool IsPending() const { return mEntry_.IsPending(); }

    /// The energy switch, which the remote value "active_energy" sets at start-up.
    static bool UsesEnergy();

private:
    static void Commit(bool useGems, const Values& values, uint32_t diamond, int buyRemaining, int enterRemaining);

    ModeEntry mEntry_;
    Handle<Component> mWindow_;
    /// Shared with the reply, which may outlive the window.
    std::shared_ptr<bool> mCommitted_ = std::make_shared<bool>(false);
};
