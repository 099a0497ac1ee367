/*
 * Runs the sample clip under a timeline director and reads the outcome from the mesh, since the
 * number of filled sub-meshes tells which frame is shown. The component itself holds sequence 0 of
 * action 0, so another frame or a mirrored mesh has to come from a track. Further tests cover the
 * delayed start and clips that are appended in code.
 */
#include <doctest/doctest.h>

#include "SampleClip.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "framework/frames/timeline/ClipAnimationPlayActionTrack.h"
#include "framework/frames/timeline/TimelineDirectorExtend.h"
#include "framework/frames/timeline/TimelineUtil.h"
#include "support/TestEngine.h"

namespace {

struct Stage : TestEngine {
    explicit Stage(std::string_view tracks, std::string_view more = {}) {
        node = Spawn(Format(R"(<Node><ClipAnimation playType="eHold"/>{1}
            <TimelineDirector playOnEnable="false"><timeline duration="10" frameRate="20"><tracks>{0}</tracks></timeline>
            </TimelineDirector></Node>)",
                            tracks, more));
        node->GetComponent<ClipAnimation>()->ClipAnimationDataAsset_(SampleClip());
        director = node->GetComponent<TimelineDirector>();
    }

    const MeshRenderer& Shown() const { return *node->GetComponent<MeshRenderer>(); }
    /// The sample's frames have three, one and no runs of sprites.
    int FrameAt(double time) {
        // Evaluate applies the tracks at the set time, and the step lets the component rebuild its
        // mesh before the runs are counted.
        director->SetTime(time);
        director->Evaluate();
        Step();
        const auto& runs = Shown().mesh->subMeshes;
        const auto filled = std::ranges::count_if(runs, [](const Mesh::Triangles& run) { return !run.empty(); });
        // A count that fits no frame makes at() throw, so an unexpected mesh fails the test.
        return std::map<std::ptrdiff_t, int>{{3, 0}, {1, 1}, {0, 2}}.at(filled);
    }

    Handle<Node> node;
    Handle<TimelineDirector> director;
};

}  // namespace

TEST_CASE("a play-action track dictates the frame while one of its clips lasts") {
    Stage stage(R"(<ClipAnimationPlayActionTrack><clips>
        <Clip start="2" duration="3" playType="eCircle"/>
        <Clip start="4" duration="0.5" playType="eHold" sequenceID="1"/>
        </clips></ClipAnimationPlayActionTrack>)");
    // In manual mode the steps in FrameAt do not move the time on.
    stage.director->SetManual(true);
    stage.director->Play();
    // At 20 frames a second, 2.17 is 3.4 frames into the clip: tick 3, frame 2. At 2.42 it is tick
    // 8, which wraps to 0. At 4.2 the later clip wins over the one it overlaps, at 4.7 the first
    // is back, and at 6.0 no clip lasts, so the component's own frame shows.
    for (const auto& [time, frame] : {std::pair{2.12, 0}, {2.17, 2}, {2.42, 0}, {4.2, 1}, {4.7, 2}, {6.0, 0}}) {
        CHECK_MESSAGE(stage.FrameAt(time) == frame, time);
    }

    CHECK_FALSE(TimelineDirectorExtend::MuteTrack(stage.director, 1));
    CHECK(TimelineDirectorExtend::MuteTrack(stage.director, 0));
    // Muting must not reset the director's time.
    CHECK(stage.director->GetTime() == 6.0);
    CHECK(stage.FrameAt(4.2) == 0);
    CHECK(TimelineDirectorExtend::UnmuteTrack(stage.director, 0));
    CHECK(stage.FrameAt(4.2) == 1);
}

TEST_CASE("a flip track mirrors until the timeline stops, and again on a replay") {
    Stage stage(
        R"(<ClipAnimationFlipTrack><clips><Clip duration="0.1" flipY="true"/></clips></ClipAnimationFlipTrack>)");
    for (int play = 0; play < 2; ++play) {
        stage.director->Play();
        stage.RunSeconds(0.5);
        // The clip lasted 0.1 s and 0.5 s have passed: the mirror stays on after its clip, until
        // Stop.
        CHECK(stage.Shown().mesh->vertices[0].position.x < 0);
        stage.director->Stop();
        stage.node->GetComponent<ClipAnimation>()->PlayAction(0, false);
        stage.Step();
        CHECK(stage.Shown().mesh->vertices[0].position.x > 0);
    }
}

TEST_CASE("a director control plays after its delay") {
    Stage stage("", R"(<TimelineDirectorControl delayTime="1.5"/>)");
    // The director does not play on enable, so the control has to start it: 1.4 s falls short of
    // the delay of 1.5 s, and 1.6 s is past it.
    stage.RunSeconds(1.4);
    CHECK_FALSE(stage.director->IsPlaying());
    stage.RunSeconds(0.2);
    CHECK(stage.director->IsPlaying());
}

TEST_CASE("clips that are added in code follow each other") {
    Timeline timeline;
    const auto track = TimelineUtil::CreateTrackAsset<AnimationTrack>(timeline, "Moves");
    TimelineUtil::CreateRecordableClip(*track);
    // The new clip starts where the one before it ends, and the timeline's duration grows to the
    // end of the last.
    CHECK(TimelineUtil::CreateRecordableClip(*track).start == track->clips[0].End());
    CHECK(timeline.Duration() == track->clips[1].End());
}
