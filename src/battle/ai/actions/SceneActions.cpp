/*
 * Reaches from an enemy's machine to sounds, prefabs, its promote field and the stage's barrier. A
 * prefab, field or barrier that is not found is passed over, and the action then has no effect.
 */
#include "battle/ai/actions/SceneActions.h"

#include "battle/ai/AIMachine.h"
#include "battle/enemies/Enemy.h"
#include "battle/field/DefendObjectController.h"
#include "battle/field/PromoteFileld.h"
#include "engine/assets/Assets.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"

void ActionPlaySound::Act(AIMachine&, AIContext&) {
    Manager<GameSounds>().PlaySoundsFramePath(path_, true);
}

void ActionCreatePrefabObject::Act(AIMachine& m, AIContext&) {
    // An empty path is not loaded at all.
    const Handle<Node> prefab = mPath_.empty() ? nullptr : Assets::LoadPrefab(mPath_, AssetScope::BuiltIn());
    if (!prefab) return;
    const Handle<Node> copy =
        mCreateFromPool_ ? PoolManager::GetInstance()->GetPoolObject(prefab) : Instantiate(*prefab);
    if (!copy) return;
    // The parent comes first, because the local position is measured from it.
    copy->SetParent(m.GetNode());
    copy->SetLocalPosition(mLocalPos_);
}

void ActionControlPromoteField::Act(AIMachine&, AIContext& con) {
    const auto enemy = con.GetOwnerComponent<Enemy>();
    if (enemy && enemy->mPromoteFileld_) enemy->mPromoteFileld_->ActiveEffect(mControlValue_ == 1);
}

void ActionControlDefendObject::Act(AIMachine&, AIContext&) {
    const auto barrier = Manager<SceneRegistry>().GetRegisterGameObject<DefendObjectController>("DefendObject");
    if (barrier) barrier->SetPos(mControlV_, mTime_);
}
