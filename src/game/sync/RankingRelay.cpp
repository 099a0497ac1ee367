/*
 * Sends our scores to the ranking service and fetches its boards. A commit builds a board request,
 * adds the encrypted player card and hands the exchange to the back end; a fetch turns the
 * returned entries into cards, then into rows for display. Callbacks report the outcome when the
 * reply comes. The war zone is shared state: Board reads it from WarZones, and replies from the
 * plain and timed boards write it back, so one reply affects later requests. Run-time boards do
 * not use it, and stage pages only pass it to their callback.
 */
#include "game/sync/RankingRelay.h"

#include "data/profile/RankingShowData.h"
#include "game/session/PlaneSelection.h"
#include "game/session/WarZones.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/PlayerCards.h"
#include "game/sync/RankingEntries.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "net/http/NetConfig.h"
#include "net/ranking/VelkRank.h"
#include "protocol/http/Rankings.pb.h"

namespace {

using ranking::BoardKind;

/// In the order of RankType.
constexpr std::array kRankIds{"illegal_zone", "world_boss",  "boss_rush", "endless_mode",
                              "power",        "trial_field", "homeland"};
// Run-time boards go under this id, while Board asks BackEnd for its own.
constexpr const char* kRunTimeAppId = "445566947";
// Handed to the callback of a stage page when the fetch failed.
constexpr int kNoWarZone = -1;

void Start(Routine exchange) {
    BackEnd::GetInstance()->StartRoutine(std::move(exchange));
}

std::string Country() {
    return ToUpper(NetHost::Current().GetConfig(NetHost::Config::eCountry));
}

// The war zone is read when the request is built, so a zone noted afterwards applies only from the
// next request.
ReqGetRankData Board(std::string rankId) {
    ReqGetRankData request;
    request.appId = BackEnd::RankAppId();
    request.uid = BackEnd::UUID();
    request.rankId = std::move(rankId);
    // Requests carry the country in lower case, cards in upper case.
    request.countryId = ToLower(Country());
    request.partitionId = Manager<WarZones>().mPlayerWarZoneID;
    return request;
}

ReqGetRankData Board(RankType type) {
    return Board(RankingRelay::GetRankIdByRankType(type));
}

// Each chapter has two boards: chapter 3 gives "chapter_first_3" for first clears and
// "chapter_quick_3" otherwise.
ReqGetRankData StageBoard(int chapter, bool firstClear) {
    return Board(Format(firstClear ? "chapter_first_{0}" : "chapter_quick_{0}", chapter));
}

// Takes the uuid as a parameter because a score can also be committed for another player. The
// country is the same for everyone, and the homeland season goes along as the version.
ReqSetRuntimeRank RunTimeBoard(RankType type, const std::string& uuid) {
    ReqSetRuntimeRank request;
    request.appId = kRunTimeAppId;
    request.uid = uuid;
    request.rankId = RankingRelay::GetRankIdByRankType(type);
    request.country = kGlobalRankCountry;
    request.version = NetHost::Current().HomelandSeason();
    return request;
}

// Packs the card that ranking::CardsOf later unpacks. A field added here reaches the display only
// if ConvertFrom passes it on as well.
std::string CardText(RankType type, int score, int iconIndex, const std::string& avatarUrl, const std::string& name,
                     uint64_t time) {
    NetHost& host = NetHost::Current();
    ReqCommitRankingList card;
    card.set_ranktype(static_cast<uint32_t>(type));
    card.set_rankscore(score);
    card.set_iconindex(iconIndex);
    card.set_namestr(name);
    card.set_countrycode(Country());
    card.set_vipindex(host.MonthCardIndex());
    card.set_ranktime(time);
    card.set_os(BackEnd::OS());
    card.set_monthcardindex(card.vipindex());
    // Readers of a board do not see this value: ReadCards replaces it with the uid of the entry.
    card.set_uuid(host.GetConfig(NetHost::Config::eAppId));
    card.set_avatarurl(avatarUrl);
    return HTTPSendClient::UEncrypt(card.SerializeAsString());
}

// The overload is chosen by the reply's type, so a reply type used with OnCommitted or OnPage must
// convert to one of these two.
void NoteWarZone(RankType type, const RespSetRankData& reply) {
    Manager<WarZones>().SetPlayerWarZoneID(type, reply.partitionId);
}

/// These boards have none.
void NoteWarZone(RankType, const RespSetRuntimeRankData&) {}

// Captures by value, because the arguments of the commit may be gone when the reply arrives. A
// null reply means failure and reports false with score 0. The war zone is noted first, so the
// callback already finds the new one.
auto OnCommitted(RankType type, int score, RankingRelay::Committed callback) {
    return [=](const auto* reply, const std::string& error) {
        if (reply) NoteWarZone(type, *reply);
        if (callback) callback(reply != nullptr, reply ? score : 0);
    };
}

// The callback gets null when the fetch failed, and an empty list when the page held no readable
// card. The list lives only for the duration of the call, so a callback that needs the rows later
// must copy them.
auto OnPage(RankType type, BoardKind kind, RankingRelay::PageCallback callback) {
    return [=](const auto* page, const std::string& error) {
        SharedList<RankingShowData> rows;
        if (page) {
            NoteWarZone(type, *page);
            rows = RankingRelay::ConvertFrom(ranking::CardsOf(page->rankArray, type, kind));
        }
        if (callback) callback(page ? &rows : nullptr);
    };
}

void CommitInRunTime(RankType type, int score, const std::string& uuid, std::string cardText,
                     RankingRelay::Committed callback) {
    ReqSetRuntimeRank request = RunTimeBoard(type, uuid);
    request.userInfo = std::move(cardText);
    request.score = score;
    Start(VelkRank::PutRuntimeRankData(NetConfig::CommitRankDataInNoZoneUrl(), request,
                                       OnCommitted(type, score, callback)));
}

}  // namespace

