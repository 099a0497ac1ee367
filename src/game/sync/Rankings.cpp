/*
 * Keeps the player's own scores and works them into fetched leader boards. Each ranking index has
 * two separate records: the ranking service's entry for the player, and the best seen on this
 * device, which is the one saved here. CheckRankData takes that local best and the card from
 * GetPlayerSelfInfo, puts a current row for the player into a copy of the board, and stores the
 * copy. GetSelfRankData reads the stored board, so it has no answer for an index until a board is
 * stored there.
 */
#include "game/sync/Rankings.h"

#include "data/equipment/CrystalInlaidData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "data/skills/TalentSkill.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/PlaneSelection.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/ServerSync.h"
#include "net/NetHost.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ProgressSections.h"

// A lower score does not replace the stored one, but its place is still taken: with 500 stored at
// place 4, an entry of 450 at place 6 leaves 500 at place 6. On equal scores the earlier time
// wins, and a time of 0 counts as the earliest here, unlike in SetRankHighestScore.
void Rankings::AddSelfRankInfo(const ExRankData& entry, int index) {
    ExRankData* stored = mAllSelfRankInfo.TryGet(index);
    if (!stored || stored->mHighestScore_ < entry.mHighestScore_) {
        mAllSelfRankInfo[index] = entry;
    } else if (stored->mHighestScore_ == entry.mHighestScore_ && entry.mTime_ < stored->mTime_) {
        *stored = entry;
    } else {
        stored->mRank_ = entry.mRank_;
    }
    UI_Manager::Refresh("RefreshRank");
}

Rankings::ExRankData Rankings::GetExRankData(int index) const {
    const ExRankData* stored = mExRankDataDic_.TryGet(index);
    return stored ? *stored : ExRankData{};
}

void Rankings::SetRankHighestScore(int index, const ExRankData& entry) {
    ExRankData* stored = mExRankDataDic_.TryGet(index);
    if (!stored) {
        mExRankDataDic_[index] = entry;
    } else if (entry.mHighestScore_ > stored->mHighestScore_) {
        // The time goes with the score: a better score keeps no older time. Its place stays until the board says.
        stored->mHighestScore_ = entry.mHighestScore_;
        stored->mTime_ = entry.mTime_;
    } else if (entry.mTime_ != 0 && entry.mHighestScore_ == stored->mHighestScore_ && entry.mTime_ < stored->mTime_) {
        // Reached only with an equal score and a time that is set, since 0 would otherwise pass
        // for the earliest.
        stored->mTime_ = entry.mTime_;
    }
    // Runs on every call, even when the entry has changed nothing.
    ProgressSections::SaveRankData(CurrentArchive(), true);
}

namespace {

bool IsSelf(const RankingShowData& entry, const std::string& uuid) {
    return entry.mUuid_ == uuid;
}

}  // namespace

// The place is the row's position plus 1, so it rests on the board's own order, and null rows
// count too: a player found at position 2 is third.
std::optional<std::pair<int, int>> Rankings::GetSelfRankData(int index) const {
    const SharedList<RankingShowData>* board = GetAllRankData(index);
    if (!board) return std::nullopt;
    const std::string uuid = NetHost::Current().LoginUuid();
    for (size_t place = 0; place < board->size(); ++place) {
        const auto& entry = (*board)[place];
        if (entry && IsSelf(*entry, uuid)) return std::pair(entry->mScore_, static_cast<int>(place) + 1);
    }
    return std::nullopt;
}

void Rankings::CheckRankData(const SharedList<RankingShowData>* board, int index) {
    if (!board) return;
    SharedList<RankingShowData> merged = *board;
    // One flag serves all boards, so it tells about the board checked last. A null board returns
    // before this and leaves the flag as it was.
    isHaveSelfRank = false;
    const auto self = GetPlayerSelfInfo();
    const std::string uuid = NetHost::Current().LoginUuid();
    const int best = GetExRankData(index).mHighestScore_;

    int shownScore = 0;
    const auto found = std::ranges::find_if(merged, [&](const auto& entry) { return entry && IsSelf(*entry, uuid); });
    if (found != merged.end()) {
        const RankingShowData& entry = **found;
        // A row that already agrees with the player's card and local best stays where the service
        // put it.
        const bool current = entry.mIconIndex_ == self->mIconIndex_ && entry.mVipIndex_ == self->mVipIndex_ &&
                             entry.mNameStr_ == self->mNameStr_ && entry.mCountryCode_ == self->mCountryCode_ &&
                             entry.mScore_ == best;
        if (current) {
            isHaveSelfRank = true;
            mAllRankByIndex[index] = std::move(merged);
            return;
        }
        // The board may know a higher score than this device, and the larger one is shown: 900 on
        // the board and 700 here give 900.
        shownScore = entry.mScore_;
        // Taking the old row out keeps the player from appearing twice. It also frees a seat: a
        // board of 20 drops to 19, so the new row finds room even below everyone else.
        merged.erase(found);
    }
    shownScore = std::max(shownScore, best);

    auto entry = std::make_shared<RankingShowData>(self->mIconIndex_, shownScore, self->mNameStr_, self->mCountryCode_,
                                                   uuid, NetHost::Current().MonthCardIndex(), 0, self->mMonthCardIndex_,
                                                   std::string());
    // Relies on scores in descending order. Only a strictly lower score gives way, so equals stay
    // above the player: 80 put into 100, 80, 60 lands third.
    const auto lower =
        std::ranges::find_if(merged, [&](const auto& other) { return other && other->mScore_ < shownScore; });
    if (lower != merged.end()) {
        merged.insert(lower, std::move(entry));
        isHaveSelfRank = true;
    } else if (merged.size() < kFullBoard) {
        merged.push_back(std::move(entry));
        isHaveSelfRank = true;
    }
    // A full board with nobody lower is stored as well, without the player and with the flag still
    // false.
    mAllRankByIndex[index] = std::move(merged);
}

// Builds a new card from the running state on each call, so a card held by a caller does not
// follow later changes of name, level or equipment.
std::shared_ptr<PlayerInfo> Rankings::GetPlayerSelfInfo() {
    const PlayerProfile& profile = Running<PlayerProfile>();
    const PlayerProgress& progress = Running<PlayerProgress>();
    const PlaneSelection& selection = Manager<PlaneSelection>();
    NetHost& host = NetHost::Current();
    const auto info = std::make_shared<PlayerInfo>(profile.mAvatarIndex_, progress.mRankLevel_, profile.mNameStr_,
                                                   ServerSync::Country(), profile.mSignStr_);
    const int monthCard = host.MonthCardIndex();
    info->Init(monthCard, profile.mTotalGameTime_, profile.mTotalKillCount_, selection.mCurSelectedPlaneIndex_,
               selection.mCurSelectedPilot_, progress.mAchieveStage_, progress.mAchieveWave_, profile.mSexIndex_,
               monthCard);
    info->mEquipedEquipmentDic_ = Running<WornEquipment>().mEquipedGoodDic_;
    info->mCrystalInlaidDic_ = Running<WornEquipment>().mCrystalInlaidDic_;
    for (const auto& [type, talent] : Running<Talents>().mTalentSkillDataMap_) {
        if (talent) info->mTalentLvDic_[type] = talent->mLv_;
    }
    for (const auto& [row, plane] : Running<Roster>().mAllPlaneDataDic_) {
        if (plane) info->mPlaneDataDic_[row] = {plane->mGotTag_, plane->mLv_};
    }
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        if (pilot) info->mPilotDataDic_[type] = {pilot->mGotTag_, pilot->mLv_};
    }
    return info;
}
