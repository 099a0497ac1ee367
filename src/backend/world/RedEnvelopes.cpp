/*
 * Posts gift envelopes of gems into the war zone's chat room and pays out their shares. PostDue
 * checks the room's wait, fixes the shares with Split, stores them through Put and then adds a
 * chat line carrying the envelope's id. Claim takes that id and hands out the stored shares in
 * order, one to a player. The database holds all the state, and the number of claims on an
 * envelope decides which share comes next.
 */
#include "backend/world/RedEnvelopes.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "backend/chat/ChatRooms.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace backend {

namespace {

// The claims' primary key of envelope and player allows one claim each. Shares are kept as
// comma-separated text, in the order they are handed out.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS red_envelopes (
    id TEXT PRIMARY KEY,
    topic TEXT NOT NULL,
    poster TEXT NOT NULL,
    shares TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS red_envelope_rooms (
    topic TEXT PRIMARY KEY,
    last INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS red_envelope_claims (
    id TEXT NOT NULL,
    uuid TEXT NOT NULL,
    name TEXT NOT NULL,
    diamond INTEGER NOT NULL,
    claimed INTEGER NOT NULL,
    PRIMARY KEY (id, uuid));
)";

std::string Join(const std::vector<int>& shares) {
    std::string text;
    for (const int share : shares) text += (text.empty() ? "" : ",") + std::to_string(share);
    return text;
}

// Reverses Join: "3,1,5" gives 3, 1 and 5, and an empty text gives no shares.
std::vector<int> Parse(const std::string& text) {
    std::vector<int> shares;
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = text.find(',', at);
        // For the last number comma is npos, and substr cuts the oversized length at the end of
        // the text.
        shares.push_back(std::stoi(text.substr(at, comma - at)));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return shares;
}

}  // namespace

// Creates only what does not exist yet, so the methods that use the tables can call it each time.
void RedEnvelopes::Prepare(Database& db) {
    db.ExecuteScript(kSchema);
}

// Each share starts at 1, so nobody draws an empty one, and the rest is dealt out gem by gem: 10
// over 4 shares leaves 6 to deal. The sum is the total provided that it is no less than the
// length, which must be above zero.
std::vector<int> RedEnvelopes::Split(int total, int length, uint64_t seed) {
    std::vector<int> shares(static_cast<size_t>(length), 1);
    // The standard fixes this engine's sequence, and a plain modulo avoids the library-dependent
    // distributions, so a seed gives the same split everywhere.
    std::mt19937_64 draw(seed);
    for (int left = total - length; left > 0; --left) shares[draw() % shares.size()] += 1;
    return shares;
}

void RedEnvelopes::PostDue(Database& db, ChatRooms& rooms, const std::string& appId, const std::string& topic,
                           int64_t nowMillis, uint64_t drawSecret) {
    // The world's room of the players' war zone; a room of any other name has nobody to gift.
    if (topic != appId + ":hall:" + std::to_string(Rivals::kWarZone)) return;
    Prepare(db);
    // A room read for the first time starts its wait; an envelope comes when the wait is over.
    db.Execute("INSERT OR IGNORE INTO red_envelope_rooms (topic, last) VALUES (?, ?)", {topic, nowMillis});
    const std::optional<int64_t> last = db.QueryInt("SELECT last FROM red_envelope_rooms WHERE topic = ?", {topic});
    if (!last || nowMillis - *last < kPostEveryMillis) return;
    // The wait restarts from now, not from when it ran out, so a room left unread for long gets
    // one envelope rather than a backlog.
    db.Execute("UPDATE red_envelope_rooms SET last = ? WHERE topic = ?", {nowMillis, topic});
    const std::vector<Rival> rivals = Rivals::All(db);
    if (rivals.empty()) return;
    // Counts envelopes of every room. The count numbers the id, takes the rivals in turn and
    // alternates the two gift codes: with 3 rivals, the fourth envelope comes from the first rival
    // again.
    const int64_t posted = db.QueryInt("SELECT COUNT(*) FROM red_envelopes").value_or(0);
    const std::string id = std::to_string(posted + 1) + "-" + std::to_string(nowMillis);
    const Rival& poster = rivals[static_cast<size_t>(posted) % rivals.size()];
    const std::vector<int> shares = Split(kTotalGems, kShares, SecretSeed(std::hash<std::string>{}(id), drawSecret));
    // Stored before the chat line goes out, so that whoever reads the id there can already claim
    // it.
    Put(db, id, topic, poster.uuid, shares, nowMillis);
    MqttMsg line;
    line.set_type(MqttMsg::Types::Chat);
    line.set_sender(poster.uuid);
    line.set_content(std::string(posted % 2 == 0 ? kLuckyGiftCode : kPayMoneyGiftCode) + "|" + id);
    line.set_sendat(nowMillis / 1000);
    line.set_messageuuid("envelope-" + id);
    rooms.AddLine(topic, poster.uuid, line.SerializeAsString(), nowMillis);
}

