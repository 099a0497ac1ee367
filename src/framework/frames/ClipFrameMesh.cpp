/*
 * Turns the sprites of one frame into textured quads, grouped into sub-meshes by texture.
 * BuildClipFrameMesh walks the sprites and has PlaceSprite write four corners for each, using the
 * pose from PoseOf and the texture area from UvOf. ApplyClipFrameMesh then copies the buffers into
 * a mesh, so it has to follow the build. Clip pixels count y downwards while vertices and texture
 * coordinates count it upwards, which is why signs change in PlaceSprite and UvOf.
 */
#include "framework/frames/ClipFrameMesh.h"

#include <unordered_map>

#include "framework/frames/ClipAnimationData.h"

namespace {

constexpr uint32_t kCorners = 4;
// Corners run bottom left, bottom right, top left, top right, as PlaceSprite numbers them. The two
// triangles share the diagonal from 2 to 1 and are both wound clockwise while nothing is mirrored.
constexpr uint32_t kTriangleCorners[] = {0, 2, 1, 2, 3, 1};

struct Flip {
    int degrees = 0;
    bool mirrorsTexture = false;

    bool IsSideways() const { return degrees % 180 != 0; }
};

// Indexed by the flip code in the file, so the order must stay: code 5, for instance, is a half
// turn with the texture mirrored.
constexpr Flip kFlips[] = {{0, false}, {270, false}, {180, false}, {90, false},
                           {0, true},  {180, true},  {90, true},   {270, true}};

/// Where and how one sprite lies, in clip pixels.
struct Pose {
    Vec2 centre{0.f};
    Vec2 scale{1.f};
    Flip flip;
    Color color = kWhite;
};

Pose PoseOf(const ClipAnimationData& clip, int sprite, Vec2 size) {
    Pose pose{clip.GetSpritePosition(sprite)};
    if (const int code = clip.GetSpriteFlip(sprite); code < std::ssize(kFlips)) {
        pose.flip = kFlips[code];
        // The position is the top left of the sprite as turned, so a quarter turn swaps the size
        // before it is halved: at (10, 20), a 30 by 10 module with code 1 has its centre at (15,
        // 35).
        pose.centre += (pose.flip.IsSideways() ? Vec2(size.y, size.x) : size) / 2.f;
    }
    const int transform = clip.GetSpriteExDataIndex(sprite);
    if (transform == ClipAnimationData::kNoTransform) return pose;
    pose.scale = {clip.GetTransformScaleX(transform), clip.GetTransformScaleY(transform)};
    // PlaceSprite scales along the module's own axes before it turns them. After a quarter turn
    // those axes have changed places, so the transform's x scale must go to the module's y.
    if (pose.flip.IsSideways()) std::swap(pose.scale.x, pose.scale.y);
    // Added after both sideways tests, which are about the flip alone; a transform of 90 degrees
    // would otherwise swap the scales as well.
    pose.flip.degrees += clip.GetTransformRotation(transform);
    pose.color = clip.GetTransformColor(transform);
    return pose;
}

/// The sine and cosine of whole-degree angles, which are all that clips turn by, worked out once each.
float Sine(int degrees) {
    static std::unordered_map<int, float> sStaticSinDic_;
    const auto [entry, added] = sStaticSinDic_.try_emplace(degrees);
    if (added) entry->second = std::sin(static_cast<float>(degrees) * kDegToRad);
    return entry->second;
}

float Cosine(int degrees) {
    static std::unordered_map<int, float> sStaticCosDic_;
    const auto [entry, added] = sStaticCosDic_.try_emplace(degrees);
    if (added) entry->second = std::cos(static_cast<float>(degrees) * kDegToRad);
    return entry->second;
}

/// Half a texel inside the module, so that filtering never reaches its neighbours.
Rect UvOf(const Rect& module, Vec2 textureSize) {
    // Measures from the texture's bottom: in a texture 100 high, a module from y 10 to 30 starts
    // at 100 - 30 + 0.5 = 70.5 and ends 19 higher, at 89.5.
    const Vec2 corner = Vec2(module.x, textureSize.y - module.Max().y) + 0.5f;
    const Vec2 min = corner / textureSize;
    return Rect::FromCorners(min, min + (module.Size() - 1.f) / textureSize);
}

void PlaceSprite(const ClipAnimationData& clip, int sprite, Vec2 textureSize, float z, ClipFrameBuffers& buffers,
                 size_t first) {
    const Rect module = clip.GetModuleRect(clip.GetSpriteModuleID(sprite));
    const Pose pose = PoseOf(clip, sprite, module.Size());
    const Rect uv = UvOf(module, textureSize);
    const Vec2 centre = clip.DefaultScale_ * Vec2(pose.centre.x, -pose.centre.y);
    const Vec2 half = clip.DefaultScale_ * pose.scale * module.Size() / 2.f;
    const float sine = Sine(pose.flip.degrees);
    const float cosine = Cosine(pose.flip.degrees);
    for (uint32_t i = 0; i < kCorners; ++i) {
        const bool isRight = i % 2 == 1;
        const bool isBottom = i < 2;
        // This offset counts y downwards, as the clip does.
        const Vec2 offset(isRight ? half.x : -half.x, isBottom ? half.y : -half.y);
        // Positive degrees turn clockwise on screen: at 90, an offset of (1, 0) to the right ends
        // up at (0, -1), below the centre.
        buffers.vertexBuffer[first + i] = {centre.x + offset.x * cosine - offset.y * sine,
                                           centre.y - offset.x * sine - offset.y * cosine, z};
        buffers.uvBuffer[first + i] = {isRight != pose.flip.mirrorsTexture ? uv.Max().x : uv.x,
                                       isBottom ? uv.y : uv.Max().y};
        buffers.colorBuffer[first + i] = pose.color;
    }
}

// Null when the slot is absent or empty or its material has no texture; the caller then skips the
// sprite, as its texture coordinates need a size.
const Texture* SourceTexture(const ClipFrameLook& look, int texture) {
    const Material* material =
        texture < std::ssize(look.sourceMaterials) ? look.sourceMaterials[texture].get() : nullptr;
    return material ? material->texture.get() : nullptr;
}

}  // namespace

