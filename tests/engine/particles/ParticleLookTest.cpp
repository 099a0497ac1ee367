/*
 * Draws a single particle under a canvas and samples pixels of the picture around the place where
 * it should be.
 */
#include <doctest/doctest.h>

#include "engine/particles/ParticleSystem.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("under a canvas particles are measured in pixels, take their colour by age and stretch along their flight") {
    TestEngine engine;
    engine.Spawn(R"(<Node><Canvas/><Node>
        <ParticleSystem bursts="0 1" life="2" size="20" speed="100" stretch="1" direction="-90" spread="0"
                        colorOverLife="0 #F00; 0.4 #0F0" sortingOrder="1"/>
    </Node></Node>)");
    // The first step emits and the other 60 make one second. That is half of the life of 2, past
    // the key at 0.4, so the colour is green.
    engine.Step(61);

    const Screenshot shot;
    // The size of 20 and a stretch of 1 at speed 100 make a streak 120 long and 20 wide. Centred
    // on (460, 640), it covers 400 to 520 across and 630 to 650 down; the four samples lie just
    // inside and just outside.
    CHECK(shot.Shows({405, 640}, "#00FF00"));
    CHECK(shot.Shows({515, 640}, "#00FF00"));
    CHECK_FALSE(shot.Shows({395, 640}, "#00FF00"));
    CHECK_FALSE(shot.Shows({460, 655}, "#00FF00"));
}
