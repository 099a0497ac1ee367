/*
 * Keeps the player's place in the dice event, takes it over from the server's record and stores it
 * as a JSON section of the archive. Saving and loading share the same four keys, so a key changed
 * in one must change in the other. The start and end times are not part of the section.
 */
#include "game/modes/events/DiceBoard.h"

#include <nlohmann/json.hpp>

#include "data/items/ItemData.h"
#include "game/modes/ModeSections.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "protocol/common/Draws.pb.h"

void DiceBoard::ResetDiceData() {
    // The newcomers' event has its own times and version, which stay untouched.
    mDiceActivityStartTime_ = mDiceActivityEndTime_ = 0;
    mDiceVersionIndex_ = mDiceActivityGridStartPos_ = 0;
    for (const ItemType type : {ItemType::eDice, ItemType::eAdventureStar}) {
        // The player may hold no such stack. One that exists stays in storage with a count of 0.
        if (const auto stack = Running<Storage>().GetStorageItemByType(type)) stack->mCount_ = 0;
    }
}

void DiceBoard::SetDiceData(const DiceData* record) {
    if (!record) return;
    mDiceActivityGridStartPos_ = record->startpos();
    mFreeGetDiceDay_ = record->freegetdiceday();
    mDiceVersionIndex_ = record->diceversionindex();
    // Comes after all three fields are set, so the section is stored with the whole record.
    SaveSection(ArchiveSection::eDice);
}

void DiceBoard::SaveDiceData(ArchiveData* data, bool isDirectSave) const {
    StoreSection(data, &ArchiveData::_mDiceData,
                 Json{{"DiceVersionIndex", mDiceVersionIndex_},
                      {"NewDiceVersionIndex", mNewDiceVersionIndex_},
                      {"DiceActivityGridStartPos", mDiceActivityGridStartPos_},
                      {"FreeGetDiceDay", mFreeGetDiceDay_}},
                 isDirectSave);
}

void DiceBoard::LoadDiceData(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mDiceData);
    // A missing section is normal, for instance without an archive; parsing its empty text would
    // throw and be reported as an error.
    if (section.empty()) return;
    ParseSection(section, "LoadDiceData Error | Exception :", [this](const Json& root) {
        // A key that is absent leaves its field as it was, so an older section with fewer keys
        // still loads.
        mDiceVersionIndex_ = json::Int(root, "DiceVersionIndex").value_or(mDiceVersionIndex_);
        mNewDiceVersionIndex_ = json::Int(root, "NewDiceVersionIndex").value_or(mNewDiceVersionIndex_);
        mDiceActivityGridStartPos_ = json::Int(root, "DiceActivityGridStartPos").value_or(mDiceActivityGridStartPos_);
        mFreeGetDiceDay_ = json::Int(root, "FreeGetDiceDay").value_or(mFreeGetDiceDay_);
    });
}
