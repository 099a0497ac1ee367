#pragma once

#include <memory>
#include <vector>

#include "engine/core/base/OrderedMap.h"

// Collections of records that are shared by reference. A header that holds one needs only the record's name.

template <class Record>
using SharedList = std::vector<std::shared_ptr<Record>>;

template <class Key, class Record>
using SharedMap = engine::OrderedMap<Key, std::shared_ptr<Record>>;

template <class Record>
SharedMap<int, Record> ByPosition(const SharedList<Record>& records) {
    SharedMap<int, Record> map;
    for (const auto& record : records) map.try_emplace(static_cast<int>(map.size()), record);
    return map;
}
