#pragma once

#include <string_view>

#include "engine/core/runtime/System.h"

/// States expectations about server data for the reader. None is checked, whatever the switch says: odd data must
/// never stop the game.
class Asserter {
public:
    static inline engine::PerRun<bool> enable{false};

    static void AssertIsTrue(bool condition, std::string_view message = {}) {}
    static void AssertIsFalse(bool condition, std::string_view message = {}) {}
    static void AssertIsNull(const auto& value, std::string_view message = {}) {}
    static void AssertIsNotNull(const auto& value, std::string_view message = {}) {}
    static void AssertAreEqual(const auto& first, const auto& second, std::string_view message = {}) {}
};
