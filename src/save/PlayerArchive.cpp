#include "save/PlayerArchive.h"

#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/session/Edition.h"
#include "game/session/TutorialFlags.h"
#include "save/ArchiveData.h"
#include "save/UuidArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/sections/battle/BattleSections.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "save/sections/progress/ProgressSections.h"

namespace {

constexpr const char* kAccountArchive = "Uuid";
constexpr const char* kArchiveBeforeLogin = "Default";

// The older forms that need mending.
constexpr int kVersionWithWrongStage = 3;
constexpr int kFirstVersionWithStageAwards = 8;
constexpr int kVersionWithFreePilots = 9;

void ReadSections(ArchiveData* data) {
    NotBuiltYet("GameManager::LoadFirstGameDateLocal");
    NotBuiltYet("GameManager::LoadSettingData");
    ProgressSections::LoadRankData(data);
    NotBuiltYet("GameManager::LoadOtherInfo");
    NotBuiltYet("GameManager::LoadOtherInfo2");
    NotBuiltYet("GameManager::LoadSoundAndMusicVolumeByArchive");
    NotBuiltYet("GameManager::LoadPassInfo");
    NotBuiltYet("GameManager::LoadLocalAvatarData");
    NotBuiltYet("GameManager::LoadUserDistinctData");
    ProgressSections::LoadStageRankData(data);
    BattleSections::LoadBattleData(data);
    BattleSections::LoadBattleDetailData(data);
    NotBuiltYet("GameManager::LoadDotData");
    NotBuiltYet("GameManager::LoadChargePointInfo");
    NotBuiltYet("GameManager::LoadFbLoginData");
    NotBuiltYet("GameManager::LoadFirstTimeDotData");
    NotBuiltYet("GameManager::LoadLoudouTrackData");
    NotBuiltYet("GameManager::LoadDotDataWithGoods");
    NotBuiltYet("GameManager::LoadClickMenuBarData");
    NotBuiltYet("GameManager::LoadMonthlyGiftData");
    NotBuiltYet("GameManager::LoadUserPropertyData");
    if (Edition::GAME_CN == 1) NotBuiltYet("GameManager::LoadVeriyVersionData");
    NotBuiltYet("GameManager::LoadAdvActTipsTime");
    ActivityCountSection::LoadActivityCountTrack(data);
    NotBuiltYet("GameManager::LoadHalfProgressData");
}

void RefreshSections(ArchiveData* data) {
    ProgressSections::SaveRankData(data, false);
    NotBuiltYet("GameManager::SaveLastTime");
    NotBuiltYet("GameManager::SaveOtherInfo");
    NotBuiltYet("GameManager::saveDotData");
    NotBuiltYet("GameManager::SaveLocalAvatarData");
    ProgressSections::SaveStageRankData(data, false);
    NotBuiltYet("GameManager::SaveClickMenuBarData");
    NotBuiltYet("GameManager::SaveMonthlyGiftData");
    NotBuiltYet("GameManager::SaveUserPropertyData");
    ActivityCountSection::SaveActivtyCountTrack(data, false);
}

void BeginMigration() {
    Manager<TutorialFlags>().mNotCallForceTudor_ = true;
    Manager<CurrentBattle>().mEnableUntouchSlow_ = false;
    Manager<SavedBattle>().ResetBattleData(true);
}

void FinishMigration(int version) {
    if (version == kVersionWithWrongStage) NotBuiltYet("GameManager::CheckWrongStage");
    if (version < kFirstVersionWithStageAwards) NotBuiltYet("GameManager::ClearStageAwardsGotTag");
    if (version == kVersionWithFreePilots) Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_ = true;
}

}  // namespace

void PlayerArchive::LoadOrCreateArchieve(const std::string& uuid) {
    const bool takeOverDefault = !ArchiveBase::HasExist(uuid) && ArchiveBase::HasExist(kArchiveBeforeLogin);
    mArchiveData_ = std::make_shared<ArchiveData>(takeOverDefault ? kArchiveBeforeLogin : uuid);
    if (takeOverDefault) mArchiveData_->Rename(uuid);
    LoadArchiveData();
}

void PlayerArchive::LoadArchiveData() {
    RunArchiveSteps("LoadArchiveData Error", [this, data = mArchiveData_] {
        if (data) data->Load();
        if (!ArchiveIsLoad()) return;

        const int version = data->mGameVersion();
        const bool migrates = version >= 0 && version != GameVersionInt;
        if (migrates) BeginMigration();
        if (data->newFlag.empty()) {
            NotBuiltYet("GameManager::ChooseFirstQuality");
        } else {
            ReadSections(data.get());
        }
        NotBuiltYet("GameManager::LoadLastTime");
        if (migrates) FinishMigration(version);
        if (data->newFlag.empty()) SaveArchiveData();
    });
}

void PlayerArchive::SaveArchiveData() {
    if (!mArchiveData_) return;
    RunArchiveSteps("SaveArchiveData Error", [this] {
        if (ArchiveIsLoad()) {
            Log::Info("Save ArchiveData ing *****************");
            mArchiveData_->SetGameVersion(GameVersionInt);
            RefreshSections(mArchiveData_.get());
            mArchiveData_->Save();
            Log::Info("Save ArchiveData end *****************");
        }
        if (mUuidData_) mUuidData_->Save();
    });
}

bool PlayerArchive::ArchiveIsLoad() const {
    return mArchiveData_ && mArchiveData_->IsLoad();
}

void PlayerArchive::LoadAccountArchive() {
    mUuidData_ = std::make_shared<UuidArchiveData>(kAccountArchive);
    mUuidData_->Load();
}

ArchiveData* CurrentArchive() {
    return Manager<PlayerArchive>().mArchiveData_.get();
}
