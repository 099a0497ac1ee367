#pragma once

#include <map>

#include "engine/core/runtime/System.h"
#include "framework/Prelude.h"
#include "net/ranking/RankRecords.h"

/// The client of the ranking service. Each operation is a routine that posts one record to the address given, and ends
/// once its handler has run.
class VelkRank {
public:
    /// Gets a reply and no error, or null and an error. It may be empty.
    template <class Reply>
    using Handler = std::function<void(const Reply* reply, const std::string& error)>;

    static Routine PutRankData(std::string url, ReqSetRankData request, Handler<RespSetRankData> handler);
    static Routine GetRankData(std::string url, ReqGetRankData request, Handler<RespGetRankData> handler);
    static Routine PutRankDataWithTimer(std::string url, ReqSetRankDataWithTimer request,
                                        Handler<RespSetRankData> handler);
    static Routine GetRankDataWithTimer(std::string url, ReqGetRankData request,
                                        Handler<RespGetRankDataWithTimer> handler);
    static Routine PutRuntimeRankData(std::string url, ReqSetRuntimeRank request,
                                      Handler<RespSetRuntimeRankData> handler);
    static Routine GetRuntimeRankData(std::string url, ReqGetRuntimeRankData request,
                                      Handler<RespGetRuntimeRankData> handler);

    // The service's second form, whose boards have versions in place of countries.

    struct RequestGetRankData : RankRequest {
        void Keys(Section& keys);

        int32_t partitionId = 0;
        int32_t version = 0;
    };
    struct RequestPutRankData : RequestGetRankData {
        void Keys(Section& keys);

        uint32_t score = 0;
        int32_t timer = 0;
    };
    struct ResponsePutRankData : RespSetRuntimeRankData {
        void Keys(Section& keys);

        int32_t partitionId = 0;
    };
    using RankDataV2 = RankEntry<uint32_t, true>;
    using ResponseGetRankData = RankPage<ResponsePutRankData, RankDataV2>;

    static Routine PutRankDataV2(std::string url, RequestPutRankData request, Handler<ResponsePutRankData> handler);
    static Routine GetRankDataV2(std::string url, RequestGetRankData request, Handler<ResponseGetRankData> handler);

    /// Headers that every request carries from now on: the account's session, without which the service takes no
    /// score.
    static void SessionHeaders(std::map<std::string, std::string> headers) { mSessionHeaders_ = std::move(headers); }
    static const std::map<std::string, std::string>& SessionHeaders() { return *mSessionHeaders_; }

    template <class Record>
    static std::string ToJson(Record record) {
        return Section::Write([&](Section& keys) { record.Keys(keys); });
    }

private:
    static inline engine::PerRun<std::map<std::string, std::string>> mSessionHeaders_;
};
