/*
 * Checks that actions read from XML become tweens with the right timing, and that the catalogue of
 * named actions stays consistent when it is edited. The sequence tests go through ReadSequence(),
 * run the result on a node and step the engine to chosen times. The others use the manager's own
 * catalogue or the voice settings. Log lines serve as markers for when, and how often, an action
 * ran.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/core/runtime/Settings.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/actions/GameActionManager.h"
#include "framework/actions/SoundActions.h"
#include "framework/actions/TweenActions.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using doctest::Approx;

namespace {

// Wraps the actions in a catalogue with a single entry, so at(0) is the sequence under test.
std::shared_ptr<ActionSequence> ReadSequence(TestEngine& game, const std::string& actions) {
    game.AddFile("Actions.xml", "<GameActions><actions><A><action><tweenList>" + actions +
                                    "</tweenList></action></A></actions></GameActions>");
    return Assets::Load<GameActions>("Actions")->m_Actions.at(0)->m_Action;
}

}  // namespace

TEST_CASE("actions take their places in a sequence, which runs while the game is paused") {
    TestEngine game;
    const auto node = Node::Create();
    // The pause of 0.5 s at the end follows 2.5 s of movement, which makes 3 s. The node has no
    // CanvasGroup, so the fade adds none of its 9 s, and the empty sequence adds nothing.
    const auto sequence = ReadSequence(game, R"(
        <Action_Transform_Move separateCoordinateAxis="true" axisType="Y" separateAxisValue="100" delayTime="0.5"/>
        <Action_Transform_Rotate rotation="0 0 90" isParallel="true" parallelTime="1" delayTime="0.5"/>
        <Action_CanvasGroup_Fade duration="9"/>
        <ActionSequence/>
        <Action_Common_DelayTime delayTime="0.5"/>
        <Action_SceneObject_ActivateOrDeActivate reverseSet="true" isParallel="true"/>
        <Action_Common_CustomLog logInfo="first" isParallel="true"/>)");
    CHECK_FALSE(sequence->IsApplyToCreate(node));
    // Without a node there is nothing to play, and the result is an inactive tween.
    CHECK_FALSE(sequence->Run({}));

    const LogWatch log("first");
    Time::SetScale(0);
    CHECK(sequence->Clone()->Run(node).Duration() == 3);
    // The rotation jumps to the given angle at once and turns back from there, so the angle is 0
    // at the end.
    CHECK(node->LocalEuler().z == Approx(90));
    game.Step();
    CHECK(log.Count() == 1);
    // Makes 179 steps in all, one short of the 180 that are 3 s. The node is switched off only in
    // the last one.
    game.Step(178);
    CHECK(node->IsActive());
    game.Step();
    CHECK_FALSE(node->IsActive());
    CHECK(node->LocalPosition() == Vec3(0, 100, 0));
    CHECK(DeltaAngle(0, node->LocalEuler().z) == Approx(0));
}

TEST_CASE("a sequence goes on without its node, unless it is endless") {
    TestEngine game;
    const auto node = Node::Create();
    const auto sequence = ReadSequence(game, R"(<ActionScale/><Action_Common_CustomLog logInfo="last"/>)");
    const LogWatch log("last");
    sequence->Run(node);
    // Set after the first run, so only the second one is endless.
    sequence->loopTime_ = -1;
    const Tween endless = sequence->Run(node);
    node->DestroyNow();
    game.RunSeconds(3);
    // The finite run reaches its log line although its node is gone. The endless one would never
    // stop by itself, so it ends with the node.
    CHECK(log.Count() == 1);
    CHECK_FALSE(endless.IsActive());
}

TEST_CASE("the shipped pop-up actions bring a panel in, and remove its window after taking it out") {
    TestEngine game;
    const auto manager = GameActionManager::GetInstance();
    CHECK(manager->IsActionDescriptionNotRegisted("Pop in"));
    game.Start();
    const auto window =
        game.Spawn(R"(<Node><UI_Window autoRegister="false"/><Node name="Panel"><CanvasGroup/></Node></Node>)");
    // The closing action removes the window through the manager, so the window must belong to a
    // layer first.
    REQUIRE(UI_Manager::GetInstance()->AddWindowToLayer(window, UILayer::kPopUp));
    const auto panel = window->Find("Panel");

    manager->GetActionByDescription("Pop in")->m_Action->Run(panel);
    // The start values apply as soon as the action runs, so the panel does not flash up for a
    // frame.
    CHECK(panel->GetComponent<CanvasGroup>()->Alpha() == 0);
    game.RunSeconds(0.5);
    CHECK(panel->GetComponent<CanvasGroup>()->Alpha() == 1);
    CHECK(panel->LocalScale().x == Approx(1));

    manager->GetActionByDescription("Pop out and close")->m_Action->Run(panel);
    game.RunSeconds(0.1);
    // The window has to outlast the out animation; it is there after 0.1 s and gone after 0.2 s.
    CHECK(window);
    game.RunSeconds(0.1);
    CHECK_FALSE(window);
}

TEST_CASE("the first of two actions with one key wins, and authoring keeps the indexes true") {
    TestEngine game;
    game.AddFile("VELKData/GameActions.xml", R"(<GameActions><actions>
        <A name="a" description="one"/><A name="a" description="two"/></actions></GameActions>)");
    // Created before the catalogue is read, because the warning about the repeated name comes
    // during the reading.
    const LogWatch log("GameAction 名称重复:a");
    const auto manager = GameActionManager::GetInstance();
    manager->GameActionsData();
    CHECK(log.Count() == 1);
    CHECK(manager->GetActionByName("a")->m_Description == "one");

    // The name is new, but the description is taken, and that is enough to refuse it.
    CHECK_FALSE(manager->AddGameAction("b", "one"));
    const auto added = manager->AddGameAction("b", "three");
    // A new action is not empty: it starts with a sequence of 0.1 s.
    CHECK(added->m_Action->Run(Node::Create()).Duration() == Approx(0.1));
    // The list goes from one, two, three to one, three, two. The deletion then has to find "one"
    // through indexes that are still right, which leaves three, two.
    CHECK(manager->MoveUpGameActionByName("b"));
    CHECK(manager->DeleteGameActionByDescription("one"));
    CHECK(manager->GetAllActionsDescription() == std::vector<std::string>{"three", "two"});
}

TEST_CASE("spoken lines come from the voice that suits the interface language, until one is chosen") {
    TestEngine game;
    Settings::Current().SetInt("LocalLanguage_Sound", 3);
    // No voice is chosen yet, so the language value 3 selects "JP" and is stored as the voice.
    CHECK(Action_Common_PlaySoundEx::CheckSoundPath("Sounds/Voice/go") == "Sounds/JP/Voice/go");
    CHECK(Settings::Current().GetInt("Voice_Sound") == 3);
    Settings::Current().SetInt("Voice_Sound", 2);
    // The chosen voice 2 now wins over the language, which is still 3.
    CHECK(Action_Common_PlaySoundEx::CheckSoundPath("Sounds/Npc/hi") == "Sounds/CN/Npc/hi");
    // Not a spoken line, so the path comes back unchanged.
    CHECK(Action_Common_PlaySoundEx::CheckSoundPath("Sounds/UI/tap") == "Sounds/UI/tap");
}
