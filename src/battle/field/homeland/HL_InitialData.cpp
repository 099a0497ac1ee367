#include "battle/field/homeland/HL_InitialData.h"

#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/collections/Lookup.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {

constexpr LayerBits kTouchableLayer = 1u << 19;
constexpr float kReach = 10000.f;

}  // namespace

void HL_InitialData::ShowOrHideEffectByType(CheckObjectType type, bool show) {
    Handle<Node> effect;
    if (type == CheckObjectType::eBattlePass) effect = BP_Effect_;
    if (type == CheckObjectType::eRankRewards) effect = Rank_Effect_;
    if (type == CheckObjectType::eBox) effect = Reward_Effect_;
    if (effect) effect->SetActive(show);
}

void HL_InitialData::Update() {
    if (Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    const auto camera = Manager<SceneRegistry>().GetRegisterGameObject<Camera>("HL_Camera");
    if (!camera || touch.phase != TouchPhase::eBegan || Pointers::IsOverWidget(touch.fingerId)) return;

    const auto hit = Physics3D::Raycast(camera->ScreenToRay(touch.position), kReach, kTouchableLayer);
    const auto touched = hit ? hit->collider->GetComponent<HL_InitialCheckObject>() : nullptr;
    if (const auto listed = touched ? FindOrEmpty(mCheckObjectDic_, touched->mType_) : nullptr) listed->mTouchEvent_();
}

REGISTER_ENUM(HL_InitialData::CheckObjectType, eBattlePass, eDefenseLog, eRankRewards, eBox);
REGISTER_CLASS(HL_InitialData, Component, mCheckObjectDic_, Info_Line, BP_Effect_, Rank_Effect_, Reward_Effect_);
REGISTER_CLASS(HL_InitialCheckObject, Component, mType_);
