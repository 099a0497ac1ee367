#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/base/Format.h"

/// Formats each key once and remembers the text for good.
template <class T>
class StringCache {
public:
    using Formatter = std::function<std::string(const std::string& format, const T& key)>;

    /// The key is the format's argument 0. Without a formatter, the text is the same in every locale.
    explicit StringCache(std::string format = {}, Formatter formatter = {}, int capacity = 0)
        : _format(format.empty() ? "{0}" : std::move(format)), _formatter(std::move(formatter)) {
        if (capacity > 0) _cache.reserve(capacity);
    }

    const std::string& Get(const T& key) {
        if (const auto found = _cache.find(key); found != _cache.end()) return found->second;
        return _cache[key] = _formatter ? _formatter(_format, key) : engine::Format(_format, key);
    }

private:
    std::string _format;
    Formatter _formatter;
    std::unordered_map<T, std::string> _cache;
};
