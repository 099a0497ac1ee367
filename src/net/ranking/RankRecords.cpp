/*
 * Binds record fields to their JSON keys, base record first; Keys is not virtual, so it must be
 * called on the full type, as a ReqSetRankData handled through a RankRequest reference would lose
 * four of its eight keys.
 */
#include "net/ranking/RankRecords.h"

void RankRequest::Keys(Section& keys) {
    keys.Key("appId", appId);
    keys.Key("uid", uid);
    keys.Key("userInfo", userInfo);
    keys.Key("rankId", rankId);
}

void ReqGetRankData::Keys(Section& keys) {
    RankRequest::Keys(keys);
    keys.Key("partitionId", partitionId);
    keys.Key("countryId", countryId);
    keys.Key("mode", mode);
}

void ReqSetRankData::Keys(Section& keys) {
    ReqGetRankData::Keys(keys);
    keys.Key("score", score);
}

// Extends the get request rather than ReqSetRankData, whose score has 64 bits where this one has
// 32.
void ReqSetRankDataWithTimer::Keys(Section& keys) {
    ReqGetRankData::Keys(keys);
    keys.Key("score", score);
    keys.Key("timer", timer);
}

// ReqGetRuntimeRankData inherits these keys, so a query carries score and version too.
void ReqSetRuntimeRank::Keys(Section& keys) {
    RankRequest::Keys(keys);
    keys.Key("score", score);
    keys.Key("version", version);
    keys.Key("country", country);
}

void RespSetRuntimeRankData::Keys(Section& keys) {
    keys.Key("error", error);
    keys.Key("rankId", rankId);
}

void RespSetRankData::Keys(Section& keys) {
    RespSetRuntimeRankData::Keys(keys);
    keys.Key("partitionId", partitionId);
    keys.Key("countryId", countryId);
}
