#include "backend/HttpCheat.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "backend/store/Database.h"

int HttpCheat::Score(const std::string& function, const std::string& board, int64_t score, const std::string& card) {
    const nlohmann::json body{{"appId", "3017"},  {"uid", uuid},    {"rankId", board},
                              {"partitionId", 1}, {"score", score}, {"userInfo", card}};
    const auto answer = http.Post("/default/" + function, Session(), body.dump(), "application/json");
    REQUIRE(answer);
    return nlohmann::json::parse(answer->body)["error"].get<int>();
}

int64_t HttpCheat::Kept(HostileServer& server, const std::string& board) {
    backend::Database db(server.StoreFile());
    return std::stoll(db.QueryText("SELECT CAST(score AS TEXT) FROM rankings WHERE uid = ? AND board LIKE ?",
                                   {uuid, "%\"" + board + "\"%"})
                          .value_or("-1"));
}
