/*
 * Plays animators, timelines, skeletons and videos frame by frame and checks poses, event order
 * and completion. The markup constants are spawned as node trees, and events in them call
 * EventNotes by method name, which leaves a string of letters showing what fired and in what
 * order. The engine runs 60 frames a second, so the step counts below are times: 30 steps are half
 * a second. Many expected numbers depend on the key times in the markup and must change with them.
 */
#include <doctest/doctest.h>

#include "engine/animation/animator/Animator.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/skeleton/VideoPlayer.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;
using doctest::Approx;

namespace {

// Receives the events of the players on its own node. Note appends, so the text keeps the order
// and number of calls.
class EventNotes final : public Component {
public:
    void Note(std::string text) { heard += text; }
    // Destroys the node at once, not at the end of the frame, while the player that sent the event
    // is still working through its list.
    void Vanish() { GetNode().DestroyNow(); }

    std::string heard;
};

/// Jumps back to 1 s, twice, as a game's own kind of track would.
class RepeatTrack final : public TrackOf<TimelineClip> {
    struct Mixer final : TrackMixer {
        void Process(const TrackFrame& frame) override {
            // The counter rises only when the frame touches the clip. The first two touches jump
            // back, and the third lets the timeline go on to its end.
            if (frame.Touches(clip) && jumps++ < 2) frame.director.SetTime(1);
        }
        TimelineClip clip;
        int jumps = 0;
    };

    std::unique_ptr<TrackMixer> CreateMixer(TimelineDirector&) const override {
        auto mixer = std::make_unique<Mixer>();
        // The mixer keeps its own copy of the first clip, so the track needs at least one.
        mixer->clip = clips[0];
        return mixer;
    }
};

// The events of "open" are listed out of time order, the later one first. The second layer starts
// with weight 0, so its scaling shows only once a case raises the weight. The leaf rests at x 7, a
// value no track uses, which makes a return to rest visible.
constexpr std::string_view kDoor = R"(
<Node><EventNotes/><Node name="Leaf" position="7 0"/>
  <Animator><controller><layers>
    <Layer><states>
      <State name="shut"><transitions><To to="open" when="knock; keys > 1"/></transitions></State>
      <State name="open">
        <clip><tracks><Track node="Leaf" x="0: 0; 1: 10"/></tracks>
              <events><Event time="1" name="Note" argument="e"/><Event name="Note" argument="s"/></events></clip>
        <transitions><To to="shut" after="2"/></transitions>
      </State>
      <State name="wide"><clip length="1"><tracks><Track node="Leaf" x="0: 20"/></tracks></clip></State>
    </states></Layer>
    <Layer weight="0"><states><State name="idle">
      <clip loop="true"><tracks><Track node="Leaf" scale="0: 1; 1: 3"/></tracks></clip>
    </State></states></Layer>
  </layers></controller></Animator>
</Node>)";

// The flight ends at 0.5 + 1.005 = 1.505 s, which falls between two frames, so the last pose is
// right only if the clip is sampled at its very end. Tracks are also addressed by index, and the
// muted RepeatTrack is number 3.
constexpr std::string_view kWave = R"(
<Node><EventNotes/><Node name="Enemy"/>
  <TimelineDirector><timeline><tracks>
    <ActivationTrack node="Enemy"><clips><Clip start="0.5" duration="1.5"/></clips></ActivationTrack>
    <PathTrack name="Flight" node="Enemy"><clips>
      <Clip start="0.5" duration="1.005" points="0 0; 4 0; 4 4" shape="eStraight" nose="90"/>
    </clips></PathTrack>
    <EventTrack><events>
      <Event time="0" name="Note" argument="a"/><Event time="1" name="Note" argument="b"/>
      <Event time="2" name="Note" argument="c"/>
    </events></EventTrack>
    <RepeatTrack muted="true"><clips><Clip start="2"/></clips></RepeatTrack>
  </tracks></timeline></TimelineDirector>
</Node>)";

// Shared by the skeleton and the video cases. "stand" comes first and lasts 0.5 s. "open" raises
// the lid by 60 from its rest height of 40 and fires its event halfway.
constexpr std::string_view kFigure = R"(
  <bones><Bone name="Body"><bones><Bone name="Lid" position="0 40"/></bones></Bone></bones>
  <skins><Skin key="gold"><Look bone="Lid" color="#FC0"/></Skin></skins>
  <clips>
    <Clip name="stand" length="0.5"><tracks><Track node="Body" angle="0: 0; 0.5: 10"/></tracks></Clip>
    <Clip name="open"><tracks><Track node="Lid" offset="0: 0; 1: 0 60"/></tracks>
      <events><Event time="0.5" name="creak"/></events></Clip>
  </clips>)";

}  // namespace

