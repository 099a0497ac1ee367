#include "battle/enemies/weapons/BulletEmitterGroupAssetExtend.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/core/data/Register.h"

void BulletEmitterGroupAssetExtend::AfterCreateEmitter(Handle<BulletEmitterGroup> group) {
    BulletEmitterGroupAsset::AfterCreateEmitter(group);
    // In two steps, so that its components hear of their new parent.
    if (group && mExtendObj_) Instantiate(*mExtendObj_)->SetParent(group->GetNode(), Keep::eLocal);
}

REGISTER_CLASS(BulletEmitterGroupAssetExtend, BulletEmitterGroupAsset, mExtendObj_);
