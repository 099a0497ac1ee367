/*
 * Gathers small helpers for combat code: a laser spark, a visibility test, the one-kill roll, a
 * damage record and emitters built from the stage's list. They are independent of each other and
 * keep no state of their own; what they change belongs to CurrentBattle or to the nodes they
 * create.
 */
#include "game/flow/effects/CombatServices.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/objects/PooledEffect.h"
#include "data/scene/BulletGroupList.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/StageCatalogue.h"

namespace {

constexpr int kLaserSparkPrototype = 88;
constexpr std::string_view kListedPrefix = "Assets/Resources/";
constexpr std::string_view kListedSuffix = ".asset";

// Turns a listed project path into the name to load by. "Assets/Resources/Bullets/Ring.asset"
// loses 17 characters in front and 6 at the end, which leaves "Bullets/Ring". A missing list, an
// index out of range, another prefix or a path too short for both cuts gives null.
std::shared_ptr<BulletEmitterAsset> LoadListedEmitter(int index) {
    const auto list = Running<StageCatalogue>().mBulletGroupList_;
    if (!list || index < 0 || index >= std::ssize(list->assetPaths)) return nullptr;
    std::string path = list->assetPaths[index];
    if (!path.starts_with(kListedPrefix) || path.size() < kListedPrefix.size() + kListedSuffix.size()) return nullptr;
    path.erase(path.size() - kListedSuffix.size()).erase(0, kListedPrefix.size());
    std::ranges::replace(path, '\\', '/');
    return Assets::Load<BulletEmitterAsset>(path);
}

}  // namespace

void CombatServices::CreateGeneralLaserHitEffect(const Node& at) {
    PooledEffect::Place(PooledEffect::Prototype(kLaserSparkPrototype), at.Position());
}

bool CombatServices::IsInCameraView(Vec3 position) const {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return false;
    const Vec3 seen = camera->WorldToViewport(position);
    // The depth is tested too, because a point behind the camera can still project to between 0
    // and 1. Points on the edge count as seen.
    return seen.z > 0.f && seen.x >= 0.f && seen.x <= 1.f && seen.y >= 0.f && seen.y <= 1.f;
}

int CombatServices::GetOneKillRandomValue(const AttackerAndAttackable& attacker) {
    int& sureKills = Manager<CurrentBattle>().mMustBeOneKillTime_;
    // Other attackers roll as usual and leave the owed kills untouched; the count falls only when
    // the plane's own emitter gets the 0, the lowest roll there is.
    if (sureKills < 1 || attacker.GetNode().Tag() != "PlayerEmitter") return Random::Range(0, 100);
    --sureKills;
    return 0;
}

void CombatServices::AddPlayerStatisticsDmg(float change) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mPlayerDmgStatisMap_[battle.mCurrentWave_] += change;
}

void CombatServices::CreateBulletEmitter(int index, Handle<AttackerAndAttackable> source, Vec3 position,
                                         bool forceDestroy) {
    const auto asset = LoadListedEmitter(index);
    // The asset is looked up before the node is made, so a bad index leaves no empty node in the
    // scene.
    if (!asset) return;
    const Handle<Node> node = Node::Create("BulletEmitter_Temp");
    node->SetPosition(position);
    const Handle<BulletEmitter> emitter = node->AddComponent<BulletEmitter>();
    emitter->CopyAttackDataFrom(source);
    emitter->CopyBufCreatorDataFrom(source, true);
    emitter->SetBulletEmitterAsset(asset);
    if (forceDestroy) emitter->SetForceDestory();
}
