#pragma once

#include <functional>

#include "net/http/Protocol.h"

template <class T = void>
class NetResponse;

/// What came of an HTTP request. Success only says that the exchange is over; whether it brought a usable message is
/// for NetResponse<T>::ConvertForm to say.
template <>
class NetResponse<void> {
public:
    explicit NetResponse(IProtocol::Bytes bytes, int64_t responseCode = 0)
        : data(Protocol<>::CreateBy(std::move(bytes))), ResponseCode(responseCode) {}
    NetResponse(int64_t responseCode, bool isTimeOut) : ResponseCode(responseCode), IsTimeOut(isTimeOut) {}

    bool IsSuccess() const { return data != nullptr; }

    std::shared_ptr<IProtocol> data;
    /// The HTTP status; 0 when no whole reply came.
    int64_t ResponseCode = 0;
    bool IsTimeOut = false;
};

/// A reply read as a T.
template <class T>
class NetResponse {
public:
    /// Nothing unless the reply's bytes are a T.
    static std::optional<NetResponse> ConvertForm(const NetResponse<>& reply) {
        auto typed = reply.data ? Protocol<T>::CreateBy(reply.data->BuildPacket()) : nullptr;
        return typed ? std::optional(NetResponse{std::move(typed), reply}) : std::nullopt;
    }

    bool IsSuccess() const { return data && resp.IsSuccess(); }
    bool IsTimeOut() const { return !data && resp.IsTimeOut; }

    std::shared_ptr<Protocol<T>> data;
    NetResponse<> resp;
};

using ResponseCallback = std::function<void(const NetResponse<>& reply)>;
