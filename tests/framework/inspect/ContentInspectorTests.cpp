/*
 * Checks the inspector that looks through prefabs and action sequences for references to clips,
 * windows and layers that do not exist, and the tracing of animation paths into SVG. Prefabs are
 * written as XML around the sample clip, and findings are compared as whole lines, so wording and
 * order count. Several tests also require that inspecting leaves the component or the nodes as
 * they were.
 */
#include <doctest/doctest.h>

#include "engine/animation/clip/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "framework/actions/ActionSequence.h"
#include "framework/actions/WindowActions.h"
#include "framework/frames/ClipAnimation.h"
#include "framework/frames/SampleClip.h"
#include "framework/frames/timeline/TimelineVisualization.h"
#include "framework/inspect/ContentInspector.h"
#include "framework/windows/registration/WindowRegistry.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

/// The sample clip as a data asset, and one whose file is broken. Action 0 has three sequences, action 1 one.
struct Content : TestEngine {
    // The files must be there before a prefab that names them is spawned. Each clip's two files
    // share a stem: a component's attribute names the data asset, whose own field names the bytes.
    // Twenty bytes are too few for a whole clip, so Cut cannot be read.
    Content() {
        AddFile("Clips/Sample.bytes", SampleClipBytes());
        AddFile("Clips/Sample.xml", R"(<ClipAnimationDataAsset clipAnimationBin="Clips/Sample" defaultScale="1"/>)");
        AddFile("Clips/Cut.bytes", SampleClipBytes().substr(0, 20));
        AddFile("Clips/Cut.xml", R"(<ClipAnimationDataAsset clipAnimationBin="Clips/Cut"/>)");
    }

    // Spawns the prefab first, so the check works on live components; "Test" is the label that
    // each finding starts with.
    std::vector<std::string> Check(std::string_view prefab) {
        return ContentInspector::CheckClipAnimations(*Spawn(prefab), "Test");
    }
};

// The component sits on a child, so that a finding has to name the node's path, Body, and not just
// the root.
std::string WithClip(std::string_view fields) {
    return Format(R"(<Node><Node name="Body"><ClipAnimation sourceClipAnimationDataAsset="Clips/Sample" {0}/></Node>
        </Node>)",
                  fields);
}

// The director is on the root and its track is bound to Body, so findings give the director's
// path, ".", with the track and clip counted from 0.
std::string Timeline(std::string_view clips) {
    return Format(R"(<Node><Node name="Body"><ClipAnimation sourceClipAnimationDataAsset="Clips/Sample"/></Node>
        <TimelineDirector playOnEnable="false"><timeline><tracks>
          <ClipAnimationPlayActionTrack node="Body"><clips>{0}</clips></ClipAnimationPlayActionTrack>
        </tracks></timeline></TimelineDirector></Node>)",
                  clips);
}

// Gives a braced list its type, so that std::pair can deduce its second member in the table of
// cases.
std::vector<std::string> Findings(std::initializer_list<std::string> lines) {
    return lines;
}

}  // namespace

TEST_CASE("the inspector refuses a clip component or a play-action clip that shows what its clip lacks") {
    Content content;
    // The component says so itself when it is made.
    const ExpectedError cut("Error reading ClipAnimationBin file for ClipAnimationDataAsset: Cut");
    // The first pair fixes the element type, and the other rows convert to it. In the timeline row
    // the last clip starts at sequence 5 as well, but draws no finding, because it plays in a loop
    // and does not hold the sequence.
    for (const auto& [prefab, expected] : {
             std::pair{WithClip(R"(currentActionID="1")"), Findings({})},
             {WithClip(R"(playType="eHold" currentSequenceID="2")"), Findings({})},
             {WithClip(R"(currentActionID="2")"),
              Findings({"Test: Body: action 2 is not in Clips/Sample, whose actions are 0 to 1"})},
             {WithClip(R"(currentActionID="-1")"),
              Findings({"Test: Body: action -1 is not in Clips/Sample, whose actions are 0 to 1"})},
             {WithClip(R"(playType="eHold" currentSequenceID="3")"),
              Findings({"Test: Body: holds sequence 3 of action 0, whose sequences are 0 to 2"})},
             // A sequence out of range stops a playing action as well: it has no duration.
             {WithClip(R"(currentActionID="1" currentSequenceID="1")"),
              Findings({"Test: Body: starts at sequence 1 of action 1, whose sequences are 0 to 0"})},
             {R"(<Node><ClipAnimation sourceClipAnimationDataAsset="Clips/Cut"/></Node>)",
              Findings({"Test: .: the clip of Clips/Cut cannot be read, or has no actions"})},
             // Code gives this one its clip.
             {"<Node><ClipAnimation/></Node>", Findings({})},
             {Timeline(R"(<Clip duration="1" actionID="1" playType="eHold"/>
                          <Clip start="1" duration="1" actionID="3"/>
                          <Clip start="2" duration="1" playType="eHold" sequenceID="5"/>
                          <Clip start="3" duration="1" playType="eCircle" sequenceID="5"/>)"),
              Findings({"Test: ., track 0, clip 1: shows action 3, but Clips/Sample has the actions 0 to 1",
                        "Test: ., track 0, clip 2: holds sequence 5 of action 0, whose sequences are 0 to 2"})},
         }) {
        // The prefab is the message, so a failure shows which row it belongs to.
        CHECK_MESSAGE(content.Check(prefab) == expected, prefab);
    }
}

