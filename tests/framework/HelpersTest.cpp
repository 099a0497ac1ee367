/*
 * Checks the small helpers for node trees, shared buffers, text, enumerations, vibration and the
 * frame-rate log. Cases that need nodes, frames or engine services start a TestEngine first; the
 * text and enumeration cases are plain calls compared with tables. Several cases depend on the
 * order of their calls, because the helpers keep static state between them.
 */
#include <doctest/doctest.h>

#include "engine/core/data/Register.h"
#include "framework/helpers/EnumExtenstion.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/helpers/SceneObjectExtension.h"
#include "framework/helpers/SimpleFPSCounter.h"
#include "framework/helpers/StringTools.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/helpers/VibrationHelper.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

enum class Rank { eCadet, eAce };

std::string_view DescriptionOf(Rank rank) {
    return rank == Rank::eAce ? "Five victories" : "";
}

}  // namespace

// Supplies the name eCadet, on which GetDescription falls back because DescriptionOf gives an
// empty text for that rank.
REGISTER_ENUM(Rank, eCadet, eAce);

TEST_CASE("the tree searches differ in their order") {
    TestEngine game;
    const Handle<Node> root = game.Spawn(R"(
        <Node name="Root">
          <Node name="Wing"><SimpleFPSCounter/><Node name="Gun"><SimpleFPSCounter/></Node></Node>
          <Node name="Gun" active="false"><SimpleFPSCounter/></Node>
        </Node>)");
    const Handle<Node> inner = root->Find("Wing/Gun");
    const Handle<Node> outer = root->Find("Gun");
    // Going down each branch in turn meets Wing/Gun before the outer Gun, while false looks at
    // direct children only. FindRecursive prefers the nearer Gun and also tests the root itself.
    CHECK(TransformExtension::GetChildByName(root, "Gun", true) == inner);
    CHECK(TransformExtension::GetChildByName(root, "Gun", false) == outer);
    CHECK(TransformExtension::GetChildrenByName(root, "Gun") == std::vector{inner, outer});
    CHECK(EngineExtensions::FindRecursive(root, "Gun") == outer);
    CHECK(EngineExtensions::FindRecursive(root, "Root") == root);

    std::vector<Handle<SimpleFPSCounter>> found;
    const auto isEmpty = [](Handle<SimpleFPSCounter> counter) { return !counter; };
    SceneObjectExtension::GetComponentsInChildrenByRecursion(*root, found, true, {}, isEmpty);
    CHECK(found.size() == 2);

    // The filter picks the children to destroy: Wing is active and goes, the switched-off Gun
    // stays.
    TransformExtension::DestoryAllChildren(root, 0.f, [](Node& child) { return child.IsActive(); });
    game.Step();
    CHECK(root->Children() == std::vector{outer});
}

TEST_CASE("a shared query buffer changes only to grow or when forced") {
    TestEngine game;
    // The rows share one buffer, so their order matters: 16 grows it, 8 leaves it at 16, a forced
    // 8 shrinks it, a forced 0 changes nothing, and 20 grows it again.
    const std::tuple<int, bool, size_t> requests[] = {{0, false, 0}, {16, false, 16}, {8, false, 16},
                                                      {8, true, 8},  {0, true, 8},    {20, false, 20}};
    for (const auto& [size, forceNew, length] : requests) {
        CHECK(GlobleUtil::GetGlobleColliderArray(size, forceNew).size() == length);
    }
}

TEST_CASE("file sizes are whole units, with halves rounded to even") {
    // 1536 bytes are 1.5K and 2560 are 2.5K; both round to the even 2.
    const std::pair<double, std::string> cases[] = {
        {0, "0B"}, {1023, "1023B"}, {1536, "2K"}, {2560, "2K"}, {1048576, "1M"}};
    for (const auto& [bytes, text] : cases) CHECK(GlobleUtil::FormatFileSize(bytes) == text);
}

TEST_CASE("a file's name is taken only from a path with a folder and an extension") {
    // Only the last extension is cut off, and a dot in a folder's name does not count as one.
    const std::pair<std::string, std::string> cases[] = {
        {"art\\jet.v2.svg", "jet.v2"}, {"jet.svg", ""}, {"art.old/jet", ""}};
    for (const auto& [path, name] : cases) CHECK(StringExtention::GetFileNamePath(path) == name);
}

TEST_CASE("a plain name has only ASCII letters, digits and underscores") {
    CHECK(StringTools::IsStringOnlyContainEnglishNumber("Ace_7"));
    for (const char* text : {"", "a b", "é"}) CHECK_FALSE(StringTools::IsStringOnlyContainEnglishNumber(text));
}

TEST_CASE("an enumeration's value is described, or else named") {
    CHECK(EnumExtenstion::GetDescription(Rank::eAce) == "Five victories");
    CHECK(EnumExtenstion::GetDescription(Rank::eCadet) == "eCadet");
    CHECK_FALSE(EnumExtenstion::GetDescription(Rank{9}));
}

TEST_CASE("nothing vibrates after start-up") {
    TestEngine game;
    int played = 0;
    VibrationHelper::sHaptics_->OnPattern.Add([&](const VibrationPattern&) { ++played; });
    // One pattern is requested on each side of GlobleInit, and only one may arrive, although
    // vibration is enabled before the second.
    VibrationHelper::VibrationAdvance({});
    VibrationHelper::GlobleInit();
    VibrationHelper::SetVibrationEnable(true);
    VibrationHelper::VibrationAdvance({});
    CHECK(played == 1);
}

TEST_CASE("the frame rate is logged once a second") {
    TestEngine game;
    const LogWatch lines("[FPS : 60.00]");
    Node::Create()->AddComponent<SimpleFPSCounter>();
    game.RunSeconds(2.5);
    CHECK(lines.Count() == 2);
}
