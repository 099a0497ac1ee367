#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Clock.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/runtime/System.h"
#include "engine/core/scene/Event.h"

namespace engine {

struct EngineOptions {
    /// Where the built-in assets lie; the first folder that has a file wins.
    std::vector<std::filesystem::path> assetFolders;
    /// Where the game keeps its files, the settings among them.
    std::filesystem::path dataFolder;
    uint64_t seed = 0;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    /// Empty for the machine's.
    std::string timeZone;
    /// False for a run whose frames nobody sees: what only readies pictures ahead of their first frame, the glyphs of
    /// texts to come, is left undone. The logic runs as it does on a screen.
    bool drawn = true;
    /// False for a run that nobody hears: a sound's file is read only as far as its length, which is all that the
    /// logic asks of it.
    bool heard = true;
};

/// One run of the game's logic. It needs no window: whoever hosts it calls Step, and draws if it wants to.
/// There is at most one at a time. Destroying it quits: OnQuit, then every node is destroyed, then every system.
class Engine {
public:
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Throws std::logic_error when none is running.
    static Engine& Current();
    static bool Exists();
    /// False only while an engine runs whose frames are never drawn.
    static bool Draws();
    /// False only while an engine runs whose sounds are never heard.
    static bool Sounds();

    /// Runs the start hooks around the creation of the first scene.
    void Start(const std::string& firstScene);
    /// One frame of 1/60 s.
    void Step();
    /// Runs the work at the end of the frame, after all else that it does, so that what many steps ask for can be done
    /// once. Outside a frame it runs at once.
    void AtEndOfFrame(std::function<void()> work);

    /// The host reports these; components hear of each change.
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    bool IsFocused() const { return mFocused_; }

    /// Asks the host to end the run. Those listening to OnQuitAsked hear of it first, and what they hold back with
    /// HoldQuitWhile may finish before the end, which comes after this frame when nothing holds it.
    void RequestQuit();
    /// True once a quit was asked and nothing holds it any longer: the host ends the run then.
    bool IsQuitRequested() const { return mQuitGranted_; }
    /// Heard once, when a quit is first asked: the place to send what must reach a server before the process ends.
    Event<> OnQuitAsked;
    /// Keeps an asked quit waiting while `pending` gives true, tested after each frame, for kQuitHoldFrames at most:
    /// a server that does not answer must not keep the game open.
    void HoldQuitWhile(std::function<bool()> pending);
    static constexpr int kQuitHoldFrames = 3 * 60;
    /// True while the engine is being destroyed.
    bool IsQuitting() const { return mQuitting_; }

    const EngineOptions& Options() const { return mOptions_; }
    const std::filesystem::path& DataFolder() const { return mOptions_.dataFolder; }
    const Clock& GetClock() const { return *mOptions_.clock; }
    const TimeZone& GetTimeZone() const { return mTimeZone_; }

private:
    friend class MainThread;
    friend class Random;
    friend class Settings;
    friend void detail::AdoptSystem(std::unique_ptr<System>, void (*)());

    struct OwnedSystem {
        std::unique_ptr<System> system;
        void (*forget)();
    };

    void RunPhases(Phase first, Phase last);
    void RunEndOfFrame();
    void GrantQuitUnlessHeld();
    void EndSystems();

    EngineOptions mOptions_;
    TimeZone mTimeZone_;
    RandomSource mRandom_;
    Settings mSettings_;
    std::shared_ptr<MainThread> mMainThread_ = std::make_shared<MainThread>();
    std::vector<OwnedSystem> mSystems_;
    std::vector<std::function<void()>> mEndOfFrame_;
    bool mStepping_ = false;
    bool mFocused_ = true;
    bool mPaused_ = false;
    bool mQuitRequested_ = false;
    bool mQuitGranted_ = false;
    int mQuitHeldFrames_ = 0;
    std::vector<std::function<bool()>> mQuitHolds_;
    bool mQuitting_ = false;
};

}  // namespace engine
