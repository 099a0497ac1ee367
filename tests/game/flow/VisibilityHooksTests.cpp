/*
 * Checks components that react when a node is registered, enabled or comes into view. Visibility
 * is reported by calling the handlers directly, so no camera is needed. Registration follows a
 * component's life: it enters its registry when it is added or spawned and leaves when it is
 * disabled or destroyed. The trail case depends on the order of setup, because the reset does its
 * work when the node is activated.
 */
#include <doctest/doctest.h>

#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/registries/VisibilityHooks.h"
#include "support/game/TestGame.h"

TEST_CASE("scripts of one key are kept together, and a key gains each script once") {
    TestEngine engine;
    int notified = 0;
    BeVisibleCallScript::OnRegisterChangedDelegate->Add([&] { ++notified; });
    const auto first = Node::Create("A")->AddComponent<BeVisibleCallScript>();
    const auto second = Node::Create("B")->AddComponent<BeVisibleCallScript>();
    CHECK(notified == 2);
    // Registering a script again adds no second entry and notifies nobody.
    BeVisibleCallScript::Register(first);
    CHECK(notified == 2);
    // Neither script was given a key, so both are under "default", in the order they were added.
    const auto* scripts = BeVisibleCallScript::GetScriptsByKey("default");
    REQUIRE(scripts);
    CHECK(*scripts == BeVisibleCallScript::Scripts{first, second});
    first->SetEnabled(false);
    CHECK(*BeVisibleCallScript::GetScriptsByKey("default") == BeVisibleCallScript::Scripts{second});
    // An unknown key gives a null pointer and not an empty list.
    CHECK(BeVisibleCallScript::GetScriptsByKey("boss") == nullptr);

    std::vector<std::pair<std::string, bool>> heard;
    // The callback then names the trigger object and not the script's own node, which is called
    // "B".
    second->mTriggerObject = Node::Create("Trigger");
    second->OnBecameVisibleOrInvisibleCallback.Add(
        [&](Handle<Node> node, bool visible) { heard.emplace_back(node->Name(), visible); });
    second->OnVisibility(true);
    second->OnVisibility(false);
    CHECK(heard == std::vector<std::pair<std::string, bool>>{{"Trigger", true}, {"Trigger", false}});
}

TEST_CASE("a resetor with both flags puts its node back on either change of view") {
    TestEngine engine;
    const auto resetor = Node::Create("Reset")->AddComponent<BecameStateChangeResetor>();
    resetor->mIsResetBecameVisible_ = resetor->mIsResetBecameInvisible_ = true;
    resetor->mIsResetPosition_ = resetor->mIsResetScale_ = true;
    resetor->mResetPositionValue_ = Vec3(1.f, 2.f, 3.f);
    Node& node = resetor->GetNode();
    for (const bool visible : {true, false}) {
        // Moves the node away before each change, so every pass has something to put back. No
        // scale value is set above, and the reset returns the scale to 1.
        node.SetLocalPosition(Vec3(9.f));
        node.SetLocalScale(Vec3(4.f));
        resetor->OnVisibility(visible);
        CHECK(node.LocalPosition() == Vec3(1.f, 2.f, 3.f));
        CHECK(node.LocalScale() == Vec3(1.f));
    }
    resetor->mIsResetBecameInvisible_ = false;
    node.SetLocalPosition(Vec3(9.f));
    // With its flag cleared, going out of view must leave the node where it was moved.
    resetor->OnVisibility(false);
    CHECK(node.LocalPosition() == Vec3(9.f));
}

TEST_CASE("a reused trail is cleared, shown a frame later, and sized by the smaller world scale of its node") {
    TestEngine engine;
    const Handle<Node> scaleNode = Node::Create("Scale");
    scaleNode->SetLocalScale(Vec3(2.f, 0.5f, 1.f));
    const Handle<Node> node = Node::Create("Trail");
    // The node stays inactive until the scale node is assigned, so that its activation already
    // finds it.
    node->SetActive(false);
    const auto trail = node->AddComponent<TrailRenderer>();
    trail->width = Curve::Linear(0.f, 0.2f, 1.f, 0.1f);
    const auto reset = node->AddComponent<TrailRenderReset>();
    reset->mScaleNode_ = scaleNode;
    node->SetActive(true);
    // The trail appears a frame after activation, so one step would be too early to rely on.
    engine.Step(2);
    CHECK(trail->IsEnabled());
    // The smaller scale is 0.5, which halves both ends of the width curve: 0.2 becomes 0.1, and
    // 0.1 becomes 0.05.
    CHECK(trail->width.keys[0].value == doctest::Approx(0.1f));
    CHECK(trail->width.keys[1].value == doctest::Approx(0.05f));
    node->SetActive(false);
    CHECK_FALSE(trail->IsEnabled());
    // The old points go at deactivation, so a reused trail does not draw a line from where it was
    // last seen.
    CHECK(trail->Points().empty());
}

TEST_CASE("a registered node is found by its name until it is destroyed") {
    TestGame game;
    game.Start();
    const Handle<Node> node = game.Spawn(
        R"(<Node name="Bounds"><GameMangerRegister registerName="PlayBounds" afterRegisterInactive="true"/></Node>)");
    CHECK(Manager<SceneRegistry>().GetRegisterGameObject("PlayBounds") == node);
    // The node is switched off once registered, and being inactive must not cost it its entry.
    CHECK_FALSE(node->IsActiveSelf());
    node->Destroy();
    // Destroy takes effect with the step, unlike DestroyNow.
    game.Step();
    CHECK_FALSE(Manager<SceneRegistry>().GetRegisterGameObject("PlayBounds"));
}
