#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// A message of the HTTP API on its way out or in. Its bytes are absent when they could not be had.
class IProtocol {
public:
    using Bytes = std::optional<std::string>;

    virtual ~IProtocol() = default;
    virtual Bytes BuildPacket() const = 0;
    virtual void Init(Bytes bytes) = 0;
};

template <class T = void>
class Protocol;

/// Just the bytes, and the send code that chooses their path.
template <>
class Protocol<void> : public IProtocol {
public:
    static constexpr uint16_t kNoSendCode = UINT16_MAX;

    template <class Request>
    static uint16_t GetSendCode() {
        return GetSendCode(Request::descriptor()->full_name());
    }
    static uint16_t GetSendCode(std::string_view messageName);
    /// Empty for a code that has no path.
    static std::string GetRequestUrl(uint16_t sendCode);
    static std::shared_ptr<Protocol> CreateBy(Bytes bytes);

    Bytes BuildPacket() const override { return mData; }
    void Init(Bytes bytes) override { mData = std::move(bytes); }
    uint16_t SendCode() const { return mSendCode_; }

protected:
    Bytes mData;
    uint16_t mSendCode_ = 0;
};

/// A message of class T with its bytes. They are made once: a later change to the message needs ReBuildPacket.
template <class T>
class Protocol final : public Protocol<> {
public:
    Protocol() = default;
    explicit Protocol(T message) : mInner_(std::move(message)) {
        mSendCode_ = GetSendCode<T>();
        ReBuildPacket();
    }

    /// Null unless the bytes are a T.
    static std::shared_ptr<Protocol> CreateBy(Bytes bytes) {
        auto made = std::make_shared<Protocol>();
        made->Init(std::move(bytes));
        return made->mInner_ ? made : nullptr;
    }

    /// Null when there is no message.
    T* protocolData() { return mInner_ ? &*mInner_ : nullptr; }
    Bytes dataBytes() const { return BuildPacket(); }

    void Init(Bytes bytes) override {
        mData = std::move(bytes);
        if (!mData || !mInner_.emplace().ParseFromString(*mData)) mInner_.reset();
    }
    bool ReBuildPacket() {
        if (mInner_) mData = mInner_->SerializeAsString();
        return mInner_.has_value();
    }

private:
    std::optional<T> mInner_;
};

template <class T>
std::shared_ptr<Protocol<T>> MakeProtocol(T message) {
    return std::make_shared<Protocol<T>>(std::move(message));
}
