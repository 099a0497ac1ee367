/*
 * Finds the field of a message class that holds a given envelope class, taking the first match in
 * declaration order.
 */
#include "protocol/Envelope.h"

namespace QN::Core {

const google::protobuf::FieldDescriptor* FindEnvelopeField(const google::protobuf::Descriptor& type,
                                                           const google::protobuf::Descriptor& envelope) {
    for (int i = 0; i < type.field_count(); ++i) {
        // Comparing addresses is enough, since a class has one descriptor in its pool; a field
        // that is no message has a null type.
        if (type.field(i)->message_type() == &envelope) return type.field(i);
    }
    return nullptr;
}

}  // namespace QN::Core
