/*
 * Computes a camera's projection, converts points between world and viewport, and lists the
 * running cameras. OnEnable and OnDisable enter and remove a camera in RenderWorld, whose list
 * Main and All read. The conversions share ViewSizeAt, so they agree with each other in both kinds
 * of view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/render/frame/RenderWorld.h"

namespace engine {

LayerMask LayerMask::Parse(std::string_view text) {
    // The sign counts for the whole list: "0 2-3" sets bits 0, 2 and 3, and "~0 2-3" sets all the
    // others.
    const bool inverted = text.starts_with('~');
    uint32_t bits = 0;
    for (const std::string& word : SplitWords(text.substr(inverted))) {
        // A single number gives one part, so front and back are the same and the range holds one
        // layer.
        const std::vector<std::string> ends = Split(word, '-');
        const int first = engine::Parse<int32_t>(ends.front());
        const int last = engine::Parse<int32_t>(ends.back());
        if (ends.size() > 2 || first > last || last >= Node::kLayerCount) throw FormatError("no such layers: " + word);
        for (int layer = first; layer <= last; ++layer) bits |= 1u << layer;
    }
    return {inverted ? ~bits : bits};
}

Handle<Camera> Camera::Main() {
    for (const Handle<Camera>& camera : Use<RenderWorld>().Cameras()) {
        if (camera->GetNode().Tag() == kMainTag) return camera;
    }
    return {};
}

std::vector<Handle<Camera>> Camera::All() {
    std::vector<Handle<Camera>> cameras = Use<RenderWorld>().Cameras();
    // Works on a copy of the list; the stable sort keeps cameras of equal depth in RenderWorld's
    // order.
    std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->depth; });
    return cameras;
}

Vec2 Camera::PixelSize() const {
    return target ? target->Size() : Screen::kSize;
}

Vec2 Camera::ViewSizeAt(float distance) const {
    // An orthographic size of 5 gives height 10 at every distance; a 60 degree view gives about
    // 11.5 at distance 10.
    const float height = 2.f * (orthographic ? size : distance * std::tan(fieldOfView * kDegToRad / 2.f));
    return {height * Aspect(), height};
}

Mat4 Camera::WorldToClip() const {
    const float halfWidth = size * Aspect();
    const Mat4 projection = orthographic
                                ? glm::orthoLH_NO(-halfWidth, halfWidth, -size, size, nearPlane, farPlane)
                                : glm::perspectiveLH_NO(fieldOfView * kDegToRad, Aspect(), nearPlane, farPlane);
    // Applied from right to left: move the camera to the origin, then undo its rotation. The
    // conjugate of a unit quaternion is its inverse.
    return projection * glm::translate(glm::mat4_cast(glm::conjugate(GetNode().Rotation())), -GetNode().Position());
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 local = glm::conjugate(GetNode().Rotation()) * (world - GetNode().Position());
    const Vec2 view = ViewSizeAt(local.z);
    // In perspective the view shrinks to nothing at the camera itself, and the division below
    // would fail.
    if (view.y == 0.f) return {0.f, 0.f, local.z};
    return {Vec2(local) / view + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Vec3 local((Vec2(viewport) - 0.5f) * ViewSizeAt(viewport.z), viewport.z);
    return GetNode().Position() + GetNode().Rotation() * local;
}

Ray Camera::ViewportToRay(Vec2 viewport) const {
    // Orthographic rays are parallel; perspective rays spread through the view at distance 1.
    const Vec3 direction = orthographic ? kForward : glm::normalize(Vec3((viewport - 0.5f) * ViewSizeAt(1.f), 1.f));
    return {ViewportToWorld({viewport, nearPlane}), GetNode().Rotation() * direction};
}

void Camera::OnEnable() {
    Use<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    Use<RenderWorld>().Remove(*this);
}

}  // namespace engine

REGISTER_CLASS(engine::Camera, engine::Component, orthographic, size, fieldOfView, nearPlane, farPlane, layers, depth,
               clears, background, target);