const Mesh::Triangles ClipFrameBuffers::EmptySubMesh;

void BuildClipFrameMesh(const ClipAnimationData& clip, int frame, const ClipFrameLook& look,
                        ClipFrameBuffers& buffers) {
    // Empties the lists but keeps them, so their memory serves the next frame.
    for (Mesh::Triangles& triangles : buffers.submeshes) triangles.clear();
    std::vector<int>& materialIndexBuffer = buffers.materialIndexBuffer;
    materialIndexBuffer.clear();
    const uint32_t count = frame >= 0 && frame < clip.FrameCount_ ? clip.GetFrameSpriteCount(frame) : 0;
    const size_t cornerCount = size_t{kCorners} * count;
    // Only one size is tested, so the three buffers must always be resized together.
    if (buffers.vertexBuffer.size() < cornerCount) {
        buffers.vertexBuffer.resize(cornerCount);
        buffers.uvBuffer.resize(cornerCount);
        buffers.colorBuffer.resize(cornerCount);
    }

    float z = 0.f;
    for (uint32_t k = 0; k < count; ++k) {
        const int sprite = clip.GetFrameSpriteOffset(frame) + static_cast<int>(k);
        // Comes before the lookups below, which throw for a missing sprite or module.
        if (!clip.IsSpriteComplete(sprite)) continue;
        const int textureIndex = clip.GetModuleImageIndex(clip.GetSpriteModuleID(sprite));
        const Texture* texture = SourceTexture(look, textureIndex);
        if (!texture) continue;

        // Counted by position in the frame and not by sprites drawn, so a skipped sprite leaves a
        // gap that no triangle refers to. Sprite 2 owns vertices 8 to 11.
        const size_t first = size_t{kCorners} * k;
        PlaceSprite(clip, sprite, texture->Size(), z, buffers, first);
        if (look.mirrored) {
            for (size_t i = first; i < first + kCorners; ++i) buffers.vertexBuffer[i].x = -buffers.vertexBuffer[i].x;
        }
        z += look.zSpacing;

        // Only neighbours are merged, which keeps the sprites in order: textures 0, 0, 1, 0 make
        // three sub-meshes, for 0, 1 and 0.
        if (materialIndexBuffer.empty() || materialIndexBuffer.back() != textureIndex) {
            materialIndexBuffer.push_back(textureIndex);
        }
        // One new list is enough, since a sprite adds at most one entry to materialIndexBuffer.
        if (buffers.submeshes.size() < materialIndexBuffer.size()) buffers.submeshes.emplace_back();
        for (const uint32_t corner : kTriangleCorners) {
            buffers.submeshes[materialIndexBuffer.size() - 1].push_back(kCorners * k + corner);
        }
    }
}

void ApplyClipFrameMesh(const ClipFrameBuffers& buffers, size_t subMeshCount, Mesh& mesh) {
    mesh.vertices.resize(buffers.vertexBuffer.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        mesh.vertices[i] = {buffers.vertexBuffer[i], buffers.uvBuffer[i], buffers.colorBuffer[i]};
    }
    mesh.subMeshes.resize(subMeshCount);
    const size_t filled = buffers.materialIndexBuffer.size();
    for (size_t j = 0; j < subMeshCount; ++j) {
        // A frame with more runs than subMeshCount loses the later ones. Past the filled runs the
        // shared empty list is used, because the buffers may hold fewer lists than the mesh needs.
        mesh.subMeshes[j] = j < filled ? buffers.submeshes[j] : ClipFrameBuffers::EmptySubMesh;
    }
}
