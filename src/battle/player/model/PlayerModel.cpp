/*
 * Builds the plane's body, swaps it in battle, and renews what depends on it. The loading routines
 * set the plane's effect, wait a frame, mount the prefab, and then add suit, shadow material,
 * skills and special weapons; the super plane takes a shorter path. MountModel is the shared step
 * that replaces the model and the handles to its collider and material nodes. Because the routines
 * pause, each keeps a handle to the Player and tests it after a wait before using it.
 */
#include "battle/player/model/PlayerModel.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/objects/ModelNodes.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/StageSkill.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ProjectedShadow.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/MonthCards.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "tables/Plane.h"
#include "tables/SpecialWeapon.h"

using enum ExtraSkillType;
using perks::Extra;

namespace {

// The name by which the model is found again. SetPlaneModel gives it to each new model.
constexpr const char* kModelName = "PlaneModelNode";
constexpr const char* kSuperPlaneModel = "Planes/Super";
constexpr int kSuperPlaneAttackFactor = 3;
constexpr float kBladeCritDamage = 2.f;

/// What its own equipment does to a plane's special weapon.
struct SpecialTuning {
    /// Ends the path of the asset.
    std::string variant;
    int attackPercent = 0;
};

// The variant is a suffix for the asset path: "2" for a shorter damage interval, "1" for the other
// upgrade, empty for neither. Where both are owned, the interval wins. Planes without a case get
// no suffix and no extra attack.
SpecialTuning TuningOf(PlaneType plane) {
    const auto fasterOrMore = [](ExtraSkillType faster, ExtraSkillType more) {
        return Extra(faster) >= 1 ? "2" : Extra(more) >= 1 ? "1" : "";
    };
    switch (plane) {
        case PlaneType::PlaneGrey:
            return {fasterOrMore(eExtraGreyElectricWhipDmgInterval, eExtraGreyElectricWhipCountRise),
                    Extra(eExtraGreyElectricWhipAtkRise)};
        case PlaneType::PlaneDarkblade:
            return {perks::Owns(eExtraDarkPenetrable) ? "1" : "", Extra(eExtraDarkAtkRise)};
        case PlaneType::PlaneLightWing:
            return {fasterOrMore(eExtraLightWingDmgInterval, eExtraLightWingMissleCountUp),
                    Extra(eExtraLightWingAtkRise)};
        case PlaneType::PlaneMagicMirror:
            return {Extra(eExtraMirrorLaserInterval) >= 1 ? "1" : "", Extra(eExtraMirrorLaserAtkRise)};
        default:
            return {};
    }
}

bool HasHonorCard() {
    return Manager<MonthCards>().IsHonorCardVip();
}

bool HasGoldCard() {
    return Manager<MonthCards>().IsGoldVip();
}

// Link values belong to the skill at the same index. A skill keeps its own values if the list is
// too short, its entry is empty or the entry starts with 0: with {{5}, {0}} and three skills, only
// the first is changed.
void GrantPlaneSkills(const PlayerPlaneData& plane, bool withFreePick) {
    const auto grant = [](std::shared_ptr<StageSkill> skill) { Running<Storage>().AddBaseItemToStorage(skill, true); };
    if (withFreePick) grant(StageSkill::Create(StageSkillType::ePlane_SelectSkill));

    const auto& values = plane.mSkillExtraLinkValues;
    for (size_t i = 0; i < plane.mSkillList_.size(); ++i) {
        const auto skill = StageSkill::Create(static_cast<StageSkillType>(plane.mSkillList_[i]));
        if (i < values.size() && !values[i].empty() && values[i].front() != 0) skill->SetLinkValues(values[i]);
        grant(skill);
    }
}

}  // namespace

// Searches by name only while no handle is held, then reuses the result.
Handle<Node> PlayerModel::PlaneModel() {
    if (!mPlaneModel_) mPlaneModel_ = Self().GetNode().FindDescendant(kModelName);
    return mPlaneModel_;
}

void PlayerModel::SetPlaneModel(Handle<Node> model) {
    // Asks PlaneModel instead of the field, so a model that is already under the plane but was not
    // looked up yet is replaced too.
    const Handle<Node> old = PlaneModel();
    // Without this, setting the current model again would destroy it.
    if (model == old) return;
    // At once, so that nothing that searches the plane finds the old model's parts.
    if (old) old->DestroyNow();
    mPlaneModel_ = model;
    // Named after the old model is gone, so two nodes do not share the name. An empty handle
    // leaves the plane without a model.
    if (model) model->SetName(kModelName);
}

