#include "ui/pvp/PvpPassHeader.h"

#include "data/rewards/PassAward.h"
#include "engine/core/data/Register.h"
#include "game/sync/catalogues/PvpCatalogue.h"

namespace {

bool Bit(int bits, int index) {
    return index >= 0 && index < 32 && (static_cast<uint32_t>(bits) >> index & 1u) != 0;
}

}  // namespace

void LadderPass_HollowBlockSAComponent::SetShow(bool filled) {
    LadderPass_SolidBlock.SetActive(filled);
}

void PB_LadderPass_HollowBlockSAComponent::SetShow(bool filled) {
    LadderPass_SolidBlock.SetActive(filled);
}

PvpPassProgress PvpPassProgress::Of(int wins) {
    const auto& levels = Running<PvpCatalogue>().mPvpBattlePassDic_;
    PvpPassProgress progress;
    for (const auto& [index, level] : levels) {
        if (!level) continue;
        const int d = wins - level->mCurrentNeedAllWins_;
        if (d >= level->mNeedWins_) continue;
        progress.level = index;
        progress.need = level->mNeedWins_;
        // Short of this level's total: the wins since the level before it, which steps of unequal size need.
        progress.shown = d >= 0 ? d : std::max(0, wins - (level->mCurrentNeedAllWins_ - level->mNeedWins_));
        // Numbered as the pass's own rows number them, from 1: the level that the blocks fill towards, this one while
        // its wins are short, and the next once they are in.
        progress.label = d >= 0 ? index + 2 : index + 1;
        return progress;
    }
    progress.label = static_cast<int>(levels.size());
    return progress;
}

bool PvpPassProgress::HasClaimable(int wins) {
    const PvpCatalogue& pass = Running<PvpCatalogue>();
    for (const auto& [index, level] : pass.mPvpBattlePassDic_) {
        if (!level || wins < level->mCurrentNeedAllWins_) continue;
        if (level->mNormalAward_ && !Bit(pass.mNormalPvpPassBit_, index)) return true;
        if (pass.mHasPvpPassToken_ && level->mTokenAward_ && !Bit(pass.mTokenPvpPassBit_, index)) return true;
    }
    return false;
}

REGISTER_CLASS(LadderPass_HollowBlockSAComponent, Component);
REGISTER_CLASS(PB_LadderPass_HollowBlockSAComponent, Component);
