#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "framework/collections/Shared.h"

/// The records of a reply as records of our own, which outlive the reply and are shared from then on.
template <class Record>
SharedList<Record> ShareAll(const google::protobuf::RepeatedPtrField<Record>& records) {
    SharedList<Record> shared;
    shared.reserve(records.size());
    for (const Record& record : records) shared.push_back(std::make_shared<Record>(record));
    return shared;
}

/// Null when the reply has none.
template <class Record>
std::shared_ptr<Record> ShareOne(bool present, const Record& record) {
    return present ? std::make_shared<Record>(record) : nullptr;
}