// Sends any score, zero and negative included, unlike the timed and run-time commits.
void RankingRelay::CommitRankingList(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                     const std::string& name, Committed callback, uint64_t time) {
    ReqSetRankData request{Board(type), score};
    request.userInfo = CardText(type, score, iconIndex, avatarUrl, name, time);
    Start(VelkRank::PutRankData(NetConfig::CommitRankDataUrl(), request, OnCommitted(type, score, callback)));
}

void RankingRelay::GetRankingList(RankType type, int pageIndex, int pageSize, PageCallback callback, bool popUp) {
    Start(VelkRank::GetRankData(NetConfig::GetRankDataUrl(), Board(type), OnPage(type, BoardKind::ePlain, callback)));
}

void RankingRelay::CommitRankingListInTime(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                           const std::string& name, Committed callback, uint64_t time) {
    // Nothing is sent for such a score and the callback is not called, so a caller must not wait
    // for it.
    if (score <= 0) return;
    // The time goes into the request as well as the card. When a timed board is read back, the
    // entry's timer replaces the one in the card.
    ReqSetRankDataWithTimer request{Board(type), score, static_cast<int32_t>(time)};
    request.userInfo = CardText(type, score, iconIndex, avatarUrl, name, time);
    Start(VelkRank::PutRankDataWithTimer(NetConfig::CommitRankDataInTimeUrl(), request,
                                         OnCommitted(type, score, callback)));
}

void RankingRelay::GetRankingListInTime(RankType type, int pageIndex, int pageSize, PageCallback callback, bool popUp) {
    Start(VelkRank::GetRankDataWithTimer(NetConfig::GetRankDataInTimeUrl(), Board(type),
                                         OnPage(type, BoardKind::eTimed, callback)));
}

// Commits under our own uuid with a full card; a score of zero or less ends here without a
// callback.
void RankingRelay::CommitRankingListInRunTime(RankType type, int score, int iconIndex, const std::string& avatarUrl,
                                              const std::string& name, Committed callback, uint64_t time) {
    if (score <= 0) return;
    CommitInRunTime(type, score, BackEnd::UUID(), CardText(type, score, iconIndex, avatarUrl, name, time), callback);
}

// Files the score under the given uuid and sends no card text with it. As above, a score that is
// not positive gets no callback.
void RankingRelay::CommitRankingListInRunTimeInOtherPlayer(RankType type, int score, const std::string& uuid,
                                                           Committed callback) {
    if (score > 0) CommitInRunTime(type, score, uuid, {}, callback);
}

void RankingRelay::GetRankingListInRunTime(RankType type, int pageIndex, int pageSize, PageCallback callback,
                                           bool popUp) {
    // The query is built from the same board fields as a commit, so that both address the same
    // board.
    Start(VelkRank::GetRuntimeRankData(NetConfig::GetRankDataInNoZoneUrl(), {RunTimeBoard(type, BackEnd::UUID())},
                                       OnPage(type, BoardKind::eRunTime, callback)));
}

