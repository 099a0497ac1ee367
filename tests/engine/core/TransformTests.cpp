/*
 * Checks positions, rotations and the order of children with numbers that can be worked out by
 * hand. Nodes are spawned from short XML, moved or given another parent, and then read back in
 * both local and world terms. Comparisons of vectors go through a small distance test, because the
 * results come out of rotations and are not exact.
 */
#include <doctest/doctest.h>

#include "support/TestEngine.h"

using namespace engine;

namespace {

bool Near(Vec3 a, Vec3 b) {
    return glm::distance(a, b) < 1e-3f;
}

}  // namespace

TEST_CASE("a child follows its parent, and keeps its place in the world when it changes parents") {
    TestEngine game;
    const auto parent = game.Spawn(R"(<Node position="1 0" rotation="0 0 90" scale="2"><Node position="1 0"/></Node>)");
    const auto child = parent->Child(0);
    // The child's (1, 0) is turned by 90 degrees to (0, 1), doubled to (0, 2) and moved by (1, 0),
    // which gives (1, 2). Its up axis turns to the left in the same way.
    CHECK((Near(child->Position(), {1, 2, 0}) && Near(child->Up(), -kRight)));
    const uint32_t version = child->TransformVersion();
    parent->SetPosition({5, 0, 1});
    // Only the parent was moved, yet the child's version must change. The child now stands at (5,
    // 2, 1), so the given point lies 2 above it, which is one local unit to the right once the
    // turn and the scale are undone.
    CHECK((child->TransformVersion() != version && Near(child->ToLocal({5, 4, 1}), kRight)));

    child->SetParent(nullptr);
    // Without a parent the local values are the world values, so the parent's place and scale of 2
    // now show up in the child itself.
    CHECK((Near(child->LocalPosition(), {5, 2, 1}) && Near(child->LocalScale(), Vec3(2)) && !child->Parent()));
    child->SetParent(parent);
    CHECK((Near(child->LocalPosition(), kRight) && Near(child->LocalScale(), Vec3(1)) &&
           Near(child->Euler(), {0, 0, 90})));
    // A node cannot be placed under its own child, as that would close a loop.
    CHECK_THROWS(parent->SetParent(child));
}

TEST_CASE("siblings can be put in any order") {
    TestEngine game;
    const auto parent = game.Spawn(R"(<Node><Node name="a"/><Node name="b"/><Node name="c"/><Node name="d"/></Node>)");
    parent->Find("a")->SetSiblingIndex(2);
    parent->Find("d")->SetAsFirstSibling();
    parent->Find("b")->SetAsLastSibling();
    std::string order;
    for (const auto& child : parent->Children()) order += child->Name() + std::to_string(child->SiblingIndex());
    // The order goes from abcd to bcad, then dbca, then dcab. The index counts places after the
    // node has been taken out.
    CHECK(order == "d0c1a2b3");
}

TEST_CASE("Euler angles come back from a rotation, and a negative pitch looks up") {
    // The angles are expected back in the range from 0 up to 360, so 340 must not return as -20,
    // nor 359 as -1.
    for (const Vec3 angles : {Vec3(340, 0, 0), Vec3(10, 200, 30), Vec3(0, 0, 359), Vec3(0, 180, 0)}) {
        CHECK(Near(ToEuler(FromEuler(angles)), angles));
    }
    CHECK((FromEuler({-20, 0, 0}) * kForward).y > 0);
    CHECK(Near(LookRotation({1, 1, 0}) * kForward, Normalized(Vec3(1, 1, 0))));
}
