#pragma once

#include <string>
#include <string_view>

#include "framework/collections/ConcurrentQueue.h"
#include "framework/singletons/Singleton.h"
#include "net/http/NetCache.h"
#include "net/http/NetResponse.h"

/// Sends the requests of the HTTP API, enciphered, one after another. A status of 400 or more opens the error window
/// and repeats the request when that is closed, holding up the rest; any other outcome goes to the callback.
class HTTPSendClient final : public Singleton<HTTPSendClient> {
public:
    /// Real seconds after which a server that says nothing counts as unreachable.
    static constexpr double kTransferSeconds = 60;

    /// A custom path replaces the one of the message's class.
    Handle<HTTPSendClient> StartSend(const std::shared_ptr<Protocol<>>& message, SendType sendType,
                                     ResponseCallback callback, std::string customPath = {});
    /// The count and the time have no effect.
    Handle<HTTPSendClient> StartSend(const std::shared_ptr<Protocol<>>& message, SendType sendType, int count, int time,
                                     ResponseCallback callback, std::string customPath = {}) {
        return StartSend(message, sendType, std::move(callback), std::move(customPath));
    }
    Handle<HTTPSendClient> StartSend(NetCache kept, ResponseCallback callback, std::string customPath = {});
    /// Its requests end without a callback. The next use makes a new client.
    void AbortAndDestroy();

    static const std::string& EncryptKey();
    /// These two throw std::invalid_argument when the key is unusable.
    static std::string Encrypt(std::string_view bytes);
    static std::string UEncrypt(std::string_view bytes) { return Encrypt(bytes); }
    static std::optional<std::string> Decrypt(std::string_view text);

    bool IsQuitLoop = false;

private:
    struct RequestData {
        double _StartTime;
        SendType _SendType;
        NetCache _SendData;
        std::string _CustomPath;
        ResponseCallback _Callback;
    };

    void OnEnable() override;
    /// Unlike other singletons, this one may be made again.
    void OnDestroy() override {}

    Routine RequestLoop();
    Routine Deliver(RequestData request);

    ConcurrentQueue<RequestData> dataQueue;
    RoutineHandle mLoop_;
};
