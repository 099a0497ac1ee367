// The ranking service: boards of scores, each player's best, highest first. The card that comes with a score is
// kept as it came and never read.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend/core/Service.h"
#include "backend/http/HttpRoutes.h"
#include "backend/store/Database.h"
#include "engine/core/base/Log.h"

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

/// The board of a request: timed, partitioned by war zone and country, or kept by version.
std::string BoardOf(const Json& body, const char* kind) {
    return Json::array({kind, Text(body, "appId"), Text(body, "rankId"), Number(body, "partitionId"),
                        Text(body, "countryId", kGlobalCountry), Number(body, "mode"), Number(body, "version"),
                        Text(body, "country")})
        .dump();
}

void Put(Database& db, const std::string& board, const Json& body, bool timed) {
    const std::string uid = Text(body, "uid");
    if (uid.empty()) throw std::invalid_argument("no player");
    const int64_t score = timed ? static_cast<int32_t>(Number(body, "score")) : Number(body, "score");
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

void AddRankingRoutes(httplib::Server& server, const HttpContext& context) {
    context.service.Locked([](Database& db) {
        db.ExecuteScript(R"(
            CREATE TABLE IF NOT EXISTS rankings (
                board TEXT NOT NULL,
                uid TEXT NOT NULL,
                score INTEGER NOT NULL,
                timer INTEGER NOT NULL,
                user_info TEXT NOT NULL,
                PRIMARY KEY (board, uid));
        )");
        return 0;
    });
    for (const Endpoint& endpoint : kEndpoints) {
        const std::string path = std::string("/default/") + endpoint.function;
        server.Post(path, [context, endpoint](const httplib::Request& request, httplib::Response& response) {
            Json reply{{"error", 0}, {"rankId", ""}};
            try {
                const Json body = Json::parse(request.body);
                if (!body.is_object()) throw std::invalid_argument("not an object");
                const std::string board = BoardOf(body, endpoint.kind);
                reply["rankId"] = Text(body, "rankId");
                if (endpoint.partitioned) {
                    reply["partitionId"] = Number(body, "partitionId");
                    reply["countryId"] = Text(body, "countryId", kGlobalCountry);
                }
                context.service.Locked([&](Database& db) {
                    if (endpoint.put) {
                        db.InTransaction([&] { Put(db, board, body, endpoint.timed); });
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
