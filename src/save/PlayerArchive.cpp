/*
 * Loads and saves the player's archive, moving data between the file object and the managers and
 * sections that hold the live state. Loading picks or takes over an archive, reads the sections,
 * and wraps that reading in two migration steps when the stored version differs from the
 * program's. Saving goes the other way: sections are written into the archive object first, then
 * the object is saved. A second archive, for the account, is loaded separately and saved along
 * with the player's.
 */
#include "save/PlayerArchive.h"

#include "data/Edition.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/GameQueries.h"
#include "game/session/TutorialFlags.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/UuidArchiveData.h"
#include "save/sections/account/DateSections.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/account/ProfileSections.h"
#include "save/sections/account/SettingsSections.h"
#include "save/sections/battle/BattleSections.h"
#include "save/sections/offers/OfferSections.h"
#include "save/sections/offers/RewardSections.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "save/sections/progress/DotSections.h"
#include "save/sections/progress/ProgressSections.h"

namespace {

constexpr const char* kAccountArchive = "Uuid";

// The older forms that need mending.
constexpr int kVersionWithWrongStage = 3;
// Exclusive bound: version 7 still gets the mending, version 8 does not.
constexpr int kFirstVersionWithStageAwards = 8;
constexpr int kVersionWithFreePilots = 9;

// Runs for archives whose `newFlag` is set. The sections unpack themselves into live state, so a
// new section needs a line here to be restored at load.
void ReadSections(ArchiveData* data) {
    Manager<DateSections>().LoadFirstGameDateLocal(data);
    SettingsSections::LoadSettingData(data);
    ProgressSections::LoadRankData(data);
    OtherInfoSections::LoadOtherInfo(data);
    OtherInfoSections::LoadOtherInfo2(data);
    SettingsSections::LoadSoundAndMusicVolumeByArchive(data);
    RewardSections::LoadPassInfo(data);
    ProfileSections::LoadLocalAvatarData(data);
    // The login record brings the rest of the profile again, but only this device counts the play time, and the
    // login's upload carries it back to the server.
    ProfileSections::LoadPlayerInfo(data);
    OfferSections::LoadUserDistinctData(data);
    ProgressSections::LoadStageRankData(data);
    BattleSections::LoadBattleData(data);
    BattleSections::LoadBattleDetailData(data);
    DotSections::LoadDotData(data);
    OfferSections::LoadChargePointInfo(data);
    ProfileSections::LoadFbLoginData(data);
    DotSections::LoadFirstTimeDotData(data);
    DotSections::LoadLoudouTrackData(data);
    DotSections::LoadDotDataWithGoods(data);
    MenuSections::LoadClickMenuBarData(data);
    Manager<SpendingRecords>().LoadMonthlyGiftData(data);
    OfferSections::LoadUserPropertyData(data);
    if (Edition::GAME_CN == 1) MenuSections::LoadVeriyVersionData(data);
    MenuSections::LoadAdvActTipsTime(data);
    ActivityCountSection::LoadActivityCountTrack(data);
    Manager<HalfProgress>().LoadHalfProgressData(data);
}

// Covers fewer sections than ReadSections: settings and battle data, for example, are not
// refreshed here, so a general save does not bring them up to date.
void RefreshSections(ArchiveData* data) {
    ProgressSections::SaveRankData(data, false);
    DateSections::SaveLastTime(data, false);
    OtherInfoSections::SaveOtherInfo(data, false);
    DotSections::saveDotData(data, false);
    ProfileSections::SaveLocalAvatarData(data, false);
    ProfileSections::SavePlayerInfo(data, false);
    ProgressSections::SaveStageRankData(data, false);
    MenuSections::SaveClickMenuBarData(data, false);
    Manager<SpendingRecords>().SaveMonthlyGiftData(data, false);
    OfferSections::SaveUserPropertyData(data, false);
    ActivityCountSection::SaveActivtyCountTrack(data, false);
}

// Has to run before ReadSections, because the saved battle is reset here and the battle sections
// are loaded there.
void BeginMigration() {
    Manager<TutorialFlags>().mNotCallForceTudor_ = true;
    Manager<CurrentBattle>().mEnableUntouchSlow_ = false;
    Manager<SavedBattle>().ResetBattleData(true);
}

// The conditions are independent, so several can apply. Version 3 gets the stage check and the
// cleared award tags, version 5 only the cleared tags, version 8 nothing, and version 9 only the
// pilot flag.
void FinishMigration(int version) {
    if (version == kVersionWithWrongStage) GameQueries::CheckWrongStage();
    if (version < kFirstVersionWithStageAwards) GameQueries::ClearStageAwardsGotTag();
    if (version == kVersionWithFreePilots) Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_ = true;
}

}  // namespace

