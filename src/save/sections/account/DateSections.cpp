/*
 * Stamps two dates into the archive and answers day questions from them. The first-game date has a
 * small section of its own, created by the first load that finds none. The last-save time is a
 * plain archive field, compared with today to notice a new day.
 */
#include "save/sections/account/DateSections.h"

#include "game/session/DelayedActions.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/BinaryDate.h"
#include "save/files/Section.h"

namespace {

constexpr std::string_view kFirstDateKey = "FirstGameDateLocal";

}  // namespace

void DateSections::SaveFirstGameDateLocal(ArchiveData* data, int64_t date) {
    if (!data) return;
    data->_mFirstGameInfo_ = Section::Write([date](Section& keys) { keys.Put(kFirstDateKey, date); });
    data->Save();
}

void DateSections::LoadFirstGameDateLocal(ArchiveData* data) {
    if (!data) return;
    RunArchiveSteps("LoadFirstGameDateLocal Error", [&] {
        bool found = false;
        Section::Read(data->_mFirstGameInfo_,
                      [&](Section& keys) { found = keys.Get(kFirstDateKey, mFirstGameDateLocal_); });
        // A date already stored is never replaced here; otherwise the present time is kept in
        // memory and saved, so that the next load finds it.
        if (found) return;
        mFirstGameDateLocal_ = BinaryDate::Now();
        SaveFirstGameDateLocal(data, mFirstGameDateLocal_);
    });
}

bool DateSections::IsFirstGameDate() const {
    return BinaryDate::IsToday(mFirstGameDateLocal_);
}

void DateSections::SaveLastTime(ArchiveData* data, bool isDirectSave) {
    if (!data) return;
    data->_mLastTime_ = BinaryDate::Now();
    if (isDirectSave) data->Save();
}

void DateSections::LoadLastTime(const ArchiveData* data) {
    if (!data || !data->IsLoad() || BinaryDate::IsToday(data->_mLastTime_)) return;
    Manager<DelayedActions>().OnNewDay();
    // The lambda asks for the archive when it runs, so it carries no pointer into the next frame.
    // The new stamp keeps later loads that day from calling OnNewDay again.
    Manager<DelayedActions>().PushActionNextFrame([] { SaveLastTime(CurrentArchive(), true); });
}

void DateSections::SaveDailyVar(ArchiveData* data, bool isDirectSave) {
    if (data && isDirectSave) data->Save();
}
