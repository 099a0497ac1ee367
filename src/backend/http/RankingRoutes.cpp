// The ranking service: boards of scores, each player's best (the homeland's latest), highest first. The card that comes
// with a score is kept as it came and never read. A score is written only for the account of the sender's session, and
// is cut to what the server's own record of that player allows (RankCeilings).

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/core/Accounts.h"
#include "backend/core/HttpSessions.h"
#include "backend/core/ServerKeys.h"
#include "backend/core/Service.h"
#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"
#include "backend/http/RankingBoards.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/store/Database.h"
#include "backend/world/RankCeilings.h"
#include "engine/core/base/Log.h"
#include "net/wire/Aes.h"
#include "protocol/http/Rankings.pb.h"

namespace backend {
namespace {

using Json = nlohmann::json;

constexpr int64_t kPageSize = 100;
constexpr size_t kMaxTextBytes = size_t{64} * 1024;
constexpr const char* kGlobalCountry = "DefaultGlobal";

std::string Text(const Json& body, const char* key, std::string fallback = {}) {
    if (!body.contains(key) || !body[key].is_string()) return fallback;
    std::string text = body[key].get<std::string>();
    if (text.size() > kMaxTextBytes) throw std::invalid_argument("a text too long");
    return text;
}

int64_t Number(const Json& body, const char* key) {
    return body.contains(key) && body[key].is_number_integer() ? body[key].get<int64_t>() : 0;
}

constexpr const char* kHomeland = "homeland";

bool IsHomeland(std::string_view kind, const Json& body) {
    return kind == ranking_kinds::kRuntime && Text(body, "rankId") == kHomeland;
}

/// The board of a request: its kind, its id, and for a board by war zone the zone. The homeland has a board for each
/// season, which the request names by its version.
std::string BoardOf(const Json& body, std::string_view kind, bool partitioned) {
    if (IsHomeland(kind, body)) return RankingBoardKey(kind, kHomeland, Number(body, "version"), 0);
    return RankingBoardKey(kind, Text(body, "rankId"), partitioned ? Number(body, "partitionId") : 0,
                           Number(body, "mode"));
}

/// A homeland score is the ladder score of the base that the game server keeps, whatever the request says, and
/// replaces the last one, since trophies fall; a write without a card keeps the card.
void PutHomeland(Database& db, const DataSets& tables, const std::string& board, const Json& body,
                 const std::string& sender, int64_t nowMillis) {
    const std::string uid = Text(body, "uid");
    if (uid != sender) throw std::invalid_argument("a score for another player than the sender's");
    const RankBounds bounds = RankCeilings::Of(db, tables, uid, kHomeland, nowMillis);
    WriteHomelandScore(db, board, uid, std::max<int64_t>(bounds.highest, 0), Text(body, "userInfo"));
}

/// Whether the game has a board of this id written by this kind of write: the boss rush's with a time, the homeland's
/// at run time, every other by war zone, and a stage's two boards for each stage.
bool IsGameBoard(std::string_view kind, const std::string& rankId) {
    if (kind == ranking_kinds::kTimed) return rankId == "boss_rush";
    if (kind != ranking_kinds::kZone) return false;
    for (const std::string_view board : {"illegal_zone", "world_boss", "endless_mode", "power", "trial_field"}) {
        if (rankId == board) return true;
    }
    return RankCeilings::IsStageBoard(rankId);
}

/// The player that a score's card names, when it reads as the game's card of that board: a stage's card names its
/// player, the other boards' cards the application, which a reader replaces by the entry's player.
std::string CardPlayer(const ServerKeys& keys, const std::string& rankId, const std::string& card) {
    const std::optional<std::string> bytes = wire::AesDecryptFromBase64(card, keys.httpKey, keys.httpIv);
    if (!bytes) return {};
    if (RankCeilings::IsStageBoard(rankId)) {
        StageRankingShowData stage;
        return stage.ParseFromString(*bytes) ? stage.uuid() : std::string();
    }
    ReqCommitRankingList plain;
    return plain.ParseFromString(*bytes) ? plain.uuid() : std::string();
}

/// A player writes only its own card: one that names another account is refused.
void RefuseOthersCard(Database& db, const ServerKeys& keys, const Json& body, const std::string& sender) {
    const std::string named = CardPlayer(keys, Text(body, "rankId"), Text(body, "userInfo"));
    if (!named.empty() && named != sender && Accounts::ByUuid(db, named))
        throw std::invalid_argument("a card that names another player");
}

void Put(Database& db, const DataSets& tables, const std::string& board, const Json& body, std::string_view kind,
         const std::string& sender, int64_t nowMillis, bool zoneFlown) {
    const bool timed = kind == ranking_kinds::kTimed;
    const std::string uid = Text(body, "uid");
    if (uid.empty()) throw std::invalid_argument("no player");
    if (uid != sender) throw std::invalid_argument("a score for another player than the sender's");
    const int64_t told = timed ? static_cast<int32_t>(Number(body, "score")) : Number(body, "score");
    const std::string rankId = Text(body, "rankId");
    if (!IsGameBoard(kind, rankId)) throw std::invalid_argument("a board that the game does not have");
    const RankBounds bounds = RankCeilings::Of(db, tables, uid, rankId, nowMillis, zoneFlown);
    if (bounds.Empty()) throw std::invalid_argument("a score on a board that the player's record does not reach");
    const int64_t score = std::clamp(told, bounds.lowest, bounds.highest);
    if (score != told) engine::Log::Warning("The ranking service cuts a score of {} on {} to {}", told, rankId, score);
    db.Execute(
        "INSERT INTO rankings (board, uid, score, timer, user_info) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (board, uid) DO UPDATE SET user_info = excluded.user_info, "
        "timer = CASE WHEN excluded.score > score THEN excluded.timer ELSE timer END, "
        "score = MAX(score, excluded.score)",
        {board, uid, score, Number(body, "timer"), Text(body, "userInfo")});
}

Json Page(Database& db, const std::string& board, bool timed) {
    Json list = Json::array();
    db.Query("SELECT uid, user_info, score, timer FROM rankings WHERE board = ? ORDER BY score DESC, uid LIMIT ?",
             {board, kPageSize}, [&](const Row& row) {
                 Json entry{{"uid", row.Text(0)}, {"userInfo", row.Text(1)}, {"score", row.Int(2)}};
                 if (timed) entry["timer"] = row.Int(3);
                 list.push_back(std::move(entry));
             });
    return list;
}

struct Endpoint {
    const char* function;
    const char* kind;
    bool put;
    bool timed;
    bool partitioned;
};

constexpr Endpoint kEndpoints[] = {
    {"Rank_SetRankFromHttp", "zone", true, false, true},    {"Rank_GetRankFromHttp", "zone", false, false, true},
    {"Rank_SetRankWithTimer", "timed", true, true, true},   {"Rank_GetRankWithTimer", "timed", false, true, true},
    {"Rank_SetRuntimeRank", "runtime", true, false, false}, {"Rank_GetRuntimeRank", "runtime", false, false, false},
};

}  // namespace

void SeedHomelandBoard(Database& db, const std::string& board) {
    const std::string standing = RankingBoardKey(ranking_kinds::kRuntime, kHomeland, 0, 0);
    if (board == standing) return;
    db.Execute(
        "INSERT OR IGNORE INTO rankings (board, uid, score, timer, user_info) "
        "SELECT ?, uid, score, timer, user_info FROM rankings WHERE board = ?",
        {board, standing});
}

void WriteHomelandScore(Database& db, const std::string& board, const std::string& uuid, int64_t score,
                        const std::string& card) {
    SeedHomelandBoard(db, board);
    if (card.empty()) {
        // Without a card there is nothing to list: only a player on the board already moves.
        db.Execute("UPDATE rankings SET score = ? WHERE board = ? AND uid = ?", {score, board, uuid});
        return;
    }
    db.Execute(
        "INSERT INTO rankings (board, uid, score, timer, user_info) VALUES (?, ?, ?, 0, ?) "
        "ON CONFLICT (board, uid) DO UPDATE SET score = excluded.score, user_info = excluded.user_info",
        {board, uuid, score, card});
}

std::string RankingBoardKey(std::string_view kind, std::string_view rankId, int64_t partitionId, int64_t mode) {
    return Json::array({std::string(kind), std::string(rankId), partitionId, mode}).dump();
}

void AddRankingRoutes(HttpGate& server, const HttpContext& context) {
    for (const Endpoint& endpoint : kEndpoints) {
        const std::string path = std::string("/default/") + endpoint.function;
        server.Post(path, [context, endpoint](const httplib::Request& request, httplib::Response& response) {
            Json reply{{"error", 0}, {"rankId", ""}};
            try {
                const std::string authorization = request.get_header_value(HttpSessions::kHeader);
                const Json body = Json::parse(request.body);
                if (!body.is_object()) throw std::invalid_argument("not an object");
                const std::string board = BoardOf(body, endpoint.kind, endpoint.partitioned);
                reply["rankId"] = Text(body, "rankId");
                if (endpoint.partitioned) {
                    reply["partitionId"] = Number(body, "partitionId");
                    reply["countryId"] = Text(body, "countryId", kGlobalCountry);
                }
                // Asked before the store's lock, which the service's judge shares.
                const bool zoneFlown = context.service.Judges(judged::kActivity);
                context.service.Locked([&](Database& db) {
                    if (IsHomeland(endpoint.kind, body)) SeedHomelandBoard(db, board);
                    if (endpoint.put) {
                        const std::optional<std::string> sender = HttpSessions::AccountOf(db, authorization);
                        if (!sender) throw std::invalid_argument("a score with no session");
                        db.InTransaction([&] {
                            RefuseOthersCard(db, context.keys, body, *sender);
                            if (IsHomeland(endpoint.kind, body)) {
                                PutHomeland(db, context.service.Tables(), board, body, *sender, context.service.Now());
                            } else {
                                Put(db, context.service.Tables(), board, body, endpoint.kind, *sender,
                                    context.service.Now(), zoneFlown);
                            }
                        });
                    } else {
                        reply["rankArray"] = Page(db, board, endpoint.timed);
                    }
                    return 0;
                });
            } catch (const std::exception& error) {
                engine::Log::Warning("The ranking service refuses a request: {}", error.what());
                reply["error"] = 1;
            }
            response.set_content(reply.dump(), "application/json");
        });
    }
}

}  // namespace backend
