#pragma once

#include <cstdint>
#include <string>

#include "data/Edition.h"

/// One entry of a leaderboard.
struct RankingShowData {
    RankingShowData(int iconIndex, int score, std::string name, std::string country, std::string uuid, int vipIndex,
                    uint64_t time, int monthCardIndex, std::string avatarUrl)
        : mIconIndex_(iconIndex),
          mAvatarUrl_(std::move(avatarUrl)),
          mScore_(score),
          mNameStr_(std::move(name)),
          mCountryCode_(std::move(country)),
          mUuid_(std::move(uuid)),
          mVipIndex_(vipIndex),
          mTime_(time),
          mMonthCardIndex_(monthCardIndex) {}

    void ResetScore(int score) { mScore_ = score; }
    /// Chooses the avatar's frame.
    int mExclusiveIndex() const { return Edition::IsChina ? mMonthCardIndex_ : mVipIndex_; }

    int mIconIndex_;
    std::string mAvatarUrl_;
    int mScore_;
    std::string mNameStr_;
    std::string mCountryCode_;
    std::string mUuid_;
    int mVipIndex_;
    uint64_t mTime_;
    int mMonthCardIndex_;
};
