/*
 * Keeps one record's section texts, and puts off making JSON until StoredKeys lists the fields or
 * a reader asks for a section. A section arrives as finished text, which goes straight into its
 * field, or as a record in mLater_, which overrides the field until Settle copies its text there.
 * A queued save copies the archive and shares those records, so their text can be made on the
 * writer's thread. The volumes become text before each save, and numbers again after a load.
 */
#include "save/files/ArchiveData.h"

#include <mutex>

#include "framework/Prelude.h"
#include "save/files/Section.h"

namespace {

// The first call formats whatever the volume is, as made.volume starts as NaN and NaN equals
// nothing. Later saves at 0.5, say, get the kept text until the volume changes.
const std::string& TextOf(float volume, auto& made) {
    if (volume != made.volume) {
        // If this throws, the old volume still stands beside the old text, and the next call tries
        // again.
        made.text = ToText(volume);
        made.volume = volume;
    }
    return made.text;
}

}  // namespace

struct ArchiveData::LaterSection {
    explicit LaterSection(SectionRecord keys) : record(std::move(keys)) {}

    // The main thread and the writer's may both ask for the same record: call_once lets one make
    // the text while the other waits. Nothing changes it afterwards, so it can be read without a
    // lock while the section lives. If making it throws, the flag stays unset and the next caller
    // tries again.
    const std::string& Text() {
        std::call_once(made, [this] { text = record.Text(); });
        return text;
    }

    const SectionRecord record;
    std::once_flag made;
    std::string text;
};

// Made for a save in a frame that finds the copy's code out of the caches: with each text's copy inlined it is 14 KB
// of code, and as calls to the one copy of a string about 3 KB.
__attribute__((minsize)) ArchiveData::ArchiveData(const ArchiveData&) = default;

void ArchiveData::SetSection(std::string ArchiveData::* field, std::string text) {
    // A record left waiting would overwrite this newer text at the next Settle.
    if (!mLater_.empty()) std::erase_if(mLater_, [&](const auto& later) { return later.first == field; });
    this->*field = std::move(text);
}

void ArchiveData::SetSectionLater(std::string ArchiveData::* field, SectionRecord record) {
    auto later = std::make_shared<LaterSection>(std::move(record));
    // Keeps one entry at most for a field. The pointer is replaced and the old record left
    // untouched, since a copy on its way to the disk may still hold it.
    for (auto& [waiting, section] : mLater_) {
        if (waiting == field) {
            section = std::move(later);
            return;
        }
    }
    mLater_.emplace_back(field, std::move(later));
}

// The reference leads into the field or the waiting section, so don't keep it across a call that
// sets or settles that section.
const std::string& ArchiveData::SectionText(std::string ArchiveData::* field) const {
    for (const auto& [waiting, section] : mLater_) {
        if (waiting == field) return section->Text();
    }
    return this->*field;
}

void ArchiveData::Settle() {
    // Each text is copied and not moved out, because other copies of the archive may share the
    // section.
    for (const auto& [field, section] : std::exchange(mLater_, {})) this->*field = section->Text();
}

