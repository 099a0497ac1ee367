/*
 * Places a canvas in the world so that its rectangle covers the screen, and answers which camera
 * sees it. Mode and camera are read from the outermost canvas, so a nested one follows its root
 * whatever its own fields hold. The setters and OnEnable all end in FitToScreen, which alone
 * decides between filling the parent, staying put in world mode, and facing the camera or the bare
 * screen.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerRouter.h"

namespace engine {

// Starts at the node itself, so a node with an enabled canvas finds its own; a null node gives
// null.
Canvas* Canvas::Around(const Node* node) {
    for (; node; node = node->Parent().Get()) {
        if (Canvas* canvas = FindEnabled<Canvas>(*node)) return canvas;
    }
    return nullptr;
}

const Canvas& Canvas::Root() const {
    const Canvas* outer = Outer();
    return outer ? outer->Root() : *this;
}

CanvasMode Canvas::Mode() const {
    const Canvas& root = Root();
    // Without a camera to stand before, camera mode acts as overlay.
    return root.mMode_ == CanvasMode::eCamera && !root.mCamera_ ? CanvasMode::eOverlay : root.mMode_;
}

void Canvas::SetMode(CanvasMode mode) {
    mMode_ = mode;
    FitToScreen();
}

Handle<Camera> Canvas::GetCamera() const {
    const Canvas& root = Root();
    if (root.mMode_ == CanvasMode::eOverlay) return {};
    // A world canvas with no camera of its own falls back to the main one. In camera mode an unset
    // camera comes back empty, which agrees with Mode() reporting overlay.
    return root.mMode_ == CanvasMode::eWorld && !root.mCamera_ ? Camera::Main() : root.mCamera_;
}

void Canvas::SetCamera(Handle<Camera> camera) {
    mCamera_ = camera;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
    mPlaneDistance_ = distance;
    FitToScreen();
}

Vec2 Canvas::WorldToScreen(Vec3 worldPoint) const {
    const Handle<Camera> camera = GetCamera();
    return camera ? camera->WorldToScreen(worldPoint) : worldPoint;
}

Ray Canvas::ScreenToRay(Vec2 screenPoint) const {
    const Handle<Camera> camera = GetCamera();
    return camera ? camera->ScreenToRay(screenPoint) : Ray{Vec3(screenPoint, 0.f), kForward};
}

void Canvas::FitToScreen() {
    UiRect& rect = GetRect();
    if (!IsRoot()) {
        // Undoes an earlier fit to the screen just once, when the canvas has become nested. Later
        // calls find the flag cleared and leave its anchors and offsets alone.
        if (std::exchange(mFitted_, false)) FillParent();
        return;
    }
    if (mMode_ == CanvasMode::eWorld) return;

    mFitted_ = true;
    if (rect.LocalRect() != Rect::FromCorners(-Screen::kSize / 2.f, Screen::kSize / 2.f)) {
        rect.SetPivot(Vec2(0.5f));
        rect.SetSize(Screen::kSize);
    }
    if (const Handle<Camera> camera = GetCamera()) {
        const Node& eye = camera->GetNode();
        // The scale makes the canvas height fill the view at that distance: a view 5 units high
        // over a screen height of 1000 gives 0.005 units per pixel.
        PlaceInWorld(eye.Position() + eye.Forward() * mPlaneDistance_, eye.Rotation(),
                     camera->ViewSizeAt(mPlaneDistance_).y / Screen::kHeight);
    } else {
        // With no camera, one unit is one pixel and the screen's lower left corner lies at the
        // origin, which is why WorldToScreen can then return its point unchanged.
        PlaceInWorld(Vec3(Screen::kSize / 2.f, 0.f), kNoRotation, 1.f);
    }
}

// Writes only what differs, so that the matrices of a still window stay valid.
void Canvas::PlaceInWorld(Vec3 position, Quat rotation, float scale) {
    Node& node = GetNode();
    Vec3 localScale(scale);
    if (const Handle<Node> parent = node.Parent()) {
        const Vec3 parentScale = parent->WorldScale();
        // A parent flattened on some axis has no scale to divide by, so the node keeps its last
        // placement.
        if (glm::any(glm::equal(parentScale, Vec3(0.f)))) return;
        position = parent->ToLocal(position);
        rotation = glm::inverse(parent->Rotation()) * rotation;
        localScale /= parentScale;
    }
    if (node.LocalPosition() != position) node.SetLocalPosition(position);
    if (node.LocalRotation() != rotation) node.SetLocalRotation(rotation);
    if (node.LocalScale() != localScale) node.SetLocalScale(localScale);
}

void Canvas::FillParent() {
    Node& node = GetNode();
    node.SetLocalPosition(Vec3(0.f));
    node.SetLocalRotation(kNoRotation);
    node.SetLocalScale(Vec3(1.f));
    GetRect().SetAnchors(Anchors::Stretch());
    GetRect().SetOffsets(Vec2(0.f), Vec2(0.f));
}

void Canvas::Draw(DrawList& list) {
    if (SortsByItself()) PaintCanvas(*this, list);
}

bool Canvas::IsDrawnBy(const Camera& camera) const {
    // An overlay's camera is empty and so equals none that is passed in.
    return Mode() == CanvasMode::eWorld ? Renderer::IsDrawnBy(camera) : GetCamera() == &camera;
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    Use<UiUpdater>().AddCanvas(*this);
    Use<PointerRouter>();
    FitToScreen();
}

void Canvas::OnDisable() {
    Use<UiUpdater>().RemoveCanvas(*this);
    Renderer::OnDisable();
}

}  // namespace engine

REGISTER_ENUM(engine::CanvasMode, eOverlay, eCamera, eWorld);
REGISTER_CLASS(engine::Canvas, Renderer, mMode_, mCamera_, mPlaneDistance_, mOwnSorting_, mHitTestable_);
