#pragma once

#include <chrono>
#include <cmath>

#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/state/PlayerSettings.h"
#include "support/game/TestGame.h"

/// A game whose frames take as long on the real clock as the rate asks; the logic still steps at 60 Hz.
struct Watched {
    Watched() {
        game.Start();
        watch = Node::Create("Watch")->AddComponent<ChangeResolutionByCheckFPS>();
        game.Step();
    }

    void RunAt(int framesPerSecond, double seconds) {
        const auto count = static_cast<int>(std::lround(seconds * framesPerSecond));
        const auto extra = std::chrono::milliseconds(1000 / framesPerSecond - 1000 / 60);
        for (int i = 0; i < count; ++i) {
            game.Clock().Advance(extra);
            game.Step();
        }
    }
    bool Offered() const { return Running<PlayerSettings>().mHadShowChangeQualityHint_; }

    TestGame game;
    Handle<ChangeResolutionByCheckFPS> watch;
};
