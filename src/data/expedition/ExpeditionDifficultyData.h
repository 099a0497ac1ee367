#pragma once

#include <string>

/// A difficulty that the player can choose for an expedition. Its texts are keys.
class ExpeditionDifficultyData {
public:
    void Init(int index);

    std::string mName_;
    std::string mDescribe_;
    int mRecommendAttack_ = 0;
    int mRecommendHp_ = 0;
    int mEnergy_ = 0;
    std::string mBoxName_;
};

/// How strong an expedition's enemies are for a player of a given strength.
class ExpeditionAutoDifficultyData {
public:
    void Init(int index);

    int mRecommendAtk_ = 0;
    int mRecommendHp_ = 0;
    /// They replace the wave's percentages.
    int mAtk_ = 0;
    int mHp_ = 0;
};
