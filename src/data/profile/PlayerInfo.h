#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "data/equipment/EquipmentTypes.h"
#include "data/hangar/HangarTypes.h"
#include "data/rules/TalentType.h"
#include "engine/core/base/OrderedMap.h"

class BaseEquipmentData;
class CrystalInlaidData;

/// A player's profile, as others see it.
class PlayerInfo {
public:
    /// Of a plane or a pilot.
    struct Ownership {
        bool owned = false;
        int level = 0;
    };

    PlayerInfo(int iconIndex, int level, std::string name, std::string countryCode, std::string signature);
    /// Leaves the maps empty and the crystal sockets bare, for the caller to fill.
    void Init(int vipIndex, int64_t gameTime, int killCount, int planeIndex, PilotType pilotType, int stage, int wave,
              int sexIndex, int monthCardIndex);

    /// Chooses the frame of the avatar.
    int mExclusiveIndex() const { return std::max(mVipIndex_, mMonthCardIndex_); }

    int mHighestRankScore_ = 0;
    int mIconIndex_;
    int mLevel_;
    std::string mNameStr_;
    std::string mCountryCode_;
    int mVipIndex_ = 0;
    int mStage_ = 0;
    int mWave_ = 0;
    int64_t mGameTime_ = 0;
    int mKillCount_ = 0;
    engine::OrderedMap<EquipGoodPos, std::shared_ptr<BaseEquipmentData>> mEquipedEquipmentDic_;
    engine::OrderedMap<TalentType, int> mTalentLvDic_;
    engine::OrderedMap<int, Ownership> mPlaneDataDic_;
    int mCurPlaneIndex_ = 0;
    int mSexIndex_ = 0;
    std::string mSignStr_;
    int mMonthCardIndex_ = 0;
    engine::OrderedMap<PilotType, Ownership> mPilotDataDic_;
    PilotType mCurPilotType_{};
    engine::OrderedMap<int, std::shared_ptr<CrystalInlaidData>> mCrystalInlaidDic_;
};
