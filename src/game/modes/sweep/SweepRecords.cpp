/*
 * Moves the running sweeps, the unlocked sweep types and the best endless wave between memory, the
 * saved archive and the server's Person message. The sweeps themselves live in the Sweeps state,
 * keyed by mSweepKey; the unlocks and the wave are held here. Each loading method clears what it
 * is about to fill, so loading replaces and does not merge. The archive stores a sweep under its
 * key, while the message carries type and level, from which Init works the key out again.
 */
#include "game/modes/sweep/SweepRecords.h"

#include <nlohmann/json.hpp>

#include "game/modes/ModeSections.h"
#include "game/modes/sweep/SweepData.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/ArchiveSections.h"
#include "protocol/tcp/session/Person.pb.h"

bool SweepRecords::GetSweepTypeUnlockTag(SweepType type) const {
    return std::ranges::count(mAllSweepTypeUnlockTag_, static_cast<int>(type)) > 0;
}

void SweepRecords::AddSweepTypeUnlockTag(SweepType type) {
    if (GetSweepTypeUnlockTag(type)) return;
    mAllSweepTypeUnlockTag_.push_back(static_cast<int>(type));
    // Only a tag that is new gets this far, so repeated unlocks cause no further saving.
    SaveSection(ArchiveSection::eSweepUnlocks);
}

void SweepRecords::SaveSweepTypeUnluckTag(ArchiveData* data, bool isDirectSave) const {
    StoreSection(data, &ArchiveData::_mSweepTypeUnluck_,
                 Json{{"SweepTypeUnluckTag", mAllSweepTypeUnlockTag_}, {"EndlessMaxWave", mEndlessMaxWave_}},
                 isDirectSave);
}

void SweepRecords::LoadSweepTypeUnluckTag(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mSweepTypeUnluck_);
    // Without a saved section, the tags and the wave in memory stay as they are.
    if (section.empty()) return;
    mAllSweepTypeUnlockTag_.clear();
    ParseSection(section, "LoadSweepTypeUnluckTag | Exception :", [this](const Json& root) {
        for (const Json& tag : ArrayIn(root, "SweepTypeUnluckTag")) {
            // Entries that are not numbers are skipped, and the rest of the list is still read.
            if (tag.is_number()) mAllSweepTypeUnlockTag_.push_back(tag.get<int>());
        }
        // A section without this value keeps the wave already in memory.
        mEndlessMaxWave_ = json::Int(root, "EndlessMaxWave").value_or(mEndlessMaxWave_);
    });
}

void SweepRecords::SaveSweepData(ArchiveData* data, bool isDirectSave) {
    Json sweeps = Json::array();
    for (const auto& [key, sweep] : Running<Sweeps>().mSweepDataDic_) {
        // Despite its name, this value is the map key: 107 for campaign stage 7, not the number of
        // ST_MainTrace. LoadSweepData relies on that.
        sweeps.push_back({{"SweepType", key},
                          {"planeIndex", sweep->mUsePlaneIndex},
                          {"StartTime", sweep->mStartSweepTime},
                          {"TotalTime", sweep->mSweepTotalTime},
                          {"Level", sweep->mCurLevel}});
    }
    StoreSection(data, &ArchiveData::_mSweepData_, Json{{"AllSweepData", sweeps}}, isDirectSave);
}

void SweepRecords::LoadSweepData(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mSweepData_);
    if (section.empty()) return;
    auto& sweeps = Running<Sweeps>().mSweepDataDic_;
    sweeps.clear();
    ParseSection(section, "LoadSweepData | Exception :", [&](const Json& root) {
        for (const Json& entry : ArrayIn(root, "AllSweepData")) {
            // A number that is missing from an entry is read as 0.
            const auto number = [&](std::string_view name) { return json::Int(entry, name).value_or(0); };
            const int key = number("SweepType");
            // Turns the key back into a type: 3 is below 100 and becomes ST_chase, while 107
            // becomes ST_MainTrace, with its stage taken from Level.
            const auto type = key < SweepData::kFirstStageKey ? static_cast<SweepType>(key) : SweepType::ST_MainTrace;
            sweeps[key] = std::make_shared<SweepData>();
            // The start time is read as a 64-bit number, as mStartSweepTime holds it. Init derives
            // mSweepKey from type and level, so for a campaign stage the saved Level must agree
            // with the key.
            sweeps[key]->Init(number("planeIndex"), json::Long(entry, "StartTime").value_or(0), number("TotalTime"),
                              type, number("Level"));
        }
    });
}

void SweepRecords::CheckSweepDataTcp(const PlaneTcp::Person& person) {
    auto& sweeps = Running<Sweeps>().mSweepDataDic_;
    // The server's list takes the place of the local one, so a sweep that it does not name is gone
    // afterwards.
    sweeps.clear();
    for (const AllSweepData& record : person.allsweepdata()) {
        const auto sweep = std::make_shared<SweepData>();
        sweep->Init(record.useplaneindex(), record.startsweeptime(), record.sweeptotaltime(),
                    static_cast<SweepType>(record.sweeptype()), record.currentlevel());
        // The key comes from Init, so it must be read after it: ST_MainTrace with level 7 is filed
        // under 107. Of two records with the same key, the later one stays.
        sweeps[sweep->mSweepKey] = sweep;
    }
    mEndlessMaxWave_ = person.sweependlessmaxwave();
    // Wave and tags are taken over as they come, with no fallback to the values in memory.
    mAllSweepTypeUnlockTag_.assign(person.sweeptypeunlucktag().begin(), person.sweeptypeunlucktag().end());
}

void SweepRecords::GenerateSyncSweepDataTcp(PlaneTcp::Person& person) const {
    // The message may already hold sweeps; without clearing, those would be sent along with the
    // ones added here.
    person.clear_allsweepdata();
    for (const auto& [key, sweep] : Running<Sweeps>().mSweepDataDic_) {
        AllSweepData& record = *person.add_allsweepdata();
        record.set_useplaneindex(sweep->mUsePlaneIndex);
        record.set_startsweeptime(sweep->mStartSweepTime);
        record.set_sweeptotaltime(sweep->mSweepTotalTime);
        // The real type goes out here, not the key, because CheckSweepDataTcp casts it straight
        // back to SweepType.
        record.set_sweeptype(static_cast<uint32_t>(sweep->mSweepType));
        record.set_currentlevel(sweep->mCurLevel);
    }
    person.set_sweependlessmaxwave(mEndlessMaxWave_);
    person.mutable_sweeptypeunlucktag()->Assign(mAllSweepTypeUnlockTag_.begin(), mAllSweepTypeUnlockTag_.end());
}
