#include "battle/map/GenerateReboundPhysicObject.h"

#include "battle/enemies/arrival/ActiveEnemyZone.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/shapes/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "game/flow/CurrentBattle.h"

namespace {

constexpr int kPlayPlaneLayer = 8;
constexpr float kPlayPlaneReach = 20.f;

}  // namespace

void GenerateReboundPhysicObject::OnStart() {
    if (!mMainCamera) mMainCamera = Camera::Main();
    mCameraTrans = mMainCamera->GetNode();
    GeneratePhysic();
}

void GenerateReboundPhysicObject::GeneratePhysic() {
    DestroyColliders();
    ProjectCorners();
    PublishBounds();
    BuildColliders();
}

GenerateReboundPhysicObject::Corners GenerateReboundPhysicObject::GetCorners(float distance) const {
    const bool flat = mMainCamera->orthographic;
    const Vec2 half = mMainCamera->ViewSizeAt(distance) * 0.5f;
    const Vec3 center = mCameraTrans->Position() + (flat ? Vec3(0.f) : mCameraTrans->Forward() * distance);
    const Vec3 right = (flat ? kRight : mCameraTrans->Right()) * half.x;
    const Vec3 up = (flat ? kUp : mCameraTrans->Up()) * half.y;
    return {center - right + up, center + right + up, center - right - up, center + right - up};
}

void GenerateReboundPhysicObject::DestroyColliders() {
    const auto destroy = [](Handle<PolygonCollider>& collider) {
        if (collider) collider->GetNode().Destroy();
        collider = nullptr;
    };
    destroy(mEnemyActiveCollider);
    std::ranges::for_each(mScreenBoundColliders, destroy);
}

void GenerateReboundPhysicObject::ProjectCorners() {
    const Vec3 eye = mCameraTrans->Position();
    const Corners corners = GetCorners(-eye.z);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Ray ray = mMainCamera->orthographic ? Ray{corners[i]} : Ray{eye, glm::normalize(corners[i] - eye)};
        if (const auto hit = Physics3D::Raycast(ray, kPlayPlaneReach, MaskOfLayer(kPlayPlaneLayer))) {
            mScreenCorners[i] = hit->point;
        }
    }
}

void GenerateReboundPhysicObject::PublishBounds() const {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mMaxLeftScreenX_ = mScreenCorners[eTopLeft].x;
    battle.mMinLeftScreenX_ = mScreenCorners[eBottomLeft].x;
    battle.mMaxRightScreenX_ = mScreenCorners[eTopRight].x;
    battle.mMinRightScreenX_ = mScreenCorners[eBottomRight].x;
    battle.mMaxScreenY_ = mScreenCorners[eTopLeft].y;
    battle.mMinScreenY_ = mScreenCorners[eBottomLeft].y;
}

void GenerateReboundPhysicObject::BuildColliders() {
    const Vec2 tl = mScreenCorners[eTopLeft], tr = mScreenCorners[eTopRight];
    const Vec2 bl = mScreenCorners[eBottomLeft], br = mScreenCorners[eBottomRight];
    const Vec2 x{mGenerateZoneThreshold_, 0.f}, y{0.f, mGenerateZoneThreshold_};
    auto& [left, right, top, bottom, outLeft, outRight, outTop, outBottom] = mScreenBoundColliders;

    left = AddTrigger("LeftScreenCollider", mLayerMaskL_, {tl, bl, bl - x, tl - x});
    right = AddTrigger("RightScreenCollider", mLayerMaskR_, {tr, br, br + x, tr + x});
    top = AddTrigger("TopScreenCollider", mLayerMaskT_, {tl, tr, tr + y, tl + y});

    const Vec2 from = tl + Vec2(-mActiveZoneWidthChange_, mActiveZoneOffsetY_);
    const Vec2 to = tr + Vec2(mActiveZoneWidthChange_, mActiveZoneOffsetY_);
    const Vec2 height{0.f, mActiveZoneThreshold_};
    mEnemyActiveCollider =
        AddTrigger("EnemyActiveScreenCollider", mLayerEnemyActiveMask_, {from, to, to + height, from + height});
    mEnemyActiveCollider->GetNode().AddComponent<ActiveEnemyZone>();

    bottom = AddTrigger("BottomScreenCollider", mLayerMaskB_, {br, bl, bl - y, br - y});

    // The corners of the frame that the inner bands fill.
    const Vec2 otl = tl - x + y, otr = tr + x + y, obl = bl - x - y, obr = br + x - y;
    outLeft = AddTrigger("OutLeftScreenCollider", mLayerOutScreen_, {otl, obl, obl - x, otl - x});
    outRight = AddTrigger("OutRightScreenCollider", mLayerOutScreen_, {otr, obr, obr + x, otr + x});
    outTop = AddTrigger("OutTopScreenCollider", mLayerOutScreen_, {otl, otr, otr + y, otl + y});
    outBottom = AddTrigger("OutBottomScreenCollider", mLayerOutScreen_, {obr, obl, obl - y, obr - y});
}

Handle<PolygonCollider> GenerateReboundPhysicObject::AddTrigger(std::string name, int layer,
                                                                const std::array<Vec2, 4>& points) {
    const Handle<Node> node = Node::Create(std::move(name), GetNode());
    node->SetLayer(layer);
    const Handle<PolygonCollider> collider = node->AddComponent<PolygonCollider>();
    collider->SetPoints(points);
    return collider;
}

REGISTER_CLASS(GenerateReboundPhysicObject, Component, mLayerMaskL_, mLayerMaskR_, mLayerMaskT_, mLayerMaskB_,
               mLayerOutScreen_, mGenerateZoneThreshold_, mLayerEnemyActiveMask_, mActiveZoneThreshold_,
               mActiveZoneOffsetY_, mActiveZoneWidthChange_, mMainCamera);
