#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/files/Section.h"

// What the ranking service is sent and what it answers, as JSON objects whose keys are the fields' names. Each record
// lists its keys once, for writing and for reading.

/// The country of a board that is the same for all.
inline constexpr const char* kGlobalRankCountry = "DefaultGlobal";

/// What every request starts with.
struct RankRequest {
    void Keys(Section& keys);

    std::string appId;
    std::string uid;
    /// Opaque to the service.
    std::string userInfo;
    std::string rankId;
};

struct ReqGetRankData : RankRequest {
    void Keys(Section& keys);

    int32_t partitionId = 0;
    std::string countryId = kGlobalRankCountry;
    int32_t mode = 0;
};

struct ReqSetRankData : ReqGetRankData {
    void Keys(Section& keys);

    int64_t score = 0;
};

struct ReqSetRankDataWithTimer : ReqGetRankData {
    void Keys(Section& keys);

    int32_t score = 0;
    int32_t timer = 0;
};

struct ReqSetRuntimeRank : RankRequest {
    void Keys(Section& keys);

    int64_t score = 0;
    int32_t version = 0;
    std::string country;
};

struct ReqGetRuntimeRankData : ReqSetRuntimeRank {};

/// One player's place on a board.
template <class Score, bool kTimed>
struct RankEntry {
    void Keys(Section& keys) {
        keys.Key("uid", uid);
        keys.Key("userInfo", userInfo);
        keys.Key("score", score);
        if (kTimed) keys.Key("timer", timer);
    }

    std::string uid;
    std::string userInfo;
    Score score = 0;
    int32_t timer = 0;
};

using RankData = RankEntry<int64_t, false>;
using RankDataWithTimer = RankEntry<int32_t, true>;

struct RespSetRuntimeRankData {
    void Keys(Section& keys);

    int32_t error = 0;
    std::string rankId;
};

struct RespSetRankData : RespSetRuntimeRankData {
    void Keys(Section& keys);

    int32_t partitionId = 0;
    std::string countryId = kGlobalRankCountry;
};

/// Writes or reads a list of such records. An element keeps the defaults of the keys that it lacks.
template <class Record>
void RecordListKeys(Section& keys, std::string_view name, std::vector<Record>& list) {
    keys.PutObjects(name, list, [](Section& element, Record& record) { record.Keys(element); });
    keys.GetObjects(name, [&](Section& element) { list.emplace_back().Keys(element); });
}

/// A reply with a page of a board.
template <class Reply, class Entry>
struct RankPage : Reply {
    void Keys(Section& keys) {
        Reply::Keys(keys);
        RecordListKeys(keys, "rankArray", rankArray);
    }

    std::vector<Entry> rankArray;
};

using RespGetRankData = RankPage<RespSetRankData, RankData>;
using RespGetRankDataWithTimer = RankPage<RespSetRankData, RankDataWithTimer>;
using RespGetRuntimeRankData = RankPage<RespSetRuntimeRankData, RankData>;

/// Lets a list be written as an object.
template <class Record>
struct Serialization {
    void Keys(Section& keys) { RecordListKeys(keys, "target", target); }
    std::vector<Record>& ToList() { return target; }

    std::vector<Record> target;
};