void PlayerModel::MountModel(const Node& prefab) {
    const Handle<Node> model = Instantiate(prefab, Self().mCurTransform_);
    model->SetLocalPosition(Vec3(0.f));
    model->SetLocalRotation(kNoRotation);
    // Has to come before the searches below only in so far as the old model goes; they look
    // through the new model itself, so they cannot pick up old parts.
    SetPlaneModel(model);

    if (const auto trigger = model->GetComponentInChildren<BeAttackTrigger>()) trigger->mTaget_ = Self();
    mColliderCom_ = model->GetComponentInChildren<Collider2D>();
    // Inactive parts are included, so that they take the model's colour as well.
    mModelMaterialNodes_ = model->GetComponentsInChildren<ModelMaterialNode>(Search::eIncludeInactive);
}

Routine PlayerModel::InitPlayerModel() {
    const Pin keep(&Self());
    // Tells after each wait whether the Player still exists.
    const Handle<Player> self = Self();
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    if (!plane) co_return;
    const int row = plane->mDataIndex_;
    InitPlaneFxEffect(*plane);

    co_await NextFrame();
    if (!self) co_return;
    const Handle<Node> prefab = Assets::LoadPrefab(Cell(tables::Plane::Model, row));
    if (!prefab) co_return Log::Warning("kpz==== PlayerModel Init Failed");
    MountModel(*prefab);
    mPlaneModel_->SetLocalScale(Vec3(1.f));
    co_await self->RefreshSuitModel(row);
    if (!self) co_return;

    ApplyShadowMaterial(self->GetNode(), row);
    // The free pick needs the honor card and is withheld in ePvp. A swap in battle asks for the
    // gold card instead.
    GrantPlaneSkills(*plane, HasHonorCard() && Manager<CurrentBattle>().CurrentStageKind() != ActivityType::ePvp);
    self->InitFXPos();
    BuildSpecialWeapons(row);
    // A plane linked to special weapons refreshes its data again, now that they are built.
    if (!Links(tables::Plane::kTwin, row).empty()) self->RefreshPlayerData(false, true);
}

// The data is moved into the routine, which shares its ownership until the loading is done.
void PlayerModel::ChangePlaneData(std::shared_ptr<PlayerPlaneData> plane) {
    facets::CurrentManager().StartRoutine(ReloadPlaneModel(std::move(plane)));
}

Routine PlayerModel::ReloadPlaneModel(std::shared_ptr<PlayerPlaneData> plane) {
    const Pin keep(&Self());
    const Handle<Player> self = Self();
    if (!plane) co_return;
    const int row = plane->mDataIndex_;
    InitPlaneFxEffect(*plane);

    co_await NextFrame();
    const Handle<Node> prefab = Assets::LoadPrefab(Cell(tables::Plane::Model, row));
    // Covers both a Player that went away during the wait and a prefab that did not load. The old
    // model then stays.
    if (!self || !prefab) co_return;
    MountModel(*prefab);
    co_await self->RefreshSuitModel(row);
    if (!self) co_return;

    ApplyShadowMaterial(self->GetNode(), row);
    GrantPlaneSkills(*plane, HasGoldCard());
    BuildSpecialWeapons(row);
    if (const auto ghosts = perks::Skill(StageSkillType::eCreateGhost)) {
        // The ghosts were made from the former plane's model, so they are removed and the skill is
        // run once per level: three times at level 3.
        self->DestroyAllPlantoms();
        for (int level = 0; level < ghosts->mLv_; ++level) ghosts->Execute();
    }
    self->GrantPowerUpSkills();
    self->RefreshPlayerData(true, true);
}

// Swaps model and main weapon, triples the base attack and fills the hit points.
Routine PlayerModel::TransToSuperPlane() {
    const Pin keep(&Self());
    const Handle<Player> self = Self();
    co_await NextFrame();
    const Handle<Node> prefab = Assets::LoadPrefab(kSuperPlaneModel);
    if (!self || !prefab) co_return;

    MountModel(*prefab);
    if (const auto gun = self->mMainEmitterGroup_) PlayerWeapons::LoadWeapon(*gun, "EmiterGroups/Super_Weapon");
    self->HookVariedArms();
    // Changes the stored value itself, so running the routine twice would multiply twice.
    self->mPlayerBaseAttackValue_ *= kSuperPlaneAttackFactor;
    self->RefreshPlayerData(true, true);
    // Heals by the whole maximum, which ChangePlayerHp cuts to the room left. It comes after the
    // refresh, so it uses the refreshed maximum, and it needs a plane with at least 1 point, which
    // TakeTutorialDamage leaves it.
    self->ChangePlayerHp(self->mMaxHp_);
}

