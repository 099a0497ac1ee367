#pragma once

#include <string>

#include "engine/ui/canvas/Widget.h"

namespace engine {

enum class CanvasMode {
    /// Over everything that cameras draw. Its world units are screen pixels.
    eOverlay,
    /// Fills the view of its camera, and sorts with what that draws. Without a camera it is an overlay.
    eCamera,
    /// Stays where its node is, like any other object.
    eWorld,
};

/// The top of a tree of graphics, which are drawn in the order of the tree. A canvas inside another takes that one's
/// mode and camera, and its place in the order too unless it sorts by itself.
class Canvas final : public Widget {
public:
    /// The outermost canvas round this one, or itself.
    Canvas& Root() const;
    bool IsRoot() const { return &Root() == this; }

    /// The mode in effect.
    CanvasMode Mode() const;
    void SetMode(CanvasMode mode);
    /// None for an overlay. A world canvas without a camera of its own gives the main one.
    Handle<Camera> GetCamera() const;
    void SetCamera(Handle<Camera> camera);
    void SetPlaneDistance(float distance);
    /// A canvas that fills the screen is scaled so that it is at least this many units wide and high.
    void SetReferenceSize(Vec2 size);
    /// Screen pixels to a unit; 1 in the world.
    float ScaleFactor() const;

    bool SortsByItself() const { return mOwnSorting_ || IsRoot(); }
    void SetOwnSorting(bool own) { mOwnSorting_ = own; }
    /// These two give what is in effect, which may be an outer canvas's.
    const std::string& SortingLayer() const { return SortingCanvas().mSortingLayer_; }
    int SortingOrder() const { return SortingCanvas().mSortingOrder_; }
    void SetSortingLayer(std::string layer) { mSortingLayer_ = std::move(layer); }
    void SetSortingOrder(int order) { mSortingOrder_ = order; }

    /// While this is off, the pointer passes through all that is sorted with this canvas.
    bool IsHitTestable() const { return mHitTestable_; }
    void SetHitTestable(bool hitTestable) { mHitTestable_ = hitTestable; }

    Vec2 WorldToScreen(Vec3 worldPoint) const;
    /// Follows the screen and the camera. It happens by itself each frame.
    void FitToScreen();

private:
    friend Reflect<Canvas>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FitToScreen(); }

    Canvas* Outer() const;
    const Canvas& SortingCanvas() const;

    CanvasMode mMode_ = CanvasMode::eOverlay;
    Handle<Camera> mCamera_;
    float mPlaneDistance_ = 100.f;
    Vec2 mReferenceSize_{720.f, 1280.f};
    bool mOwnSorting_ = false;
    std::string mSortingLayer_ = "Default";
    int mSortingOrder_ = 0;
    bool mHitTestable_ = true;
};

}  // namespace engine
