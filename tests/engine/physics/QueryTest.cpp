/*
 * Checks overlap tests, rays and casts in 2D and 3D against shapes whose hits can be worked out on
 * paper. Nodes with colliders are spawned or moved, and the queries follow directly, without
 * stepping the engine, so they must see the present transforms. The 2D queries fill a buffer of
 * the caller's and return how many entries they wrote, while a 3D ray gives an optional hit.
 */
#include <doctest/doctest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "support/TestEngine.h"

using namespace engine;
using doctest::Approx;

TEST_CASE("each shape covers what it should, after its node is turned and scaled") {
    struct Case {
        std::string placement, shape;
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"scale='1 3 1'", "<CircleCollider radius='1' offset='1 0'/>", {3.9f, 0.f}, {3.3f, 2.3f}},
        {"rotation='0 0 45'", "<BoxCollider size='4 1'/>", {1.3f, 1.3f}, {1.f, -1.f}},
        {"", "<PolygonCollider points='0 0; 3 0; 3 3; 2 3; 2 1; 1 1; 1 3; 0 3'/>", {2.5f, 2.5f}, {1.5f, 2.f}},
        {"scale='-1 1 1'", "<PolygonCollider points='0 3; 1 1; 3 0; 0 0'/>", {-0.5f, 1.f}, {-1.4f, 1.4f}},
        {"position='0 1'", "<EdgeCollider points='0 0; 2 0; 2 2' edgeRadius='0.1'/>", {2.05f, 2.f}, {1.5f, 1.5f}},
    };
    TestEngine engine;
    std::array<Handle<Collider2D>, 2> found;
    for (const Case& c : cases) {
        CAPTURE(c.shape);
        const auto node = engine.Spawn("<Node " + c.placement + ">" + c.shape + "</Node>");
        CHECK(Physics2D::OverlapPoint(c.inside, kAllLayers, found) == 1);
        CHECK(Physics2D::OverlapPoint(c.outside, kAllLayers, found) == 0);
        // Otherwise this shape would still be there to answer the queries of the next case.
        node->DestroyNow();
    }
}

TEST_CASE("2D queries see nodes where they are now, in a stable order, as far as the buffer reaches") {
    TestEngine engine;
    const auto far = engine.Spawn("<Node layer='10' position='0 8'><BoxCollider size='2 2'/></Node>");
    const auto round = engine.Spawn("<Node layer='10' position='9 9'><CircleCollider radius='1'/></Node>");
    const auto edge = engine.Spawn("<Node layer='10' position='0 2'><EdgeCollider points='-1 0; 1 0'/></Node>");
    engine.Spawn("<Node layer='9' position='0 1'><BoxCollider/></Node>");
    // At its first place the circle was out of reach of the query below, whose radius is 10; it is
    // found only if the move is taken into account.
    round->SetPosition({0.6f, 5.f, 0.f});
    const LayerBits enemies = LayerTable::Current().MaskOf({"Enemy"});

    std::array<Handle<Collider2D>, 2> found;
    // Three colliders on this layer are in reach, but the buffer holds two. They come in the order
    // of creation and not by distance: the box at height 8 is first.
    REQUIRE(Physics2D::OverlapCircle({0, 0}, 10.f, enemies, found) == 2);
    CHECK(far == &found[0]->GetNode());
    CHECK(round == &found[1]->GetNode());

    std::array<RayHit2D, 2> hits;
    // The direction has length 3 but distances are still in world units. The hits are sorted from
    // near to far: the edge at 2, then the circle.
    REQUIRE(Physics2D::Raycast({0, 0}, {0, 3}, 10.f, enemies, hits) == 2);
    CHECK(edge == &hits[0].collider->GetNode());
    CHECK(hits[0].normal.y == Approx(-1.f));
    // The ray passes 0.6 beside the centre of a circle of radius 1, so it enters 0.8 below the
    // centre, at 5 - 0.8 = 4.2. The normal points from the centre to there: (-0.6, -0.8).
    CHECK(hits[1].distance == Approx(4.2f).epsilon(1e-3));
    CHECK(hits[1].normal.x == Approx(-0.6f).epsilon(1e-3));
    CHECK(Physics2D::Raycast({0, 0}, {0, 1}, 1.9f, enemies, hits) == 0);

    REQUIRE(Physics2D::CircleCast({-1.3f, 0.f}, 0.5f, {0, 1}, 3.f, enemies, hits) == 1);
    // The moving circle passes the end of the edge, at (-1, 2), at a sideways distance of 0.3.
    // With a radius of 0.5 it touches when it is still 0.4 below, after 1.6.
    CHECK(hits[0].distance == Approx(1.6f).epsilon(1e-3));
    CHECK(hits[0].point == Vec2(-1.f, 2.f));
    // A cast without length or direction acts as an overlap test and reports distance 0 for what
    // it starts in.
    REQUIRE(Physics2D::CircleCast({0, 8}, 0.1f, {0, 0}, 0.f, enemies, hits) == 1);
    CHECK(hits[0].distance == 0.f);
}

TEST_CASE("3D rays hit planes and turned boxes") {
    TestEngine engine;
    engine.Spawn("<Node layer='8'><Collider3D size='40 40 0'/></Node>");
    engine.Spawn("<Node layer='19' position='0 0 -2' rotation='0 90 0' scale='2 1 1'><Collider3D/></Node>");
    const Ray slanted{{0, 0, -4}, {0, 0.6f, 0.8f}};
    const Ray straight{{0, 0, -4}, kForward};

    // The ray meets the plane after 5 units, at a height of 3. Where it passes the box it is
    // already at 0.75, above the top at 0.5. A length of 4.9 just falls short.
    CHECK(Physics3D::Raycast(slanted, 20.f).value().point.y == Approx(3.f));
    CHECK_FALSE(Physics3D::Raycast(slanted, 4.9f));
    // Turned by 90 degrees, the box has its doubled side along z and reaches from -3 to -1, so its
    // face is 1 away from the start.
    CHECK(Physics3D::Raycast(straight, 20.f).value().distance == Approx(1.f));
    CHECK(Physics3D::Raycast(straight, 20.f).value().normal.z == Approx(-1.f));
    CHECK(Physics3D::Raycast(straight, 20.f, MaskOfLayer(8)).value().distance == Approx(4.f));
    std::array<Handle<Collider3D>, 2> found;
    // The sphere reaches to z = -2.9 and so just into the box, while the plane is 4 away.
    CHECK(Physics3D::OverlapSphere({0, 0, -4}, 1.1f, kAllLayers, found) == 1);
}
