#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Node.h"
#include "support/TempFolder.h"

/// An engine for one test: no window, a virtual clock, a fixed seed, an empty data folder, and the game's compiled
/// assets under whatever files the test adds. Start hooks and a first scene run only if the test calls Start.
class TestEngine {
public:
    /// Monday 2 March 2026, noon, in UTC, which is also the test's time zone.
    static constexpr int64_t kStartUtcMillis = 1772452800000;

    explicit TestEngine(uint64_t seed = 1);
    /// With its data in that folder, which outlives it: for a device that another process uses before or after.
    TestEngine(uint64_t seed, std::filesystem::path dataFolder);
    ~TestEngine();

    engine::Engine& operator*() { return *mEngine_; }
    engine::Engine* operator->() { return mEngine_.get(); }
    engine::VirtualClock& Clock() { return *mClock_; }

    /// Adds a built-in asset file, such as "Enemies/Drone.xml".
    void AddFile(std::string_view fileName, std::string_view bytes);
    /// Instantiates a prefab that is written in the test; throws if it is refused.
    engine::Handle<engine::Node> Spawn(std::string_view prefabXml, engine::Handle<engine::Node> parent = {});
    /// Runs the start hooks and the first scene, by default an empty one.
    void Start(const std::string& scene = {});

    void Step(int frames = 1);
    /// Hears how long each frame that Step runs took in real seconds, the waits for other threads after it aside.
    /// Empty to stop.
    void TimeFrames(std::function<void(double seconds)> heard) { mFrameTimes_ = std::move(heard); }
    /// While TimeFrames hears a frame: whether the machine took the core from the frame's thread in the middle of it
    /// to run another (a busy machine does, for a few milliseconds at a time), so that its time is partly another
    /// program's.
    bool LastFrameSwitchedOut() const { return mLastFrameSwitchedOut_; }
    /// While TimeFrames hears a frame: the processor time that the frame's thread spent on it, whatever other threads
    /// and programs took of the machine meanwhile.
    double LastFrameProcessorSeconds() const { return mLastFrameProcessorSeconds_; }
    /// Runs after each frame that Step runs, such as showing it in a window. Empty to stop.
    void AfterEachFrame(std::function<void()> work) { mAfterFrame_ = std::move(work); }
    /// Real seconds, to the nearest frame.
    void RunSeconds(double seconds);
    /// Steps until the condition holds; false if it does not within the real seconds given.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 10);
    /// Lets HTTP transfers go at their own pace instead of ending between two frames, for a test that watches one
    /// under way. How far the game gets meanwhile then depends on how busy the machine is.
    void WatchTransfers() { mTransfersEndBetweenFrames_ = false; }
    /// Sets the clock to the wall clock's time and from then on keeps each frame to the wall clock's pace, for a game
    /// whose server runs in another process: that server keeps the world's time, answers in its own, and hears other
    /// players who run at the same pace.
    void KeepWallPace();

    /// Quits, as the game does, and starts no engine again.
    void Quit();

    /// Quits, as the game does, and starts a new engine on the same folders and clock.
    void Restart();
    /// Starts again as a run that nobody sees or hears, as the judge's is.
    void RestartUnseen();
    /// The same as for a process that was killed: the data folder is left as it was at this instant, and nothing that
    /// quitting would write reaches it.
    void Kill();
    /// The same, with the files that the kill leaves, by full path, changed first: for a kill at an instant that the
    /// test found earlier, such as one in the middle of a write.
    void Kill(const std::function<void(std::map<std::filesystem::path, std::string>&)>& leaveInstead);

private:
    TempFolder mFolder_;
    std::shared_ptr<engine::VirtualClock> mClock_ = std::make_shared<engine::VirtualClock>(kStartUtcMillis);
    engine::EngineOptions mOptions_;
    std::unique_ptr<engine::Engine> mEngine_;
    int mSpawned_ = 0;
    bool mTransfersEndBetweenFrames_ = true;
    std::optional<std::chrono::steady_clock::time_point> mPaceStart_;
    int64_t mPaceStartMillis_ = 0;
    std::function<void(double)> mFrameTimes_;
    bool mLastFrameSwitchedOut_ = false;
    double mLastFrameProcessorSeconds_ = 0.;
    std::function<void()> mAfterFrame_;
};