void RedEnvelopes::Put(Database& db, const std::string& id, const std::string& topic, const std::string& poster,
                       const std::vector<int>& shares, int64_t nowMillis) {
    Prepare(db);
    // A plain insert: the id is the primary key, so an envelope already stored is not overwritten.
    db.Execute("INSERT INTO red_envelopes (id, topic, poster, shares, created) VALUES (?, ?, ?, ?, ?)",
               {id, topic, poster, Join(shares), nowMillis});
}

bool RedEnvelopes::HasPlayed(int64_t registeredMillis, int64_t furthestStage, int64_t nowMillis) {
    return nowMillis - registeredMillis >= kShareAfterMillis && furthestStage >= kShareFromStage;
}

RedEnvelopes::Outcome RedEnvelopes::Claim(Database& db, Ledger& ledger, const std::string& id, const std::string& name,
                                          int64_t nowMillis, bool hasPlayed) {
    Prepare(db);
    Outcome outcome;
    const std::optional<std::string> stored = db.QueryText("SELECT shares FROM red_envelopes WHERE id = ?", {id});
    if (!stored) return outcome;
    const std::vector<int> shares = Parse(*stored);
    // Read once to decide the claim and again after a new one, so the list returned includes the
    // player just paid.
    const auto taken = [&] {
        std::vector<Receiver> receivers;
        db.Query(
            "SELECT uuid, name, diamond FROM red_envelope_claims WHERE id = ? ORDER BY claimed, uuid", {id},
            [&](const Row& row) { receivers.push_back({row.Text(0), row.Text(1), static_cast<int>(row.Int(2))}); });
        return receivers;
    };
    std::vector<Receiver> receivers = taken();
    const auto own = std::ranges::find(receivers, ledger.Uuid(), &Receiver::uuid);
    // Tested before the envelope is checked for being full, so an earlier receiver still sees
    // their own gems once all shares are gone.
    if (own != receivers.end()) {
        outcome.status = Status::eGeted;
        outcome.diamond = own->diamond;
    } else if (receivers.size() >= shares.size() || !hasPlayed) {
        outcome.status = Status::eNone;
    } else {
        // With shares 3, 1, 5 and one claim made, the next player gets 1, and the outcome then
        // shows a draw of 2, a length of 3 and a total of 9.
        const int diamond = shares[receivers.size()];
        db.Execute("INSERT INTO red_envelope_claims (id, uuid, name, diamond, claimed) VALUES (?, ?, ?, ?, ?)",
                   {id, ledger.Uuid(), name, int64_t{diamond}, nowMillis});
        ledger.Grant(Holding::eDiamond, 0, diamond);
        outcome.status = Status::eSuccess;
        outcome.diamond = diamond;
        receivers = taken();
    }
    outcome.receivers = std::move(receivers);
    outcome.total = std::accumulate(shares.begin(), shares.end(), 0);
    outcome.length = static_cast<int>(shares.size());
    outcome.draw = static_cast<int>(outcome.receivers.size());
    return outcome;
}

}  // namespace backend
