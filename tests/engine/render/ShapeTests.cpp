/*
 * Draws meshes, lines, trails and a projected shadow in a PixelScene and checks the screen's
 * pixels by colour or by count. A test spawns its nodes from XML and takes a Screenshot; to test a
 * change, it alters the renderer, the clock or the node and looks again. One world unit is one
 * pixel, so the expected places and areas follow from the XML.
 */
#include <doctest/doctest.h>

#include "PixelScene.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "support/LogWatch.h"

using namespace engine;

TEST_CASE("each sub-mesh takes its material, back faces can be hidden, and a bad index is reported") {
    PixelScene scene;
    const auto renderer = scene
                              .Spawn(R"(<Node><MeshRenderer>
        <material color="#F00"/>
        <materials><Material color="#0F0" hideBackFaces="true"/></materials>
        <mesh subMeshes="0 1 2; 2 3 0">
          <vertices><V position="0 0"/><V position="0 100"/><V position="100 100"/><V position="100 0"/></vertices>
        </mesh></MeshRenderer></Node>)")
                              ->GetComponent<MeshRenderer>();
    const Screenshot front;
    // The first sub-mesh, where y exceeds x, takes the first of the materials; the second has no
    // entry there and falls back to the single material.
    CHECK(front.Shows({20, 80}, "#0F0"));
    CHECK(front.Shows({80, 20}, "#F00"));

    // Both triangles turn their winding: green vanishes, red stays. The third names vertex 4, but
    // the last is 3.
    renderer->mesh->subMeshes = {{0, 2, 1}, {2, 0, 3}, {0, 1, 4}};
    const ExpectedError error("a vertex that is not there");
    const Screenshot back;
    CHECK(back.Shows({20, 80}, "#000"));
    CHECK(back.Shows({80, 20}, "#F00"));
}

TEST_CASE("a line has its width, and round or pointed corners and ends") {
    PixelScene scene;
    const auto line = scene
                          .Spawn(R"(<Node position="100 100">
        <LineRenderer worldSpace="false" points="0 0; 0 200; 0 200; 200 200" startWidth="40" endWidth="40"/></Node>)")
                          ->GetComponent<LineRenderer>();
    const Screenshot pointed;
    // The pointed corner fills its outer square, so the area is the path's length of 400 times the
    // width; the repeated point adds nothing.
    CHECK(pointed.Count(Screen::kRect, "#FFF") == 400 * 40);
    CHECK(pointed.Shows({82, 318}, "#FFF"));

    line->cornerVertices = line->capVertices = 6;
    const Screenshot round;
    // The corner's centre is (100, 300) and its radius 20: this point lies 25.5 away, the next 17.
    CHECK(round.Shows({82, 318}, "#000"));
    CHECK(round.Shows({88, 312}, "#FFF"));
    CHECK(round.Shows({100, 85}, "#FFF"));
    CHECK(round.Shows({315, 300}, "#FFF"));
    CHECK(round.Shows({317, 317}, "#000"));
}

TEST_CASE("a tiled texture repeats along a line and scrolls with game time") {
    PixelScene scene;
    scene.AddQuarters("Quarters");
    scene.Spawn(R"(<Node><LineRenderer points="0 100; 400 100" startWidth="40" endWidth="40" tiled="true">
        <material texture="Quarters" textureScale="0.01 1" scroll="-1 0"/></LineRenderer></Node>)");
    const Screenshot before;
    CHECK(before.Shows({325, 110}, "#F00"));
    CHECK(before.Shows({375, 110}, "#0F0"));

    Time::SetScale(0.5f);
    scene.RunSeconds(1);
    // Half a second of game time scrolls half a tile, from u 3.25 into the green half. A full
    // second would scroll a whole tile and still show red.
    CHECK(Screenshot().Shows({325, 110}, "#0F0"));
}

TEST_CASE("a trail follows its node, stands still in a pause, fades with age and is gone after reuse") {
    PixelScene scene;
    const auto node = scene.Spawn("<Node position='100 0'><TrailRenderer seconds='0.5' width='0 20; 1 20'/></Node>");
    const auto trail = node->GetComponent<TrailRenderer>();
    for (int frame = 1; frame <= 60; ++frame) {
        node->SetPosition({100, frame * 10, 0});
        scene.Step();
    }
    Time::SetScale(0.f);
    scene.RunSeconds(1);
    // Half a second keeps 30 steps of 10 pixels, and the pause ages none of them.
    CHECK(Screenshot().Count(Screen::kRect, "#FFF") == doctest::Approx(300 * 20).epsilon(0.04));

    Time::SetScale(1.f);
    scene.RunSeconds(0.25);
    CHECK(Screenshot().Count(Screen::kRect, "#FFF") == doctest::Approx(150 * 20).epsilon(0.08));

    node->SetActive(false);
    node->SetPosition({500, 100, 0});
    node->SetActive(true);
    scene.Step();
    CHECK(trail->Points().size() == 1);
}

TEST_CASE("a shadow falls on the ground, below its caster") {
    PixelScene scene;
    // The tilted caster reaches to z -32, which is behind the camera's usual place at -10.
    scene.camera->SetPosition({360, 640, -100});
    scene.Square("200 200", "size='4 4' sortingLayer='Background'");
    scene.Spawn(R"(<Node position="200 200" scale="100" rotation="40 0 0">
        <SpriteRenderer sprite="Common[White]" color="#F00"/>
        <ProjectedShadow sprite="Common[White]" size="0.5" opacity="0.5" freezeX="true" groundZ="50" slant="1 -1"/></Node>)");
    const Screenshot shot;
    CHECK(shot.Shows({225, 175}, "#F00"));
    // The ground lies 50 behind the caster, so the slant moves the shadow by (50, -50). This area
    // starts at the caster's right edge; a shadow tilted like the caster would not fill its height
    // of 100.
    CHECK(shot.Count({250, 100, 50, 100}, "#808080") == 5000);
}
