/*
 * Sends sample requests to the ranking service and logs the replies. Each method builds a request
 * for one of two boards and starts a VelkRank call as a routine, with a LogAs callback for the
 * outcome. A put and its get name the same board, so the list can show whether the score arrived.
 */
#include "net/ranking/RankDemo.h"

#include "engine/core/data/Register.h"
#include "net/ranking/VelkRank.h"

namespace {

// Only the pointer is captured, so `operation` must outlive the request, as a literal does. The
// callback is generic to serve every reply type; a null reply means that the error text is logged
// instead.
auto LogAs(const char* operation) {
    return [operation](const auto* reply, const std::string& error) {
        if (reply) {
            Log::Info("{} Json化:{}", operation, VelkRank::ToJson(*reply));
        } else {
            Log::Info("{}:{}", operation, error);
        }
    };
}

// The inner braces fill RankRequest; partitionId, countryId and mode keep their defaults.
ReqGetRankData TimedBoard() {
    return {{.appId = "test_lambda", .uid = "test_123456", .userInfo = "test_123456_info", .rankId = "activity"}};
}

// Keeps the uid and userInfo of TimedBoard.
ReqGetRankData GoldBoard() {
    ReqGetRankData board = TimedBoard();
    board.appId = "2700";
    board.rankId = "gold";
    board.partitionId = 1001;
    board.mode = 1;
    return board;
}

}  // namespace

void RankDemo::PutTimedScore() {
    ReqSetRankDataWithTimer request{TimedBoard()};
    request.score = 1;
    request.timer = 50;
    StartRoutine(VelkRank::PutRankDataWithTimer(mServiceRoot_ + "/default/Rank_SetRankWithTimer", request,
                                                LogAs("GetRankData")));
}

void RankDemo::GetTimedList() {
    StartRoutine(VelkRank::GetRankDataWithTimer(mServiceRoot_ + "/default/Rank_GetRankWithTimer", TimedBoard(),
                                                LogAs("GetRankData")));
}

void RankDemo::PutScore() {
    ReqSetRankData request{GoldBoard()};
    request.score = 163;
    StartRoutine(VelkRank::PutRankData(mServiceRoot_ + "/default/SetRankFromHttp", request, LogAs("PutRankData")));
}

void RankDemo::GetList() {
    StartRoutine(VelkRank::GetRankData(mServiceRoot_ + "/default/GetRankFromHttp", GoldBoard(), LogAs("GetRankData")));
}

REGISTER_CLASS(RankDemo, Component, mServiceRoot_);