TEST_CASE("checking a play-action clip leaves its component playing as it was") {
    Content content;
    const Handle<Node> prefab = content.Spawn(Timeline(R"(<Clip duration="1" actionID="1" playType="eHold"/>)"));
    const Handle<ClipAnimation> animation = prefab->GetComponentInChildren<ClipAnimation>();
    // Four steps give the sequences 0, 0, 1 and 2, so the component is in the middle of action 0
    // while the check looks at a clip that holds action 1.
    content.Step(4);
    REQUIRE(animation->GetCurrentSequenceID() == 2);
    CHECK(ContentInspector::CheckClipAnimations(*prefab, "Test").empty());
    CHECK(animation->GetCurrentActionID() == 0);
    CHECK(animation->GetCurrentSequenceID() == 2);

    const std::string text = ContentInspector::DescribeClipAnimations(*prefab);
    // Each pair is a sequence's frame and its ticks, as in the sample: 0:3 1:0 2:5. A sequence
    // with no ticks is listed too.
    CHECK(text.find("Body: Clips/Sample, eCircle (循环播放), action 0\n"
                    "  action 0: 3 sequences (frame:ticks) 0:3 1:0 2:5\n"
                    "  action 1: 1 sequence (frame:ticks) 1:2\n") != std::string::npos);
    CHECK(text.find("0 s to 1 s: action 1, eHold (定帧播放), sequence 0") != std::string::npos);
}

TEST_CASE("holding each sequence in turn shows each frame, and the action then plays on") {
    Content content;
    const Handle<ClipAnimation> animation =
        content.Spawn("<Node><ClipAnimation/></Node>")->GetComponent<ClipAnimation>();
    animation->ClipAnimationDataAsset_(SampleClip());
    // Brings the loop to sequence 2, a state that differs from the start, so that the checks below
    // can tell restoring from resetting.
    content.Step(4);
    REQUIRE(animation->GetCurrentSequenceID() == 2);
    // The sample's frames have three, one and no runs of sprites.
    const auto frame = [&] {
        const auto& runs = animation->GetComponent<MeshRenderer>()->mesh->subMeshes;
        const auto filled = std::ranges::count_if(runs, [](const Mesh::Triangles& run) { return !run.empty(); });
        // A count of runs that fits no frame makes at() throw instead of passing as a frame.
        return std::map<std::ptrdiff_t, int>{{3, 0}, {1, 1}, {0, 2}}.at(filled);
    };
    std::vector<std::array<int, 3>> shown;
    ContentInspector::HoldEachSequence(*animation, [&](int action, int sequence) {
        // The steps let the component draw the held sequence before its frame is read; three are
        // as many as sequence 0 has ticks, so a sequence that was not held could move on.
        content.Step(3);
        shown.push_back({action, sequence, frame()});
    });
    CHECK(shown == std::vector<std::array<int, 3>>{{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 1}});
    CHECK(animation->GetPlayType() == ClipAnimation::PlayType::eCircle);
    CHECK(animation->GetCurrentActionID() == 0);
    CHECK(animation->GetCurrentSequenceID() == 2);
    // Sequence 2 shows for five steps, the first of which came before the holding. Five more lead
    // past its end and back to 0, and the steps made while holding do not count.
    content.Step(5);
    CHECK(animation->GetCurrentSequenceID() == 0);
}

TEST_CASE("the inspector knows the registered layers and windows, and refuses window actions that name others") {
    TestEngine engine;
    WindowRegistry registry;
    // Fills the registry, and has to come before the description, which lists what is registered.
    registry.InitWhenEngineInitialize();
    const std::string text = ContentInspector::DescribeWindows(registry);
    // The line breaks in the last two make them match whole lines, indent included, and not a part
    // of a longer name.
    for (const std::string_view line :
         {"  PopUp  sorting layer \"UI_PopUp\"", "\n  UI_Dialog\n", "\n  20  OutScreen\n"}) {
        CHECK_MESSAGE(text.find(line) != std::string::npos, line);
    }

    // Takes the action by type, so it works for any action with these two fields; it fills the
    // object it is given and returns the same pointer.
    const auto named = [](auto action, std::string window, std::string layer) {
        action->windowName_ = std::move(window);
        action->layerName_ = std::move(layer);
        return action;
    };
    ActionSequence inner;
    // The empty layer name here draws no finding; just the window is reported.
    inner.tweenList_ = {named(Action_Common_RemoveWindow::Create(), "UI_Missing", "")};
    ActionSequence outer;
    // Action 0 names a window and a layer that exist, action 1 has empty names and action 2 is
    // given none, so these three pass. Action 3 has a known window but an unknown layer, and
    // action 4 is a nested sequence, whose finding carries both indices.
    outer.tweenList_ = {named(Action_Common_CreateWindow::Create(), "UI_Dialog", "PopUp"),
                        named(Action_Common_ChangeWindowVisibleStatus::Create(), "", ""),
                        Action_Common_RemoveOwnedWindow::Create(),
                        named(Action_Common_NotifyWindowRunOutAction::Create(), "UI_Dialog", "Floor"),
                        std::make_shared<ActionSequence>(inner)};
    CHECK(ContentInspector::CheckWindowActions(outer, "Test") ==
          Findings({"Test, action 3: there is no layer \"Floor\"",
                    "Test, action 4, action 0: there is no window \"UI_Missing\""}));
    CHECK(ContentInspector::CheckGameActions().empty());
}

