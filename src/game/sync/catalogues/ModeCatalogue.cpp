#include "game/sync/catalogues/ModeCatalogue.h"

#include "data/expedition/ExpeditionDifficultyData.h"
#include "framework/collections/Lookup.h"

std::shared_ptr<ExpeditionEventData> ModeCatalogue::GetExpeditionEventData(int index) const {
    return FindOrEmpty(mExpeditionEventDataDic_, index);
}

std::shared_ptr<ExpeditionAutoDifficultyData> ModeCatalogue::GetExpeditionAutoDifficultyIndexNumByAtk(int atk) const {
    std::shared_ptr<ExpeditionAutoDifficultyData> below;
    for (const auto& [row, tier] : mExpeditionAutoDifficultyDataDic_) {
        if (tier->mRecommendAtk_ >= atk) return below ? below : tier;
        below = tier;
    }
    return below;
}
