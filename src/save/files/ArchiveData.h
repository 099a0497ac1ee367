#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "save/files/ArchiveBase.h"

class SectionRecord;

/// One player's archive, named by their uuid: a few plain values, and one JSON text for each section of the game.
class ArchiveData final : public ArchiveBase {
public:
    static constexpr int kStartingGold = 700;

    explicit ArchiveData(std::string fileName) : ArchiveBase(std::move(fileName)) {}
    ~ArchiveData() override { StartGatheredSave(); }

    int mGameVersion() const { return _mGameVersionMajor_; }
    void SetGameVersion(int gameVersion) { _mGameVersionMajor_ = gameVersion; }

    /// Stores a section's text in its field, in place of any record that waits for it.
    void SetSection(std::string ArchiveData::* field, std::string text);
    /// Keeps what a section's keys wrote until the archive is next made into text, wherever that is: for a save at
    /// once, on the file writer's thread. Until then the field holds its older text, so read it through SectionText.
    void SetSectionLater(std::string ArchiveData::* field, SectionRecord record);
    /// A section's text, with the record that waits for it.
    const std::string& SectionText(std::string ArchiveData::* field) const;

    /// From 0 to 1. Only their texts are stored.
    float _mMusicVolume_ = 1.f;
    float _mSoundVolume_ = 1.f;
    std::string _MusicVolumeS_;
    std::string _SoundVolumeS_;
    bool _IsMusicMute = false;
    bool _IsSoundMute = false;

    int _mGold_ = kStartingGold;
    int _mDiamond_ = 0;
    /// The amounts of older archives; 0 once they have moved to the two above.
    int _mGoldCount_ = kStartingGold;
    int _mDiamondCount_ = 0;

    /// The BinaryDate of the last full save or change of day.
    int64_t _mLastTime_ = -1;
    /// Of the build that made the last full save; -1 before the first.
    int _mGameVersionMajor_ = -1;
    int _mGameVersionMinor_ = 0;

    // The sections. Each is empty until it is first written.
    std::string _PaymentEquipmentData_;
    std::string _mEquipmentData_;
    std::string _mItemData_;
    std::string _mTalentSkillData_;
    std::string _mRankData_;
    std::string _mStageProgressData_;
    std::string _mTimeCollectData_;
    std::string _mPowerData_;
    std::string _mFirstGameInfo_;
    std::string _mOtherInfos_;
    std::string _mOtherInfos2_;
    std::string _mPassInfos_;
    std::string _mSettingInfos_;
    std::string _mTimeLimitBoxData_;
    std::string _mVerifyVersionData_;
    std::string _mTaskData_;
    std::string _mLevelFundData_;
    std::string _mPlaneData_;
    std::string _mPilotData_;
    std::string _mStageRankData_;
    std::string _mGrandTotalData_;
    std::string _mLocalAvatarData_;
    std::string _mSelfServiceShopData_;
    std::string _mUserDistinctData_;
    std::string _mTotalPayData_;
    std::string _mRebateData_;
    std::string _mLuckyEpicData_;
    std::string _mChristmasData_;
    std::string _mSpringFestivalData_;
    std::string _mAnniversaryData_;
    std::string _mBattleData_;
    std::string _mBattleDetailData_;
    std::string _mSupplyData_;
    std::string _mPlayerData_;
    std::string _mMonthCardData_;
    std::string _mSignData_;
    std::string _mDotData_;
    std::string _mGemWheelData_;
    std::string _mHalfProgressData_;
    std::string _mChargeInfo_;
    std::string _mCustomGiftData_;
    std::string _mIllegalZoneData_;
    std::string _mFbInfo_;
    std::string _mEndlessData_;
    std::string _mWorldBossConversionData;
    std::string _mExpeditionModeData;
    std::string _mExpeditionBattleData_;
    std::string _mExpeditionDataExtra_;
    std::string _mExpeditionModeReviveState_;
    std::string _mFirstTimeDot2_;
    std::string _mLoudouTrack_;
    std::string _mHonorRoadData;
    std::string _mSweepData_;
    std::string _mSweepTypeUnluck_;
    std::string _mDotDataWithGoods_;
    std::string _mNoviceTaskData_;
    std::string _mMonthTimeStamp_;
    std::string _mClickMenuBarData_;
    std::string _mMonthlyGiftData_;
    std::string _mVideoADShopData;
    std::string _mUserPropertyData_;
    std::string _mDiceData;
    std::string _mHitBallData;
    std::string _mAdvActivityTipsTime_;
    std::string _mActivityCountTrackNum_;

    // Sections of older builds, which are only carried along.
    std::string _mLuckyChestData_;
    std::string _mExpeditionBattleDetailData_;
    std::string _mFirstTimeDot_;
    std::string _mForgingData;

private:
    /// A record shared by the archive and the copies that its saves make, whose text is made once, by the first that
    /// needs it.
    struct LaterSection;
    /// The last volume that was made into text, and its text: formatting one costs a save several microseconds.
    struct VolumeText {
        float volume = std::numeric_limits<float>::quiet_NaN();
        std::string text;
    };

    ArchiveData(const ArchiveData&);

    /// Puts the texts of the records that wait into their fields.
    void Settle();

    std::unique_ptr<ArchiveBase> CopyRecord() const override {
        return std::unique_ptr<ArchiveBase>(new ArchiveData(*this));
    }
    void StoredKeys(Section& keys) override;
    void SeFloatToString() override;
    void SeStringToFloat() override;

    std::vector<std::pair<std::string ArchiveData::*, std::shared_ptr<LaterSection>>> mLater_;
    VolumeText mMusicText_;
    VolumeText mSoundText_;
};
