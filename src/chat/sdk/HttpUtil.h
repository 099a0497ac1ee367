#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/Singleton.h"

namespace VelkChat {

namespace Utils {

/// The cipher of the game's own chat routes: AES-256-CBC with PKCS#7 padding and the HTTP vector, as Base64 text.
class AesHelper {
public:
    static const std::string& IvBytes();
    /// A key of 32 characters or more as it is; a shorter one of 16 or more is filled up from the vector.
    static std::string Key(std::string_view keyText);
    /// Throws std::invalid_argument for an unusable key.
    static std::string Encrypt(std::string_view bytes, std::string_view keyText);
    /// Throws std::invalid_argument for text that does not decipher.
    static std::string Decrypt(std::string_view text, std::string_view keyText);
};

}  // namespace Utils

/// The chat's HTTP requests, each a routine on the main thread that answers its handler once from the frame that
/// completes it: JSON in the service's envelope, or enciphered protocol buffers for the game's own routes.
class HttpUtil final : public Utils::Singleton<HttpUtil> {
public:
    enum class HttpReqMethod { Get = 0, Post = 1 };

    static constexpr std::string_view LogPrefix = "【 HttpUtil 】: ";
    static constexpr int HttpRequestTimeout = 10;
    /// The key of enciphered bodies, a setting.
    static std::string EncryptKey();

    /// The envelope's `data` as JSON text when the reply's code is Ok, else nothing. What `onReply` throws answers
    /// `onFailure` with ServerUnknownError, or SerializationFailed for a JSON fault.
    void HttpPost(const std::string& url, std::string requestJson,
                  std::function<void(int32_t code, const std::string* dataJson)> onReply,
                  std::function<void(int32_t code)> onFailure);

    /// For a protocol-buffer reply type T: (Ok, the message), or (a failure code, an empty message).
    template <class T>
    void DoHttpRequest(HttpReqMethod method, const std::string& url, std::string requestBytes,
                       std::function<void(int32_t, const T&)> handler) {
        DoHttpRequest(
            method, url, std::move(requestBytes),
            [handler](const std::string& plain) {
                T message;
                if (!message.ParseFromString(plain)) throw std::invalid_argument("the reply is no such message");
                handler(ChatErrorCode::Ok, message);
            },
            [handler](int32_t code) { handler(code, T()); });
    }
    void DoHttpRequest(HttpReqMethod method, const std::string& url, std::string requestBytes,
                       std::function<void(const std::string& plain)> onReply,
                       std::function<void(int32_t code)> onFailure);
};

}  // namespace VelkChat
