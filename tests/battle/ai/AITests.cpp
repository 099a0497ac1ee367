/*
 * Runs small behaviours, written as states of condition and action blocks, on nodes in an arena
 * and checks what they leave behind after a number of steps. A record goes into the shared AI
 * table, a machine on a node is started from it, and stepping the arena drives the machine.
 * Results are read from the machine's context, where counting actions keep their totals, or from
 * the node's position and angle. Later tests use whole enemies and end with a check of the game's
 * own table against its assets.
 */
#include <doctest/doctest.h>

#include "../enemies/Arena.h"
#include "battle/ai/AIMachine.h"
#include "battle/ai/AIUtil.h"
#include "battle/ai/actions/BouncePath.h"
#include "battle/ai/table/AIDataManager.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "data/ai/AIDataStruct.h"
#include "engine/assets/Assets.h"
#include "framework/files/VelkBinaryReader.h"
#include "game/session/TableLoading.h"

namespace {

using namespace std::literals;
using doctest::Approx;

const AIConditionValue kAlways{{0}};
const AIConditionValue kEnter{{1}};
const AIActionValue kStop{1};
const AIActionValue kRetry{15};

// The first run makes the named value 1 and each further run adds 1. A name that was never counted
// is absent, and Get answers -1 for it.
AIActionValue Count(std::string name) {
    return {2, {std::move(name), "1", "1"}};
}

/// An arena with the game's behaviours, which runs further ones that are written as records.
class Stage : public Arena {
public:
    Stage() {
        TableLoading::LoadAIData();
        // The screen is narrower at the bottom than at the top: from -1 to 1 at height 0, from -3
        // to 3 at height 6. The widths between follow the height, so at height 3 it spans -2 to 2.
        CurrentBattle& field = Manager<CurrentBattle>();
        field.mMinLeftScreenX_ = -1.f, field.mMaxLeftScreenX_ = -3.f;
        field.mMinRightScreenX_ = 1.f, field.mMaxRightScreenX_ = 3.f;
        field.mMaxScreenY_ = 6.f;
    }

    AIMachine& Run(std::vector<AIState> states, Handle<Node> owner = Node::Create()) {
        AIDataStruct asset;
        asset.allAIs = {{"Test", std::move(states)}};
        AIDataManager& table = *AIDataManager::GetInstance();
        table.InitWithAssetData(&asset);
        AIMachine& machine = *owner->AddComponent<AIMachine>();
        // The record just added stands last in the table. Going by index lets each run reuse the
        // name "Test" and leaves the game's own behaviours out of the count.
        machine.InitByAIIndex(static_cast<int>(table.GetVectorTypes().size()) - 1);
        return machine;
    }
    Node& Do(AIActionValue action, Handle<Node> owner = Node::Create()) {
        // The enter condition starts the action once; a condition that held in each step would
        // start it again and again.
        return Run({{"A", {{{kEnter}, {std::move(action)}}}}}, owner).GetNode();
    }
};

}  // namespace

