/*
 * Finds a collider around a point and turns nodes by angles about z. Find2D and Find3D have a
 * physics query fill a shared buffer, then let Choose pick from the part that was filled. Both
 * apply the same radius, layer and search type, so they differ just in the physics they ask.
 */
#include "battle/bullets/tasks/TargetSearch.h"

#include "battle/bullets/Aim.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/math/VectorExtension.h"

namespace {

using SerchType = TargetSearch::SerchType;

/// The shared buffer may be longer than was asked for.
template <class T>
std::span<T> AtMost(std::span<T> buffer, int count) {
    // A count of 0 or less sets no limit and passes on the whole buffer. With 64 slots and a count
    // of 20, the query sees 20.
    return count > 0 ? buffer.first(count) : buffer;
}

template <class Collider>
Handle<Component> Choose(std::span<Handle<Collider>> found, Vec3 around, SerchType type) {
    // Must come first, since front() on an empty span is undefined.
    if (found.empty()) return {};
    const bool nearest = type == SerchType::eNearest;
    if (!nearest && type != SerchType::eFarthest) return found.front();

    // The best so far counts in whole numbers, and the patterns are tuned to the choices that this makes.
    int best = nearest ? INT32_MAX : INT32_MIN;
    Handle<Component> choice;
    for (const Handle<Collider>& collider : found) {
        const float squared = VectorExtension::DistanceWithOutSqrt(around, collider->GetNode().Position());
        // The comparison is strict, so of two colliders at a squared distance of exactly 9 the one
        // reported first stays.
        if (nearest ? squared < static_cast<float>(best) : squared > static_cast<float>(best)) {
            choice = collider;
            best = ToInt(squared);
        }
    }
    return choice;
}

}  // namespace

float TargetSearch::FacingAngle(Vec3 direction) {
    const Vec3 unit = Normalized(direction);
    // Straight down gives -90 + 90 = 0, the unturned pose, and right gives 0 + 90 = 90.
    return std::atan2(unit.y, unit.x) * kRadToDeg + 90.f;
}

void TargetSearch::SetAngle(Node& node, float degrees) {
    node.SetEuler({Vec2(node.Euler()), degrees});
}

void TargetSearch::TurnTowards(Node& node, float degrees, float ratePerSecond) {
    // The rate is scaled by the frame time, so 5 at 0.02 seconds passes on 0.1.
    SetAngle(node, Aim::Turn(node.Euler().z, degrees, ratePerSecond * Time::Delta()));
}

Handle<Component> TargetSearch::Find2D(Vec3 around) const {
    const auto buffer = AtMost(GlobleUtil::GetGlobleCollider2DArray(mStaticSaveCount_), mStaticSaveCount_);
    const int count = Physics2D::OverlapCircle(around, mSerchRadius_, MaskOfLayer(mFaceLayerObject_), buffer);
    // The query fills the buffer from the front, and slots past the count may hold results of an
    // earlier search, so they are cut off.
    return Choose(buffer.first(count), around, mSerchType_);
}

Handle<Component> TargetSearch::Find3D(Vec3 around) const {
    const auto buffer = AtMost(GlobleUtil::GetGlobleColliderArray(mStaticSaveCount_), mStaticSaveCount_);
    const int count = Physics3D::OverlapSphere(around, mSerchRadius_, MaskOfLayer(mFaceLayerObject_), buffer);
    return Choose(buffer.first(count), around, mSerchType_);
}

REGISTER_ENUM(TargetSearch::SerchType, eDefault, eRandom, eQuick, eNearest, eFarthest);
