/*
 * Checks the helpers around animators, particles, shader properties and skeletons on scenes
 * spawned from inline XML. Each test builds its own engine, calls the helper or lets frames run,
 * and then reads the result back from the component or clip that was changed.
 */
#include <doctest/doctest.h>

#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/skeleton/Skeleton.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/effects/AnimatorHelper.h"
#include "framework/effects/SkeletalAnimationExtension.h"
#include "framework/effects/UI_ParticleRenderOption.h"
#include "support/TestEngine.h"

TEST_CASE("events go to the named clips, with the parameter or the clip's name") {
    TestEngine game;
    const Handle<Node> node = game.Spawn(R"(<Node><Animator/><Node><Animator><controller><layers><Layer><states>
        <State name="Idle"><clip length="2"/></State><State name="Hit"><clip length="1"/></State>
        </states></Layer></layers></controller></Animator></Node></Node>)");
    AnimatorHelper::FindAndAddStateStartEvent(*node, "Begin", 5, "Idle", true);
    AnimatorHelper::FindAndAddEvent(*node, "Mid", "hit", 0.5f, "Hit", true);
    // An empty clip name with false reaches both clips, and each gets the event at its own length:
    // 2 for Idle, 1 for Hit.
    AnimatorHelper::FindAndAddStateEndEvent(*node, "End", 5, "", false);

    std::string events;
    AnimatorHelper::FindAnimationClips(*node, [&](AnimationClip& clip) {
        for (const ClipEvent& event : clip.events)
            events += Format("{0}:{1}({2}) ", event.time, event.name, event.argument);
    });
    CHECK(events == "0:Begin(5) 2:End(5) 0.5:Mid(Hit) 1:End(5) ");
}

TEST_CASE("particles take their canvas's order and keep their own as a fudge") {
    TestEngine game;
    const Handle<Node> node = game.Spawn(R"(<Node><Canvas sortingOrder="100"/><UI_ParticleRenderOption destCanvas="."/>
        <Node active="false"><ParticleSystem sortingOrder="3"/></Node></Node>)");
    // The child is inactive, so the search has to include inactive nodes to find it.
    const auto particles = node->GetComponentInChildren<ParticleSystem>(Search::eIncludeInactive);
    game.Step();
    CHECK(particles->SortingOrder() == 100);
    // The particles' own order of 3 becomes -3 / 10 = -0.3.
    CHECK(particles->SortingFudge() == doctest::Approx(-0.3));
    node->GetComponent<UI_ParticleRenderOption>()->CheckCavansAndRoot();
    // A second check starts from the 100 that the first one set and adds its share to the fudge:
    // -0.3 - 100 / 10 = -10.3.
    CHECK(particles->SortingFudge() == doctest::Approx(-10.3));
}

TEST_CASE("while the game is paused, real time still reaches a shader and random changes wait") {
    TestEngine game;
    const Handle<Node> node = game.Spawn(R"(<Node><ParticleSystem/>
        <UI_ParticleRenderUVUnTimeScale ps="." propertyName="_Clock"/>
        <RendererShaderPropertyRandomControl propertyName="_Pick" changeTime="0.5"/></Node>)");
    const MaterialProperties& properties = node->GetComponent<Renderer>()->Properties();
    Time::SetScale(0.f);
    game.RunSeconds(2);
    CHECK(properties.GetFloat("_Clock") == 2.f);
    CHECK_FALSE(properties.GetFloat("_Pick"));
    Time::SetScale(1.f);
    // The change time counts scaled time: two seconds at scale 0 brought no change, while 0.6 s at
    // scale 1 passes the 0.5 s once.
    game.RunSeconds(0.6);
    CHECK(properties.GetFloat("_Pick") == 0.f);
}

TEST_CASE("a figure in a window takes over the skin and clip of one in the world") {
    TestEngine game;
    const Handle<Skeleton> world = game.Spawn(R"(<Node><SkeletonRenderer skin="Red" clip="Wave" loop="false"><data>
        <skins><Skin key="Red"/></skins><clips><Clip name="Wave" length="0.1"/></clips>
        </data></SkeletonRenderer></Node>)")
                                       ->GetComponent<Skeleton>();
    const Handle<Skeleton> widget = game.Spawn("<Node><SkeletonGraphic/></Node>")->GetComponent<Skeleton>();
    SkeletalAnimationExtension::CopyDataFrom(*widget, *world);
    game.RunSeconds(0.5);
    CHECK(widget->Skin() == "Red");
    CHECK(widget->CurrentClip() == "Wave");
    // Wave lasts 0.1 s, so a copy that kept the source's loop setting would have completed well
    // before 0.5 s; the copy loops instead.
    CHECK_FALSE(widget->IsComplete());
}
