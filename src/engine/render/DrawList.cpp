/*
 * Turns the draw calls of one view into shared vertex and index arrays and a list of batches.
 * `Begin` fixes the matrix that clips and the covering test use, and the Add methods then funnel
 * through `Append`, which bakes colours and texture coordinates into packed vertices and lets
 * `StateFor` decide whether the last batch can go on. Clip and mask stacks feed that state, so a
 * push or pop affects only what is added after it. `End` comes last, because it removes and
 * reorders batches whose positions the mask stack relies on until then.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/runtime/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Shader.h"
#include "engine/render/assets/Sprite.h"

namespace engine {
namespace {

/// Rounding may carry a texture coordinate this far past an edge without making the texture repeat.
constexpr float kUvSlack = 1e-4f;
// A brightness of 1 gives no flash, 2 gives 0.4, and from 3.5 up the flash is full.
constexpr float kFlashPerBrightness = 0.4f;

const Material kDefaultMaterial;

const Material& MaterialOf(const Paint& paint) {
    return paint.material ? *paint.material : kDefaultMaterial;
}

// Looks in the paint's own properties before the material's, so a renderer can override a material
// that it shares.
const MaterialProperties::Property* FindProperty(const Paint& paint, std::string_view name) {
    for (const MaterialProperties* properties : {paint.properties, &MaterialOf(paint).properties}) {
        if (!properties || properties->All().empty()) continue;
        if (const auto* property = properties->Find(name)) return property;
    }
    return nullptr;
}

// A texture property wins, then the paint's texture, then the material's. A property that holds no
// texture falls through to the next.
const Texture* TextureOf(const Paint& paint) {
    const auto* property = FindProperty(paint, MaterialProperties::kTexture);
    if (property && property->texture) return property->texture.get();
    return paint.texture ? paint.texture : MaterialOf(paint).texture.get();
}

// Goes in the opposite order to `FindProperty`: the material's values are set first and the
// paint's after them, so the paint wins here too. Colour, texture and brightness are left out
// because the vertices and the batch state already carry them.
MaterialProperties UniformsOf(const Paint& paint) {
    MaterialProperties uniforms;
    for (const MaterialProperties* properties : {&MaterialOf(paint).properties, paint.properties}) {
        if (!properties) continue;
        for (const auto& [name, value, texture] : properties->All()) {
            using Names = MaterialProperties;
            if (name == Names::kColor || name == Names::kTexture || name == Names::kBrightness) continue;
            uniforms.SetVector(name, value);
            uniforms.SetTexture(name, texture);
        }
    }
    return uniforms;
}

/// The part of a paint that goes into the vertices.
class VertexPainter {
public:
    // A colour property replaces the material's colour, while the paint's tint multiplies
    // whichever of the two is used.
    explicit VertexPainter(const Paint& paint) : mMaterial_(MaterialOf(paint)) {
        const auto* color = FindProperty(paint, MaterialProperties::kColor);
        const auto* brightness = FindProperty(paint, MaterialProperties::kBrightness);
        mTint_ = paint.tint *
                 (color ? Color{color->value.r, color->value.g, color->value.b, color->value.a} : mMaterial_.color);
        // A brightness below 1 comes out negative and is clamped to 0, so it does not darken.
        mFlash_ = Clamp01(brightness ? (brightness->value.x - 1.f) * kFlashPerBrightness : mMaterial_.flash);
        mAdditive_ = paint.additive || mMaterial_.blend == Blend::eAdditive;
        // Whole turns are dropped, or a long run would leave the coordinates no precision.
        const glm::dvec2 scrolled = glm::dvec2(mMaterial_.textureOffset) + glm::dvec2(mMaterial_.scroll) * Time::Now();
        // The sum is made in doubles and only its fraction is kept: 1234.25 becomes 0.25, and
        // -0.25 becomes 0.75.
        mUvOffset_ = glm::fract(scrolled);
    }

    bool HasEffects() const { return mFlash_ > 0.f || mMaterial_.grey > 0.f; }

    // The colours leave here multiplied by alpha. With alpha 0.5 and flash 0.4, the vertex colour
    // is scaled by 0.3 and the flash colour by 0.2. An additive paint stores alpha 0, so its quads
    // can never pass for opaque in `CoversView`. The alpha of the second colour carries the grey
    // amount instead.
    PackedVertex Pack(const Vertex& vertex, const Mat4& toWorld) const {
        Color color = vertex.color * mTint_;
        if (mMaterial_.grey > 0.f) color = Greyed(color);
        const float alpha = Clamp01(color.a);
        return {
            Vec3(toWorld * Vec4(vertex.position, 1.f)), vertex.uv * mMaterial_.textureScale + mUvOffset_,
            Pixel::Of((color * (alpha * (1.f - mFlash_))).WithAlpha(mAdditive_ ? 0.f : alpha)),
            HasEffects() ? Pixel::Of((mMaterial_.flashColor * (alpha * mFlash_)).WithAlpha(mMaterial_.grey)) : Pixel{}};
    }

private:
    /// The shader greys the texel; without this a tinted white sprite would keep its colour.
    Color Greyed(Color color) const {
        // The weights add up to 1, so white and greys keep their lightness.
        const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        return Lerp(color, Color{luma, luma, luma, color.a}, mMaterial_.grey);
    }

    // A reference, so the painter must not outlive the paint's material; `Append` keeps it for one
    // call only.
    const Material& mMaterial_;
    Color mTint_;
    Vec2 mUvOffset_;
    float mFlash_;
    bool mAdditive_;
};

/// Whether the quad of these six indices is opaque and covers the whole view, upright, so that nothing drawn before
/// it shows.
bool CoversView(std::span<const PackedVertex> vertices, std::span<const uint32_t> quad, const Mat4& worldToClip) {
    constexpr float kSlack = 1e-4f;
    // Two triangles that share a diagonal, as in 0 1 2 2 3 0. Six indices in another pattern count
    // as not covering, which costs some drawing but hides nothing.
    if (quad[2] != quad[3] || quad[5] != quad[0]) return false;
    std::array<Vec2, 4> corners;
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        // The fourth corner is the fifth index, since the fourth index repeats the third corner.
        const PackedVertex& vertex = vertices[quad[corner == 3 ? 4 : corner]];
        if (vertex.multiply.a != 255) return false;
        const Vec4 clip = worldToClip * Vec4(vertex.position, 1.f);
        // A corner at or behind the eye has no place on screen, and dividing by its w would mirror
        // it.
        if (clip.w <= 0.f) return false;
        corners[corner] = Vec2(clip) / clip.w;
    }
    const auto same = [&](float a, float b) { return std::abs(a - b) <= kSlack; };
    // Bottom left, top left, top right, bottom right, or the same turned by a quarter.
    const bool upright = (same(corners[0].x, corners[1].x) && same(corners[2].x, corners[3].x) &&
                          same(corners[1].y, corners[2].y) && same(corners[3].y, corners[0].y)) ||
                         (same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
                          same(corners[1].x, corners[2].x) && same(corners[3].x, corners[0].x));
    if (!upright) return false;
    // The corners are known to form an upright rectangle by now, so their extremes are its edges
    // and need only reach from -1 to 1 on both axes.
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return low.x <= -1.f + kSlack && low.y <= -1.f + kSlack && high.x >= 1.f - kSlack && high.y >= 1.f - kSlack;
}

StencilUse StencilUseOf(CutOut cutOut) {
    switch (cutOut) {
        case CutOut::eWrite:
            return StencilUse::eCutHole;
        case CutOut::eTest:
            return StencilUse::eDrawAroundHoles;
        default:
            return StencilUse::eDraw;
    }
}

}  // namespace

// Clips and masks left open by the last view are dropped too. Clearing keeps the vectors' storage
// for the next view to fill.
void DrawList::Begin(const Mat4& worldToClip, const Camera* camera) {
    mWorldToClip_ = worldToClip;
    mCamera_ = camera;
    mVertices_.clear();
    mIndices_.clear();
    mBatches_.clear();
    mClips_.clear();
    mMasks_.clear();
    mShapingMask_ = false;
    mCoveringColor_.reset();
}

Vec3 DrawList::ViewDirection() const {
    return mCamera_ ? mCamera_->GetNode().Forward() : kForward;
}

void DrawList::Add(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
                   const Paint& paint) {
    // Leftover indices are cut first, 8 becoming 6, so that a stray one is neither drawn nor
    // checked against the vertices.
    indices = indices.first(indices.size() / 3 * 3);
    if (indices.empty()) return;
    // A sub-mesh names only a stretch of its mesh's vertices.
    const auto [lowest, highest] = std::ranges::minmax(indices);
    if (highest >= vertices.size()) throw std::out_of_range("a triangle names a vertex that is not there");
    // Only the vertices from the lowest to the highest index are copied. With lowest 10 and
    // `first` 100, index 12 becomes 102. `Append` must run before the indices are pushed, because
    // a new batch starts at the present end of `mIndices_`.
    const uint32_t first = Append(vertices.subspan(lowest, highest - lowest + 1), indices.size(), toWorld, paint);
    for (const uint32_t index : indices) mIndices_.push_back(first + index - lowest);
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, const Mat4& toWorld, const Paint& paint) {
    const size_t count = vertices.size() / 3 * 3;
    if (count == 0) return;
    const uint32_t first = Append(vertices, count, toWorld, paint);
    for (uint32_t index = 0; index < count; ++index) mIndices_.push_back(first + index);
}

void DrawList::AddQuads(std::span<const Vertex> vertices, const Mat4& toWorld, const Paint& paint) {
    const size_t count = vertices.size() / 4;
    if (count == 0) return;
    const uint32_t first = Append(vertices, count * kQuadIndices.size(), toWorld, paint);
    for (uint32_t quad = 0; quad < count; ++quad) {
        // Each quad moves on by four vertices, so the second one's corners start at `first` + 4.
        for (const uint32_t index : kQuadIndices) mIndices_.push_back(first + quad * 4 + index);
    }
}

void DrawList::AddSprite(const Sprite& sprite, const Mat4& toWorld, Paint paint) {
    paint.texture = sprite.texture.get();
    AddQuads(MakeQuad(sprite.LocalRect(), sprite.Uv()), toWorld, paint);
}

// Counts the indices before they exist: the caller must push exactly `indexCount` of them straight
// afterwards, or the batches no longer match `mIndices_`.
uint32_t DrawList::Append(std::span<const Vertex> vertices, size_t indexCount, const Mat4& toWorld,
                          const Paint& paint) {
    const auto first = static_cast<uint32_t>(mVertices_.size());
    const VertexPainter painter(paint);
    // Measured after scale and scroll, since those can carry coordinates past the edge of the
    // texture.
    Bounds uvBounds;
    bool opaque = true;
    for (const Vertex& vertex : vertices) {
        const PackedVertex& packed = mVertices_.emplace_back(painter.Pack(vertex, toWorld));
        uvBounds.Include(Vec3(packed.uv, 0.f));
        opaque &= packed.multiply.a == 255;
    }

    BatchState state = StateFor(paint, uvBounds);
    // Only the last batch is compared. Joining an earlier one would draw these triangles before
    // what was added in between.
    if (mBatches_.empty() || mBatches_.back().state != state) {
        mBatches_.push_back({std::move(state), static_cast<uint32_t>(mIndices_.size())});
    }
    mBatches_.back().indexCount += static_cast<uint32_t>(indexCount);
    mBatches_.back().hasEffects |= painter.HasEffects();
    mBatches_.back().opaqueVertices &= opaque;
    return first;
}

BatchState DrawList::StateFor(const Paint& paint, const Bounds& uvBounds) const {
    const Material& material = MaterialOf(paint);
    BatchState state;
    state.texture = TextureOf(paint);
    // A coordinate of 1.00005 still counts as inside, while 1.2 makes the texture repeat along
    // that axis.
    state.repeatU = uvBounds.min.x < -kUvSlack || uvBounds.max.x > 1.f + kUvSlack;
    state.repeatV = uvBounds.min.y < -kUvSlack || uvBounds.max.y > 1.f + kUvSlack;
    state.hideBackFaces = material.hideBackFaces;
    // While a mask is being shaped, the material's own cut-out setting is ignored.
    state.stencil = mShapingMask_ ? StencilUse::eRaiseMask : StencilUseOf(material.cutOut);
    // The mask being shaped does not count yet: the first mask's shape is at depth 0, what it
    // masks is at depth 1, and so is the shape of a second mask inside it.
    state.maskDepth = static_cast<uint8_t>(mMasks_.size() - mShapingMask_);
    // The innermost clip is enough, because `PushClip` has already cut it to the outer ones.
    if (!mClips_.empty()) state.clip = mClips_.back();
    if (material.shader && !material.shader->IsStandard()) {
        state.shader = material.shader.get();
        state.uniforms = UniformsOf(paint);
        if (state.shader->UsesRegion()) state.region = Rect::FromCorners(uvBounds.min, uvBounds.max);
    }
    return state;
}

void DrawList::PushClip(const Rect& rect, const Mat4& toWorld) {
    Bounds onScreen;
    for (const Vertex& corner : MakeQuad(rect, {})) {
        const Vec4 clip = mWorldToClip_ * toWorld * Vec4(corner.position, 1.f);
        // Maps the clip range of -1 to 1 onto 0 to 1. Corners at or behind the eye are left out of
        // the box.
        if (clip.w > 0.f) onScreen.Include(Vec3(clip) / clip.w * 0.5f + 0.5f);
    }
    const Rect outer = mClips_.empty() ? BatchState::kNoClip : mClips_.back();
    // The box is cut to the outer clip and never turns inside out. If the outer clip spans 0.2 to
    // 0.6 and the box 0.7 to 0.9, both ends become 0.6, leaving a width of zero.
    const Vec2 min = glm::clamp(Vec2(onScreen.min), outer.Min(), outer.Max());
    mClips_.push_back(Rect::FromCorners(min, glm::clamp(Vec2(onScreen.max), min, outer.Max())));
}

void DrawList::PopClip() {
    if (mClips_.empty()) throw std::logic_error("there is no clip to pop");
    mClips_.pop_back();
}

void DrawList::BeginMask() {
    // The range starts out empty; `EndMask` moves its end past the batches added meanwhile.
    mMasks_.push_back({mBatches_.size(), mBatches_.size()});
    mShapingMask_ = true;
}

void DrawList::EndMask() {
    if (!std::exchange(mShapingMask_, false)) throw std::logic_error("no mask was begun");
    mMasks_.back().endBatch = mBatches_.size();
}

// Takes the mask away by drawing its shape again with the stencil lowered. The copied batches
// reuse the same indices, so no vertices are added.
void DrawList::PopMask() {
    if (mMasks_.empty() || mShapingMask_) throw std::logic_error("there is no mask to pop");
    for (size_t i = mMasks_.back().firstBatch; i < mMasks_.back().endBatch; ++i) {
        // Must be a copy, because `push_back` may move the vector's storage. The new batches land
        // past `endBatch`, so the loop does not meet them.
        Batch undo = mBatches_[i];
        undo.state.stencil = StencilUse::eLowerMask;
        // The shape was recorded one level below the depth that it raised the mask to, and
        // lowering starts from the raised level.
        ++undo.state.maskDepth;
        mBatches_.push_back(std::move(undo));
    }
    mMasks_.pop_back();
}

void DrawList::End() {
    // Comes before the reordering, since what a quad hides depends on the order in which things
    // were added.
    DropCovered();
    // Holes go first so that they are cut before anything is drawn around them. Both groups keep
    // their own order.
    std::ranges::stable_partition(mBatches_,
                                  [](const Batch& batch) { return batch.state.stencil == StencilUse::eCutHole; });
}

void DrawList::DropCovered() {
    mCoveringColor_.reset();
    const auto mayCover = [](const BatchState& state) {
        // A texture or custom shader could let the background through, and a clip, mask or hole
        // could leave gaps. Depth 0 also means that no mask is open, so the batches that raise and
        // lower earlier masks are dropped together.
        return !state.texture && !state.shader && state.stencil == StencilUse::eDraw && state.maskDepth == 0 &&
               state.clip == BatchState::kNoClip;
    };
    // The last quad that paints the whole view opaque, as a window's own backdrop does.
    auto cover = mBatches_.end();
    size_t coverQuad = 0;
    for (auto batch = mBatches_.rbegin(); batch != mBatches_.rend() && cover == mBatches_.end(); ++batch) {
        if (!mayCover(batch->state)) continue;
        const std::span<const uint32_t> indices(mIndices_.data() + batch->firstIndex, batch->indexCount);
        // Runs on after a match, so the last covering quad in the batch wins.
        for (size_t quad = 0; quad + kQuadIndices.size() <= indices.size(); quad += kQuadIndices.size()) {
            if (!CoversView(mVertices_, indices.subspan(quad, kQuadIndices.size()), mWorldToClip_)) continue;
            // `base()` points one past the element that a reverse iterator stands on, hence the
            // step back.
            cover = std::prev(batch.base());
            coverQuad = quad;
        }
    }
    if (cover == mBatches_.end()) return;

    // A quad of one plain colour is the same as clearing the view to it, which costs the driver far less.
    const uint32_t* corners = mIndices_.data() + cover->firstIndex + coverQuad;
    const PackedVertex& first = mVertices_[corners[0]];
    // Any flash or grey leaves a second colour that is not zero, and a plain clear could not
    // reproduce it.
    const bool plain = std::ranges::all_of(std::span(corners, kQuadIndices.size()), [&](uint32_t index) {
        const PackedVertex& corner = mVertices_[index];
        return corner.multiply == first.multiply && corner.add == Pixel{};
    });
    if (plain) mCoveringColor_ = Color::FromBytes(first.multiply.r, first.multiply.g, first.multiply.b);
    // Whatever precedes the quad in its batch is hidden as well. If it starts at index 12, 12
    // indices go, or 18 when it is plain and becomes the clear colour.
    const auto hiddenInBatch = static_cast<uint32_t>(coverQuad + (plain ? kQuadIndices.size() : 0));
    cover->firstIndex += hiddenInBatch;
    cover->indexCount -= hiddenInBatch;

    // The holes that stencils cut stay: what is drawn around them may come after.
    const auto kept = std::remove_if(mBatches_.begin(), cover,
                                     [](const Batch& batch) { return batch.state.stencil != StencilUse::eCutHole; });
    // Erasing invalidates `cover`, so it is taken anew from the result, which is the element after
    // the erased ones.
    cover = mBatches_.erase(kept, cover);
    // A batch that held nothing after a plain quad is empty now and would be a draw call for no
    // triangles.
    if (cover->indexCount == 0) mBatches_.erase(cover);
}

}  // namespace engine
