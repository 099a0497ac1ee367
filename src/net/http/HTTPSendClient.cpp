/*
 * Queues requests and sends them in order: StartSend only enqueues, RequestLoop takes out one
 * request at a time, and Deliver sends it, repeats it where needed and passes the deciphered reply
 * to the callback. Put takes the address and session headers from BackEnd and enciphers the body
 * with the key from NetSettings.
 */
#include "net/http/HTTPSendClient.h"

#include "engine/platform/HttpRequest.h"
#include "net/NetHost.h"
#include "net/NetSettings.h"
#include "net/http/AesHelper.h"
#include "net/http/BackEnd.h"
#include "net/log/Debugger.h"

namespace {

/// Null when the request cannot be made, which is logged.
std::shared_ptr<HttpRequest> Put(const NetCache& request, const std::string& customPath) {
    std::shared_ptr<HttpRequest> transfer;
    Guarded("sending an HTTP request", [&] {
        const IProtocol::Bytes bytes = request.data ? request.data->BuildPacket() : std::nullopt;
        // Address, headers and body are built anew for each attempt, so a repeat carries the
        // session ticket of that moment.
        transfer = HttpRequest::Send({.method = HttpMethod::ePut,
                                      .url = BackEnd::GetURL(request.sendCode, customPath),
                                      .headers = BackEnd::SessionHeaders(),
                                      .body = HTTPSendClient::Encrypt(bytes.value_or("")),
                                      .timeoutSeconds = HTTPSendClient::kTransferSeconds});
    });
    return transfer;
}

NetResponse<> ResponseOf(const HttpRequest* transfer) {
    // A failed transfer gives a response with neither text nor status. One that succeeded but
    // cannot be deciphered has its status and no text.
    if (!transfer || !transfer->Succeeded()) return NetResponse<>(std::nullopt);
    return NetResponse<>(HTTPSendClient::Decrypt(transfer->Body()), transfer->Status());
}

Routine AskToRetry() {
    // The flag is shared with the window's handler, so it stays valid even if this routine is gone
    // when the window closes.
    const auto closed = std::make_shared<bool>(false);
    NetHost::Current().ShowDownloadError([closed] { *closed = true; });
    co_await Until([closed] { return *closed; });
}

}  // namespace

Handle<HTTPSendClient> HTTPSendClient::StartSend(const std::shared_ptr<Protocol<>>& message, SendType sendType,
                                                 ResponseCallback callback, std::string customPath) {
    dataQueue.Enqueue({Time::RealNow(), sendType, NetCache::Of(message), std::move(customPath), std::move(callback)});
    return this;
}

Handle<HTTPSendClient> HTTPSendClient::StartSend(NetCache kept, ResponseCallback callback, std::string customPath) {
    dataQueue.Enqueue({Time::RealNow(), SendType::eCache, std::move(kept), std::move(customPath), std::move(callback)});
    return this;
}

void HTTPSendClient::AbortAndDestroy() {
    Debugger::Log(Debugger::Level::Info, Debugger::Type::eNet, "DoDestroy NetNode " + GetNode().Name() + " *****");
    GetNode().DestroyNow();
}

const std::string& HTTPSendClient::EncryptKey() {
    return NetSettings::Current().httpKey;
}

std::string HTTPSendClient::Encrypt(std::string_view bytes) {
    return Velk::Net::AesHelper::Encrypt(bytes, EncryptKey());
}

std::optional<std::string> HTTPSendClient::Decrypt(std::string_view text) {
    return Velk::Net::AesHelper::Decrypt(text, EncryptKey());
}

void HTTPSendClient::OnEnable() {
    // A second loop on the same queue would send requests side by side and lose their order.
    if (!mLoop_.IsRunning()) mLoop_ = StartRoutine(RequestLoop());
}

Routine HTTPSendClient::RequestLoop() {
    while (true) {
        // Waiting a frame on each pass keeps the loop from spinning on an empty queue and blocking
        // the game.
        co_await NextFrame();
        if (IsQuitLoop && dataQueue.Count() > 0) co_return;
        if (std::optional<RequestData> request = dataQueue.TryDequeue()) co_await Deliver(std::move(*request));
    }
}

Routine HTTPSendClient::Deliver(RequestData request) {
    std::shared_ptr<HttpRequest> transfer;
    // The loop ends when no request could be made, which leaves the transfer null, or when the
    // outcome is not an HTTP error. A status of 503 therefore asks and sends again, while an
    // unreachable server goes on to the callback with an empty response.
    while ((transfer = Put(request._SendData, request._CustomPath))) {
        co_await transfer->Done();
        if (transfer->GetOutcome() != HttpRequest::Outcome::eHttpError) break;
        co_await AskToRetry();
    }
    // The guard keeps an exception from the callback out of RequestLoop, which still has later
    // requests to send.
    if (request._Callback) Guarded("an HTTP reply's handler", [&] { request._Callback(ResponseOf(transfer.get())); });
}
