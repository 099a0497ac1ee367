/*
 * Supplies a scene that brings many of the engine's features together: an animated ship that flies
 * through a mine and sets off sparks, and a board of buttons, tabs, inputs, masks and a long list.
 * The XML names its components by class, and the registrations at the end make the three classes
 * defined here available to it. The ship writes what happens to it into gEvents, which
 * ShowcaseEvents hands out, while the board counts presses and fills the list's rows. AddShowcase
 * has to run before a game can load the scene.
 */
#include "journeys/Showcase.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

namespace {

// The ship's track lasts 2 s. Halfway to its first turn, at 0.5 s, the ship is at x = 0, y = 5.4,
// right on the mine; on the way back, at 1.5 s, it passes at y = 3.4, well below. Scaled, the
// circles have radii of 0.2 and 0.3 and touch when their centres are 0.5 apart, so each loop
// enters and leaves the mine once. Moving the mine or changing these keys changes the events that
// the ship notes.
constexpr std::string_view kScene = R"xml(
<Node>
  <Node name="Camera" tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0"><Camera background="#0B1026"/></Node>
  <Node name="Ship" layer="9" scale="0.4">
    <ShowcaseShip/><CircleCollider radius="0.5"/>
    <SpriteRenderer sprite="Common[Circle]" color="#38BDF8"/>
    <TrailRenderer seconds="0.7" width="0 0.25; 1 0" startColor="#38BDF8" endColor="#38BDF800" additive="true"/>
    <Animator><controller><layers><Layer><states><State name="loop"><clip loop="true">
      <tracks><Track ease="eInOutSine" x="0: -1.5; 1: 1.5; 2: -1.5" y="0: 4; 0.5: 5.4; 1: 4; 1.5: 3.4; 2: 4"/></tracks>
      <events><Event time="1" name="Note" argument="turn"/></events>
    </clip></State></states></Layer></layers></controller></Animator>
  </Node>
  <Node name="Mine" layer="10" position="0 5.4" scale="0.6">
    <CircleCollider radius="0.5"/><SpriteRenderer sprite="Common[Ring]" color="#FF4D6D"/>
  </Node>
  <Node name="Sparks" position="0 5.4">
    <ParticleSystem sprite="Common[Spark]" bursts="0 40" playOnEnable="false" life="0.6 1" speed="1 3" drag="2"
                    size="0.15 0.4" color="#FFC53D"/>
  </Node>

  <Node name="Board">
    <Canvas/><ShowcaseBoard/>
    <Node name="Panel" anchor="bottom-stretch" size="0 860" margin="24">
      <Image color="#18224AE0"/>
      <Node name="Scripts" anchor="top-stretch" size="0 200" margin="24 16">
        <Text size="30" text="The &lt;color=#FFC53D>quick&lt;/color> fox · Быстрая лиса&#10;敏捷的狐狸 · すばやい狐 · 빠른 여우&#10;الثعلب السريع يقفز 12 مرة"/>
      </Node>
      <Node name="Btn_Count" anchor="top-left" size="280 80" margin="24 224">
        <Image color="#FFC53D"/><Button/>
        <Node name="Text_Count"><Text text="0" pattern="Pressed {0}" color="#0B1026"/></Node>
      </Node>
      <Node name="Tabs" anchor="top-right" size="320 80" margin="24 224">
        <RowLayout spacing="16" childWidth="eFill" childHeight="eFill"/><ToggleGroup/>
        <Node name="TabA"><Image color="#3550A0"/><Toggle on="true" onMark="Mark"/><Node name="Mark" size="40"><Image sprite="Common[Circle]"/></Node></Node>
        <Node name="TabB"><Image color="#3550A0"/><Toggle onMark="Mark"/><Node name="Mark" size="40"><Image sprite="Common[Circle]"/></Node></Node>
      </Node>
      <Node name="Slider" anchor="top-left" size="280 24" margin="24 356">
        <Image color="#0B1026"/><Slider value="0.6" fill="Fill" handle="Knob"/>
        <Node name="Fill"><Image color="#4ADE80"/></Node>
        <Node name="Knob" size="48 24"><Image sprite="Common[Circle]" type="eSimple" preserveAspect="true"/></Node>
      </Node>
      <Node name="Input" anchor="top-right" size="320 80" margin="24 328">
        <Image color="#0B1026"/><InputField label="Value" placeholder="Hint"/>
        <Node name="Value" anchor="stretch" margin="16 8"><Text align="eLeft"/></Node>
        <Node name="Hint" anchor="stretch" margin="16 8"><Text align="eLeft" text="Call sign" color="#93A4D6"/></Node>
      </Node>
      <Node name="List" anchor="bottom-left" size="280 400" margin="24"><Image color="#0B1026"/><RecycleScroller spacing="8"/></Node>
      <Node name="Row" active="false" size="280 64"><Image color="#3550A0"/><ShowcaseRow/><Node name="Label"><Text text="Row {0}"/></Node></Node>
      <Node name="Grid" anchor="bottom-right" size="320 400" margin="24">
        <GridLayout cell="152 192" spacing="16"/>
        <Node name="Dial"><Image sprite="Common[Circle]" type="eFilled" fillMethod="eRadial" fillAmount="0.7" preserveAspect="true" color="#38BDF8"/></Node>
        <Node name="Masked">
          <Image sprite="Common[Circle]" type="eSimple" preserveAspect="true" color="#FF4D6D"/><ShapeMask showShape="true"/>
          <Node name="Inside" size="260 80"><Text text="MASKED" size="56"/></Node>
        </Node>
        <Node name="Fancy"><Text text="Outline and gradient" size="34" outline="3" gradient="true" gradientTop="#FFF" gradientBottom="#FFC53D"/></Node>
        <Node name="Covered">
          <Node name="Btn_Covered"><Image color="#4ADE80"/><Button/></Node>
          <Node name="Cover"><CanvasGroup alpha="0.6"/><Image color="#000"/><Node name="Why"><Text text="Covered"/></Node></Node>
        </Node>
      </Node>
    </Node>
  </Node>
</Node>)xml";