TEST_CASE("the AI table interns each value by its type") {
    TestGame game;
    game.Start();
    AIDataManager& table = *AIDataManager::GetInstance();
    AIBase record;
    using enum AIElementType;
    for (const auto& [text, type] : {std::pair{" 5 ", eTypeInt},
                                     {"x", eTypeAIType},
                                     {"3,9", eTypeList},
                                     {"a,b", eTypeString},
                                     {"4", eTypeAniAction},
                                     {"4,2,8", eTypeAniAction},
                                     {"1,x,3", eTypeArray},
                                     {"1", AIElementType{7}}}) {
        table.InitCondActionData(text, record, type);
    }
    // Each kind of value has its own numbering, so the seven entries are three numbers, one text
    // and three arrays; type 7 adds none. Text that is no number reads as 0, "3,9" keeps the 9,
    // and an animation value needs two numbers: "4" gives {0, 0} and "4,2,8" gives {4, 2}.
    CHECK(record.vectorData == std::vector{0, 1, 2, 0, 0, 1, 2});
    CHECK(table.GetMapBaseDataInt32() == std::map<int, int>{{0, 5}, {1, 0}, {2, 9}});
    CHECK(table.GetMapBaseDataArray() == std::map<int, std::vector<int>>{{0, {0, 0}}, {1, {4, 2}}, {2, {1, 0, 3}}});

    // One condition kind with a number and one action kind with a text; then a block with one condition and one else.
    const auto bytes =
        "\0\1\0\2\0\1\0\0"
        "\0\1\0\0\0\1\0\3"
        "\0\1\0\1A\0\1\0\1S\0\1"
        "\0\1\0\0\0\1"
        "\1\0\2\0\0\1\0"
        "\0\0\0\1T"sv;
    // The sv suffix keeps the zero bytes, at which a plain C string would end. The second reader
    // lacks the last seven bytes and must throw instead of giving half a table.
    VelkBinaryReader whole(bytes), cut(bytes.substr(0, bytes.size() - 7));
    table.InitWithRawData(whole);
    const AICondActionBlock& block = table.GetVectorTypes().at(0).vectorStates_.at(0).vectorBlocks_.at(0);
    CHECK(block.vectorConds_.at(0).connectionType_ == AIConnectionType::eOr);
    CHECK(table.GetMapBaseDataInt32().at(block.vectorConds_[0].vectorData.at(0)) == 256);
    CHECK(table.GetMapBaseDataString().at(block.vectorNoConfirmActions_.at(0).vectorData.at(0)) == "T");
    CHECK_THROWS_AS(table.InitWithRawData(cut), EndOfStreamError);
}

TEST_CASE("a step runs on into later states until an action ends it") {
    Stage stage;
    // A block without conditions does not hold, so A counts in its else list and the step runs on
    // into B. There the change to C lets the rest of the block finish, hence b is 1, and C starts
    // only in the next step.
    AIMachine& machine = stage.Run({{"A", {{{}, {Count("never")}, {Count("a")}}}},
                                    {"B", {{{kAlways}, {{0, {"C"}}, {99}, Count("b")}}}},
                                    {"C", {{{kEnter, {{3, {"A", "1"}}}}, {Count("c")}}, {{{{7}}}, {Count("never")}}}}});
    const AIContext& context = machine.GetContext();
    stage.Step();
    CHECK(std::vector{context.Get("a"), context.Get("b"), context.Get("c")} == std::vector{1, 1, -1});
    stage.Step(3);
    CHECK(std::vector{context.Get("a"), context.Get("b"), context.Get("c")} == std::vector{1, 1, 1});
    CHECK_FALSE(context.Contains("never"));
}

TEST_CASE("a delay resumes behind itself, and a break-off tests its block again") {
    Stage stage;
    const AIContext& delayed =
        stage.Run({{"A", {{{}, {}, {Count("before"), {10, {"2"}}, Count("after"), kStop}}}}}).GetContext();
    // Step 1 counts first and breaks off in the second block. Step 2 resumes at that block, where
    // the enter condition no longer holds, so only else is counted. Steps 3 to 5 count both, which
    // makes 4 and 4 after five steps.
    const AIContext& broken =
        stage.Run({{"A", {{{kAlways}, {Count("first")}}, {{kEnter}, {kRetry, Count("never")}, {Count("else")}}}}})
            .GetContext();
    stage.Step(4);
    CHECK_FALSE(delayed.Contains("after"));
    stage.Step();
    CHECK(std::pair(delayed.Get("before"), delayed.Get("after")) == std::pair(1, 1));
    CHECK(std::vector{broken.Get("first"), broken.Get("else"), broken.Get("never")} == std::vector{4, 4, -1});
}

