#include "battle/objects/BattleFacts.h"

#include "data/skills/ExtraSkillType.h"
#include "framework/NotBuiltYet.h"

bool BattleFacts::IsPvpStage() {
    NotBuiltYet("GameRunningData::GetCurrentStageData");
    return false;
}

bool BattleFacts::IsBallStage() {
    NotBuiltYet("GameRunningData::GetCurrentStageData");
    return false;
}

bool BattleFacts::IsWorldBossStage() {
    NotBuiltYet("GameRunningData::GetCurrentStageData");
    return false;
}

bool BattleFacts::IsTrialField() {
    NotBuiltYet("GameManager::IsTrialFieldActivity");
    return false;
}

bool BattleFacts::IsScrollMapStage() {
    NotBuiltYet("GameRunningData::GetCurrentStageData");
    return false;
}

bool BattleFacts::IsBossMode() {
    NotBuiltYet("GameManager::mGameModeType_");
    return false;
}

bool BattleFacts::IsHomelandMode() {
    NotBuiltYet("GameManager::mGameModeType_");
    return false;
}

Handle<BattleObject> BattleFacts::Plane() {
    NotBuiltYet("GameManager::mPlayer_");
    return {};
}

Handle<Node> BattleFacts::Registered(const std::string& name) {
    NotBuiltYet("GameManager::GetRegisterGameObject");
    return {};
}

bool BattleFacts::ShowsDamageNumbers() {
    NotBuiltYet("GameRunningData::mNewIsShowHurtText_");
    return true;
}

int BattleFacts::OneKillRoll(AttackerAndAttackable& attacker) {
    NotBuiltYet("GameManager::GetOneKillRandomValue");
    return Random::Range(0, 100);
}

int BattleFacts::Bonus(ExtraSkillType type) {
    NotBuiltYet("GameRunningData::GetExtraAdditionChangeVal");
    return 0;
}

std::optional<std::pair<int, int>> BattleFacts::BonusPair(ExtraSkillType type) {
    NotBuiltYet("GameRunningData::GetExtraAdditionChangeValTuple");
    return std::nullopt;
}

bool BattleFacts::HasMissileExplode() {
    NotBuiltYet("GameRunningData::GetGettedStageSkillByType");
    return false;
}

float BattleFacts::BuffEnhancePercent() {
    NotBuiltYet("Player::GetBuffPropertyEnhanceValue");
    return 0.f;
}

float BattleFacts::ElementPercent() {
    NotBuiltYet("GameRunningData::GetPlaneAttributeVal");
    return 0.f;
}

float BattleFacts::RandomBuffTimePercent() {
    NotBuiltYet("GameRunningData::GetSkillAdditionVal");
    return static_cast<float>(Bonus(ExtraSkillType::eExtraRiseEnemyBufTime));
}
