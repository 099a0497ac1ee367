#pragma once

#include <google/protobuf/message.h>

#include <stdexcept>

// An envelope's field has another name and number from one message to the next, so it is found by its type: one of
// PlaneTcp::ReqBase and PlaneTcp::RespBase, or of the HTTP API's ::ReqBase and ::RespBase.

namespace QN::Core {

/// The field of `type` that holds an `envelope`, or null if it has none.
const google::protobuf::FieldDescriptor* FindEnvelopeField(const google::protobuf::Descriptor& type,
                                                           const google::protobuf::Descriptor& envelope);

/// The message's envelope. One that is absent, or that the class does not have, reads as empty.
template <class Envelope>
const Envelope& EnvelopeOf(const google::protobuf::Message& message) {
    const auto* field = FindEnvelopeField(*message.GetDescriptor(), *Envelope::descriptor());
    if (!field) return Envelope::default_instance();
    return static_cast<const Envelope&>(message.GetReflection()->GetMessage(message, field));
}

/// Throws if the message's class has no such envelope.
template <class Envelope>
void SetEnvelope(google::protobuf::Message& message, const Envelope& envelope) {
    const auto* field = FindEnvelopeField(*message.GetDescriptor(), *Envelope::descriptor());
    if (!field) throw std::invalid_argument(message.GetTypeName() + " has no " + envelope.GetTypeName());
    message.GetReflection()->MutableMessage(&message, field)->CopyFrom(envelope);
}

}  // namespace QN::Core
