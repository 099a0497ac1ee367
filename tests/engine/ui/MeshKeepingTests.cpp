#include <doctest/doctest.h>

#include <functional>

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/text/Text.h"
#include "support/TestEngine.h"

using namespace engine;

/// Counts how often the mesh of the graphic on its node is built.
class MeshBuildCount final : public MeshModifier {
public:
    void ModifyMesh(UiMesh&) override { ++builds; }

    int builds = 0;
};

REGISTER_CLASS(MeshBuildCount, engine::MeshModifier);

/// The same for a modifier whose work is more than the mesh's, as one that lays another node out again.
class MeshEffectCount final : public MeshModifier {
public:
    void ModifyMesh(UiMesh&) override { ++builds; }
    bool DoesMoreThanModify() const override { return true; }

    int builds = 0;
};

REGISTER_CLASS(MeshEffectCount, engine::MeshModifier);

namespace {

/// A label in a panel, with a shadow that is off and another that is on, shown once and then hidden.
struct HiddenLabel {
    explicit HiddenLabel(bool byItsNode) : byItsNode(byItsNode) {
        const Handle<Node> root = game.Spawn(R"(
            <Node><Canvas/>
              <Node name="Panel" size="400 200">
                <Node name="Label" anchor="stretch" margin="10"><Text text="Score"/><MeshBuildCount/>
                  <Shadow/><Shadow effectColor="#FF0000"/></Node>
              </Node>
            </Node>)");
        panel = root->FindDescendant("Panel");
        label = panel->FindDescendant("Label");
        text = label->GetComponent<Text>();
        count = label->GetComponent<MeshBuildCount>();
        const std::vector<Handle<Shadow>> shadows = label->GetComponents<Shadow>();
        shadowOff = shadows[0];
        shadowOn = shadows[1];
        shadowOff->SetEnabled(false);
        game.Step();
        Show(false);
        game.Step();
    }

    void Show(bool shown) {
        if (byItsNode) {
            label->SetActive(shown);
        } else {
            text->SetEnabled(shown);
        }
    }
    /// Shows it again, and tells whether its mesh was built meanwhile.
    bool ShowAndBuild() {
        const int before = count->builds;
        Show(true);
        game.Step();
        return count->builds > before;
    }

    TestEngine game;
    bool byItsNode;
    Handle<Node> panel;
    Handle<Node> label;
    Handle<Text> text;
    Handle<MeshBuildCount> count;
    Handle<Shadow> shadowOff;
    Handle<Shadow> shadowOn;
};

}  // namespace

TEST_CASE("a graphic shown again keeps its mesh unless what shapes it changed while it was hidden") {
    struct Case {
        const char* change;
        std::function<void(HiddenLabel&)> make;
        bool builds;
    };
    const Case cases[] = {
        {"nothing", [](HiddenLabel&) {}, false},
        {"moved, turned and scaled",
         [](HiddenLabel& at) {
             at.label->SetLocalPosition({30.f, 40.f, 0.f});
             at.label->SetEuler({0.f, 0.f, 20.f});
             at.label->SetLocalScale(Vec3(2.f));
         },
         false},
        {"given what it has",
         [](HiddenLabel& at) {
             at.text->SetText("Score");
             at.text->SetColor(at.text->GetColor());
         },
         false},
        {"the text", [](HiddenLabel& at) { at.text->SetText("Best"); }, true},
        {"the font size", [](HiddenLabel& at) { at.text->SetFontSize(20.f); }, true},
        {"the colour", [](HiddenLabel& at) { at.text->SetColor(kBlack); }, true},
        {"the outline colour", [](HiddenLabel& at) { at.text->SetOutlineColor(kWhite); }, true},
        {"its rectangle", [](HiddenLabel& at) { at.text->GetRect().SetSizeDelta({-40.f, -20.f}); }, true},
        {"the rectangle it stretches over", [](HiddenLabel& at) { UiRect::Of(*at.panel).SetWidth(300.f); }, true},
        {"a modifier switched on", [](HiddenLabel& at) { at.shadowOff->SetEnabled(true); }, true},
        {"a modifier switched off", [](HiddenLabel& at) { at.shadowOn->SetEnabled(false); }, true},
        {"a modifier's setting", [](HiddenLabel& at) { at.shadowOn->SetEffectDistance({3.f, -3.f}); }, true},
        {"a modifier added", [](HiddenLabel& at) { at.label->AddComponent<Shadow>(); }, true},
        {"a modifier removed", [](HiddenLabel& at) { at.shadowOn->DestroyComponentNow(); }, true},
    };
    for (const bool byItsNode : {true, false}) {
        for (const Case& test : cases) {
            CAPTURE(byItsNode);
            CAPTURE(std::string(test.change));
            HiddenLabel hidden(byItsNode);
            test.make(hidden);
            CHECK(hidden.ShowAndBuild() == test.builds);
        }
    }
}

TEST_CASE("a mesh kept or built again is the one that its graphic would build afresh") {
    HiddenLabel hidden(true);
    const auto stream = [&] { return hidden.text->GetMesh().TriangleStream(); };
    hidden.Show(true);
    hidden.game.Step();
    const std::vector<Vertex> shown = stream();
    // The text once, and once more under it for the shadow that is on.
    CHECK(shown.size() == 2 * 6 * 5);

    hidden.Show(false);
    hidden.shadowOn->SetEnabled(false);
    hidden.ShowAndBuild();
    CHECK(stream().size() == 6 * 5);

    // Switched on and off again while it is shown, a modifier still comes and goes at once.
    hidden.shadowOff->SetEnabled(true);
    hidden.game.Step();
    CHECK(stream().size() == 2 * 6 * 5);
    hidden.shadowOff->DestroyComponent();
    hidden.game.Step(2);
    CHECK(stream().size() == 6 * 5);
}

TEST_CASE("a run that nobody sees builds only the meshes whose building does more than make looks, the others asked") {
    TestEngine game;
    game.RestartUnseen();
    const Handle<Node> root = game.Spawn(R"(
        <Node><Canvas/>
          <Node name="Looks" size="300 50"><Text text="Score"/><MeshBuildCount/><MeshEffectCount enabled="false"/></Node>
          <Node name="Effects" size="300 50"><Text text="Wave"/><MeshEffectCount/></Node>
        </Node>)");
    const Handle<Node> looks = root->FindDescendant("Looks");
    const auto looksBuilt = looks->GetComponent<MeshBuildCount>();
    const auto effectsBuilt = root->FindDescendant("Effects")->GetComponent<MeshEffectCount>();
    game.Step();
    CHECK(looksBuilt->builds == 0);
    CHECK(effectsBuilt->builds == 1);

    looks->GetComponent<Text>()->SetText("Score 10");
    root->FindDescendant("Effects")->GetComponent<Text>()->SetText("Wave 2");
    game.Step();
    CHECK(looksBuilt->builds == 0);
    CHECK(effectsBuilt->builds == 2);
    // Asked for, it is built as on a screen.
    CHECK_FALSE(looks->GetComponent<Text>()->GetMesh().indices.empty());
    CHECK(looksBuilt->builds == 1);

    // A modifier that comes on with effects has the mesh built in the same frame, dirty as it already was.
    looks->GetComponent<Text>()->SetText("Score 20");
    game.Step();
    looks->GetComponent<MeshEffectCount>()->SetEnabled(true);
    game.Step();
    CHECK(looks->GetComponent<MeshEffectCount>()->builds == 1);
    CHECK(looksBuilt->builds == 2);
}
