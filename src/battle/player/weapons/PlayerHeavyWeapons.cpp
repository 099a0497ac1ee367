/*
 * Hangs the heavy weapons on the plane and records each under its skill in the map shared with the
 * other skill weapons. Two of them are loaded from a group asset when added. The varied arms start
 * as a bare mount instead, and get an asset drawn at random for each wave that the main weapon's
 * first emitter fires.
 */
#include "battle/player/weapons/PlayerHeavyWeapons.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "engine/assets/Assets.h"
#include "game/state/stats/BuffRecords.h"

using enum StageSkillType;

namespace {

constexpr const char* kGreatBeam = "Emitters/SuperlaserGroup";

}  // namespace

Handle<BulletEmitterGroup> PlayerHeavyWeapons::AddHeavyWeapon(StageSkillType skill, std::string name,
                                                              const std::string& path) {
    auto& weapons = Self().mAttachedBulletEmitterGroupSaver_;
    if (weapons.contains(skill)) return {};
    const Handle<BulletEmitterGroup> weapon = Self().CreateWeaponMount(std::move(name));
    if (!PlayerWeapons::LoadWeapon(*weapon, path)) return {};
    // Recorded only after the asset has loaded, so a failed load leaves the skill free to be added
    // later.
    return weapons[skill] = weapon;
}

void PlayerHeavyWeapons::AddMagneticStorm() {
    const auto storm =
        AddHeavyWeapon(eMagneticStorm, "MagneticStormEmitterGroup", "Emitters/PlayerSkillBulletEmitter_1_Group");
    if (storm && perks::Owns(ExtraSkillType::eExtraMagneticStormRandBuf)) {
        storm->AddBufCreatorByType(BuffRecords::CreateBufCreatorFrom(BufType::eRandBuf));
    }
}

void PlayerHeavyWeapons::AddFinalLaser() {
    AddHeavyWeapon(eFinalLaser, "FinalEmitterGroup", kGreatBeam);
}

void PlayerHeavyWeapons::AddVariedArms() {
    auto& weapons = Self().mAttachedBulletEmitterGroupSaver_;
    if (weapons.contains(eVariedArms)) return;
    if (auto beam = Assets::Load<BulletEmitterGroupAsset>(kGreatBeam))
        mBulletEmitterGroupAsset_.push_back(std::move(beam));
    weapons[eVariedArms] = Self().CreateWeaponMount("VariedArmsEmitterGroup");
    HookVariedArms();
}

void PlayerHeavyWeapons::HookVariedArms() {
    Player& plane = Self();
    // Without assets to draw from or a main weapon there is nothing to hook. The call can be
    // repeated once both are there.
    if (mBulletEmitterGroupAsset_.empty() || !plane.mMainEmitterGroup_) return;
    const Handle<BulletEmitter> first = plane.mMainEmitterGroup_->GetEmitterByIndex(0);
    if (!first) return;
    // Removing the plane's old callback first keeps one callback for each emitter. Hooked twice, a
    // single wave would set the arms off twice.
    first->BulletEmitOneWaveCallBack_.RemoveOwner(&plane);
    first->BulletEmitOneWaveCallBack_.Add(&plane, [this] { DoVariedArmsLogic(); });
}

void PlayerHeavyWeapons::DoVariedArmsLogic() {
    const auto* arms = Self().mAttachedBulletEmitterGroupSaver_.TryGet(eVariedArms);
    if (!arms || !*arms || mBulletEmitterGroupAsset_.empty()) return;

    BulletEmitterGroup& weapon = **arms;
    // Each wave draws afresh, so the same asset may come up twice running.
    weapon.mBulletEmitterGroupAsset_ =
        mBulletEmitterGroupAsset_[Random::Range(0, static_cast<int>(mBulletEmitterGroupAsset_.size()))];
    weapon.Reset(true);
    weapon.Start();
    weapon.SetAttackValue(Self().mAttackValue_);
}