// The shadow can be a projected one on the plane's node or a mesh on a child node. Each is set if
// present, and without a material both stay as they are.
void PlayerModel::ApplyShadowMaterial(const Node& plane, int planeIndex) {
    const auto material = Assets::Load<Material>(Cell(tables::Plane::Shadow, planeIndex));
    if (!material) return;
    if (const auto shadow = plane.GetComponent<ProjectedShadow>()) shadow->SetMaterial(material);
    const Handle<Node> dummy = plane.Find("shadowDummy");
    if (const auto renderer = dummy ? dummy->GetComponent<MeshRenderer>() : nullptr) renderer->SetMaterial(material);
}

// Starts from nothing on each call: the attack shares are cleared and the old emitters destroyed,
// while the mount is created once and kept.
void PlayerModel::BuildSpecialWeapons(int planeIndex) {
    mSpecialBulletEmitterGroupSaver_.clear();
    if (!mSpecialEmitterGroupObj_)
        mSpecialEmitterGroupObj_ = Self().CreateWeaponMount("SpecialEmitterGroup")->GetNode();
    for (const Handle<Node> emitter : mSpecialEmitterGroupObj_->Children()) emitter->DestroyNow();
    const auto weapon = mSpecialEmitterGroupObj_->GetComponent<BulletEmitterGroup>();

    const auto plane = static_cast<PlaneType>(planeIndex);
    const SpecialTuning tuning = TuningOf(plane);
    for (const auto& link : LinksTo(tables::SpecialWeapon::kNumber, tables::Plane::kTwin, planeIndex)) {
        const int row = link.row;
        // A weapon that does not load gets no share of the attack.
        if (!PlayerWeapons::LoadWeapon(*weapon, Cell(tables::SpecialWeapon::Emitters, row) + tuning.variant)) continue;
        // The bonus scales the table's ratio: 0.5 with 20 percent becomes 0.6.
        mSpecialBulletEmitterGroupSaver_[weapon] =
            Cell(tables::SpecialWeapon::AttackRatio, row) * (1.f + tuning.attackPercent * 0.01f);

        if (plane == PlaneType::PlaneDarkblade && Extra(eExtraDarkCritRise) > 0) {
            // The perk counts in percentage points, so 15 adds 0.15 to the chance.
            weapon->SetCritChanceValue(weapon->GetCritChanceValue() + Extra(eExtraDarkCritRise) * 0.01f);
            weapon->SetCritAttackChangeValue(kBladeCritDamage);
        }
    }
}

// The old effect goes first, so changing armour does not stack effects. In the world boss activity
// none is shown.
void PlayerModel::InitPlayerFxEffect() {
    if (mEquipArmorFxEffect) mEquipArmorFxEffect->Destroy();
    const auto armor = perks::Worn(EquipGoodPos::eArmor);
    const bool shows = armor && !Manager<CurrentBattle>().IsActivity(ActivityType::eWorldBoss);
    mEquipArmorFxEffect = shows ? AttachEffect(armor->GetSpecialShowFXEffect()) : nullptr;
}

void PlayerModel::InitPlaneFxEffect(const PlayerPlaneData& plane) {
    if (mPlaneSpecialFxEffect) mPlaneSpecialFxEffect->Destroy();
    mPlaneSpecialFxEffect = AttachEffect(plane.PlaneFxEffect);
}

// An empty path and a prefab that does not load both give an empty handle, which the callers keep
// as having no effect.
Handle<Node> PlayerModel::AttachEffect(const std::string& path) {
    const Handle<Node> prefab = path.empty() ? nullptr : Assets::LoadPrefab(path);
    return prefab ? Instantiate(*prefab, Self().mCurTransform_) : nullptr;
}

void PlayerModel::SetModelColor(Color color) {
    // Handles can be empty when parts of the model are gone, so each is tested.
    for (const auto& node : mModelMaterialNodes_) {
        if (node) node->SetColor(color);
    }
}
