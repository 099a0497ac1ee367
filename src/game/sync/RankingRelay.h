#pragma once

#include <functional>
#include <string>

#include "data/profile/RankType.h"
#include "framework/collections/Shared.h"
#include "game/sync/Rankings.h"
#include "net/convert/Repeated.h"

class RankingListSimpleShowData;
class ReqCommitRankingList;
class StageRankingShowData;

/// A facet of BackEnd: the leaderboards, on the ranking service. That keeps a score and an opaque text for each player,
/// and the text is the player's card, enciphered.
///
/// Any callback may be empty. A page is null when no reply came, and lasts for the call only. The service chooses the
/// page, so its index and size have no effect, and neither has `popUp`.
class RankingRelay {
public:
    using Committed = std::function<void(bool succeeded, int score)>;
    using PageCallback = std::function<void(const SharedList<RankingShowData>* rows)>;

    // Plain boards.
    static void CommitRankingList(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                  const std::string& name, Committed callback, uint64_t time = 0);
    static void GetRankingList(RankType type, int pageIndex, int pageSize, PageCallback callback, bool popUp = false);

    // Boards with a time beside each score. Here and on the next boards, a score of 0 or less is dropped without a
    // callback.
    static void CommitRankingListInTime(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                        const std::string& name, Committed callback, uint64_t time = 0);
    static void GetRankingListInTime(RankType type, int pageIndex, int pageSize, PageCallback callback,
                                     bool popUp = false);

    // Boards without war zones, which start anew with each season of the homeland.
    static void CommitRankingListInRunTime(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                           const std::string& name, Committed callback, uint64_t time = 0);
    static void CommitRankingListInRunTimeInOtherPlayer(RankType type, int score, const std::string& uuid,
                                                        Committed callback);
    static void GetRankingListInRunTime(RankType type, int pageIndex, int pageSize, PageCallback callback,
                                        bool popUp = false);

    // A chapter's boards of first clears and of the quickest. Times are in seconds.
    static void CommitStageRankingList(int chapter, bool firstClear, uint64_t clearTime,
                                       std::function<void(bool succeeded)> callback);
    static void GetStageRankingList(int chapter, bool firstClear, int pageIndex, int pageSize,
                                    std::function<void(const Repeated<StageRankingShowData>*, int warZone)> callback);

    /// Looks for the player on the board's page. Ranks count from 1. Without a reply there is no callback.
    static void GetSelfRankInfo(RankType type, std::function<void(bool found, const Rankings::ExRankData&)> callback);

    /// The player's card for a chapter's boards, without its time.
    static StageRankingShowData GetCurStageRankingData();
    /// Empty for a type that has no board.
    static std::string GetRankIdByRankType(RankType type);
    static SharedList<RankingShowData> ConvertFrom(const Repeated<ReqCommitRankingList>& cards);
    static SharedList<RankingShowData> ConvertFrom(const Repeated<RankingListSimpleShowData>& rows);
};