// Registration makes the classes usable as tags in the markup and lets an event find Note and
// Vanish by name.
REGISTER_CLASS(EventNotes, Component);
REGISTER_METHODS(EventNotes, Note, Vanish);
REGISTER_CLASS(RepeatTrack, TimelineTrack, clips);

TEST_CASE("an animator follows its transitions, sends its events and returns nodes to rest") {
    TestEngine game;
    const auto door = game.Spawn(kDoor);
    const auto animator = door->GetComponent<Animator>();
    const auto leaf = door->Find("Leaf");
    animator->SetTrigger("knock");
    game.Step(5);
    // The transition needs both the trigger and more than one key. The trigger stays set while it
    // waits, so the number alone opens the door later.
    CHECK(animator->CurrentState().name == "shut");

    animator->SetNumber("keys", 2);
    // Added at the end of the list with a time between the other two. The expected "sme" shows
    // that events fire by time and not by list order.
    animator->Controller()->Clips()[0]->events.push_back({0.5f, "Note", "m"});
    game.Step(31);
    // One step goes to the change of state and 30 to the clip, which is half of the way from 0 to
    // 10.
    CHECK(leaf->LocalPosition().x == Approx(5));
    game.Step(30);
    CHECK(animator->CurrentState().normalizedTime >= 1);
    CHECK(door->GetComponent<EventNotes>()->heard == "sme");

    game.RunSeconds(1.5);
    CHECK(animator->CurrentState().name == "shut");
    // "shut" has no clip, so the leaf goes back to the 7 it was spawned with instead of staying at
    // 10.
    CHECK(leaf->LocalPosition().x == 7);
}

TEST_CASE("an animator blends fades and layers, and can run while the game is paused") {
    TestEngine game;
    const auto door = game.Spawn(kDoor);
    const auto animator = door->GetComponent<Animator>();
    Time::SetScale(0);
    animator->SetRealTime(true);
    animator->SetLayerWeight(1, 0.5f);
    // "idle" belongs to layer 1, so layer 0 refuses it.
    CHECK_FALSE(animator->Play("idle", 0));
    // Starts "open" at its end, where x is 10, to give the fade a known pose to leave from.
    animator->Play("open", 0, 1.f);
    animator->CrossFade("wide", 0.5f);
    game.Step(15);
    CHECK(animator->IsInTransition());
    // 15 steps are 0.25 s, half of the fade, so x lies midway between 10 and 20.
    CHECK(door->Find("Leaf")->LocalPosition().x == Approx(15));
    // The looping clip has reached 1.5 after 0.25 s. At half weight over the rest scale of 1 that
    // gives 1.25.
    CHECK(door->Find("Leaf")->LocalScale().x == Approx(1.25));
    game.Step(15);
    CHECK(animator->CurrentState().name == "wide");
}

TEST_CASE("an event may destroy the node that plays it") {
    TestEngine game;
    // In both players another event follows the one that destroys the node, and the timeline has a
    // further track as well, so the player must notice that its node has gone before it continues.
    for (const char* player : {
             R"(<Animator><controller><layers><L><states><S><clip><events><E name="Vanish"/><E name="Note"/></events>
                </clip></S></states></L></layers></controller></Animator>)",
             R"(<TimelineDirector><timeline><tracks><EventTrack><events><E name="Vanish"/><E name="Note"/></events>
                </EventTrack><ActivationTrack/></tracks></timeline></TimelineDirector>)"}) {
        const auto node = game.Spawn(std::string("<Node><EventNotes/>") + player + "</Node>");
        game.Step(2);
        CHECK_FALSE(node);
    }
}

TEST_CASE("a faulty clip is refused") {
    TestEngine game;
    // The four faults are an unknown property, keys out of time order, a key without a colon and
    // an unknown ease.
    for (const std::string track : {R"(spin="0: 1")", R"(x="1: 0; 0: 1")", R"(x="0 1")", R"(x="0: 1 eWobbly")"}) {
        // The message has to name the file and the line of the faulty markup.
        const ExpectedError error(".xml:1: ");
        CHECK_THROWS(game.Spawn("<Node><Animator><controller><layers><L><states><S><clip><tracks><T " + track +
                                "/></tracks></clip></S></states></L></layers></controller></Animator></Node>"));
    }
}

