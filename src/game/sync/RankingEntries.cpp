/*
 * Rebuilds player cards from ranking entries by decoding the text that each entry carries, then
 * lays the service's own uid and score over the result. Dummy players are recognised by their uid
 * prefix, and their cards are computed from the number behind it. Both CardsOf overloads share
 * ReadCards, while stage boards have a card type and a loop of their own. The order of the entries
 * is kept.
 */
#include "game/sync/RankingEntries.h"

#include "data/activities/TrialFieldData.h"
#include "engine/platform/HttpRequest.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/http/Rankings.pb.h"

namespace ranking {
namespace {

constexpr std::string_view kDummyPrefix = "dummy-p-";
constexpr int kBadgeCount = 4;

// Undoes the URL encoding first, then the encryption, then parses. False if either of the last two
// steps fails.
bool Decipher(const std::string& userInfo, google::protobuf::Message& card) {
    const auto bytes = HTTPSendClient::Decrypt(UrlDecode(userInfo));
    return bytes && card.ParseFromString(*bytes);
}

// Works in double and caps the result, because an int product could overflow: 50000 gives
// 2147483647 instead of 2500000000. The result is never negative, so its remainders are valid
// picks.
int Square(int number) {
    return static_cast<int>(std::min<double>(std::pow(number, 2), INT32_MAX));
}

// Wraps the pick into the table's size: with 50 opponents, pick 6084 looks up key 34. The check
// for an empty table prevents a division by zero, and a missing key gives an empty name.
std::string OpponentName(int pick) {
    const auto& opponents = Running<ModeCatalogue>().mTrialFieldRankAIDataDic_;
    const auto opponent =
        opponents.empty() ? nullptr : FindOrEmpty(opponents, pick % static_cast<int>(opponents.size()));
    return opponent ? opponent->mEnglishName_ : "";
}

// For "dummy-p-12" a plain board picks the name with 78 squared, 6084, and gets badges 1156 % 4 =
// 0 and 2025 % 4 = 1. The other kinds pick with 18 squared, 324, and use 12 % 4 = 0 for both
// badges. A uid without a readable number gives a blank card, which ReadCards still lists.
ReqCommitRankingList DummyCard(const std::string& uid, RankType type, BoardKind kind) {
    ReqCommitRankingList card;
    const auto number = TryParse<int>(ReplaceAll(uid, kDummyPrefix, ""));
    if (!number) return card;

    // The offsets only scatter the picks; every client must use the same, so that all see the same dummy.
    card.set_ranktype(static_cast<uint32_t>(type));
    if (kind == BoardKind::ePlain) {
        card.set_namestr(OpponentName(Square(*number + 66)));
        card.set_vipindex(Square(*number + 22) % kBadgeCount);
        card.set_monthcardindex(Square(*number + 33) % kBadgeCount);
    } else {
        card.set_namestr(OpponentName(Square(*number + 6)));
        card.set_vipindex(static_cast<uint32_t>(*number) % kBadgeCount);
        card.set_monthcardindex(card.vipindex());
    }
    return card;
}

// The kind is tested at run time, so both entry types need a timer field for this to compile, even
// where it is not read.
Repeated<ReqCommitRankingList> ReadCards(const auto& entries, RankType type, BoardKind kind) {
    Repeated<ReqCommitRankingList> cards;
    for (const auto& entry : entries) {
        ReqCommitRankingList card;
        if (entry.uid.starts_with(kDummyPrefix)) {
            card = DummyCard(entry.uid, type, kind);
        } else if (!Decipher(entry.userInfo, card)) {
            Log::Warning("zqf=== {} parse userInfo error!",
                         kind == BoardKind::ePlain ? "getRankData" : "GetRankDataWithTimer");
            continue;
        }
        // These must follow the deciphering, since parsing replaces the whole card. The service's
        // values thus win over those the player packed in.
        card.set_uuid(entry.uid);
        card.set_rankscore(static_cast<uint32_t>(entry.score));
        if (kind == BoardKind::eTimed) card.set_ranktime(entry.timer);
        cards.Add(std::move(card));
    }
    return cards;
}

}  // namespace

Repeated<ReqCommitRankingList> CardsOf(const std::vector<RankData>& entries, RankType type, BoardKind kind) {
    return ReadCards(entries, type, kind);
}

Repeated<ReqCommitRankingList> CardsOf(const std::vector<RankDataWithTimer>& entries, RankType type, BoardKind kind) {
    return ReadCards(entries, type, kind);
}

Repeated<StageRankingShowData> StageCardsOf(const std::vector<RankData>& entries) {
    Repeated<StageRankingShowData> cards;
    for (const RankData& entry : entries) {
        StageRankingShowData card;
        if (!Decipher(entry.userInfo, card)) {
            Log::Warning("zqf=== getStageRankData parse userInfo error!");
            continue;
        }
        card.set_uuid(entry.uid);
        // CommitStageRankingList sends the clear time negated, so a score of -95 is a time of 95.
        card.set_ranktime(-entry.score);
        cards.Add(std::move(card));
    }
    return cards;
}

}  // namespace ranking
