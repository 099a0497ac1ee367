#include "battle/field/homeland/HL_PlatformItem.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/homeland/HL_Platform.h"
#include "data/homeland/HomelandCannonData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/StageAssets.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

namespace {

constexpr std::string_view kPlaceEffect = "Effect/Particle/Prefabs/feiji/UI/FX_Battery_glowmassk01";
constexpr std::string_view kCannonPop = "UI_HomeCannonPop";

std::string NameOf(const std::shared_ptr<Material>& material) {
    return material ? material->Name() : std::string();
}

}  // namespace

HL_PlatformItem::CannonPopInit HL_PlatformItem::sInitCannonPop;

void HL_PlatformItem::OnCreate() {
    if (!mMeshRenderer_) return;
    mOriginMaterial_ = mMeshRenderer_->SharedMaterial();
    mOriginMaterialName_ = NameOf(mOriginMaterial_);
}

void HL_PlatformItem::SetOutline() {
    if (!mMaterial_ || !mMeshRenderer_) return;
    if (NameOf(mMeshRenderer_->SharedMaterial()) != mOriginMaterialName_) return;
    mMeshRenderer_->SetMaterial(mMaterial_);
    ShowSelectEffects(true);
}

void HL_PlatformItem::CancelOutline() {
    if (!mMaterial_ || !mMeshRenderer_) return;
    if (NameOf(mMeshRenderer_->SharedMaterial()) == mOriginMaterialName_) return;
    mMeshRenderer_->SetMaterial(mOriginMaterial_);
    ShowSelectEffects(false);
}

bool HL_PlatformItem::IsOutlined() const {
    return mMeshRenderer_ && NameOf(mMeshRenderer_->SharedMaterial()) != mOriginMaterialName_;
}

void HL_PlatformItem::ShowSelectEffects(bool show) {
    if (mSelectEffect1_) mSelectEffect1_->SetActive(show);
    if (mSelectEffect2_) mSelectEffect2_->SetActive(show);
}

void HL_PlatformItem::PopHomeCannonEquip() {
    const auto windows = UI_Manager::GetInstance();
    const auto window = windows ? windows->CreateAndAddWindowByName<UI_WindowBase>(
                                      kCannonPop, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition)
                                : Handle<UI_WindowBase>();
    if (window && sInitCannonPop) sInitCannonPop(window, mHLCannonConfigData_, false);
}

void HL_PlatformItem::CreateCannonObject(std::shared_ptr<HL_CannonConfigData> entry) {
    if (!entry) return;
    RemoveCannonObject();
    mHLCannonData_ = entry->mHLCannonData_;
    mHLCannonConfigData_ = std::move(entry);
    if (!mHLCannonData_) return;
    mHomelandCannonData_ = Running<HomelandCatalogue>().GetHomelandCannonData(mHLCannonData_->mDataIndex_);
    if (mHomelandCannonData_) AddCannonObject();
}

void HL_PlatformItem::AddCannonObject() {
    const Handle<Node> prefab = StageAssets::LoadWave(mHomelandCannonData_->mCannonTemplatePath_);
    if (!prefab) return;
    mCannonObject_ = Instantiate(*prefab, mCannonTransform_ ? mCannonTransform_ : Handle(&GetNode()));
    mCannonObject_->SetLocalPosition(Vec3(0.f));
    mEnemySP_ = mCannonObject_->GetComponent<Enemy>();
    if (mEnemySP_) {
        mEnemySP_->SetHomelandEnemyDestoryCallback([slot = Handle(&GetNode())] {
            UI_Manager::Refresh(HL_Platform::kRampageEvent);
            if (slot) slot->SetActive(false);
        });
    }
    StartRoutine(PlaceEffect(), "PlaceEffect");
}

Routine HL_PlatformItem::PlaceEffect() {
    Handle<Node> effect;
    co_await Assets::AwaitPrefab(*this, std::string(kPlaceEffect), effect);
    if (!effect) co_return;
    const Handle<Node> parent = GetNode().Parent();
    const Handle<Node> copy = Instantiate(*effect, parent);
    copy->SetLocalPosition(GetNode().LocalPosition() + effect->LocalPosition());
    if (mPlaceEffect_) mPlaceEffect_->SetActive(true);
}

void HL_PlatformItem::RemoveCannonObject() {
    if (!mCannonObject_) return;
    mHLCannonData_ = nullptr;
    mEnemySP_ = nullptr;
    std::exchange(mCannonObject_, {})->Destroy();
    if (mPlaceEffect_) mPlaceEffect_->SetActive(false);
}

void HL_PlatformItem::ChangCrazyBulletEmitterGroup() {
    if (!mEnemySP_ || !mHomelandCannonData_ || mEnemySP_->mIsCrazy_) return;
    mEnemySP_->ChangeBulletEmitterGroup(mHomelandCannonData_->mRampageEmitterPath_);
    mEnemySP_->ChangeEnemyAI(mHomelandCannonData_->mCrazyAI_);
}

REGISTER_ENUM(HL_PlatformItem::PlatformItemType, eNone, eFixedBattery, eFixedBaseBattery, eRotateBattery,
              eRotateBaseBattery, eAimBattery, eAimBaseBattery, eCount);
REGISTER_CLASS(HL_PlatformItem, Component, mCannonTransform_, mMaterial_, mMeshRenderer_, mSelectEffect1_,
               mSelectEffect2_, mPlaceEffect_, mType_);
