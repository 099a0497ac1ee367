#include "battle/field/homeland/HL_PlatformItem.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/homeland/HL_Platform.h"
#include "data/homeland/HomelandCannonData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/StageAssets.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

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
    if (!mEnemySP_) return;
    mEnemySP_->SetHomelandEnemyDestoryCallback([slot = Handle(&GetNode())] {
        UI_Manager::Refresh(HL_Platform::kRampageEvent);
        if (slot) slot->SetActive(false);
    });
}

void HL_PlatformItem::RemoveCannonObject() {
    if (!mCannonObject_) return;
    mHLCannonData_ = nullptr;
    mEnemySP_ = nullptr;
    std::exchange(mCannonObject_, {})->Destroy();
}

void HL_PlatformItem::ChangCrazyBulletEmitterGroup() {
    if (!mEnemySP_ || !mHomelandCannonData_ || mEnemySP_->mIsCrazy_) return;
    mEnemySP_->ChangeBulletEmitterGroup(mHomelandCannonData_->mRampageEmitterPath_);
    mEnemySP_->ChangeEnemyAI(mHomelandCannonData_->mCrazyAI_);
}

REGISTER_CLASS(HL_PlatformItem, Component, mCannonTransform_);