TEST_CASE("a timeline") {
    // Each subcase runs the whole case again from here, so it gets a fresh engine and an empty
    // record.
    TestEngine game;
    const auto wave = game.Spawn(kWave);
    const auto director = wave->GetComponent<TimelineDirector>();
    const auto enemy = wave->Find("Enemy");
    std::string& heard = wave->GetComponent<EventNotes>()->heard;
    director->OnStopped.Add([&] { heard += '.'; });

    SUBCASE("flies an enemy to the very end of its path, even out of the wave's tree") {
        game.Step();
        CHECK_FALSE(enemy->IsActive());
        // Taken out of the tree after the first frame: from here on the tracks must hold the node
        // itself, as looking it up below the wave would find nothing.
        enemy->SetParent({});
        game.Step(44);
        CHECK(enemy->IsActive());
        // At about 0.75 s the enemy is still on the first leg, heading right at angle 0. Taking
        // off the nose angle of 90 gives -90, which reads as 270.
        CHECK(enemy->LocalEuler().z == Approx(270));
        game.Step(75);
        CHECK(enemy->LocalPosition() == Vec3(4, 4, 0));
        CHECK(heard == "abc.");
    }
    SUBCASE("waits while paused, and takes a late binding") {
        director->Pause();
        game.RunSeconds(3);
        // Not even the event at 0 fires while the timeline is paused.
        CHECK(heard.empty());
        const auto plane = Node::Create();
        // The new binding replaces the enemy for this track only, so the plane flies the path and
        // the enemy stays at the origin.
        director->Bind(director->FindTrack("Flight"), plane);
        director->Resume();
        game.RunSeconds(2);
        CHECK(plane->LocalPosition() == Vec3(4, 4, 0));
        CHECK(enemy->LocalPosition() == Vec3(0));
    }
    SUBCASE("misses nothing in one long manual step") {
        // In manual mode running the game does not move the timeline. Only SetTime and Evaluate
        // do.
        director->SetManual(true);
        game.RunSeconds(3);
        director->SetTime(5);
        director->Evaluate();
        // A second evaluation at the same time must not fire the events again. No full stop
        // follows "abc", since this way of playing does not report a stop.
        director->Evaluate();
        CHECK(heard == "abc");
        CHECK(enemy->LocalPosition() == Vec3(4, 4, 0));
    }
    SUBCASE("crosses its events again after a jump back from its last moment") {
        // Track 3 is the RepeatTrack. It reaches 2 s and jumps to 1 s twice, so b and c are heard
        // three times in all, and a only once.
        director->SetMuted(3, false);
        game.RunSeconds(5);
        CHECK(heard == "abcbcbc.");
    }
}

TEST_CASE("a skeleton plays, queues and reports, in the world as in the UI") {
    for (const std::string kind : {"SkeletonRenderer", "SkeletonGraphic"}) {
        TestEngine game;
        game.AddFile("Chest.xml", "<SkeletonData>" + std::string(kFigure) + "</SkeletonData>");
        const auto original = game.Spawn("<Node><" + kind + R"( data="Chest" clip="stand"/></Node>)");
        const auto chest = Instantiate(*original);
        // The copy has one "Body", not a copied one next to a newly built one.
        CHECK(chest->ChildCount() == 1);

        const auto skeleton = chest->GetComponent<Skeleton>();
        std::string heard;
        skeleton->OnComplete.Add([&](const std::string& clip) { heard += clip + ' '; });
        skeleton->OnEvent.Add([&](const ClipEvent& event) { heard += event.name + ' '; });
        game.RunSeconds(0.75);
        // Half of the second "stand" is still to play. The queued clip waits for it and starts at
        // 1 s, which is why "stand" is reported twice.
        skeleton->Queue("open");
        game.RunSeconds(0.75);
        skeleton->SetSkin("gold");
        // "open" is 0.5 s in, so the lid stands at 40 plus half of 60. Changing the skin in
        // mid-clip does not disturb the pose.
        CHECK(chest->FindDescendant("Lid")->LocalPosition().y == Approx(70));
        game.RunSeconds(3);
        CHECK(heard == "stand stand creak open ");
        CHECK(skeleton->IsComplete());

        const ExpectedError error("has no clip");
        // An unknown clip still reports its completion, so code that waits for it does not hang,
        // and the bones return to rest.
        skeleton->Play("missing");
        game.Step();
        CHECK(heard.ends_with("missing "));
        CHECK(chest->FindDescendant("Lid")->LocalPosition().y == 40);
    }
}

TEST_CASE("a video covers its rectangle and loops while the game is paused") {
    TestEngine game;
    game.AddFile("Film.xml", R"(<VideoClip size="200 100">)" + std::string(kFigure) + "</VideoClip>");
    const auto screen = game.Spawn(R"(<Node><UiRect size="400 300"/><VideoPlayer clip="Film"/></Node>)");
    Time::SetScale(0);
    game.RunSeconds(1.25);
    // The film is 200 by 100 and the rectangle 400 by 300, so the factors are 2 and 3. The larger
    // one fills the rectangle and lets the width overflow.
    CHECK(screen->FindDescendant("Body")->WorldScale().x == Approx(3));
    // No clip is named, and "stand" plays. After 1.25 s it is 0.25 s into its third run, halfway
    // to 10 degrees.
    CHECK(screen->FindDescendant("Body")->LocalEuler().z == Approx(5));
}
