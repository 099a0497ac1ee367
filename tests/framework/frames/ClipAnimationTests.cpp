/*
 * Tests the reader of binary clip files, the lookup of frames in a parsed clip, and the component
 * that plays the clip into a mesh. The later tests share the sample from SampleClip.h, so their
 * expected digits and indices follow from its sequences and sprites. Playback moves on by engine
 * steps, and a test that changes the action or a flip steps the engine before it reads the mesh
 * again.
 */
#include <doctest/doctest.h>

#include "SampleClip.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "framework/files/VelkBinaryReader.h"
#include "framework/frames/ClipAnimation.h"
#include "framework/frames/ClipAnimationData.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

using PlayType = ClipAnimation::PlayType;

// Order matters here: the base class brings the engine up before a node is made, animation is set
// before renderer reads from it, and the asset is assigned last, which already builds the first
// mesh.
struct Player : TestEngine {
    Player() { animation->ClipAnimationDataAsset_(asset); }

    std::string SequencesOver(int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen += std::to_string(animation->GetCurrentSequenceID());
        }
        return seen;
    }

    std::shared_ptr<ClipAnimationDataAsset> asset = SampleClip();
    Handle<ClipAnimation> animation = Node::Create()->AddComponent<ClipAnimation>();
    Handle<MeshRenderer> renderer = animation->GetComponent<MeshRenderer>();
};

bool IsAt(const Vertex& vertex, Vec2 point) {
    return glm::distance(Vec2(vertex.position), point) < 1e-3f;
}

}  // namespace

TEST_CASE("the binary reader takes both byte orders, and gives all ones past the end") {
    // Nine bytes: two big-endian, two and four little-endian, and one left over. The four-byte
    // read that finds just that one gives -1 and uses it up, so ReadByte gets nothing and returns
    // 255.
    VelkBinaryReader reader("\x01\x02\x01\x02\x01\x02\x03\x84\x01");
    CHECK(reader.ReadJInt16() == 0x0102);
    CHECK(reader.ReadUInt16() == 0x0201);
    CHECK(reader.ReadUInt32() == 0x84030201);
    CHECK(reader.ReadJInt32() == -1);
    CHECK(reader.ReadByte() == 255);
    CHECK_THROWS(reader.ReadStringUTF());
}

TEST_CASE("the binary reader reads texts short and long, and one cut short fails") {
    const std::string longText(33, 'x');
    const std::string shortText = "\xe6\x95\x99\xe5\xad\xa6 step";
    // The first two zero bytes are the length of an empty text, and the next two spell 0x0021 =
    // 33. The explicit size keeps the zeros, which would otherwise end the literal.
    std::string bytes = std::string("\0\0\0\x21", 4) + longText;
    // The length counts bytes, not characters: two characters of three bytes and five of one make
    // 11. The last text claims 5 bytes but has 2.
    bytes += std::string("\0", 1) + static_cast<char>(shortText.size()) + shortText +
             std::string(
                 "\0\x05"
                 "ab",
                 4);
    VelkBinaryReader reader(bytes);
    CHECK(reader.ReadStringUTF().empty());
    CHECK(reader.ReadStringUTF() == longText);
    CHECK(reader.ReadStringUTF() == shortText);
    CHECK_THROWS_AS(reader.ReadStringUTF(), EndOfStreamError);
}

TEST_CASE("a clip finds its frames by sequence and by tick") {
    const auto clip = ClipAnimationDataAsset::ReadClipAnimationData(SampleClipBytes());
    CHECK(clip->CollisionRectArray_[0] == Rect{10, 20, 20, 40});
    // The sequence is an offset from the action's first one: 0 + 3 reaches the sequence of action
    // 1, which shows frame 1. From action 1 the same sum gives 3 + 1 = 4, past the clip's four
    // sequences, hence -1 below.
    CHECK(clip->GetFrameID(0, 3) == 1);
    CHECK(clip->GetFrameID(1, 1) == -1);
    // Action 0 lasts 8 ticks, so tick 9 wraps to 1 in a loop and stays on the last frame without
    // one. Tick 3 lands on frame 2, because frame 1 has no ticks.
    CHECK(clip->GetFrameIDByAdditiveDuration(0, 9, true) == 0);
    CHECK(clip->GetFrameIDByAdditiveDuration(0, 3, true) == 2);
    CHECK(clip->GetFrameIDByAdditiveDuration(0, 9, false) == 2);
    CHECK(clip->GetFrameIDByAdditiveDuration(0, -1, true) == 2);
}

TEST_CASE("a clip file that is cut short anywhere is refused") {
    const std::string whole = SampleClipBytes();
    for (size_t size = 0; size < whole.size(); ++size) {
        CHECK_THROWS(ClipAnimationDataAsset::ReadClipAnimationData(whole.substr(0, size)));
    }

    Player player;
    const auto broken = SampleClip();
    broken->ClipAnimationBin_->bytes.pop_back();
    ExpectedError error("Error reading ClipAnimationBin file for ClipAnimationDataAsset: ");
    // The player already shows a good clip; the failed read is logged once, not at each step, and
    // takes the earlier mesh away.
    player.animation->ClipAnimationDataAsset_(broken);
    CHECK(player.SequencesOver(4) == "0000");
    CHECK(error.Count() == 1);
    CHECK_FALSE(player.renderer->mesh);
}

TEST_CASE("an action loops, ends or holds, by frames and not by game time") {
    // One digit per step, with game time stopped. The first of sequence 0's three ticks passes
    // before the first digit, sequence 1 has no ticks but still shows for one step, and sequence 2
    // fills five.
    for (const auto& [type, sequences] : {std::pair{PlayType::eCircle, "0012222200"},
                                          {PlayType::eNotCircle, "0012222222"},
                                          {PlayType::eHold, "0000000000"}}) {
        Player player;
        Time::SetScale(0.f);
        player.animation->PlayAction(0, type, false);
        CHECK(player.SequencesOver(10) == sequences);
    }
}

