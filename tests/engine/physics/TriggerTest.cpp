/*
 * Checks the enter, stay and exit reports that colliders send to the listeners on their nodes.
 * Most tests use a fixture whose circles append each report to a log, so that a step's contacts
 * and their order can be compared with one string; a listener may also be given a reaction that
 * disturbs the world in the middle of a report. A larger test moves crowds of mixed shapes and
 * compares the reports with a check of every pair. The rest covers ways of moving a collider and
 * what remains after many have left.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/runtime/Time.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Layer numbers, which have to fit the LayerTable in force. The tests rely on shots touching the
// other side but not their own, on enemies passing through each other and on balls touching balls.
constexpr int kPlayer = 9, kEnemy = 10, kPlayerShot = 11, kEnemyShot = 12, kShootableShot = 13, kBall = 27;

struct Probe final : Component, TriggerListener {
    void OnTriggerEnter(Collider2D& other) override { hear('+', other); }
    void OnTriggerStay(Collider2D& other) override { hear('=', other); }
    void OnTriggerExit(Collider2D& other) override { hear('-', other); }

    // Must be set before the first contact, since calling an empty std::function throws.
    std::function<void(char, Collider2D&)> hear;
};

/// Hears enters alone, and says so.
struct EnterCounter final : Component, TriggerListener {
    void OnTriggerEnter(Collider2D&) override { ++enters; }
    bool HearsOnlyEnters() const override { return true; }

    int enters = 0;
};

/// Circles that write down what they hear: "a+b" when b enters a.
struct Field {
    Handle<Node> Add(const std::string& name, int layer) {
        const Handle<Node> node = Node::Create(name);
        node->SetLayer(layer);
        node->AddComponent<CircleCollider>();
        node->AddComponent<Probe>()->hear = [this, name](char kind, Collider2D& other) {
            const std::string event = name + kind + other.GetNode().Name();
            log += event + ' ';
            // The reaction is taken out of the map before it runs, so it runs once, and it may
            // change the map or cause further reports without being destroyed under its own feet.
            if (auto reaction = reactions.extract(event)) reaction.mapped()();
        };
        return node;
    }
    std::string Step() {
        engine.Step();
        // Hands back what was heard since the log was last emptied, and leaves it empty for the
        // next step.
        return std::exchange(log, {});
    }

    // The log and the reactions come before the engine and so are destroyed after it; a report
    // sent while the engine shuts down still finds them.
    std::string log;
    std::map<std::string, std::function<void()>> reactions;
    TestEngine engine;
};

}  // namespace

TEST_CASE_FIXTURE(Field, "a contact enters, stays and exits, and rests while the game is paused") {
    Add("enemy", kEnemy);
    Add("other", kEnemy);
    const auto shot = Add("shot", kPlayerShot);
    // Each contact is told to both sides, first to the collider that was added earlier. The two
    // enemies lie on the same spot and say nothing of each other.
    CHECK(Step() == "enemy+shot shot+enemy other+shot shot+other ");
    Time::SetScale(0.f);
    CHECK(Step() == "");
    Time::SetScale(1.f);
    // The contact has outlasted the pause: it goes on with a stay and does not enter again.
    CHECK(Step() == "enemy=shot shot=enemy other=shot shot=other ");
    shot->SetPosition({1.01f, 0.f, 0.f});
    CHECK(Step() == "enemy-shot shot-enemy other-shot shot-other ");
}

TEST_CASE_FIXTURE(Field, "colliders on one node never touch each other, though each touches another node") {
    // This node now has two circles. Each of them touches the one on the other node, hence two
    // equal pairs of enters, and none between the two themselves.
    Add("a", kBall)->AddComponent<CircleCollider>();
    Add("b", kBall);
    CHECK(Step() == "a+b b+a a+b b+a ");
}

TEST_CASE_FIXTURE(Field, "a bullet that is pooled and reused in a listener does not inherit its queued hits") {
    const auto shot = Add("shot", kPlayerShot);
    Add("a", kEnemy);
    Add("b", kEnemy);
    reactions["a+shot"] = [&] {
        // Switching off sends the exits at once, in the middle of the report, and the hit on "b"
        // that is already waiting must be dropped even though the shot is active again.
        shot->SetActive(false);
        shot->SetActive(true);
    };
    CHECK(Step() == "shot+a a+shot shot-a a-shot ");
    // The shot comes back as a new collider: it enters both enemies, and it now stands behind them
    // in the order, so they are told first.
    CHECK(Step() == "a+shot shot+a b+shot shot+b ");
}

TEST_CASE_FIXTURE(Field, "a bullet that a shield turns round no longer hits the plane in that step") {
    Add("shield", kPlayer);
    Add("plane", kPlayer);
    const auto shot = Add("shot", kEnemyShot);
    // On its new layer the shot no longer touches players. The contact with the plane, found in
    // the same step, must therefore not be delivered, and the one with the shield ends in the next
    // step.
    reactions["shot+shield"] = [&] { shot->SetLayer(kPlayerShot); };
    CHECK(Step() == "shield+shot shot+shield ");
    CHECK(Step() == "shield-shot shot-shield ");
}

TEST_CASE_FIXTURE(Field, "all exits arrive even if the first destroys the collider that left") {
    Add("a", kEnemy);
    Add("b", kEnemy);
    const auto shot = Add("shot", kPlayerShot);
    Step();
    reactions["a-shot"] = [&] { shot->DestroyNow(); };
    // This sends the exits directly, without a step, which is why the log itself is compared. The
    // first listener destroys the shot, and the three remaining reports must still arrive, each of
    // them once.
    shot->GetComponent<Collider2D>()->SetEnabled(false);
    CHECK(log == "a-shot shot-a b-shot shot-b ");
}

TEST_CASE_FIXTURE(Field,
                  "a contact that only enters heard rests, and a listener that joins either side hears it again") {
    const auto addQuiet = [](const std::string& name, int layer) {
        const Handle<Node> node = Node::Create(name);
        node->SetLayer(layer);
        node->AddComponent<CircleCollider>();
        return node->AddComponent<EnterCounter>();
    };
    const auto shot = addQuiet("shot", kPlayerShot);
    const auto enemy = addQuiet("enemy", kEnemy);
    // Neither side has a listener for stays, so after the enter in the first step there is nothing
    // more to report.
    for (int step = 0; step < 3; ++step) CHECK(Step() == "");
    CHECK((shot->enters == 1 && enemy->enters == 1));

    // Joining in the middle of a report, from another contact's enter, counts from that step on.
    const auto late = Node::Create("late");
    late->SetLayer(kEnemy);
    late->AddComponent<CircleCollider>();
    // Runs while the late collider's contact is being reported, and gives the enemy a listener for
    // stays although its own contact with the shot is at rest.
    reactions["late+shot"] = [&] {
        enemy->GetNode().AddComponent<Probe>()->hear = [this](char kind, Collider2D& other) {
            log += std::string("enemy") + kind + other.GetNode().Name() + ' ';
        };
    };
    late->AddComponent<Probe>()->hear = [this](char kind, Collider2D& other) {
        const std::string event = std::string("late") + kind + other.GetNode().Name();
        log += event + ' ';
        if (auto reaction = reactions.extract(event)) reaction.mapped()();
    };
    // The enemy's new listener is silent in the step in which it joined. From the next step it
    // hears a stay, not an enter, because the contact is an old one.
    CHECK(Step() == "late+shot ");
    CHECK(Step() == "enemy=shot late=shot ");
    shot->GetNode().SetPosition({1.01f, 0.f, 0.f});
    CHECK(Step() == "enemy-shot late-shot ");
    // The shot entered two contacts, with the enemy and with the late one. The enemy's counter
    // still stands at 1, so waking the contact did not count as a new enter.
    CHECK((shot->enters == 2 && enemy->enters == 1));
}

namespace {

/// Colliders of every shape on several layers, moving at random, while listeners disturb them: every step's contacts
/// must be those that testing every pair finds. The field is as crowded whatever the count, which with a few
/// colliders a layer leaves the world to test its pairs one by one, and with many to sift them first.
void FlyCrowd(const int kCount, const int leastEnters) {
    using Pair = std::pair<int, int>;
    // The area grows with the count: 300 colliders get a spread of 4 and 30 get about 1.26, which
    // keeps the same number of colliders per area.
    const float spread = 4.f * std::sqrt(static_cast<float>(kCount) / 300.f);
    constexpr std::array kLayers{kPlayer, kEnemy, kPlayerShot, kShootableShot, kBall, kBall};
    const std::array<std::string, 4> shapes{
        R"(<CircleCollider radius="0.2" offset="0.1 0"/>)", R"(<BoxCollider size="0.7 0.2"/>)",
        R"(<PolygonCollider points="0 0; 0.6 0; 0.1 0.1; 0 0.6"/>)", R"(<EdgeCollider points="0 0; 0.5 0.2; 0 0.6"/>)"};

    std::vector<Handle<Node>> nodes(kCount);
    // Pairs are kept in both orders, as each side hears its own report. Expected holds what the
    // brute-force check finds before the step, touching what the reports so far add up to, and
    // heard the enters and stays of the present step.
    std::set<Pair> expected, touching, heard;
    std::set<int> disturbed;
    int faults = 0, enters = 0;
    // A fixed seed makes each run go through the same moves.
    RandomSource random(7);
    TestEngine engine;

    const auto disturb = [&](int index) {
        const Handle<Node> node = nodes[index];
        if (!node) return;
        disturbed.insert(index);
        // Of the three outcomes, 0 destroys the node, 1 switches it off and on like a reused
        // bullet, and 2 leaves it off until the next frame activates it.
        const int how = random.Range(0, 3);
        if (how == 0) return node->DestroyNow();
        node->SetActive(false);
        if (how == 1 && node) node->SetActive(true);
    };
    const auto hear = [&](Pair pair, char kind) {
        if (kind == '-') {
            // An exit is right only for a pair that was known to touch. It returns before the
            // random disturbances below, so an exit cannot set off another one.
            faults += touching.erase(pair) == 0;
            return;
        }
        // A pair may be reported only if the brute-force check found it and neither side has been
        // disturbed earlier in this step.
        faults += !expected.contains(pair) || disturbed.contains(pair.first) || disturbed.contains(pair.second);
        // Inserting succeeds just when the pair was not touching before, which must coincide with
        // an enter; a stay needs a pair that is already there. The second part catches a pair that
        // is reported twice in one step.
        faults += touching.insert(pair).second != (kind == '+') || !heard.insert(pair).second;
        enters += kind == '+';
        if (random.Range(0, 60) == 0) disturb(random.Value() < 0.5f ? pair.first : pair.second);
        if (random.Range(0, 200) == 0) disturb(random.Range(0, kCount));
    };
    std::vector<Handle<Node>> originals;
    for (const std::string& shape : shapes)
        originals.push_back(engine.Spawn("<Node active='false'>" + shape + "</Node>"));

    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < kCount; ++i) {
            Handle<Node>& node = nodes[i];
            if (!node) {
                node = Instantiate(*originals[i % shapes.size()]);
                node->SetName(std::to_string(i));
                node->SetLayer(kLayers[random.Range(0, int{kLayers.size()})]);
                node->SetPosition({random.Range(-spread, spread), random.Range(-spread, spread), 0.f});
                node->AddComponent<Probe>()->hear = [&, i](char kind, Collider2D& other) {
                    hear({i, std::stoi(other.GetNode().Name())}, kind);
                };
            }
            node->SetActive(true);
            node->SetPosition(node->Position() + Vec3{random.Range(-0.1f, 0.1f), random.Range(-0.1f, 0.1f), 0.f});
            // The turn differs by index as well as by frame, so the shapes meet at many angles.
            node->SetEuler({0.f, 0.f, 3.f * frame + i});
        }
        expected.clear();
        // Done after all the moves and before the step, when each slot holds an active node. Each
        // pair is tested once and entered in both orders.
        for (int i = 0; i < kCount; ++i) {
            Collider2D& collider = *nodes[i]->GetComponent<Collider2D>();
            for (int j = 0; j < i; ++j) {
                if (!LayerTable::Current().Touch(nodes[i]->Layer(), nodes[j]->Layer())) continue;
                if (collider.Overlaps(*nodes[j]->GetComponent<Collider2D>())) expected.insert({{i, j}, {j, i}});
            }
        }
        disturbed.clear();
        heard.clear();
        engine.Step();

        // Whether a disturbed collider was heard depends on when in the step it was disturbed, so
        // its pairs are left out. It has also been switched off or destroyed, and the exits must
        // have removed its pairs from the touching set.
        std::erase_if(expected, [&](Pair p) { return disturbed.contains(p.first) || disturbed.contains(p.second); });
        REQUIRE(touching == expected);
        // Each undisturbed pair must have been reported in this very step. Heard may hold more,
        // namely pairs reported before one side was disturbed. The search needs sorted ranges,
        // which a std::set gives.
        REQUIRE(std::ranges::includes(heard, expected));
        REQUIRE(faults == 0);
    }
    CHECK(enters >= leastEnters);
}

}  // namespace

TEST_CASE("contacts agree with brute force while listeners disable, reuse and destroy colliders") {
    // The colliders, and the least contacts that they should make in the run, so that it tests what it should.
    for (const auto [count, leastEnters] : {std::pair{300, 2000}, {30, 200}, {8, 15}}) {
        CAPTURE(count);
        FlyCrowd(count, leastEnters);
    }
}

TEST_CASE("a collider is found where it is now, however it got there") {
    // One way to bring the shot from x = 3, out of reach, to the enemy at the origin. The three
    // nodes form a chain from top to shot.
    struct Way {
        const char* name;
        std::function<void(Node& top, Node& middle, Node& shot)> bringIn;
    };
    const std::array ways{
        Way{"its node moves", [](Node&, Node&, Node& shot) { shot.SetLocalPosition({0.5f, 0.f, 0.f}); }},
        Way{"its parent moves", [](Node&, Node& middle, Node&) { middle.SetLocalPosition({-3.f, 0.f, 0.f}); }},
        Way{"it moves, then the top of its tree",
            [](Node& top, Node&, Node& shot) {
                // Two changes at different levels fall between the same two steps: the shot goes
                // to 4 and the top takes it back by 4.
                shot.SetLocalPosition({4.f, 0.f, 0.f});
                top.SetLocalPosition({-4.f, 0.f, 0.f});
            }},
        Way{"it changes parents",
            [](Node& top, Node&, Node& shot) {
                const auto other = Node::Create("other", &top);
                other->SetLocalPosition({-3.f, 0.f, 0.f});
                // The shot keeps its local 3 under a parent at -3 and so lands on the origin. Had
                // it kept its world place, it would have stayed at 3.
                shot.SetParent(other, Keep::eLocal);
            }},
        Way{"it grows", [](Node&, Node&, Node& shot) { shot.GetComponent<CircleCollider>()->SetRadius(3.f); }},
        Way{"its offset changes",
            [](Node&, Node&, Node& shot) { shot.GetComponent<CircleCollider>()->SetOffset({-3.f, 0.f}); }},
        Way{"it moves while switched off",
            [](Node&, Node& middle, Node& shot) {
                shot.GetComponent<CircleCollider>()->SetEnabled(false);
                // The move happens while the collider is off, so switching it on again must take
                // up the new place and not the last one known.
                middle.SetLocalPosition({-3.f, 0.f, 0.f});
                shot.GetComponent<CircleCollider>()->SetEnabled(true);
            }},
    };
    for (const Way& way : ways) {
        CAPTURE(way.name);
        Field field;
        field.Add("enemy", kEnemy);
        const auto top = Node::Create("top");
        const auto middle = Node::Create("middle", top);
        const auto shot = field.Add("shot", kPlayerShot);
        shot->SetParent(middle, Keep::eLocal);
        shot->SetLocalPosition({3.f, 0.f, 0.f});
        // Without this first step, a collider that was touching from the start could pass the
        // check below.
        CHECK(field.Step() == "");
        way.bringIn(*top, *middle, *shot);
        CHECK(field.Step() == "enemy+shot shot+enemy ");
        // Moves the shot through two levels of parents. Even after it has grown to a radius of 3
        // it is far out of reach at 50.
        top->SetPosition({50.f, 0.f, 0.f});
        CHECK(field.Step() == "enemy-shot shot-enemy ");
    }
}

TEST_CASE_FIXTURE(Field, "when many colliders leave, those that stay go on touching, and moving, as before") {
    Add("enemy", kEnemy);
    std::vector<Handle<Node>> shots;
    for (int i = 0; i < 16; ++i) shots.push_back(Add("s" + std::to_string(i), kPlayerShot));
    // Writes the stays that the enemy and the chosen shots should hear, in the order in which the
    // shots were added.
    const auto stays = [&](int from, int step, int skipped = -1) {
        std::string expected;
        for (int i = from; i < 16; i += step) {
            const std::string shot = "s" + std::to_string(i);
            if (i != skipped) expected += "enemy=" + shot + ' ' + shot + "=enemy ";
        }
        return expected;
    };
    Step();
    for (int i = 1; i < 16; i += 2) shots[i]->SetActive(false);
    // Switching the odd shots off has already written their exits, which are not the matter here.
    log.clear();
    CHECK(Step() == stays(0, 2));
    // Its place among the colliders has changed now that the gaps are closed.
    shots[14]->SetPosition({5.f, 0.f, 0.f});
    // The exit comes ahead of the stays, and the other seven shots keep their order.
    CHECK(Step() == "enemy-s14 s14-enemy " + stays(0, 2, 14));
    CHECK(Step() == stays(0, 2, 14));
    int found = 0;
    for (const Collider2D* collider : Use<TriggerWorld>().OnLayer(kPlayerShot)) found += collider != nullptr;
    // The eight even shots are left. The one that moved away is among them, as it still exists on
    // its layer; empty entries in the list are passed over.
    CHECK(found == 8);
}