TEST_CASE("each condition holds in the steps that it should") {
    Stage stage;
    const std::pair<AIActionValue, int> cases[] = {
        {{2, {"7", "20"}}, 5},
        {{8, {"1", "50"}}, 1},
        {{8, {"2", "0"}}, 99},
        {{4, {"1", "1"}}, 100},
        {{4, {"1", "0"}}, -1},
        {{5, {"x", "1", "-1"}}, 100},
        {{6, {"2"}}, 19},
        {{9, {"4", "0"}}, -1},
        {{10, {"TuitionBoss", "1", "0"}}, 100},
        {{10, {"None", "1", "0"}}, -1},
        {{11, {"0", "1", "75"}}, 100},
        {{11, {"1", "1", "50"}}, 100},
    };
    // The number in each row is how many of the 100 steps the condition held, with -1 for never.
    // The node stands at 1, 3, where the screen spans -2 to 2. That is 75 percent across and 50
    // percent up, as the two rows of condition 11 expect.
    for (const auto& [condition, steps] : cases) {
        CAPTURE(condition.id);
        AIMachine& machine =
            stage.Run({{"A", {{{{condition}}, {Count("held")}}}}}, stage.Spawn(R"(<Node position="1 3"/>)"));
        stage.Step(100);
        CHECK(machine.GetContext().Get("held") == steps);
    }
    // A divisor of zero must not reach the % operator, which is undefined for it. Zero modulo zero
    // counts as a match, 5 modulo zero does not.
    CHECK(AIUtil::GetValueByOptSymbol(AIUtil::eModulo, 0, 0));
    CHECK_FALSE(AIUtil::GetValueByOptSymbol(AIUtil::eModulo, 5, 0));
    CHECK(AIUtil::GetPercentValueByOptSymbol(AIUtil::eEqual, 49, 99, 50));
}

TEST_CASE("moves and turns end where their values say") {
    Stage stage;
    struct Case {
        AIActionValue action;
        Vec2 end;
        float angle = 0.f;
    };
    // Rows without an angle also check that the move does not turn the node. For action 34 with
    // 100 and 50, the height is 50 percent of 6, and the right edge there is 2, giving 2, 3. A
    // height of -1 keeps the node's own height, and 0 percent across is then the left edge, -1.
    const Case cases[] = {
        {{11, {"90", "0", "10", "1000", "1"}}, {3.7f, 0.f}},
        {{11, {"0", "1", "30", "1000", "4", "1", "30"}}, {0.f, 3.7f}},
        {{11, {"90", "0", "0", "1000"}}, {0.f, 0.f}},
        {{14, {"0", "10", "1000"}}, {0.f, -3.7f}},
        {{14, {"90", "10", "1000", "2", "2", "30"}}, {3.7f, 0.f}, 90.f},
        {{34, {"100", "100", "50"}}, {2.f, 3.f}},
        {{34, {"100", "0", "-1"}}, {-1.f, 0.f}},
        {{12, {"45", "30"}}, {0.f, 0.f}, 45.f},
        {{27, {"10", "40"}}, {0.f, 0.f}, 40.f},
        {{29, {"None", "10"}}, {0.f, 0.f}},
    };
    for (const Case& each : cases) {
        CAPTURE(each.action.id);
        const Node& owner = stage.Do(each.action);
        stage.Step(102);
        CHECK(glm::distance(Vec2(owner.Position()), each.end) < 0.001f);
        CHECK(std::abs(DeltaAngle(owner.Euler().z, each.angle)) < 0.01f);
    }
}

TEST_CASE("a move counts its frames down, and stops the enemy's last one") {
    Stage stage;
    Node& ship = stage.Ready("Asteroid")->GetNode();
    const AIContext& context =
        stage.Do({11, {"90", "1", "60", "1000", "4", "1", "30"}}, ship).GetComponent<AIMachine>()->GetContext();
    stage.Step(20);
    CHECK(context.Get("__move_time__") == 90);
    CHECK(ship.Position().x == 0.f);
    stage.Step(50);
    // A new move upwards on the same ship must end the sideways one. Its x is therefore read one
    // step later and may hardly change in the 90 steps after that.
    stage.Do({11, {"0", "1", "10", "100"}}, ship);
    stage.Step();
    const float x = ship.Position().x;
    stage.Step(90);
    CHECK(x > 0.f);
    CHECK(ship.Position().x == Approx(x).epsilon(0.05));
}

TEST_CASE("a bouncing path turns short of each wall, and ends at the fourth") {
    Stage stage;
    stage.Spawn(R"(<Node><Node layer="15" position="-1.5 0"><BoxCollider size="1 50"/></Node>
                         <Node layer="16" position="1.5 0"><BoxCollider size="1 50"/></Node></Node>)");
    // The wall's face is at 1.5 - 0.5 = 1, so the first leg uses up 1 of the 2.5. The other 1.5
    // ends at -0.7, which puts the turn at 0.8, short of the face. However long the path, there is
    // no fifth leg.
    const auto legs = BouncePath({0.f, 0.f}, {1.f, 0.f}, 2.5f);
    REQUIRE(legs.size() == 2);
    CHECK(legs[0].length == Approx(1.f));
    CHECK(legs[1].end.x == Approx(-0.7f));
    CHECK(BouncePath({0.f, 0.f}, {1.f, 0.f}, 100.f).size() == 4);
}

