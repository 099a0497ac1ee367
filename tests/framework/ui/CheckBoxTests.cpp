/*
 * Checks how check boxes answer taps, calls from code and the rules of their group. The fixture
 * spawns two boxes in one group and gathers their change events in a single string, so a case sees
 * which box changed and in what order. Gestures go through the engine's input, and an animated
 * state is read only after time has passed.
 */
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/input/InputFeed.h"
#include "framework/ui/checkbox/UI_CheckBoxGroup.h"
#include "support/Gestures.h"
#include "support/UiChecks.h"

namespace {

// Box B has no anchor and lies in the middle of the screen, at this point; A is anchored to the
// top, out of its way.
constexpr Vec2 kOnB{360.f, 640.f};

// The listeners are added in the constructor body, after the members below have spawned the window
// and bound a and b. States set by the markup are therefore not in heard.
struct TwoBoxes {
    TwoBoxes() {
        a.onValueChanged.Add([this](bool on) { heard += on ? "A+" : "A-"; });
        b.onValueChanged.Add([this](bool on) { heard += on ? "B+" : "B-"; });
    }

    TestEngine engine;
    Handle<Node> window = engine.Spawn(R"(<Node name="Group"><Canvas/><UI_CheckBoxGroup/>
        <Node name="A" anchor="top" size="100">
          <UI_CheckBox group="Group" checkBoxShowType="eSceneObject" checkedSceneObject="On" unCheckedSceneObject="Off"/>
          <Node name="On"/><Node name="Off"/>
        </Node>
        <Node name="B" size="100"><Image/>
          <UI_CheckBox group="Group" isChecked="false" useSpriteAdvanceOptions="true">
            <checkSpriteOptions color="#000"/>
          </UI_CheckBox>
        </Node></Node>)");
    UI_CheckBoxGroup& group = *window->GetComponent<UI_CheckBoxGroup>();
    UI_CheckBox& a = Named<UI_CheckBox>(window, "A");
    UI_CheckBox& b = Named<UI_CheckBox>(window, "B");
    std::string heard;
};

}  // namespace

TEST_CASE_FIXTURE(TwoBoxes, "checking a box unchecks the rest of its group, and a tap cannot undo it") {
    CHECK_FALSE(Named(window, "Off").IsActive());
    // Start and end are the same point, so this is a press held in place, which shrinks the box to
    // 0.8 until the release. The release and the tap after it bring a single change between them.
    DragBetween(engine, kOnB, kOnB, 20);
    CHECK(b.GetNode().LocalScale().x == doctest::Approx(0.8f));
    Release(engine);
    TapAt(engine, kOnB);
    engine.RunSeconds(0.4);
    CHECK(heard == "A-B+");
    CHECK(b.GetNode().LocalScale().x == 1.f);
    CHECK(Named(window, "Off").IsActive());
    CHECK(b.GetComponent<Image>()->GetColor() == kBlack);

    // The box is already checked, yet this call reports "B+" once more. The group can then clear a
    // box that a tap could not.
    b.Set(true, true, false);
    group.SetAllTogglesOff();
    CHECK(heard == "A-B+B+B-");
    CHECK_FALSE(group.AnyTogglesOn());
}

TEST_CASE_FIXTURE(TwoBoxes, "some ways to check a box leave its group alone") {
    SUBCASE("the group allows switching off") {
        group.allowSwitchOff(true);
    }
    SUBCASE("the box is hidden") {
        b.GetNode().SetActive(false);
    }
    SUBCASE("the box has left") {
        b.group(nullptr);
    }
    // doctest runs the case anew for each subcase, with a fresh fixture. "B+" alone means that A
    // was not unchecked.
    b.isChecked(true);
    CHECK(heard == "B+");
}

TEST_CASE_FIXTURE(TwoBoxes, "the secondary button does not check a box") {
    InputFeed::MouseMove(kOnB);
    InputFeed::KeyDown(Key::eSecondaryButton);
    InputFeed::KeyUp(Key::eSecondaryButton);
    engine.Step(2);
    CHECK(heard.empty());
}

TEST_CASE("a check box built in code shows its state on a skeleton") {
    TestEngine engine;
    engine.AddFile("Lamp.xml", R"(<SkeletonData><bones><Bone name="Bulb"/></bones>
        <skins><Skin key="lit"><Look bone="Bulb" color="#FF0"/></Skin></skins>
        <clips><Clip name="glow"><tracks><Track node="Bulb" offset="0: 0; 1: 0 5"/></tracks></Clip></clips>
        </SkeletonData>)");
    const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="Box" size="100">
        <UI_CheckBox isChecked="false" checkBoxShowType="eSkeleton" skeletonDataAsset="Lamp"
                     skeletonCheckedSkinName="lit" skeletonCheckedAnimationName="glow"/></Node></Node>)");
    UI_CheckBox& box = Named<UI_CheckBox>(window, "Box");
    box.GenerateByShowType();
    const auto lamp = box.prototypeObjectTransform()->GetComponent<SkeletonGraphic>();
    TapAt(engine, kOnB);
    CHECK(lamp->Skin() == "lit");
    CHECK(lamp->CurrentClip() == "glow");
    // This box has no group, so a second tap does uncheck it, and both the skin and the clip are
    // taken off again.
    TapAt(engine, kOnB);
    CHECK(lamp->Skin().empty());
    CHECK(lamp->CurrentClip().empty());
}