void ArchiveData::StoredKeys(Section& keys) {
    // Before a write, this brings the fields up to date. Before a read, it empties mLater_, so
    // that no older record can replace what the file held.
    Settle();
    // This one list serves both reading and writing. The strings are the names in the file, so a
    // renamed member must keep its string for stored archives to fill it.
    keys.Key("_MusicVolumeS_", _MusicVolumeS_);
    keys.Key("_SoundVolumeS_", _SoundVolumeS_);
    keys.Key("_IsMusicMute", _IsMusicMute);
    keys.Key("_IsSoundMute", _IsSoundMute);
    keys.Key("_PaymentEquipmentData_", _PaymentEquipmentData_);
    keys.Key("_mEquipmentData_", _mEquipmentData_);
    keys.Key("_mItemData_", _mItemData_);
    keys.Key("_mTalentSkillData_", _mTalentSkillData_);
    keys.Key("_mRankData_", _mRankData_);
    keys.Key("_mGoldCount_", _mGoldCount_);
    keys.Key("_mDiamondCount_", _mDiamondCount_);
    keys.Key("_mGold_", _mGold_);
    keys.Key("_mDiamond_", _mDiamond_);
    keys.Key("_mStageProgressData_", _mStageProgressData_);
    keys.Key("_mTimeCollectData_", _mTimeCollectData_);
    keys.Key("_mPowerData_", _mPowerData_);
    keys.Key("_mLastTime_", _mLastTime_);
    keys.Key("_mFirstGameInfo_", _mFirstGameInfo_);
    keys.Key("_mOtherInfos_", _mOtherInfos_);
    keys.Key("_mOtherInfos2_", _mOtherInfos2_);
    keys.Key("_mPassInfos_", _mPassInfos_);
    keys.Key("_mSettingInfos_", _mSettingInfos_);
    keys.Key("_mTimeLimitBoxData_", _mTimeLimitBoxData_);
    keys.Key("_mVerifyVersionData_", _mVerifyVersionData_);
    keys.Key("_mTaskData_", _mTaskData_);
    keys.Key("_mLevelFundData_", _mLevelFundData_);
    keys.Key("_mPlaneData_", _mPlaneData_);
    keys.Key("_mPilotData_", _mPilotData_);
    keys.Key("_mStageRankData_", _mStageRankData_);
    keys.Key("_mGrandTotalData_", _mGrandTotalData_);
    keys.Key("_mLocalAvatarData_", _mLocalAvatarData_);
    keys.Key("_mSelfServiceShopData_", _mSelfServiceShopData_);
    keys.Key("_mUserDistinctData_", _mUserDistinctData_);
    keys.Key("_mTotalPayData_", _mTotalPayData_);
    keys.Key("_mRebateData_", _mRebateData_);
    keys.Key("_mLuckyEpicData_", _mLuckyEpicData_);
    keys.Key("_mChristmasData_", _mChristmasData_);
    keys.Key("_mSpringFestivalData_", _mSpringFestivalData_);
    keys.Key("_mAnniversaryData_", _mAnniversaryData_);
    keys.Key("_mLuckyChestData_", _mLuckyChestData_);
    keys.Key("_mBattleData_", _mBattleData_);
    keys.Key("_mBattleDetailData_", _mBattleDetailData_);
    keys.Key("_mSupplyData_", _mSupplyData_);
    keys.Key("_mPlayerData_", _mPlayerData_);
    keys.Key("_mMonthCardData_", _mMonthCardData_);
    keys.Key("_mSignData_", _mSignData_);
    keys.Key("_mDotData_", _mDotData_);
    keys.Key("_mGemWheelData_", _mGemWheelData_);
    keys.Key("_mHalfProgressData_", _mHalfProgressData_);
    keys.Key("_mChargeInfo_", _mChargeInfo_);
    keys.Key("_mCustomGiftData_", _mCustomGiftData_);
    keys.Key("_mIllegalZoneData_", _mIllegalZoneData_);
    keys.Key("_mFbInfo_", _mFbInfo_);
    keys.Key("_mGameVersionMajor_", _mGameVersionMajor_);
    keys.Key("_mGameVersionMinor_", _mGameVersionMinor_);
    keys.Key("_mEndlessData_", _mEndlessData_);
    keys.Key("_mWorldBossConversionData", _mWorldBossConversionData);
    keys.Key("_mExpeditionModeData", _mExpeditionModeData);
    keys.Key("_mExpeditionBattleData_", _mExpeditionBattleData_);
    keys.Key("_mExpeditionDataExtra_", _mExpeditionDataExtra_);
    keys.Key("_mExpeditionBattleDetailData_", _mExpeditionBattleDetailData_);
    keys.Key("_mExpeditionModeReviveState_", _mExpeditionModeReviveState_);
    keys.Key("_mFirstTimeDot_", _mFirstTimeDot_);
    keys.Key("_mFirstTimeDot2_", _mFirstTimeDot2_);
    keys.Key("_mLoudouTrack_", _mLoudouTrack_);
    keys.Key("_mHonorRoadData", _mHonorRoadData);
    keys.Key("_mSweepData_", _mSweepData_);
    keys.Key("_mSweepTypeUnluck_", _mSweepTypeUnluck_);
    keys.Key("_mDotDataWithGoods_", _mDotDataWithGoods_);
    keys.Key("_mNoviceTaskData_", _mNoviceTaskData_);
    keys.Key("_mMonthTimeStamp_", _mMonthTimeStamp_);
    keys.Key("_mClickMenuBarData_", _mClickMenuBarData_);
    keys.Key("_mMonthlyGiftData_", _mMonthlyGiftData_);
    keys.Key("_mForgingData", _mForgingData);
    keys.Key("_mVideoADShopData", _mVideoADShopData);
    keys.Key("_mUserPropertyData_", _mUserPropertyData_);
    keys.Key("_mDiceData", _mDiceData);
    keys.Key("_mHitBallData", _mHitBallData);
    keys.Key("_mAdvActivityTipsTime_", _mAdvActivityTipsTime_);
    keys.Key("_mActivityCountTrackNum_", _mActivityCountTrackNum_);
}

void ArchiveData::SeFloatToString() {
    try {
        _MusicVolumeS_ = TextOf(_mMusicVolume_, mMusicText_);
        _SoundVolumeS_ = TextOf(_mSoundVolume_, mSoundText_);
    } catch (const std::exception& failure) {
        // The save goes on without either volume, and a new archive that loads the empty texts
        // stays at 1 for both.
        _MusicVolumeS_ = _SoundVolumeS_ = "";
        ReportFailure("SeFloatToString", failure);
    }
}

void ArchiveData::SeStringToFloat() {
    try {
        if (!_MusicVolumeS_.empty()) _mMusicVolume_ = Parse<float>(_MusicVolumeS_);
        if (!_SoundVolumeS_.empty()) _mSoundVolume_ = Parse<float>(_SoundVolumeS_);
    } catch (const std::exception& failure) {
        // One bad text resets both, even if the music's was already parsed. The failure must not
        // leave here: OnLoad sets mIsload_ after this call, and saves are refused without it.
        _mMusicVolume_ = _mSoundVolume_ = 1.f;
        ReportFailure("SeStringToFloat", failure);
    }
}
