/*
 * Exercises the editor's data helpers: flag tables, layout and type conversion, cached catalogue
 * names and a loader that spawns an effect. The conversions are plain static calls; the asset
 * tests need a TestEngine given its XML files before anything loads them.
 */
#include <doctest/doctest.h>

#include "data/editor/ActorFlags.h"
#include "data/editor/ActorTypeList.h"
#include "data/editor/AffineTransformation.h"
#include "data/editor/SceneAsset.h"
#include "data/editor/TypeConverter.h"
#include "engine/assets/Assets.h"
#include "support/TestEngine.h"

using Names = std::vector<std::string>;

TEST_CASE("flag bits wrap at 32, and layout pixels become world units") {
    ActorFlags flags;
    // Index 33 wraps to 33 - 32 = 1, so "solid" is the bit 1 << 1 = 2 and alone makes up the
    // default. "hidden" is 1 << 2 = 4 and starts off.
    flags.AddFlags("solid", 33, true);
    flags.AddFlags("hidden", 2, false);
    CHECK(flags.DefaultValue() == 2);
    CHECK(flags.GetValueOfFlag("hidden", 4));
    CHECK_FALSE(flags.GetValueOfFlag("unknown", -1));

    CHECK(glm::distance(AffineTransformation::GetPointOfAffine({720, 960, 3}), Vec3(0, 2.25f, 3)) < 1e-4f);
    CHECK(TypeConverter::ConvertDataType("eTypeAI") == DataType::ElementTypeAI);
    CHECK(TypeConverter::GetAppendType(DataType::ElementTypeSprite) == "_Sprite");
    CHECK_THROWS_WITH(TypeConverter::ConvertDataType("eTypeFloat"), doctest::Contains("eTypeFloat"));
}

TEST_CASE("the catalogues' names follow a change in number only") {
    TestEngine game;
    game.AddFile("Actors.xml", R"(<ActorTypeList><actors><ActorInfo actorName="a"/></actors></ActorTypeList>)");
    const auto list = Assets::Load<ActorTypeList>("Actors");
    CHECK(list->GetActorNames() == Names{"a"});
    // A rename in place leaves the count at 1, so the old names are still returned. Pushing the
    // same pointer again makes the count 2, and the rebuilt list reads "b" twice.
    list->actors[0]->actorName = "b";
    CHECK(list->GetActorNames() == Names{"a"});
    list->actors.push_back(list->actors[0]);
    CHECK(list->GetActorNames() == Names{"b", "b"});

    SceneList scenes;
    scenes.elementPaths = {"Levels/One.asset"};
    CHECK(scenes.GetSceneNames() == Names{"One"});
}

TEST_CASE("a particle loader puts its effect beside itself") {
    TestEngine game;
    game.AddFile("Spark.xml", R"(<Node name="Spark"/>)");
    const auto root =
        game.Spawn(R"(<Node><Node><ParticleLoader particle="@Spark" localPosition="1 2 3"/></Node></Node>)");
    // The root starts with one child, the node holding the loader; the effect becomes that node's
    // sibling, not its child.
    REQUIRE(root->ChildCount() == 2);
    CHECK(root->Child(1)->LocalPosition() == Vec3(1, 2, 3));
    CHECK(root->Child(1)->LocalScale() == Vec3(0));
}
