/*
 * Plays one clip on the same skeleton twice, once through a camera in the world and once on a
 * canvas, and compares screen pixels with a single set of expected points. Each round starts its
 * own engine, spawns the figure, runs the clip to its end and then tints it.
 */
#include <doctest/doctest.h>

#include "engine/animation/skeleton/Skeleton.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("a figure looks the same in the world as in the UI") {
    // Both put the figure's origin in the middle of the screen, at one pixel to the pixel.
    for (const char* stage : {
             R"(<Node><Node position="0 0 -10"><Camera orthographic="true" size="6.4"/></Node>
                <Node><SkeletonRenderer data="Chest" clip="open" loop="false" skin="gold"/></Node></Node>)",
             R"(<Node><Canvas/><Node><UiRect size="50 50" pivot="0 0"/>
                <SkeletonGraphic data="Chest" clip="open" loop="false" skin="gold"/></Node></Node>)"}) {
        TestEngine game;
        game.AddFile("Chest.xml", R"(<SkeletonData>
            <bones><Bone name="Box" sprite="Common[White]" size="200 100" color="#00F"><bones>
                <Bone name="Lid" sprite="Common[White]" size="200 20" position="0 40"/></bones></Bone></bones>
            <skins><Skin key="gold"><Look bone="Lid" color="#FF0"/></Skin></skins>
            <clips><Clip name="open"><tracks><Track node="Lid" offset="0: 0; 1: 80 60" angle="0: 0; 1: 90"/></tracks></Clip></clips>
        </SkeletonData>)");
        const auto skeleton = game.Spawn(stage)->GetComponentInChildren<Skeleton>();
        game.RunSeconds(1);
        const Screenshot open;
        open.Keep("figure");
        CHECK(open.Shows({270, 680}, "#00F"));
        // The lid rests at 40 and is moved by 80 60, so it stands 80 right of and 100 above the
        // origin, turned upright. This point also lies on the box, so the lid must be drawn over
        // it.
        CHECK(open.Shows({440, 660}, "#FF0"));
        CHECK(open.Shows({440, 830}, "#FF0"));

        skeleton->SetColor(Color::Parse("#F0F"));
        game.Step();
        // The tint multiplies the skin's colour: yellow times magenta leaves red.
        CHECK(Screenshot().Shows({440, 830}, "#F00"));
    }
}
