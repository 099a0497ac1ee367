/*
 * Judges a parsed request by its shape and its stamp: ListsWithin walks the message by reflection,
 * and IsFresh compares the envelope with the server's clock.
 */
#include "backend/core/RequestBounds.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <vector>

#include "protocol/tcp/Envelopes.pb.h"

namespace backend {

bool ListsWithin(const google::protobuf::Message& message, int most) {
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields gives only the fields that are set, so the walk skips absent messages and empty
    // lists.
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        const bool holdsMessages = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (!field->is_repeated()) {
            if (holdsMessages && !ListsWithin(reflection.GetMessage(message, field), most)) return false;
            continue;
        }
        const int size = reflection.FieldSize(message, field);
        // Each list is measured by itself, before any of its entries is visited; nested lists do
        // not add up.
        if (size > most) return false;
        if (!holdsMessages) continue;
        for (int i = 0; i < size; ++i) {
            if (!ListsWithin(reflection.GetRepeatedMessage(message, field, i), most)) return false;
        }
    }
    return true;
}

bool IsFresh(const PlaneTcp::ReqBase& envelope, int64_t nowMillis) {
    constexpr uint64_t kMillisPerSecond = 1000;
    if (envelope.timestamp() == 0) return true;
    // A stamp far in the future is no replay, and a device whose clock runs fast loses nothing by it.
    const int64_t oldest = nowMillis - kFreshMillis;
    // A negative limit would turn huge when cast to unsigned, so it passes everything instead. The
    // division rounds down: a limit of 5999 ms still takes a stamp of 5 seconds.
    return oldest < 0 || envelope.timestamp() >= static_cast<uint64_t>(oldest) / kMillisPerSecond;
}

}  // namespace backend
