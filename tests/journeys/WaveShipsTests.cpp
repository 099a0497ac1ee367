#include <doctest/doctest.h>

#include "battle/waves/ShipsAhead.h"
#include "battle/waves/WaveController.h"
#include "engine/assets/Assets.h"
#include "support/journey/PerfectPlay.h"

namespace {

constexpr int kTracedFrames = 300;

struct WaveTrace {
    std::vector<std::string> frames;
    /// For each ship, the frame in which it first showed.
    std::vector<int> shown;
    int dartsWaitingBefore = 0;
    int dartsWaitingAfter = 0;
};

int DartsWaiting() {
    const Handle<ShipsAhead> ahead = ShipsAhead::Current();
    return ahead ? ahead->Waiting(*Assets::LoadPrefab("Enemies/Dart")) : 0;
}

/// Every ship of the first stage's second wave, frame by frame from the frame in which it is built: whether it shows,
/// and where it is. The plane holds its fire, so that only the wave moves them.
WaveTrace TraceSecondWave(bool withCopiesAhead) {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    if (!withCopiesAhead) ShipsAhead::Current()->GetNode().DestroyNow();
    REQUIRE(PlayUntil(game, [] { return Battle().GetCurrentWaveIndex() == 1; }, 60));
    plane::SetFiring(false);

    WaveTrace trace;
    trace.dartsWaitingBefore = DartsWaiting();
    const Handle<WaveController> first = Battle().mCurrentWaveController_;
    const auto hasCome = [&] {
        LeaveMerchant();
        Pilot::AnswerSuppliesAndWheels();
        return Battle().mCurrentWaveController_ && Battle().mCurrentWaveController_ != first;
    };
    REQUIRE(game.RunUntil(hasCome, 10));
    trace.dartsWaitingAfter = DartsWaiting();
    const auto ships = Battle().mCurrentWaveController_->GetNode().Children();
    trace.shown.resize(ships.size(), -1);
    for (int frame = 0; frame < kTracedFrames; ++frame, game.Step()) {
        std::string line = fmt::format("{}:", Time::FrameCount());
        for (size_t index = 0; index < ships.size(); ++index) {
            const Handle<Node>& ship = ships[index];
            if (!ship) {
                line += " gone";
                continue;
            }
            const Vec3 at = ship->Position();
            line += fmt::format(" {} {} {:.4f} {:.4f}", ship->Name(), ship->IsActive(), at.x, at.y);
            if (ship->IsActive() && trace.shown[index] < 0) trace.shown[index] = frame;
        }
        trace.frames.push_back(std::move(line));
    }
    return trace;
}

}  // namespace

TEST_CASE("ships made ahead come in the same frames and places as ships made when their wave is built") {
    const WaveTrace ahead = TraceSecondWave(true);
    const WaveTrace built = TraceSecondWave(false);

    // Five darts, then four drones, each showing in a frame of its own.
    REQUIRE(ahead.shown.size() == 9);
    std::vector<int> shown = ahead.shown;
    std::ranges::sort(shown);
    CHECK(shown.front() >= 0);
    CHECK(std::ranges::adjacent_find(shown) == shown.end());
    // The wave's own frame makes up the five darts that it took.
    CHECK(ahead.dartsWaitingBefore >= 5);
    CHECK(ahead.dartsWaitingAfter == ahead.dartsWaitingBefore);
    CHECK(built.dartsWaitingBefore == 0);

    REQUIRE(ahead.frames.size() == built.frames.size());
    for (size_t frame = 0; frame < ahead.frames.size(); ++frame) {
        if (ahead.frames[frame] == built.frames[frame]) continue;
        CHECK(ahead.frames[frame] == built.frames[frame]);
        break;
    }
}
