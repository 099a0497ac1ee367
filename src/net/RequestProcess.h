#pragma once

#include <string>
#include <typeinfo>

#include "net/tcp/MessageCallback.h"

/// The part of RequestProcess and NotifyProcess that is the same for every message class.
class MessageProcessBase {
public:
    using Header = QN::Core::Message::MessageHeader;
    using Error = QN::Core::Message::ErrorResp;
    using AnyMessage = google::protobuf::Message;
    /// The header is null when no reply came.
    using FailedCallback = std::function<void(const Header* header, const Error& error, const std::any& context)>;

    virtual ~MessageProcessBase() = default;

    void OnFailed(const Header* header, const Error& error, const std::any& context) const;

    FailedCallback failedCallback;

protected:
    explicit MessageProcessBase(FailedCallback failed) : failedCallback(std::move(failed)) {}

    /// Hides the connecting indicator, and lets no exception out.
    void HandleReply(const std::type_info& type, const Header* header, const AnyMessage* message, const Error* error,
                     const std::any& context, bool success) const;
    void HandleMessage(const Header* header, const AnyMessage* message, const std::any& context) const;
    void LogMissingSuccessCallback() const;

private:
    /// False when the message is missing, or of another class.
    virtual bool TrySuccess(const Header* header, const AnyMessage* message, const std::any& context) const = 0;
    virtual bool IsReply() const = 0;
};

/// Two handlers for messages of class T, either of which may be missing. The message is good for the call only.
template <class T>
class MessageProcess : public MessageProcessBase {
public:
    using SuccessCallback = std::function<void(const Header* header, const T& message, const std::any& context)>;

    MessageProcess(SuccessCallback success = {}, FailedCallback failed = {})
        : MessageProcessBase(std::move(failed)), successCallback(std::move(success)) {}

    void OnSuccess(const Header* header, const T& message, const std::any& context) const {
        successCallback ? successCallback(header, message, context) : LogMissingSuccessCallback();
    }

    SuccessCallback successCallback;

private:
    bool TrySuccess(const Header* header, const AnyMessage* message, const std::any& context) const final {
        const T* typed = dynamic_cast<const T*>(message);
        if (typed) OnSuccess(header, *typed, context);
        return typed != nullptr;
    }
};

/// What becomes of one request whose reply is a T.
template <class T>
class RequestProcess final : public MessageProcess<T> {
public:
    using Base = MessageProcessBase;
    using MessageProcess<T>::MessageProcess;

    void OnCall(const Base::Header* header, const Base::AnyMessage* message, const Base::Error* error,
                const std::any& context, bool success) const {
        this->HandleReply(typeid(T), header, message, error, context, success);
    }

private:
    bool IsReply() const override { return true; }
};

/// What becomes of each push of class T.
template <class T>
class NotifyProcess final : public MessageProcess<T> {
public:
    using Base = MessageProcessBase;
    using MessageProcess<T>::MessageProcess;

    /// Only a missing message counts as a failure, whatever error came with it.
    void OnCall(const Base::Header* header, const Base::AnyMessage* message, const Base::Error* error,
                const std::any& context) const {
        this->HandleMessage(header, message, context);
    }

private:
    bool IsReply() const override { return false; }
};
