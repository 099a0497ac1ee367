/*
 * Builds the passes of one frame: cameras with a target of their own, then those that draw to the
 * screen, then the overlay. A pass has a target, an optional clear colour and a draw list, into
 * which the visible renderers are drawn in sorted order. A camera with image effects is drawn into
 * a scratch image instead, which passes through the effects in turn and is then laid over the
 * camera's target.
 */
#include "engine/render/frame/Frame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/frame/DrawOrder.h"
#include "engine/render/frame/Frustum.h"
#include "engine/render/frame/RenderWorld.h"

namespace engine {
namespace {

constexpr float kOverlayDepth = 10000.f;
constexpr Mat4 kIdentity{1.f};

template <class Predicate>
std::vector<Renderer*> RunningRenderers(Predicate isWanted) {
    std::vector<Renderer*> found;
    for (const Handle<Renderer>& renderer : Use<RenderWorld>().Renderers()) {
        if (renderer && isWanted(*renderer)) found.push_back(renderer.Get());
    }
    return found;
}

void Fill(DrawList& list, std::vector<Renderer*> renderers) {
    SortForDrawing(renderers, list.ViewDirection());
    for (Renderer* renderer : renderers) Guarded("a renderer", [&] { renderer->Draw(list); });
    list.End();
}

void Cover(DrawList& list, const Texture& picture, const Material* material) {
    // The rectangle starts at -1 and is 2 wide and high, so with the identity matrix it fills the
    // whole of clip space.
    list.AddQuads(MakeQuad({-1.f, -1.f, 2.f, 2.f}, {0.f, 0.f, 1.f, 1.f}), kIdentity, {&picture, material});
}

std::vector<Handle<ImageEffect>> NeededEffects(const Camera& camera) {
    auto effects = camera.GetNode().GetComponents<ImageEffect>();
    std::erase_if(effects,
                  [](const Handle<ImageEffect>& effect) { return !effect->IsRunning() || !effect->IsNeeded(); });
    return effects;
}

}  // namespace

void Frame::Build() {
    // The last frame's passes and scratch targets become this frame's spares, and spares that went
    // unused are let go.
    mSparePasses_ = std::exchange(mPasses_, {});
    mSpareScratch_ = std::exchange(mScratch_, {});

    std::vector<Handle<Camera>> cameras = Camera::All();
    // Cameras with a target go first, so that their pictures are ready for the cameras that draw
    // to the screen. Both parts keep their order, and toScreen is the second.
    const auto toScreen =
        std::ranges::stable_partition(cameras, [](const auto& camera) { return camera->target != nullptr; });
    // When no camera draws to the screen, or the first that does leaves it uncleared, a black pass
    // gives the frame a defined background.
    if (toScreen.empty() || !toScreen.front()->clears) AddPass(nullptr, kBlack, kIdentity);
    for (const Handle<Camera>& camera : cameras) AddCamera(*camera);
    AddOverlay();
    for (Pass& pass : mPasses_) {
        if (pass.list.CoveringColor()) pass.clear = pass.list.CoveringColor();
    }
}

int Frame::DrawCalls() const {
    size_t count = 0;
    for (const Pass& pass : mPasses_) count += pass.list.Batches().size();
    return static_cast<int>(count);
}

std::shared_ptr<RenderTarget> Frame::Scratch(int width, int height) {
    // Only a target of exactly the same size will do. It moves from the spares to those in use, so
    // it is not handed out twice in a frame.
    const auto spare = std::ranges::find(mSpareScratch_, Vec2(width, height), &RenderTarget::Size);
    if (spare == mSpareScratch_.end()) return mScratch_.emplace_back(std::make_shared<RenderTarget>(width, height));
    mScratch_.push_back(std::move(*spare));
    mSpareScratch_.erase(spare);
    return mScratch_.back();
}

void Frame::Copy(const Texture& source, std::shared_ptr<RenderTarget> target, const Material* material) {
    Cover(AddPass(std::move(target), kClear, kIdentity), source, material);
}

void Frame::DrawAlone(std::vector<Renderer*> renderers, const Camera& camera, std::shared_ptr<RenderTarget> target,
                      Color clear) {
    Fill(AddPass(std::move(target), clear, camera.WorldToClip(), &camera), std::move(renderers));
}

DrawList& Frame::AddPass(std::shared_ptr<RenderTarget> target, std::optional<Color> clear, const Mat4& worldToClip,
                         const Camera* camera) {
    Pass& pass = mPasses_.emplace_back(std::move(target), clear);
    // Only the draw list of a spare pass is reused; the target and clear colour are the new pass's
    // own.
    if (!mSparePasses_.empty()) {
        pass.list = std::move(mSparePasses_.front().list);
        mSparePasses_.pop_front();
    }
    pass.list.Begin(worldToClip, camera);
    return pass.list;
}

void Frame::AddCamera(const Camera& camera) {
    const Mat4 worldToClip = camera.WorldToClip();
    const Frustum frustum(worldToClip);
    std::vector<Renderer*> seen = RunningRenderers([&](const Renderer& renderer) {
        return !renderer.IsOverlay() && renderer.IsDrawnBy(camera) && frustum.MaySee(renderer.WorldBounds());
    });
    const std::optional<Color> clear = camera.clears ? std::optional(camera.background) : std::nullopt;
    const std::vector<Handle<ImageEffect>> effects = NeededEffects(camera);
    if (effects.empty()) return Fill(AddPass(camera.target, clear, worldToClip, &camera), std::move(seen));

    const glm::ivec2 size(camera.PixelSize());
    std::shared_ptr<RenderTarget> image = Scratch(size.x, size.y);
    DrawAlone(std::move(seen), camera, image, clear.value_or(kClear));
    for (const Handle<ImageEffect>& effect : effects) {
        // The image is replaced only when an effect returns, so one that throws leaves the former
        // image in place.
        Guarded("an image effect", [&] { image = effect->Apply(*this, image); });
    }
    // A camera that clears has its background in the image already. One that does not leaves its
    // target uncleared here too, so that what was drawn there before stays beneath the image.
    Cover(AddPass(camera.target, clear ? std::optional(kClear) : std::nullopt, kIdentity), *image, nullptr);
}

void Frame::AddOverlay() {
    // One unit is one pixel, with the origin at the bottom left, and depths from -10000 to 10000
    // are kept.
    const Mat4 pixelsToClip =
        glm::orthoLH_NO(0.f, Screen::kSize.x, 0.f, Screen::kSize.y, -kOverlayDepth, kOverlayDepth);
    Fill(AddPass(nullptr, std::nullopt, pixelsToClip), RunningRenderers(std::mem_fn(&Renderer::IsOverlay)));
}

}  // namespace engine
