#pragma once

#include <optional>

#include "engine/render/Renderer.h"
#include "engine/ui/canvas/UiRect.h"

namespace engine {

enum class CanvasMode {
    /// Over everything that cameras draw. Its world units are screen pixels.
    eOverlay,
    /// Fills the view of its camera, and sorts with what that draws. Without a camera it is an overlay.
    eCamera,
    /// Stays where its node is, like any other object.
    eWorld,
};

/// The top of a tree of graphics, which are drawn in the order of the tree. Unless it is in the world, it is as large
/// as the screen, with a unit for each pixel. A canvas inside another takes that one's mode and camera, and its place
/// in the order too unless it sorts by itself.
class Canvas final : public Renderer {
public:
    /// The nearest enabled canvas, at the node or above.
    static Canvas* Around(const Node* node);

    UiRect& GetRect() const { return UiRect::Of(GetNode()); }
    /// The outermost canvas round this one, or itself.
    const Canvas& Root() const;
    bool IsRoot() const { return !Outer(); }

    /// The mode in effect.
    CanvasMode Mode() const;
    void SetMode(CanvasMode mode);
    /// None for an overlay. A world canvas without a camera of its own gives the main one.
    Handle<Camera> GetCamera() const;
    void SetCamera(Handle<Camera> camera);
    void SetPlaneDistance(float distance);

    bool SortsByItself() const { return mOwnSorting_ || IsRoot(); }
    void SetOwnSorting(bool own) { mOwnSorting_ = own; }

    /// While this is off, the pointer passes through all that is sorted with this canvas.
    bool IsHitTestable() const { return mHitTestable_; }
    void SetHitTestable(bool hitTestable) { mHitTestable_ = hitTestable; }

    Vec2 WorldToScreen(Vec3 worldPoint) const;
    /// The line of sight through a screen point.
    Ray ScreenToRay(Vec2 screenPoint) const;
    /// Follows the camera. It happens by itself each frame.
    void FitToScreen();

    void Draw(DrawList& list) override;
    bool IsOverlay() const override { return Mode() == CanvasMode::eOverlay; }
    bool IsDrawnBy(const Camera& camera) const override;

private:
    friend Reflect<Canvas>;

    void OnCreate() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FitToScreen(); }

    Canvas* Outer() const { return Around(GetNode().Parent().Get()); }
    void PlaceInWorld(Vec3 position, Quat rotation, float scale);
    void FillParent();

    CanvasMode mMode_ = CanvasMode::eOverlay;
    Handle<Camera> mCamera_;
    float mPlaneDistance_ = 100.f;
    bool mOwnSorting_ = false;
    bool mHitTestable_ = true;

    bool mFitted_ = false;
};

}  // namespace engine
