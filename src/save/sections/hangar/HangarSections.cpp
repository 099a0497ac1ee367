/*
 * Moves planes, pilots, talents and stamina between the archive and the running game, with one key
 * function per section for both directions. Planes, pilots and talents are updated in place:
 * reading looks up records that Roster and Talents already hold and adds none. The order of stored
 * elements therefore does not matter, unless one index occurs twice.
 */
#include "save/sections/hangar/HangarSections.h"

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/TalentSkill.h"
#include "framework/collections/Shared.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "save/files/SectionLayout.h"

namespace {

// Writes every entry, owned or not, with its tag and level. Reading takes only the owned ones, so
// an entry with GotTag false changes nothing.
template <class Index, class Record>
void OwnedKey(Section& keys, std::string_view name, SharedMap<Index, Record>& roster) {
    keys.PutObjects(name, roster, [](Section& element, const auto& entry) {
        element.Put("Index", entry.first);
        element.Put("GotTag", entry.second->mGotTag_);
        element.Put("Lv", entry.second->mLv_);
    });
    const auto read = [&](Section& element) {
        // Starts as false for each element, so one without GotTag counts as not owned.
        bool owned = false;
        Index index{};
        element.Get("GotTag", owned);
        // The lookup happens only for an owned element whose Index was read; otherwise the record
        // is null and the element is passed over.
        const auto record = owned && element.Get("Index", index) ? FindOrEmpty(roster, index) : nullptr;
        if (!record) return;
        record->mGotTag_ = true;
        // A stored level of 0 becomes 1, and 7 stays 7. If Get returns false, the bound is not
        // applied.
        if (element.Get("Lv", record->mLv_)) record->mLv_ = std::max(record->mLv_, 1);
    };
    keys.GetObjects(name, read, Section::Stray::eSkipped);
}

void PlaneKeys(Section& keys) {
    auto& roster = Running<Roster>();
    keys.Key("CurSelectedPlaneIndex", Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    OwnedKey(keys, "PlaneGotTags", roster.mAllPlaneDataDic_);
    // Needed on a read only, since writing changes no plane.
    if (keys.IsReading()) roster.SetPlaneAbUpdateDirty();
}

void PilotKeys(Section& keys) {
    auto& roster = Running<Roster>();
    keys.Key("CurSelectedPilotIndex", Manager<PlaneSelection>().mCurSelectedPilot_);
    OwnedKey(keys, "PilotGotTags", roster.mAllPilotDataDic_);
    if (keys.IsReading()) roster.SetPilotAbUpdateDirty();
}

void ReadTalent(Section& element) {
    TalentType type{};
    if (!element.Get("TanlentType", type)) return;
    // A type that Talents does not know is passed over; no talent is created for it.
    if (const auto talent = Running<Talents>().GetTalentSkillByKey(type)) element.Get("TanlentLv", talent->mLv_);
}

void TalentKeys(Section& keys) {
    auto& talents = Running<Talents>();
    keys.PutObjects("Content", talents.mTalentSkillDataMap_, [](Section& element, const auto& entry) {
        element.Put("TanlentType", entry.first);
        element.Put("TanlentLv", entry.second->mLv_);
    });
    keys.GetObjects("Content", ReadTalent, Section::Stray::eSkipped);

    // The three describe one step of the ladder, so they are taken together or not at all.
    TalentUpgradeData step = *talents.mTalentUpgradeData;
    // All three calls run before the results are tested. Joining them with && could stop at the
    // first false and leave later keys unwritten in a save.
    const std::array read{keys.Key("TanlentUpgradeCostGold", step.mCostGold_), keys.Key("TanlentNextLv", step.mNextLv_),
                          keys.Key("TanlentLvLimit", step.mLvLimit_)};
    // The keys worked on a copy, so if one of them fails, the live step keeps all of its old
    // values.
    if (std::ranges::all_of(read, std::identity())) *talents.mTalentUpgradeData = step;
}

// The stored names differ from the fields: mStamina_ is kept as PowerCount and its time stamp as
// PowerTimeStamp.
void StaminaKeys(Section& keys) {
    auto& wallet = Running<Wallet>();
    keys.Key("PowerCount", wallet.mStamina_);
    keys.Key("PowerTimeStamp", wallet.mStaminaTimeStamp_);
    keys.Key("GetStaminaFreeTimes", wallet.mGetStaminaFreeTimes_);
}

constexpr SectionLayout kPlanes{&ArchiveData::_mPlaneData_, "LoadPlaneData Error", PlaneKeys};
constexpr SectionLayout kPilots{&ArchiveData::_mPilotData_, "LoadPilotData Error", PilotKeys};
constexpr SectionLayout kTalents{&ArchiveData::_mTalentSkillData_, "LoadTanlentSkillData Error", TalentKeys};
constexpr SectionLayout kStamina{&ArchiveData::_mPowerData_, "LoadPowerData Error", StaminaKeys};

}  // namespace

std::string HangarSections::GenerateTalentSkillsJsonStr() {
    // Runs the keys of the stored section, so a change to TalentKeys changes this text too.
    return Section::Write(TalentKeys);
}

void HangarSections::SavePlaneData(ArchiveData* data, bool isDirectSave) {
    kPlanes.Save(data, isDirectSave);
}

void HangarSections::LoadPlaneData(ArchiveData* data) {
    kPlanes.Load(data);
}

void HangarSections::SavePilotData(ArchiveData* data, bool isDirectSave) {
    kPilots.Save(data, isDirectSave);
}

void HangarSections::LoadPilotData(ArchiveData* data) {
    kPilots.Load(data);
}

void HangarSections::SaveTanlentSkillData(ArchiveData* data, bool isDirectSave) {
    kTalents.Save(data, isDirectSave);
}

void HangarSections::LoadTanlentSkillData(ArchiveData* data) {
    kTalents.Load(data);
}

void HangarSections::SavePowerData(ArchiveData* data, bool isDirectSave) {
    kStamina.Save(data, isDirectSave);
}

void HangarSections::LoadPowerData(ArchiveData* data) {
    kStamina.Load(data);
}