TEST_CASE("a clip's paths are traced where it moves and turns its nodes, and drawn") {
    using DrawType = TimelineVisualization::DrawType;
    TestEngine engine;
    engine.AddFile("Clips/Sway.xml", R"(<AnimationClip><tracks>
        <Track x="0: 0; 1: 2"/><Track node="Wing" angle="0: 0; 1: 90"/><Track node="Wing" alpha="0: 1; 1: 0"/>
        <Track node="Missing" y="0: 0; 1: 1"/>
        </tracks></AnimationClip>)");
    // The root stands at x 5 and the clip moves x from 0 to 2, so traced positions show whether
    // the clip's value replaces the root's own.
    const Handle<Node> root = engine.Spawn(R"(<Node position="5 0"><Node name="Wing" position="0 1"/></Node>)");
    const auto clip = Assets::Load<AnimationClip>("Clips/Sway");
    const auto names = [](const std::vector<TimelineVisualization::Path>& paths) {
        std::vector<std::string> found;
        for (const auto& path : paths) found.push_back(path.node);
        return found;
    };
    CHECK(TimelineVisualization::Trace(*root, clip, DrawType::None, 3).empty());
    // The empty name is the root. Wing has no position track of its own, its alpha track gives no
    // path, and the track for Missing is left out because the root has no such node.
    CHECK(names(TimelineVisualization::Trace(*root, clip, DrawType::Position, 3)) == std::vector<std::string>{""});
    CHECK(names(TimelineVisualization::Trace(*root, clip, DrawType::Both, 3)) == std::vector<std::string>{"", "Wing"});

    const auto turned = TimelineVisualization::Trace(*root, clip, DrawType::EulerAngle, 3);
    REQUIRE(names(turned) == std::vector<std::string>{"Wing"});
    const auto& samples = turned[0].samples;
    // Three samples spread evenly over the clip's one second, both ends included: 0, 0.5 and 1.
    REQUIRE(samples.size() == 3);
    // The wing is carried by the root's move.
    for (const auto& [sample, time, x, angle] :
         {std::tuple{samples[0], 0.f, 0.f, 0.f}, {samples[1], 0.5f, 1.f, 45.f}, {samples[2], 1.f, 2.f, 90.f}}) {
        CHECK(sample.time == doctest::Approx(time));
        CHECK(sample.position.x == doctest::Approx(x));
        CHECK(sample.position.y == doctest::Approx(1.f));
        CHECK(sample.angle == doctest::Approx(angle));
    }
    // Tracing poses the nodes, so it has to put them back: the root at x 5 and the wing at angle
    // 0.
    CHECK(root->LocalPosition() == Vec3(5, 0, 0));
    CHECK(root->Find("Wing")->LocalEuler().z == doctest::Approx(0.f));

    // Counts direct children by element name and does not look deeper.
    const auto count = [](const XmlElement& svg, std::string_view name) {
        return std::ranges::count(svg.children, name, &XmlElement::name);
    };
    const XmlElement both = TimelineVisualization::Draw(TimelineVisualization::Trace(*root, clip, DrawType::Both, 3),
                                                        DrawType::Both, TimelineVisualization::DrawColor::Red, 200);
    // Each of the two paths has one curve, one tick for each of its three samples, which makes six
    // lines, and one label.
    CHECK(count(both, "polyline") == 2);
    CHECK(count(both, "line") == 6);
    CHECK(count(both, "text") == 2);
    CHECK(both.children[1].Optional("stroke") == "#FF4B3E");
    const XmlElement ticks =
        TimelineVisualization::Draw(turned, DrawType::EulerAngle, TimelineVisualization::DrawColor::Yellow, 200);
    // Angles alone are drawn as ticks, without a curve through the positions.
    CHECK(count(ticks, "polyline") == 0);
    // At 90 degrees the wing's up points to the left.
    const XmlElement& last = ticks.children[3];
    CHECK(TryParse<float>(last.Optional("x2")) < TryParse<float>(last.Optional("x1")));
    CHECK(last.Optional("stroke") == "#FFD43B");
}
