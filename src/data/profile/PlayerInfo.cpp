#include "data/profile/PlayerInfo.h"

#include "data/equipment/CrystalInlaidData.h"
#include "framework/Prelude.h"

PlayerInfo::PlayerInfo(int iconIndex, int level, std::string name, std::string countryCode, std::string signature)
    : mIconIndex_(iconIndex),
      mLevel_(level),
      mNameStr_(std::move(name)),
      mCountryCode_(std::move(countryCode)),
      mSignStr_(std::move(signature)) {}

void PlayerInfo::Init(int vipIndex, int64_t gameTime, int killCount, int planeIndex, PilotType pilotType, int stage,
                      int wave, int sexIndex, int monthCardIndex) {
    mVipIndex_ = vipIndex;
    mGameTime_ = gameTime;
    mKillCount_ = killCount;
    mCurPlaneIndex_ = planeIndex;
    mCurPilotType_ = pilotType;
    mStage_ = stage;
    mWave_ = wave;
    mSexIndex_ = sexIndex;
    mMonthCardIndex_ = monthCardIndex;
    mEquipedEquipmentDic_.clear();
    mTalentLvDic_.clear();
    mPlaneDataDic_.clear();
    mPilotDataDic_.clear();
    mCrystalInlaidDic_ = CrystalInlaidData::GetCrystalBaseInlaidData();
}
