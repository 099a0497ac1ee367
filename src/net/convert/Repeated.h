#pragma once

namespace google::protobuf {
template <class Element>
class RepeatedPtrField;
}

/// A repeated field of messages. It is only declared here, for headers that do without the generated code.
template <class Message>
using Repeated = google::protobuf::RepeatedPtrField<Message>;