TEST_CASE("an action that is started by the end of another reports its own end") {
    Player player;
    int ends = 0;
    player.animation->OnPlayOverWhenNotCircle.Add([&] {
        // The guard ends the chain after action 1, whose own end brings the count to 2. No play
        // type is passed, so the second action has to keep eNotCircle to end at all.
        if (++ends == 1) player.animation->PlayAction(1, false);
    });
    player.animation->PlayAction(0, PlayType::eNotCircle, false);
    player.Step(40);
    CHECK(ends == 2);
}

TEST_CASE("the inspector's helpers know the clip's actions and the current action's sequences") {
    Player player;
    CHECK(player.animation->GetAllActionList() == std::vector{0, 1});
    CHECK(player.animation->GetCurrentSequenceMaxValue() == 2);
    CHECK_FALSE(player.animation->IsShowSequenceIDInInspector());
    player.SequencesOver(4);
    REQUIRE(player.animation->GetCurrentSequenceID() == 2);
    player.animation->OnActionIDChanged(0);
    CHECK(player.animation->GetCurrentSequenceID() == 0);

    // Actions 2 and -1 are not in the clip, yet the ID is kept as given and the last sequence
    // falls back to 0.
    for (const auto& [action, last] : {std::pair{1, 0}, {2, 0}, {-1, 0}}) {
        player.animation->OnActionIDChanged(action);
        CHECK(player.animation->GetCurrentActionID() == action);
        CHECK(player.animation->GetCurrentSequenceMaxValue() == last);
    }
    player.animation->SetPlayType(PlayType::eHold);
    CHECK(player.animation->IsShowSequenceIDInInspector());

    const Handle<ClipAnimation> bare = Node::Create()->AddComponent<ClipAnimation>();
    CHECK(bare->GetAllActionList().empty());
    CHECK(bare->GetCurrentSequenceMaxValue() == 0);
}

TEST_CASE("a frame's sprites are flipped, transformed and grouped by texture") {
    Player player;
    const Mesh& mesh = *player.renderer->mesh;
    const auto& sources = player.asset->SourceMaterialList_;
    // Neighbours with the same texture share a run, but the fourth sprite gets its own, because
    // joining it to the first run would draw it before the third.
    CHECK(player.renderer->materials == std::vector{sources[0], sources[1], sources[0]});
    CHECK(mesh.subMeshes[1] == Mesh::Triangles{8, 10, 9, 10, 11, 9});
    CHECK((IsAt(mesh.vertices[0], {120, -60}) && IsAt(mesh.vertices[3], {100, -50})));
    CHECK(IsAt(mesh.vertices[4], {100, -70}));
    // The module lies at (4, 8) and is 10 x 20 pixels. Mirrored, the left corner takes the right
    // edge, half a pixel in: 4 + 10 - 0.5 = 13.5. The v axis counts from the bottom: 64 - 28 + 0.5
    // = 36.5.
    CHECK(mesh.vertices[4].uv == Vec2(13.5f, 36.5f) / 64.f);
    // The sprite's centre is (105, 60). Stretched to 15 x 20 and turned by 90 degrees about it,
    // the sprite covers x 95 to 115 and y 52.5 to 67.5, and y is negated in the mesh.
    CHECK(IsAt(mesh.vertices[8], {95, -52.5f}));
    CHECK(mesh.vertices[8].color == Color::FromBytes(255, 0, 0, 128));

    player.animation->SetSuit(0, 0);
    // Texture 0 has one suit, so index 1 is refused and suit 0 stays.
    player.animation->SetSuit(0, 1);
    player.animation->SetOverrideFlipY(true);
    player.Step();
    CHECK(player.renderer->materials[0] == player.asset->SuitMaterialsDic_[0][0]);
    CHECK(player.animation->GetSuit(0) == 0);
    CHECK(IsAt(mesh.vertices[4], {-100, -70}));
}

TEST_CASE("a smaller frame keeps the mesh's vertices and sub-meshes, and fills only what it needs") {
    Player player;
    const Mesh& mesh = *player.renderer->mesh;
    REQUIRE(mesh.vertices.size() == 16);
    const Vertex lastCorner = mesh.vertices[15];
    player.animation->PlayAction(1, false);
    player.Step();
    CHECK(mesh.vertices.size() == 16);
    // Frame 1 has one sprite and writes vertices 0 to 3; the rest keep their old values, which is
    // harmless as no triangle refers to them.
    CHECK(mesh.vertices[15].position == lastCorner.position);
    REQUIRE(mesh.subMeshes.size() == 3);
    CHECK(mesh.subMeshes[0] == Mesh::Triangles{0, 2, 1, 2, 3, 1});
    CHECK((mesh.subMeshes[1].empty() && mesh.subMeshes[2].empty()));
    CHECK(player.renderer->materials.size() == 3);
    CHECK(player.renderer->materials[0] == player.asset->SourceMaterialList_[0]);
}

TEST_CASE("sprites and actions that a clip lacks are not drawn") {
    // Frame 2 holds sprites 5 and 6: the first names module 99 of two, and the second is past the
    // six in the file. The other two pairs name actions that do not exist.
    for (const auto& [action, sequence] : {std::pair{0, 2}, {7, 0}, {-1, 0}}) {
        Player player;
        player.animation->PlayAction(action, false, sequence);
        player.Step();
        for (const Mesh::Triangles& triangles : player.renderer->mesh->subMeshes) CHECK(triangles.empty());
    }
}
