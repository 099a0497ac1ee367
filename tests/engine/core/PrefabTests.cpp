/*
 * Checks how XML becomes nodes and components, and what a copy shares with its source. The small
 * types at the top are registered with the engine, so the XML can name them and set their fields;
 * the tests then load or spawn text held in strings and compare the resulting objects. The first
 * test copies a prefab twice, the second builds on includes with parameters and edits, and the
 * third feeds in broken text and expects a message for each case.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Curve.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/View.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

enum class Side { eLeft = 1, eRight = 2 };

struct Move {
    // Makes the type polymorphic, which the dynamic_cast to Dash in the first test needs.
    virtual ~Move() = default;
    Handle<Node> subject;
};
struct Dash final : Move {
    Vec2 by{0.f};
};
struct Tuning final : Asset {
    int power = 0;
    Handle<Node> user;
};

class Gadget : public Component {
public:
    void Boost(float by) { mSpeed_ += by; }

    float mSpeed_ = 1.f;
    // Left out of the registration below, so no XML can set it: its value comes from OnCreate
    // alone and shows what mSpeed_ was when the hook ran.
    float mSpeedAtCreation_ = 0.f;
    Side mSide_ = Side::eLeft;
    Curve mRamp_;
    std::vector<int> mWeights_;
    OrderedMap<std::string, Color> mPaints_;
    std::vector<std::shared_ptr<Move>> mMoves_;
    std::shared_ptr<Tuning> mTuning_;
    Handle<Gadget> mPartner_;

private:
    void OnCreate() override { mSpeedAtCreation_ = mSpeed_; }
};

class Panel final : public Gadget {
public:
    View<Gadget> Dial{this, "Dial"};
};

}  // namespace

REGISTER_ENUM(Side, eLeft, eRight);
REGISTER_RECORD(Move, subject);
REGISTER_CLASS(Dash, Move, by);
REGISTER_CLASS(Tuning, Asset, power, user);
REGISTER_CLASS(Gadget, Component, mSpeed_, mSide_, mRamp_, mWeights_, mPaints_, mMoves_, mTuning_, mPartner_);
REGISTER_METHODS(Gadget, Boost);
REGISTER_CLASS(Panel, Gadget);

TEST_CASE("a copy gets its fields before its creation hook, owns its records, shares assets and points into itself") {
    TestEngine game;
    game.AddFile("Fast.xml", R"(<Tuning power="9" user="@Machine"/>)");
    game.AddFile("Machine.xml", R"(
        <Node position="1 2" scale="2" layer="9">
          <Panel speed="3" side="eLeft|eRight" ramp="0 0; 2 1" weights="4 5" tuning="Fast" partner="Dial">
            <paints><Item key="z">#F00</Item><Item key="a">#00000080</Item></paints>
            <moves><Dash by="0 7" subject="Arm/Dial"/><Move subject="@Machine"/></moves>
          </Panel>
          <Node name="Arm"><Node name="Dial"><Gadget enabled="false" partner="../.."/></Node></Node>
        </Node>)");
    const Handle<Node> prefab = Assets::LoadPrefab("Machine");
    const Handle<Node> first = Instantiate(*prefab);
    // Raises the first copy's speed from 3 to 3.5 after its hook has run. The second copy is made
    // from this changed object, so its own hook must see 3.5.
    first->Send("Boost", "0.5");
    const Handle<Node> second = Instantiate(*first);

    const auto a = first->GetComponent<Panel>(), b = second->GetComponent<Panel>();
    // The local point (1, 0, 0) is doubled by the scale and moved by (1, 2), which gives (3, 2,
    // 0). The extra parentheses make the whole condition one expression, as doctest cannot take
    // apart a chain of && itself.
    CHECK((second->Name() == "Machine" && second->Layer() == 9 && second->ToWorld(kRight) == Vec3(3, 2, 0)));
    CHECK((a->mSpeedAtCreation_ == 3.f && b->mSpeedAtCreation_ == 3.5f));
    // The flags are joined bit by bit: eLeft is 1 and eRight is 2, so "eLeft|eRight" gives 3.
    CHECK((static_cast<int>(b->mSide_) == 3 && b->mWeights_ == std::vector{4, 5}));
    // The ramp rises from 0 at time 0 to 1 at time 2, so a quarter of the way along, at 0.5, it
    // stands at 0.25.
    CHECK(b->mRamp_.Evaluate(0.5f) == doctest::Approx(0.25f));
    // The map keeps the order of the XML: "z" was written before "a" and must still come first.
    CHECK((b->mPaints_.begin()->first == "z" && b->mPaints_.at("z") == Color{1, 0, 0, 1}));
    CHECK((b->mTuning_ == a->mTuning_ && b->mTuning_->power == 9 && b->mTuning_->user == prefab));
    // The cast is to a reference and throws if the copy has lost its derived type, so this also
    // checks that a Dash is copied as a Dash.
    CHECK((b->mMoves_[0] != a->mMoves_[0] && dynamic_cast<Dash&>(*b->mMoves_[0]).by == Vec2(0, 7)));
    // References that pointed inside the source must point to the matching objects inside the
    // copy, both from the root down to the dial and from the dial back up by "../..".
    CHECK((b->mMoves_[0]->subject == second->Find("Arm/Dial") && b->mPartner_ == b->Dial && b->Dial->mPartner_ == b));
    CHECK((!b->Dial->IsEnabled() && b->Dial != a->Dial));
    // Loading a prefab does not run the creation hook; that happens when a copy is instantiated.
    CHECK(prefab->GetComponent<Panel>()->mSpeedAtCreation_ == 0.f);
}

TEST_CASE("includes take parameters and overrides, and each copy's references stay inside it") {
    TestEngine game;
    game.AddFile("Kit/Knob.xml", R"(
        <Node partial="true" layer="3">
          <Param name="turns"/><Param name="tip" default="Tip"/>
          <Gadget speed="${turns}" weights="1 2" partner="${tip}"/>
          <Node name="${tip}"><Gadget/></Node>
          <Node name="Spare"/>
        </Node>)");
    game.AddFile("Kit/FastKnob.xml", R"(<Include path="Kit/Knob" turns="9"/>)");
    const Handle<Node> root = game.Spawn(R"(
        <Node>
          <Include path="Kit/Knob" turns="2"/>
          <Include path="Kit/FastKnob" name="Second" layer="4">
            <Gadget><weights>7</weights></Gadget>
            <Edit node="Tip" active="false"><Gadget speed="5"/></Edit>
            <Remove node="Spare"/>
            <Node name="Extra"/>
          </Include>
        </Node>)");

    // The include without a name is found as "Knob", after its file, while the other goes by the
    // name given in its tag.
    const auto plain = root->Find("Knob")->GetComponent<Gadget>(),
               changed = root->Find("Second")->GetComponent<Gadget>();
    CHECK((plain->mSpeed_ == 2 && plain->mPartner_->mSpeed_ == 1 && plain->GetNode().Layer() == 3));
    // The speed of 9 passes through two files, from FastKnob into the parameter of Knob. The
    // weights written in the include replace the list "1 2" instead of adding to it, and layer 4
    // wins over the 3 of the included root.
    CHECK((changed->mSpeed_ == 9 && changed->mWeights_ == std::vector{7} && changed->GetNode().Layer() == 4));
    CHECK((changed->mPartner_->mSpeed_ == 5 && !changed->mPartner_->GetNode().IsActive()));
    CHECK((root->Find("Second/Extra") && !root->Find("Second/Spare") && root->Find("Knob/Spare")));
    // Knob is marked partial and has a parameter without a default, and loading it directly gives
    // nothing. FastKnob supplies that parameter and loads.
    CHECK_FALSE(Assets::LoadPrefab("Kit/Knob"));
    CHECK(Assets::LoadPrefab("Kit/FastKnob")->Name() == "FastKnob");
}

TEST_CASE("a broken prefab is refused with its file, line and reason") {
    const std::pair<const char*, const char*> cases[] = {
        {"<Gizmo/>", "Bad.xml:2: there is no component Gizmo"},
        {"<Gadget\n sped='1'/>", "Bad.xml:3: Gadget has no field sped"},
        {"<Gadget speed='fast'/>", "Bad.xml:2: \"fast\" is not a number"},
        {"<Gadget side='eUp'/>", "Bad.xml:2: \"eUp\" is no value of"},
        {"<Gadget partner='Nobody'/>", "Bad.xml:2: there is no node \"Nobody\""},
        {"<Node name='A'/><Gadget partner='A'/>", "Bad.xml:2: the node \"A\" has no"},
        {"<Gadget tuning='Slow'/>", "Tuning \"Slow\""},
        {"<Gadget><moves>\n<Item class='Hop'/></moves></Gadget>", "Bad.xml:3: Hop is no kind of"},
        {"<Panel/>", "Bad.xml:2: Panel needs the view \"Dial\""},
        {"<Node colour='red'/>", "Bad.xml:2: a node has no attribute colour"},
        {"<Include path='Bad'/>", "Bad.xml:2: \"Bad\" includes itself"},
        {"<Include path='Gone'/>", "Bad.xml:2: there is no file \"Gone\""},
        {"<Node>\n</Nod>", "Bad.xml:3: Start-end tags mismatch"},
    };
    for (const auto& [inside, refusal] : cases) {
        // A new engine for each case lets the same file name stand for different text.
        TestEngine game;
        game.AddFile("Bad.xml", std::string("<Node>\n") + inside + "</Node>");
        const ExpectedError error(refusal);
        CHECK_FALSE(Assets::LoadPrefab("Bad"));
    }
}
