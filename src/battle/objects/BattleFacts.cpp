/*
 * Answers questions about the current battle by asking the managers and the running game state
 * afresh on each call. It keeps nothing itself, so answers can change from one call to the next.
 * Where a stage, plane or skill may be missing, the result falls back to false, zero, an empty
 * optional or a null handle. Percentages are returned as whole points, to be applied by the
 * caller.
 */
#include "battle/objects/BattleFacts.h"

#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CombatServices.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/state/PlayerSettings.h"
#include "game/state/Roster.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/stats/BuffRecords.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/sync/EquipmentCatalogue.h"

bool BattleFacts::IsPvpStage() {
    return Manager<CurrentBattle>().CurrentStageKind() == ActivityType::ePvp;
}

bool BattleFacts::IsBallStage() {
    return Manager<CurrentBattle>().IsActivity(ActivityType::eBall);
}

bool BattleFacts::IsWorldBossStage() {
    return Manager<CurrentBattle>().IsActivity(ActivityType::eWorldBoss);
}

bool BattleFacts::IsTrialField() {
    return Manager<CurrentBattle>().IsTrialFieldActivity();
}

bool BattleFacts::IsScrollMapStage() {
    // Without a stage the answer is false, and the stage type is not read.
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    return stage && stage->mStageType_ == StageType::eScrollMap;
}

bool BattleFacts::IsBossMode() {
    return Manager<CurrentBattle>().IsMode(GameModeType::eBossMode);
}

bool BattleFacts::IsHomelandMode() {
    return Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode);
}

bool BattleFacts::IsPaidEasier() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // Both must hold: the payment alone has no effect in a mode that does not offer it.
    return battle.mIsPayChangeDifficulty_ && battle.IsPayChangeDifficultGameMode();
}

std::optional<float> BattleFacts::RivalSkill(InteractionSkill::IS_Type type) {
    const auto skill = Manager<InteractionSkills>().GetUsingInteractionSkill(type, false);
    // An empty result means that no such skill is in use, which differs from a skill whose
    // strength is 0.
    return skill ? std::optional(skill->mFloatVal_) : std::nullopt;
}

int BattleFacts::HonorRoadPercent(HonorRoadEventType type) {
    const auto plane = Player::Current();
    // Zero stands both for no plane and for no change, so callers can add it without a check.
    return plane ? plane->HonorRoadPercent(type) : 0;
}

Handle<BattleObject> BattleFacts::Plane() {
    // Null while there is no plane, so check it before use.
    return Player::Current();
}

Handle<Node> BattleFacts::Registered(const std::string& name) {
    return Manager<SceneRegistry>().GetRegisterGameObject(name);
}

bool BattleFacts::ShowsDamageNumbers() {
    return Running<PlayerSettings>().mNewIsShowHurtText_();
}

int BattleFacts::OneKillRoll(AttackerAndAttackable& attacker) {
    return Manager<CombatServices>().GetOneKillRandomValue(attacker);
}

int BattleFacts::Bonus(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionChangeVal(type);
}

std::optional<std::pair<int, int>> BattleFacts::BonusPair(ExtraSkillType type) {
    // Empty and a pair of zeros are different answers here, unlike in Bonus, which has only a
    // number to return.
    return Running<EquipmentBonuses>().GetExtraAdditionChangeValTuple(type);
}

bool BattleFacts::HasMissileExplode() {
    return Running<HeldSkills>().IsStageSkillLearned(StageSkillType::eAddEmitterGroupMissileExplode);
}

float BattleFacts::BuffEnhancePercent() {
    const auto plane = Player::Current();
    // Without a plane there is no enhancement, and the caller gets 0.
    return plane ? static_cast<float>(plane->GetBuffPropertyEnhanceValue()) : 0.f;
}

float BattleFacts::ElementPercent() {
    return static_cast<float>(Running<Roster>().GetPlaneAttributeVal(PlaneExtraABType::pabElement));
}

float BattleFacts::RandomBuffTimePercent() {
    const int storm = Running<EquipmentBonuses>().GetSkillAdditionVal(StageSkillType::eMagneticStorm,
                                                                      ExtraSkillType::eExtra_SkillEffectTime);
    const auto skill = Running<HeldSkills>().GetGettedStageSkillByType(StageSkillType::ePlane_DebufTimeRise);
    // The three sources add up and are not multiplied: 10 from the storm bonus, 5 from the general
    // bonus and 20 from a held skill give 35. A skill that is not held counts as 0.
    return static_cast<float>(storm + Bonus(ExtraSkillType::eExtraRiseEnemyBufTime) + (skill ? skill->mValue_() : 0));
}

std::vector<BufEffector> BattleFacts::ExtraBuffs() {
    std::vector<BufEffector> buffs;
    for (const auto& [type, values] : Running<EquipmentCatalogue>().GetExtraBufDic())
        buffs.push_back(BuffRecords::CreateBufEffectorFrom(type, values[0], values[1], values[2]));
    return buffs;
}
