/*
 * Looks each frame for touches that have just begun, casts a ray through the main camera and moves
 * a pooled effect node to the hit point. OnStart records whether an effect template is set, and
 * Update does nothing without one.
 */
#include "ui/widgets/input/TouchScreenEffectShow.h"

#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/pools/PoolManager.h"

namespace {
/// Scene layer 8 only.
constexpr LayerBits kTouchLayers = 256;
constexpr float kReach = 10000.f;
constexpr int kHits = 5;
}  // namespace

void TouchScreenEffectShow::Update() {
    if (!mShowObj_ || !mEffectObject || Input::TouchCount() == 0) return;
    const auto camera = Camera::Main();
    const auto pool = PoolManager::GetInstance();
    if (!camera || !pool) return;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::eBegan) continue;
        const auto hits = GlobleUtil::GetGlobleRaycastHitArray(kHits, false);
        if (Physics3D::Raycast(camera->ScreenToRay(Input::PointerPosition()), kReach, kTouchLayers, hits) == 0)
            continue;
        // Taken only after a hit, so a touch that misses uses no node from the pool.
        const Handle<Node> effect = pool->GetPoolObject(mEffectObject);
        if (!effect) continue;
        effect->SetActive(true);
        effect->SetParent(nullptr);
        effect->SetPosition(hits[0].point);
    }
}

REGISTER_CLASS(TouchScreenEffectShow, Component, mEffectObject);