TEST_CASE("the table's emitter numbers pass over the main emitter") {
    Stage stage;
    const Handle<Enemy> boss = stage.Ready("Bosses/Manta");
    boss->mAiCom_->SetActived(false);
    BulletEmitterGroup& weapon = *boss->mEmitterGroup_;
    weapon.mBulletEmitterGroupAsset_->mMainEmitterIndex_ = 2;
    // Numbers count from 1 and skip the main emitter at position 2, so 3 means position 3. Number
    // 0 switches nothing off, and -1 matches no position in the loop. All emitters are switched on
    // again before each row.
    for (const auto& [number, position] : {std::pair{0, -1}, {1, 0}, {2, 1}, {3, 3}}) {
        weapon.SetActived(true);
        stage.Do({6, {ToText(number)}}, boss->GetNode());
        stage.Step();
        for (int i = 0; i < weapon.GetEmitterCount(); ++i)
            CHECK(weapon.GetEmitterByIndex(i)->Actived() == (i != position));
    }
}

TEST_CASE("an enemy with a death of its own plays it out, even if its AI was still off") {
    Stage stage;
    const Handle<Enemy> carrier = stage.Ready("Carrier");
    carrier->ControlAISystem(0);
    carrier->SetHp(0);
    stage.RunSeconds(0.5);
    CHECK(carrier);
    stage.RunSeconds(0.5);
    CHECK_FALSE(carrier);
}

TEST_CASE("hits reach the behaviour, and a weapon's tree can stop it") {
    Stage stage;
    const Handle<Enemy> rammer = stage.Ready("Rammer");
    stage.RunSeconds(0.3);
    for (int hit = 0; hit < 8; ++hit) rammer->DoBeAttackLogic(stage.Attacker(2.f));
    stage.Step(2);
    CHECK(rammer->mIgnoreAttackLogic_);

    // The tree sits on the Weapons node, so its move shifts that node. Here 1 stands for the full
    // width and height, where action 34 takes 100, and the target is the upper right corner at 3,
    // 6.
    const Handle<Enemy> drone =
        stage.Ready("Drone", {}, R"(<Edit node="Weapons"><BehaviourTreeOwner><tree><root><Sequence>
        <FSM_AIMachineSwitch enable="false"/><FSM_EnemyIgnoreAttackLogicSwitch enable="true"/>
        <FSM_ScreenMove_Action destinationXPercent="1" destinationYPercent="1"/>
        </Sequence></root></tree></BehaviourTreeOwner></Edit>)");
    stage.RunSeconds(0.5);
    CHECK_FALSE(drone->mAiCom_->IsActived());
    CHECK(drone->mIgnoreAttackLogic_);
    CHECK(Vec2(drone->mEmitterGroup_->GetNode().Position()) == Vec2(3.f, 6.f));
}

TEST_CASE("the game's behaviours name only kinds, sounds and prefabs that exist") {
    Stage stage;
    const AIDataManager& table = *AIDataManager::GetInstance();
    CHECK(table.GetMapCondTypes().size() == 11);
    CHECK(table.GetMapActionTypes().size() == 29);
    for (const auto& [id, kind] : table.GetMapCondTypes()) CHECK(table.GetAICondUnitByRegister(id, {}));
    for (const auto& [id, kind] : table.GetMapActionTypes()) CHECK(table.GetAIActionUnitByRegister(id, {}));
    // Only texts with a slash are taken as asset paths, and each must be either a sound or a
    // prefab. Other texts are not checked.
    for (const auto& [key, text] : table.GetMapBaseDataString()) {
        CAPTURE(text);
        if (Contains(text, "/")) CHECK((Assets::ReadFile(text + ".wav") || Assets::LoadPrefab(text)));
    }
}
