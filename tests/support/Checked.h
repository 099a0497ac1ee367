#pragma once

#include <optional>
#include <stdexcept>
#include <string>

/// The value that test support cannot go on without. When it is missing the test has already gone wrong, and the
/// failure says how, where `value()` would say only "bad optional access".
template <typename T>
T Checked(std::optional<T> value, const std::string& failure) {
    if (!value) throw std::runtime_error(failure);
    return std::move(*value);
}