// What the ship has noted, in the order it happened, each entry as a name and the frame it fell
// on, such as "enter@31".
PerRun<std::vector<std::string>> gEvents;

// Notes its turns, its contacts with the mine and the end of the sparks, so that a test can
// compare their order and frames.
class ShowcaseShip final : public Component, public TriggerListener {
public:
    // The scene's animation event calls this by name with the argument "turn", so the name here,
    // the one in the XML and the registered one have to agree.
    void Note(const std::string& event) { gEvents->push_back(Format("{0}@{1}", event, Time::FrameCount())); }

private:
    void OnStart() override {
        // Found by its name in the scene, so the node "Sparks" has to be there when the ship
        // starts.
        mSparks_ = Scenes::Find("Sparks")->GetComponent<ParticleSystem>();
        mSparks_->onStopped.Add(this, [this] { Note("faded"); });
    }
    void OnTriggerEnter(Collider2D&) override {
        // The sparks do not play by themselves, so this restart is what lights them, and "faded"
        // follows an "enter". They live for 1 s at most and the ship needs 2 s to come round
        // again, so one burst is over before the next.
        Note("enter");
        mSparks_->Restart();
    }
    void OnTriggerExit(Collider2D&) override { Note("exit"); }

    Handle<ParticleSystem> mSparks_;
};

// One row of the list. Its label keeps the pattern "Row {0}" from the scene and gets only the
// index.
class ShowcaseRow final : public RecycleScrollerCell {
public:
    View<Text> Label{this, "Label"};
};

class ShowcaseBoard final : public Component, public IRecycleScrollerDelegate {
    void OnStart() override {
        // The text reads a plain "0" until the first press; formatting then fills the scene's
        // pattern, giving "Pressed 1".
        Btn_Count->OnClick.Add(this, [this] { Text_Count->Format(++mPresses_); });
        List->SetDelegate(this);
    }
    // Far more rows than fit: the list is 400 high and its rows are 72 apart, so only six or seven
    // show at a time and the others depend on cells being used again.
    int GetNumberOfCells(RecycleScroller&) override { return 10'000; }
    // The same height as the node "Row" has in the scene; the two have to change together.
    float GetCellViewSize(RecycleScroller&, int) override { return 64.f; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int index, int) override {
        // A cell that is used again still shows the index it had before, so the label is written
        // each time one is handed out.
        const Handle<ShowcaseRow> row = list.GetCellView<ShowcaseRow>(Row);
        row->Label->Format(index);
        return row;
    }

    // Each view finds its node by the name given here, so renaming a node in the scene means
    // changing its string too.
    View<Button> Btn_Count{this, "Btn_Count"};
    View<Text> Text_Count{this, "Text_Count"};
    View<RecycleScroller> List{this, "List"};
    // The pattern for the list's cells. Its node is inactive in the scene, so it does not show up
    // on the board itself.
    View<ShowcaseRow> Row{this, "Row"};
    int mPresses_ = 0;
};

}  // namespace

// The registered names are the tags that the scene uses, such as ShowcaseShip, so a renamed class
// needs its tag renamed as well.
REGISTER_CLASS(ShowcaseShip, Component);
REGISTER_METHODS(ShowcaseShip, Note);
REGISTER_CLASS(ShowcaseRow, RecycleScrollerCell);
REGISTER_CLASS(ShowcaseBoard, Component);

void AddShowcase(TestEngine& game) {
    // The file's name without folder and ending, "Showcase", is what a test gives as its first
    // scene.
    game.AddFile("Scenes/Showcase.xml", kScene);
}

const std::vector<std::string>& ShowcaseEvents() {
    // This is the live list and not a copy, so it grows while the game runs; a caller that wants
    // to compare two moments has to copy it.
    return *gEvents;
}
