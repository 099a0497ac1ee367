/*
 * Sends each ranking operation through one shared coroutine. The public methods turn their record
 * into JSON and pass it to postData, which posts it, waits for the transfer, reads the body into
 * the reply type that the handler's own type names, and calls that handler. The Keys methods name
 * a record's fields, for ToJson when a request is written and for ReadReply when a reply is
 * filled. The session headers are shared static state that postData copies, so they have to be set
 * beforehand.
 */
#include "net/ranking/VelkRank.h"

#include "engine/platform/HttpRequest.h"

namespace {

/// Gives the error, or nothing when the reply has been read.
std::optional<std::string> ReadReply(const HttpRequest& transfer, const Section::Keys& keys) {
    if (!transfer.Succeeded()) return transfer.Error();
    try {
        if (Section::Read(transfer.Body(), keys)) return std::nullopt;
        return "The reply is no JSON object";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// The arguments come by value because the coroutine keeps them in its frame while it waits;
// references could outlive the caller's strings.
template <class Reply>
Routine postData(std::string url, std::string body, VelkRank::Handler<Reply> handler) {
    HttpOptions post{.method = HttpMethod::ePost, .url = std::move(url), .body = std::move(body)};
    post.headers = VelkRank::SessionHeaders();
    // Set after the session's headers are copied in, so it replaces a Content-Type among them.
    post.headers["Content-Type"] = "application/json";
    const auto transfer = HttpRequest::Send(post);
    co_await transfer->Done();

    Reply reply;
    const auto error = ReadReply(*transfer, [&](Section& keys) { reply.Keys(keys); });
    // Reading may fail with some fields already filled, so on an error the handler gets null and
    // not the half-read reply. The pointer ends with the coroutine: a handler that needs the data
    // later must copy it.
    if (handler) handler(error ? nullptr : &reply, error.value_or(""));
}

}  // namespace

Routine VelkRank::PutRankData(std::string url, ReqSetRankData request, Handler<RespSetRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::GetRankData(std::string url, ReqGetRankData request, Handler<RespGetRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::PutRankDataWithTimer(std::string url, ReqSetRankDataWithTimer request,
                                       Handler<RespSetRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::GetRankDataWithTimer(std::string url, ReqGetRankData request,
                                       Handler<RespGetRankDataWithTimer> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::PutRuntimeRankData(std::string url, ReqSetRuntimeRank request,
                                     Handler<RespSetRuntimeRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::GetRuntimeRankData(std::string url, ReqGetRuntimeRankData request,
                                     Handler<RespGetRuntimeRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::PutRankDataV2(std::string url, RequestPutRankData request, Handler<ResponsePutRankData> handler) {
    return postData(url, ToJson(request), handler);
}

Routine VelkRank::GetRankDataV2(std::string url, RequestGetRankData request, Handler<ResponseGetRankData> handler) {
    return postData(url, ToJson(request), handler);
}

void VelkRank::RequestGetRankData::Keys(Section& keys) {
    // Keys is not virtual and hides the base's, so the inherited fields are listed only through
    // this call.
    RankRequest::Keys(keys);
    keys.Key("partitionId", partitionId);
    keys.Key("version", version);
}

void VelkRank::RequestPutRankData::Keys(Section& keys) {
    RequestGetRankData::Keys(keys);
    keys.Key("score", score);
    keys.Key("timer", timer);
}

void VelkRank::ResponsePutRankData::Keys(Section& keys) {
    RespSetRuntimeRankData::Keys(keys);
    keys.Key("partitionId", partitionId);
}
