/*
 * Works out idle gold from the player's progress and the stage and talent data. A rate per minute
 * is the base: the count for a stretch of minutes builds on the older rule's rate, while the
 * hourly amount is read straight from the stage reached. No result is kept, so each call follows
 * the progress of that moment.
 */
#include "game/sync/IdleGold.h"

#include <charconv>
#include <cmath>

#include "data/rules/GoldPacks.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/battle/StageCatalogue.h"

float IdleGold::GetTimeCollecGoldVal(bool isNewLogic) const {
    const StageCatalogue& stages = Running<StageCatalogue>();
    const PlayerProgress& progress = Running<PlayerProgress>();
    float perMinute = 0.f;
    if (isNewLogic) {
        // Stage 20 reads the amount of stage 14; 600 an hour then gives 10 a minute.
        const auto stage = stages.GetStageData(std::min(progress.mAchieveStage_, kLastRatedStage));
        perMinute = stage ? stage->mGoldCountPerHour_ / 60.f : 0.f;
    } else {
        const auto talent = Running<Talents>().GetTalentSkillByKey(TalentType::eTimeCollect);
        perMinute = talent ? static_cast<float>(talent->mBaseVal_) : 0.f;
        for (int index = 0; index < progress.mAchieveStage_; ++index) {
            if (const auto passed = stages.GetStageData(index))
                perMinute += passed->mGoldRiseVal_ * passed->mWaveCount_;
        }
        if (const auto current = stages.GetStageData(progress.mAchieveStage_)) {
            perMinute += current->mGoldRiseVal_ * progress.mAchieveWave_;
        }
    }
    return gold_packs::ToHundredths(perMinute);
}

int IdleGold::GetCurStageGoldCountPerHour() const {
    const StageCatalogue& stages = Running<StageCatalogue>();
    const int last = stages.GetAllStagesCount() - 1;
    const auto stage = stages.GetStageData(std::min(Running<PlayerProgress>().mAchieveStage_, last));
    return stage ? stage->mGoldCountPerHour_ : 0;
}

int IdleGold::CalculateTimeGoldCount(int mins, bool ceil) const {
    // The added 1 pays one gold a minute even at a rate of 0; a rate of 2.5 over 10 minutes gives
    // 35.
    const int gold = static_cast<int>(std::ceil((GetTimeCollecGoldVal(false) + 1.f) * mins));
    if (!ceil) return gold;
    // 1499 becomes 1000 and 1500 becomes 2000; 499 becomes 0, which the minimum below lifts to
    // 1000.
    const int thousands = gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0);
    return std::max(thousands, 1000);
}
