/*
 * Runs behaviour-tree tasks, written as XML, on emitters, weapons and plain nodes, and checks what
 * they change. TaskRange puts them in a sequence that ends by raising "Passed", so that event
 * shows that no task before it failed. Run loads and restarts such a tree for one frame, and tests
 * of longer tasks step on from there. Nodes keep their state between runs within a test, and
 * several tables of cases build on that.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "battle/bullets/tasks/TaskLabels.h"
#include "engine/behaviour/BehaviourNode.h"
#include "engine/behaviour/BehaviourOwner.h"

using doctest::Approx;

namespace {

struct TaskRange : FiringRange {
    /// Runs the tasks on the node, once and in turn, for one frame so far.
    void Run(Node& node, std::string_view tasks) {
        // Each tree gets its own path, so a load cannot bring back the tasks of an earlier run.
        const std::string path = fmt::format("Test/Tree{}", ++trees);
        AddFile(path + ".xml", fmt::format(R"(
            <BehaviourTree><root><Sequence>{}<RaiseEvent name="Passed"/></Sequence></root></BehaviourTree>)",
                                           tasks));
        runner = node.GetOrAddComponent<BehaviourTreeOwner>();
        runner->SetTree(Assets::Load<BehaviourTree>(path));
        runner->SetRepeat(false);
        // The component is reused when a node runs more tasks; an earlier handler left in place
        // would record each event twice.
        runner->onEvent.Clear();
        runner->onEvent.Add([this](const std::string& name) { events.push_back(name); });
        Again();
    }
    void Again() {
        events.clear();
        runner->RestartBehaviour();
        Step();
    }
    // False means failed or still running. Tasks can raise events of their own first, so the last
    // one decides.
    bool Passed() const { return !events.empty() && events.back() == "Passed"; }
    bool Passes(Node& node, std::string_view tasks) {
        Run(node, tasks);
        return Passed();
    }

    Handle<BulletEmitter> StartedGun(std::string_view settings) {
        const auto gun = Gun(settings);
        Step();
        return gun;
    }
    /// With one emitter, and no tree of its own.
    Handle<BulletEmitterGroup> Weapon(std::string_view path = "Weapons/Enemy/Fan") {
        const auto group = Node::Create("Weapon")->AddComponent<BulletEmitterGroup>();
        group->mBulletEmitterGroupAsset_ = Assets::Load<BulletEmitterGroupAsset>(path);
        group->CreateBulletEmitterFromBulletEmitterGroupAsset();
        Step();
        return group;
    }

    const Handle<Node> mover = Node::Create("Mover");
    Handle<BehaviourTreeOwner> runner;
    std::vector<std::string> events;
    int trees = 0;
};

}  // namespace

TEST_CASE_FIXTURE(TaskRange, "only the old change task adds a right angle, and only to an absolute emit angle") {
    const auto gun = StartedGun(R"(emitAngle="180")");
    // The changes stay on the running asset, so the order of the rows matters: 180 + 30 = 210,
    // then 210 + 30 = 240. The old task then sets 30 + 90 = 120, and the new one plain 30.
    const std::tuple<const char*, bool, float> cases[] = {
        {"", true, 210}, {"New", true, 240}, {"", false, 120}, {"New", false, 30}};
    for (const auto& [kind, relative, angle] : cases) {
        Run(gun->GetNode(), fmt::format(R"(<FSM_BulletEmitter_ChangeBaseProperty{} changeProperty="eEmitAngle_"
                                            destChangeFloat="30" relativeChange="{}"/>)",
                                        kind, relative));
        CHECK(gun->mRunningBulletEmitterAsset_->mEmitAngle_ == angle);
    }
    CHECK(gun->mBulletEmitterAsset_->mEmitAngle_ == 180);
}

TEST_CASE_FIXTURE(TaskRange, "a tweened count steps through whole numbers, and the tween ends with its emitter") {
    const auto gun = StartedGun("");
    // The speed change does not wait, so the count starts while it still runs. The count holds the
    // sequence for its second and raises "Wide" before "Passed".
    Run(gun->GetNode(), R"(
        <FSM_BulletEmitter_ChangeBasePropertyNew changeProperty="eNormalBulletStartSpeed_" destChangeFloat="2" duration="9"/>
        <FSM_BulletEmitter_ChangeBasePropertyNew changeProperty="eEmitCountOneWave_" destChangeInt="4" duration="1"
                                                 waitFinish="true" finishEvent="Wide"/>)");
    RunSeconds(0.9);
    CHECK(gun->mRunningBulletEmitterAsset_->mEmitCountOneWave_ == 3);
    CHECK(events.empty());
    RunSeconds(0.2);
    CHECK(events == std::vector<std::string>{"Wide", "Passed"});
    CHECK(dynamic_cast<NormalBulletAsset&>(*gun->mRunningBulletEmitterAsset_->mBulletAsset_).mStartSpeed_ < 8.5f);
    // About 1.1 s of the speed's 9 s have passed, so the emitter goes while that tween is under
    // way.
    gun->GetNode().Destroy();
    Step(2);
}

TEST_CASE_FIXTURE(TaskRange, "conditions see an emitter's values, spreads and switches") {
    Node& gun = StartedGun(R"(range="29.6" emitCount="30")")->GetNode();
    Run(gun, R"(<FSM_BulletEmitter_ChangeBasePropertyRandomValue changeProperty="eEmitRange_" destChangeFloat="5"/>
                <FSM_BulletEmitter_ChangeBasePropertyUseRandom changeProperty="eEmitRange_" useInvertRandom="true"/>)");
    // The threshold applies to floats: 29.6 is 0.4 from 30 and passes, but 0.6 from 30.2 and
    // fails. For whole numbers it is ignored, so 30 against 31 fails. With eGreater the emitter's
    // value is on the left, 30 > 29.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"", "eEmitRange_", R"(checkFloat="30" threshold="0.5")", true},
        {"", "eEmitRange_", R"(checkFloat="30.2" threshold="0.5")", false},
        {"", "eEmitCount_", R"(checkInt="31" threshold="5")", false},
        {"", "eEmitCount_", R"(checkInt="29" checkType="eGreater")", true},
        {"", "eNormalBulletStartSpeed_", R"(checkFloat="0")", true},
        {"RandomValue", "eEmitRange_", R"(checkFloat="5")", true},
        {"UseRandom", "eEmitRange_", R"(checkBoolean="true")", true},
        {"UseRandom", "eEmitAngle_", R"(checkBoolean="true")", false},
    };
    for (const auto& [kind, property, settings, holds] : cases) {
        const auto task = fmt::format(R"(<FSM_BulletEmitter_CheckBaseProperty{}_Condition changeProperty="{}" {}/>)",
                                      kind, property, settings);
        CHECK_MESSAGE(Passes(gun, task) == holds, task);
    }
}

TEST_CASE_FIXTURE(TaskRange, "a weapon's tree sets its timers and switches its emitters") {
    const auto weapon = Weapon();
    // The weapon has one emitter, so the switch of index 5 must succeed without a target, or the
    // sequence would end there. Leaving out active turns index 0 off.
    CHECK(Passes(weapon->GetNode(), R"(
        <FSM_BulletEmitterGroup_ChangeListTimer_Action destTime="9"/>
        <FSM_BulletEmitterGroup_TestCheckListTimer_Condition checkIndex="2"/>
        <FSM_BulletEmitterGroup_ChangeListTimer_Action checkIndex="1" destTime="7"/>
        <FSM_BulletEmitterGroup_ChangeTimer_Action destTime="50"/>
        <FSM_BulletEmitterGroup_TestCheckTimer_Condition checkTime="49" checkType="eGreater"/>
        <FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition index="0"/>
        <FSM_BulletEmitterGroup_SwitchBulletEmitter_Action index="5" active="true"/>
        <FSM_BulletEmitterGroup_SwitchBulletEmitter_Action index="0" resetEmitter="true"/>
        <Not><FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition index="0"/></Not>
        <Not><FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition index="1"/></Not>
        <FSM_BulletEmitterGroup_ChangeMoveSpeed_Action time="1" value="100"/>)"));
    CHECK(weapon->mFSMTimers == std::vector{0, 7, 0});
    CHECK(weapon->mMoveSpeed_ == Approx(0.36));
}

TEST_CASE_FIXTURE(TaskRange, "every run of a weapon's turn lasts as long as the first") {
    const auto weapon = Weapon();
    Run(weapon->GetNode(),
        R"(<FSM_BulletEmitterGroup_ChangeMoveAngle_Action time="10" value="20" isRelativeChange="true"/>)");
    // Run and Again step the first frame of a turn, so nine more make up the 10 of its time. The
    // angle falls by 20 a run, from 340 down to 280.
    for (int run = 1; run <= 4; ++run) {
        int frames = 0;
        for (; !Passed() && frames < 20; ++frames) Step();
        CHECK(frames == 9);
        CHECK(weapon->GetNode().Euler().z == Approx(360 - 20 * run));
        Again();
    }
}

TEST_CASE_FIXTURE(TaskRange, "moves lower an absolute height a little, and turns add up") {
    // Positions carry over from row to row. An absolute height lands 0.3 lower, 2 at 1.7, but a
    // relative move adds its full 2, from 1.7 to 3.7.
    const std::pair<const char*, Vec3> moves[] = {
        {R"(<FSM_MoveY_Action destinationPosition="2"/>)", {0, 1.7f, 0}},
        {R"(<FSM_MoveY_Action destinationPosition="2" relativeMove="true"/>)", {0, 3.7f, 0}},
        {R"(<FSM_MoveX_Action destinationPosition="2.4" snapping="true"/><FSM_MoveZ_Action destinationPosition="1"/>)",
         {2, 3.7f, 1}},
        {R"(<FSM_MoveObjectEx_Action destinationPosition="1 5 0"/>)", {1, 4.7f, 0}},
    };
    for (const auto& [task, position] : moves) {
        CHECK(Passes(*mover, task));
        Step(2);
        CHECK_MESSAGE(glm::distance(mover->Position(), position) < 0.001f, task);
    }
    Run(*mover,
        R"(<FSM_RotateObjectEx_Action destinationRotation="0 0 30"/><FSM_RotateObjectEx_Action destinationRotation="0 0 15"/>)");
    RunSeconds(0.3);
    CHECK(mover->Euler().z == Approx(45));
}

TEST_CASE_FIXTURE(TaskRange, "a search keeps whole distances, and a lock holds until its target is hidden") {
    // The distances are about 1.64 and 1.52. Cut to whole numbers they tie, as do their squares,
    // 2.7 and 2.3, so the farther one on the right can win.
    const auto right = Target({std::sqrt(2.7f), 0});
    Target({-std::sqrt(2.3f), 0});
    Run(*mover, R"(<FSM_FaceToObject_ActionEx faceLayerObject="Enemy" serchRadius="9" serchType="eNearest"
                                             faceChangeRate="5" changeTargetAlways="false"/>)");
    CHECK(mover->Euler().z == Approx(90 / 12.0));

    // Nearer than both, but passed over while changeTargetAlways is off.
    Target({0, 1});
    Again();
    CHECK(mover->Euler().z == Approx(90));

    right->GetNode().SetActive(false);
    Again();
    Again();
    CHECK(mover->Euler().z == Approx(180));
}

TEST_CASE_FIXTURE(TaskRange, "a dive reaches its target, and bulges out on that side on the way back") {
    Target({-1, -4});
    Run(*mover, R"(<FSM_GoAndBackToObject faceLayerObject="Enemy" serchRadius="9" faceChangeRate="20" goTime="1"
                                         stayTime="0.5" backTime="1" backControlXOffset="3" waitFinish="true"/>)");
    RunSeconds(1.2);
    CHECK(mover->Position().y == Approx(-4));
    // About 0.25 s into the return. A straight way home would keep x between -1 and 0.
    RunSeconds(0.55);
    CHECK(mover->Position().x < -2);
    REQUIRE(RunUntil([&] { return Passed(); }, 1.5));
    CHECK(glm::length(mover->Position()) < 0.001f);
    // DeltaAngle lets 359.99 count as near 0, and Approx adds one to its scale, so a tolerance
    // remains at zero.
    CHECK(DeltaAngle(mover->Euler().z, 0) == Approx(0).epsilon(0.001));
}

TEST_CASE_FIXTURE(TaskRange, "a remainder has the dividend's sign, and no modulus can trap") {
    // In C++ a modulus of 0 and INT32_MIN % -1 are undefined, and trap on common processors. For 0
    // the task is expected to give the dividend back, here 7.
    for (const auto& [source, modulus, rest] : {std::array{7, 3, 1}, {-7, 3, -1}, {7, 0, 7}, {INT32_MIN, -1, 0}}) {
        CHECK(Passes(*mover, fmt::format(R"(<FSM_ModInt_Condition srcInt="{}" modInt="{}" destInt="{}"/>)", source,
                                         modulus, rest)));
    }
}

TEST_CASE_FIXTURE(TaskRange, "the weapons with trees fire") {
    Target({0, -4}, BattleLayer::ePlayer);
    for (const char* name : {"Bloom", "Relay", "Seeder", "Stinger"}) {
        const auto weapon = Weapon(fmt::format("Weapons/Enemy/{}", name));
        weapon->SetAttackFamily(owner);
        weapon->CreateBehaviourTreeModel();
        owner->fired.clear();
        RunSeconds(7);
        CHECK_MESSAGE(owner->fired.size() > 5, name);
        // A weapon may have destroyed itself by now. Removing it at once keeps its shots out of
        // the next one's count.
        if (weapon) weapon->GetNode().DestroyNow();
    }
}

TEST_CASE("every task in the authoring menu has a summary, and a label for each field") {
    for (const TaskLabel& label : TaskLabel::All()) {
        const TypeInfo* task = TypeInfo::Find(label.task, typeid(BehaviourNode));
        REQUIRE_MESSAGE(task, label.task);
        const std::shared_ptr<void> made = task->makeShared();
        // The void pointer has to go through CastTo, as the BehaviourNode part need not lie at the
        // start of the object.
        CHECK_FALSE(static_cast<BehaviourNode*>(task->CastTo(typeid(BehaviourNode), made.get()))->Info().empty());
        // Inherited fields need labels too, under the task's own name. The walk stops before the
        // type that has no base.
        for (const TypeInfo* type = task; type->Base(); type = type->Base()) {
            for (const auto& field : type->fields)
                CHECK_MESSAGE(TaskFieldLabel::Find(label.task, field.name), field.name);
        }
    }
}
