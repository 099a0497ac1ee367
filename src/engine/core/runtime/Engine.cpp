/*
 * Holds one run of the game: the single live engine, its systems and the fixed order in which a
 * frame passes through them. The constructor publishes itself in gCurrent, which AdoptSystem goes
 * through, so it is set before the first system is made. The host then calls Start and, for each
 * frame, Step, which interleaves system phases with the world's updates, routines and posted work,
 * and closes with deferred work and the decision on a quit. The destructor ends nodes before
 * systems and clears gCurrent last.
 */
#include "engine/core/runtime/Engine.h"

#include "engine/core/base/Log.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/RoutineScheduler.h"
#include "engine/core/runtime/StartHook.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/SceneChanger.h"
#include "engine/core/scene/World.h"

namespace engine {
namespace {

/// Objects destroyed in a frame are freed this many a frame, oldest first: an enemy's tree freed at once would make
/// its kill's frame stand out. A count, not a time, so that a run replays the same.
constexpr size_t kFreedPerFrame = 8;

Engine* gCurrent = nullptr;
std::mutex gResetsMutex;

// Allocated once and never deleted, so the list stays usable while static objects are being built
// or destroyed.
std::vector<std::function<void()>>& EndOfRunResets() {
    static auto* const resets = new std::vector<std::function<void()>>;
    return *resets;
}

// Gives the newest reset first and lets go of the lock before it runs, so a reset may itself
// register another. An empty function tells the caller that none is left.
std::function<void()> TakeLastReset() {
    const std::lock_guard lock(gResetsMutex);
    if (EndOfRunResets().empty()) return nullptr;
    std::function<void()> reset = std::move(EndOfRunResets().back());
    EndOfRunResets().pop_back();
    return reset;
}

void ResetPerRunVariables() {
    while (const std::function<void()> reset = TakeLastReset()) reset();
}

}  // namespace

void detail::AdoptSystem(std::unique_ptr<System> system, void (*forget)()) {
    Engine::Current().mSystems_.push_back({std::move(system), forget});
}

void detail::AtEndOfRun(std::function<void()> reset) {
    const std::lock_guard lock(gResetsMutex);
    EndOfRunResets().push_back(std::move(reset));
}

RandomSource& Random::Source() {
    return Engine::Current().mRandom_;
}

Engine::Engine(EngineOptions options)
    : mOptions_(std::move(options)),
      mTimeZone_(mOptions_.timeZone.empty() ? TimeZone::OfMachine() : TimeZone::Named(mOptions_.timeZone)),
      mRandom_(mOptions_.seed),
      mSettings_(mOptions_.dataFolder / "settings.json") {
    if (gCurrent) throw std::logic_error("an engine is running already");
    gCurrent = this;
    Time::sState_ = Time::kAtStart;
    // Made first so that it ends last: other systems may still look at nodes as they end.
    Use<World>();
}

Engine::~Engine() {
    mQuitting_ = true;
    Use<World>().AnnounceQuit();
    Use<World>().DestroyEverything();
    mMainThread_->Close();
    Use<World>().FreeDestroyed();
    ResetPerRunVariables();
    EndSystems();
    // A system may register new resets while it ends, so they are run once more.
    ResetPerRunVariables();
    mSettings_.Save();
    gCurrent = nullptr;
}

// The newest system ends first. Its entry has left the list before forget runs, and the system
// itself is destroyed after that, when last goes out of scope.
void Engine::EndSystems() {
    while (!mSystems_.empty()) {
        const OwnedSystem last = std::move(mSystems_.back());
        mSystems_.pop_back();
        last.forget();
    }
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

bool Engine::Draws() {
    return !Exists() || Current().mOptions_.drawn;
}

bool Engine::Sounds() {
    return !Exists() || Current().mOptions_.heard;
}

void Engine::Start(const std::string& firstScene) {
    StartHook::RunAll(StartHook::eBeforeFirstScene);
    Use<SceneChanger>().ChangeNow(firstScene);
    StartHook::RunAll(StartHook::eAfterFirstScene);
}

void Engine::Step() {
    if (std::exchange(mStepping_, true)) throw std::logic_error("a frame cannot run inside another");
    World& world = Use<World>();
    RoutineScheduler& routines = Use<RoutineScheduler>();

    Time::BeginFrame();
    mOptions_.clock->OnFrame();
    world.StartQueued();
    mMainThread_->RunPosted();
    RunPhases(Phase::eInput, Phase::eTriggers);
    world.updates.Run();
    RunPhases(Phase::eBehaviours, Phase::eBehaviours);
    routines.ResumeDue();
    RunPhases(Phase::eTweens, Phase::eSkeletons);
    world.lateUpdates.Run();
    RunPhases(Phase::eParticles, Phase::eAudio);
    routines.ResumeAtEndOfFrame();

    world.DestroyDue();
    Use<SceneChanger>().Advance();
    // What the last steps made or removed must not be drawn before it has started and is laid out.
    RunPhases(Phase::eLayout, Phase::eLayout);
    // With 20 destroyed objects waiting, three frames free 8, 8 and 4.
    world.FreeSomeDestroyed(kFreedPerFrame);
    RunEndOfFrame();
    mSettings_.Save();
    mStepping_ = false;
    if (mQuitRequested_ && !mQuitGranted_) ++mQuitHeldFrames_;
    GrantQuitUnlessHeld();
}

void Engine::RequestQuit() {
    if (std::exchange(mQuitRequested_, true)) return;
    OnQuitAsked();
    GrantQuitUnlessHeld();
}

void Engine::HoldQuitWhile(std::function<bool()> pending) {
    mQuitHolds_.push_back(std::move(pending));
}

// A hold that gives false is dropped and not asked again. If a quit is asked between frames and a
// hold stays true, the end of the 180th Step grants it anyway, since 3 * 60 held frames have then
// been counted.
void Engine::GrantQuitUnlessHeld() {
    if (!mQuitRequested_ || mQuitGranted_) return;
    std::erase_if(mQuitHolds_, [](const std::function<bool()>& pending) {
        bool holds = false;
        Guarded("a hold on the quit", [&] { holds = pending(); });
        return !holds;
    });
    mQuitGranted_ = mQuitHolds_.empty() || mQuitHeldFrames_ >= kQuitHoldFrames;
}

void Engine::AtEndOfFrame(std::function<void()> work) {
    if (!mStepping_) return Guarded("the end of a frame", work);
    mEndOfFrame_.push_back(std::move(work));
}

void Engine::RunEndOfFrame() {
    // What runs here may ask for more.
    while (!mEndOfFrame_.empty()) {
        // The batch is moved out first, so work that calls AtEndOfFrame adds to a fresh list,
        // which the outer loop runs in this same frame.
        for (const std::function<void()>& work : std::exchange(mEndOfFrame_, {})) Guarded("the end of a frame", work);
    }
}

// Queued starts run before each phase and once after the last, so what one phase creates has
// started before the next begins.
void Engine::RunPhases(Phase first, Phase last) {
    World& world = Use<World>();
    for (auto phase = first; phase <= last; phase = static_cast<Phase>(static_cast<int>(phase) + 1)) {
        world.StartQueued();
        // By index: a step may make another system.
        for (size_t i = 0; i < mSystems_.size(); ++i) {
            System& system = *mSystems_[i].system;
            if (system.GetPhase() == phase) Guarded("a system", [&] { system.Step(); });
        }
    }
    world.StartQueued();
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(mFocused_, focused) != focused) Use<World>().AnnounceFocus(focused);
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(mPaused_, paused) != paused) Use<World>().AnnouncePause(paused);
}

}  // namespace engine