// Sends the time negated, so that the shorter one ranks higher: 95 goes as -95, which beats -120.
// The cast to a signed type must come before the minus, since negating the unsigned value would
// wrap to a huge number. StageCardsOf turns the sign back.
void RankingRelay::CommitStageRankingList(int chapter, bool firstClear, uint64_t clearTime,
                                          std::function<void(bool)> callback) {
    // The hangar is captured now, so later changes to it do not reach this entry.
    StageRankingShowData card = GetCurStageRankingData();
    card.set_ranktime(clearTime);
    // The service puts the highest score first.
    ReqSetRankData request{StageBoard(chapter, firstClear), -static_cast<int64_t>(clearTime)};
    request.userInfo = HTTPSendClient::UEncrypt(card.SerializeAsString());
    Start(VelkRank::PutRankData(NetConfig::CommitRankDataUrl(), request, [=](const auto* reply, const auto& error) {
        if (callback) callback(reply != nullptr);
    }));
}

// Does not store the war zone of the reply but gives it to the callback. The cards are valid only
// during that call; a failed fetch gives null and -1.
void RankingRelay::GetStageRankingList(int chapter, bool firstClear, int pageIndex, int pageSize,
                                       std::function<void(const Repeated<StageRankingShowData>*, int)> callback) {
    const auto onPage = [=](const RespGetRankData* page, const std::string& error) {
        if (!callback) return;
        if (!page) return callback(nullptr, kNoWarZone);
        const auto cards = ranking::StageCardsOf(page->rankArray);
        callback(&cards, page->partitionId);
    };
    Start(VelkRank::GetRankData(NetConfig::GetRankDataUrl(), StageBoard(chapter, firstClear), onPage));
}

// Finds our own row by uuid in the fetched board and takes its place, counted from 1, as the rank:
// the third row gives 3. A board without us answers false with empty data, but a failed fetch does
// not call back at all.
void RankingRelay::GetSelfRankInfo(RankType type, std::function<void(bool, const Rankings::ExRankData&)> callback) {
    const auto search = [=](const SharedList<RankingShowData>* rows) {
        if (!rows || !callback) return;
        int rank = 0;
        for (const auto& row : *rows) {
            ++rank;
            if (row->mUuid_ != BackEnd::UUID()) continue;
            return callback(true, {.mHighestScore_ = row->mScore_, .mTime_ = row->mTime_, .mRank_ = rank});
        }
        callback(false, {});
    };
    // Boss rush is read from the timed board, where the time comes from the service's entry; the
    // other types take the time in the card.
    type == RankType::RT_BossRush ? GetRankingListInTime(type, 0, 0, search) : GetRankingList(type, 0, 0, search);
}

// Fills in everything except the clear time, which the committing method sets. The card is new, as
// DescribeHangar needs for its appending.
StageRankingShowData RankingRelay::GetCurStageRankingData() {
    NetHost& host = NetHost::Current();
    StageRankingShowData card;
    card.set_uuid(BackEnd::UUID());
    card.set_iconindex(Running<PlayerProfile>().mAvatarIndex_);
    card.set_namestr(Running<PlayerProfile>().PlayerName());
    card.set_countrycode(Country());
    card.set_vipindex(host.MonthCardIndex());
    card.set_monthcardindex(card.vipindex());
    card.set_curpilotindex(static_cast<uint32_t>(Manager<PlaneSelection>().mCurSelectedPilot_));
    card.set_curplaneindex(Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    card.set_avatarurl(host.SocialPictureUrl());
    cards::DescribeHangar(card);
    return card;
}

// Gives an empty id for a type past the end of the table. A negative value becomes a huge index in
// the cast and ends up there too.
std::string RankingRelay::GetRankIdByRankType(RankType type) {
    const auto index = static_cast<size_t>(type);
    return index < kRankIds.size() ? kRankIds[index] : "";
}

// Keeps the order of the cards, which GetSelfRankInfo relies on when it counts the rank.
SharedList<RankingShowData> RankingRelay::ConvertFrom(const Repeated<ReqCommitRankingList>& cards) {
    SharedList<RankingShowData> rows;
    for (const ReqCommitRankingList& card : cards) {
        rows.push_back(std::make_shared<RankingShowData>(card.iconindex(), card.rankscore(), card.namestr(),
                                                         card.countrycode(), card.uuid(), card.vipindex(),
                                                         card.ranktime(), card.monthcardindex(), card.avatarurl()));
    }
    return rows;
}

// Builds the same kind of row from the short form, with the avatar address left empty.
SharedList<RankingShowData> RankingRelay::ConvertFrom(const Repeated<RankingListSimpleShowData>& rows) {
    SharedList<RankingShowData> shown;
    for (const RankingListSimpleShowData& row : rows) {
        shown.push_back(std::make_shared<RankingShowData>(row.iconindex(), row.score(), row.namestr(),
                                                          row.countrycode(), row.uuid(), row.vipindex(), row.time(),
                                                          row.monthcardindex(), ""));
    }
    return shown;
}
