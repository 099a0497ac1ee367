#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include <google/protobuf/message.h>

/// A request on its way to the queue: a copy of a message that the caller keeps, or the message itself when the
/// caller hands it over, which takes no copy.
class OutgoingMessage {
public:
    OutgoingMessage(const google::protobuf::Message& kept) : mMessage_(Copy(kept)) {}
    template <class M>
        requires std::derived_from<M, google::protobuf::Message> && (!std::is_reference_v<M>)
    OutgoingMessage(M&& handed) : mMessage_(std::make_shared<M>(std::forward<M>(handed))) {}

    const google::protobuf::Message& operator*() const { return *mMessage_; }

private:
    static std::shared_ptr<const google::protobuf::Message> Copy(const google::protobuf::Message& kept) {
        const std::shared_ptr<google::protobuf::Message> copy(kept.New());
        copy->CopyFrom(kept);
        return copy;
    }

    std::shared_ptr<const google::protobuf::Message> mMessage_;
};