void PlayerArchive::LoadOrCreateArchieve(const std::string& uuid) {
    // The archive from before login is taken over only if this player has none yet; an existing
    // one wins and leaves the other untouched.
    const bool takeOverDefault = !ArchiveBase::HasExist(uuid) && ArchiveBase::HasExist(kArchiveBeforeLogin);
    mArchiveData_ = std::make_shared<ArchiveData>(takeOverDefault ? kArchiveBeforeLogin : uuid);
    // Opened under its old name and renamed before loading, so that later saves go to the player's
    // own archive.
    if (takeOverDefault) mArchiveData_->Rename(uuid);
    LoadArchiveData();
}

void PlayerArchive::LoadArchiveData() {
    // The lambda holds its own shared pointer, which keeps the archive object alive while the
    // steps run.
    RunArchiveSteps("LoadArchiveData Error", [this, data = mArchiveData_] {
        if (data) data->Load();
        // Also covers a null `data`, since the member is then null as well, so the lines below can
        // use the pointer.
        if (!ArchiveIsLoad()) return;

        const int version = data->mGameVersion();
        // Any difference counts, including an archive from a newer program. A negative version
        // skips both migration steps.
        const bool migrates = version >= 0 && version != GameVersionInt;
        if (migrates) BeginMigration();
        // An empty flag marks an archive without sections worth reading: a starting quality is
        // chosen instead, and the archive is saved at the end.
        if (data->newFlag.empty()) {
            SettingsSections::ChooseFirstQuality();
        } else {
            ReadSections(data.get());
        }
        DateSections::LoadLastTime(data.get());
        // Comes after the sections, so that loading them cannot overwrite what is mended here.
        if (migrates) FinishMigration(version);
        // Only a new archive is saved at this point. A migrated one keeps its old version number
        // until the next SaveArchiveData, so loading it again before then repeats the migration.
        if (data->newFlag.empty()) SaveArchiveData();
    });
}

void PlayerArchive::SaveArchiveData() {
    // Without a player archive the account archive is not saved either.
    if (!mArchiveData_) return;
    RunArchiveSteps("SaveArchiveData Error", [this] {
        // An archive that did not load is skipped, which keeps the present state from being
        // written over what is stored.
        if (ArchiveIsLoad()) {
            Log::Info("Save ArchiveData ing *****************");
            mArchiveData_->SetGameVersion(GameVersionInt);
            // Must come before Save, which would otherwise write the sections as they were at the
            // last refresh.
            RefreshSections(mArchiveData_.get());
            mArchiveData_->Save();
            Log::Info("Save ArchiveData end *****************");
        }
        // Outside the check above, so the account data is saved even when the player's archive has
        // not loaded.
        if (mUuidData_) mUuidData_->Save();
    });
}

bool PlayerArchive::ArchiveIsLoad() const {
    return mArchiveData_ && mArchiveData_->IsLoad();
}

void PlayerArchive::LoadAccountArchive() {
    // A fixed name, so this archive is the same whichever player is logged in.
    mUuidData_ = std::make_shared<UuidArchiveData>(kAccountArchive);
    mUuidData_->Load();
}

// Null until LoadOrCreateArchieve has run. The pointer does not own the archive, and another call
// of that method replaces the object, so fetch it afresh instead of keeping it.
ArchiveData* CurrentArchive() {
    return Manager<PlayerArchive>().mArchiveData_.get();
}
