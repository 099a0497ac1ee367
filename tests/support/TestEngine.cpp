#include "support/TestEngine.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <map>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/base/Files.h"
#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/runtime/Time.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HttpRequest.h"

using namespace engine;

namespace {

/// How often the machine has taken this thread's core from it to run another.
/// The processor time that this thread has had.
double ThreadSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return double(spent.tv_sec) + double(spent.tv_nsec) * 1e-9;
}

long SwitchesOut() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

}  // namespace

/// Of real time, for a request of the game to be answered before its frames go on without it.
constexpr std::chrono::milliseconds kAnswerAllowance(2000);
constexpr std::chrono::milliseconds kPauseWhileTransferring(4);
constexpr std::chrono::microseconds kWorkerPoll(200);

TestEngine::TestEngine(uint64_t seed) : TestEngine(seed, {}) {}

TestEngine::TestEngine(uint64_t seed, std::filesystem::path dataFolder)
    : mOptions_{.assetFolders = {mFolder_.Path() / "assets", BuiltInAssetFolder()},
                .dataFolder = dataFolder.empty() ? mFolder_.Path() / "data" : std::move(dataFolder),
                .seed = seed,
                .clock = mClock_,
                .timeZone = "UTC"} {
    std::filesystem::create_directories(mOptions_.dataFolder);
    mEngine_ = std::make_unique<engine::Engine>(mOptions_);
}

TestEngine::~TestEngine() = default;

void TestEngine::AddFile(std::string_view fileName, std::string_view bytes) {
    mFolder_.Write(std::filesystem::path("assets") / fileName, bytes);
}

Handle<Node> TestEngine::Spawn(std::string_view prefabXml, Handle<Node> parent) {
    const std::string path = fmt::format("Spawned{}", ++mSpawned_);
    AddFile(path + ".xml", prefabXml);
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) throw std::runtime_error("the test's prefab was refused");
    return Instantiate(*prefab, parent);
}

void TestEngine::Start(const std::string& scene) {
    if (scene.empty()) AddFile("Scenes/Empty.xml", "<Node/>");
    mEngine_->Start(scene.empty() ? "Empty" : scene);
}

void TestEngine::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        const long switchesBefore = mFrameTimes_ ? SwitchesOut() : 0;
        const double spentBefore = mFrameTimes_ ? ThreadSeconds() : 0.;
        const auto start = std::chrono::steady_clock::now();
        mEngine_->Step();
        if (mFrameTimes_) {
            const auto end = std::chrono::steady_clock::now();
            mLastFrameProcessorSeconds_ = ThreadSeconds() - spentBefore;
            mLastFrameSwitchedOut_ = SwitchesOut() != switchesBefore;
            mFrameTimes_(std::chrono::duration<double>(end - start).count());
        }
        // Other threads cannot be hurried, and the frames here take no time. Without a wait, how far the game had gone
        // by their answers would depend on how busy the machine is, and a time-out could pass before a server has had
        // its turn. The game's own workers always come to an end; a server that does not answer is left to its
        // time-out.
        while (BackgroundWork::AnyHeld()) std::this_thread::sleep_for(kWorkerPoll);
        if (mAfterFrame_) mAfterFrame_();
        if (HttpRequest::AnyPending()) {
            if (mTransfersEndBetweenFrames_) HttpRequest::CatchUp(kAnswerAllowance);
            if (HttpRequest::AnyPending()) std::this_thread::sleep_for(kPauseWhileTransferring);
        }
        if (mPaceStart_) {
            const std::chrono::milliseconds played(mClock_->UtcMillis() - mPaceStartMillis_);
            std::this_thread::sleep_until(*mPaceStart_ + played);
        }
    }
}

void TestEngine::KeepWallPace() {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    mClock_->Advance(now - std::chrono::milliseconds(mClock_->UtcMillis()));
    mPaceStart_ = std::chrono::steady_clock::now();
    mPaceStartMillis_ = mClock_->UtcMillis();
}

void TestEngine::Quit() {
    mEngine_->RequestQuit();
    while (!mEngine_->IsQuitRequested()) Step();
    mEngine_.reset();
}

void TestEngine::RunSeconds(double seconds) {
    Step(RoundToInt(seconds * Time::kFramesPerSecond));
}

bool TestEngine::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double deadline = Time::RealNow() + limitSeconds;
    while (!condition()) {
        if (Time::RealNow() >= deadline) return false;
        Step();
    }
    return true;
}

void TestEngine::Restart() {
    // As the host does: the frames go on while something holds the quit back.
    Quit();
    mEngine_ = std::make_unique<engine::Engine>(mOptions_);
}

void TestEngine::RestartUnseen() {
    mOptions_.drawn = false;
    mOptions_.heard = false;
    Restart();
}

void TestEngine::Kill() {
    Kill([](std::map<std::filesystem::path, std::string>&) {});
}

void TestEngine::Kill(const std::function<void(std::map<std::filesystem::path, std::string>&)>& leaveInstead) {
    namespace fs = std::filesystem;
    const fs::path& data = mOptions_.dataFolder;
    // A kill while a save is on its way to the disk leaves the copies from before it, which the load falls back to.
    // Here it comes once the writes have landed, so that a run is the same every time.
    FileWriter::FinishRunning();
    std::map<fs::path, std::string> kept;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
        if (entry.is_regular_file()) kept[entry.path()] = ReadFile(entry.path()).value_or("");
    }
    leaveInstead(kept);
    mEngine_.reset();
    fs::remove_all(data);
    for (const auto& [file, bytes] : kept) WriteFileAtomically(file, bytes);
    mEngine_ = std::make_unique<engine::Engine>(mOptions_);
}
