/*
 * Sends the chat's HTTP requests in two forms. HttpPost sends plain JSON with session headers and
 * unpacks a reply made of a code and optional data; DoHttpRequest enciphers a Post body and
 * deciphers the reply through the AesHelper wrappers around Velk::Net. Both start a routine that
 * waits for the request and then calls a handler, turning exceptions from the reply's handling
 * into error codes.
 */
#include "chat/sdk/HttpUtil.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/MainThreadCall.h"
#include "engine/platform/HttpRequest.h"
#include "net/NetSettings.h"
#include "net/http/AesHelper.h"
#include "net/http/BackEndEnvelope.h"

namespace VelkChat {

namespace Utils {

const std::string& AesHelper::IvBytes() {
    return Velk::Net::AesHelper::IvBytes();
}

std::string AesHelper::Key(std::string_view keyText) {
    return Velk::Net::AesHelper::Key(keyText);
}

std::string AesHelper::Encrypt(std::string_view bytes, std::string_view keyText) {
    return Velk::Net::AesHelper::Encrypt(bytes, keyText);
}

std::string AesHelper::Decrypt(std::string_view text, std::string_view keyText) {
    std::optional<std::string> plain = Velk::Net::AesHelper::Decrypt(text, keyText);
    // The helper beneath reports failure as an empty optional; an exception instead lets
    // DoHttpRequest handle it in the same catch as a reply handler that throws.
    if (!plain) throw std::invalid_argument("the body does not decipher");
    return std::move(*plain);
}

}  // namespace Utils

std::string HttpUtil::EncryptKey() {
    return NetSettings::Current().chatKey;
}

void HttpUtil::HttpPost(const std::string& url, std::string requestJson,
                        std::function<void(int32_t, const std::string*)> onReply,
                        std::function<void(int32_t)> onFailure) {
    // The lambda owns copies of the url, body and handlers, because the routine goes on after
    // HttpPost has returned.
    StartRoutine(
        [url, requestJson = std::move(requestJson), onReply = std::move(onReply),
         onFailure = std::move(onFailure)]() -> Routine {
            // The player's session ticket, as the broker's login has it: a room's history is the room's members' own.
            const auto request = HttpRequest::Send({.method = HttpMethod::ePost,
                                                    .url = url,
                                                    .headers = BackEndEnvelope::SessionHeaders(),
                                                    .body = requestJson,
                                                    .timeoutSeconds = HttpRequestTimeout});
            co_await request->Done();
            // A network error is reported as ServerTimeout whatever its cause. Other outcomes go
            // on to the body, where an HTML error page, for example, ends as SerializationFailed.
            if (request->GetOutcome() == HttpRequest::Outcome::eNetworkError) {
                DkvLogger::D(
                    fmt::format("{0}request path: {1} timeout in ${2} seconds!", LogPrefix, url, HttpRequestTimeout));
                onFailure(ChatErrorCode::ServerTimeout);
                co_return;
            }
            const std::string& body = request->Body();
            DkvLogger::D(fmt::format("{0}http post to path {1} request ===> {2} ,\nresponse <== {3}", LogPrefix, url,
                                     requestJson, body));
            try {
                // Checked before parsing, since the parser would throw a JSON exception for empty
                // text and the failure would become SerializationFailed instead of
                // ServerUnknownError.
                if (body.empty()) throw std::runtime_error("empty reply");
                const nlohmann::json envelope = nlohmann::json::parse(body);
                if (!envelope.is_object()) throw std::runtime_error("the reply is no envelope");
                // A code is a whole number that fits; anything else is no reply of the service's.
                const nlohmann::json& field = envelope.at("code");
                // Both 1.0 and "0" fail the integer test. The range test protects the cast below:
                // 3000000000 exceeds 2147483647 and is refused instead of turning negative.
                if (!field.is_number_integer() || field.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                    field.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                    DkvLogger::E(
                        fmt::format("{0}request path: {1}, error: the code is no whole number", LogPrefix, url));
                    onFailure(ChatErrorCode::SerializationFailed);
                    co_return;
                }
                const auto code = static_cast<int32_t>(field.get<int64_t>());
                if (code != ChatErrorCode::Ok) {
                    // Another code is still an answer from the service, so it goes to onReply,
                    // with a null pointer in place of data.
                    onReply(code, nullptr);
                    co_return;
                }
                // The text stays JSON, so a string keeps its quotes, and a missing field reads
                // like an explicit null. With Ok the pointer is never null.
                const std::string data = envelope.contains("data") ? envelope["data"].dump() : std::string("null");
                onReply(code, &data);
            } catch (const nlohmann::json::exception& failure) {
                // This clause must precede the general one: json::exception derives from
                // std::exception and would otherwise be reported as ServerUnknownError.
                DkvLogger::E(fmt::format("{0}request path: {1}, error:{2}", LogPrefix, url, failure.what()));
                onFailure(ChatErrorCode::SerializationFailed);
            } catch (const std::exception& failure) {
                DkvLogger::E(fmt::format("{0}request path: {1}, error:{2}", LogPrefix, url, failure.what()));
                onFailure(ChatErrorCode::ServerUnknownError);
            }
        },
        "HttpPost");
}

void HttpUtil::DoHttpRequest(HttpReqMethod method, const std::string& url, std::string requestBytes,
                             std::function<void(const std::string&)> onReply, std::function<void(int32_t)> onFailure) {
    HttpOptions options{.method = method == HttpReqMethod::Get ? HttpMethod::eGet : HttpMethod::ePost,
                        .url = url,
                        .timeoutSeconds = HttpRequestTimeout};
    try {
        // Only a Post has a body; for a Get requestBytes goes unused and the key matters for the
        // reply alone.
        if (method == HttpReqMethod::Post) options.body = Utils::AesHelper::Encrypt(requestBytes, EncryptKey());
    } catch (const std::exception& failure) {
        DkvLogger::D(fmt::format("{0}request url: {1} cannot be enciphered: {2}", LogPrefix, url, failure.what()));
        // No routine runs yet at this point, so the failure is queued to keep onFailure from
        // running inside the caller's own call.
        MainThreadCall::AddCall([onFailure] { onFailure(ChatErrorCode::ServerUnknownError); });
        return;
    }
    StartRoutine(
        [url, options = std::move(options), onReply = std::move(onReply),
         onFailure = std::move(onFailure)]() -> Routine {
            const auto request = HttpRequest::Send(options);
            co_await request->Done();
            if (request->GetOutcome() == HttpRequest::Outcome::eNetworkError) {
                DkvLogger::D(
                    fmt::format("{0}request url: {1} timeout in {2} seconds!", LogPrefix, url, HttpRequestTimeout));
                onFailure(ChatErrorCode::ServerTimeout);
                co_return;
            }
            try {
                // The try covers onReply too: the template overload throws when the plain bytes do
                // not parse as its message, which then ends as ServerUnknownError.
                onReply(Utils::AesHelper::Decrypt(request->Body(), EncryptKey()));
            } catch (const std::exception& failure) {
                DkvLogger::D(fmt::format("{0}request path: {1} content: {2}, error: {3}", LogPrefix, url,
                                         request->Body(), failure.what()));
                onFailure(ChatErrorCode::ServerUnknownError);
            }
        },
        "DoHttpRequest");
}

}  // namespace VelkChat
