#pragma once

#include <string>
#include <string_view>

#include "engine/core/runtime/System.h"

/// A field of a prefab or data asset that holds a text key. The game shows a missing key as it is; the check of the
/// content refuses it with its file and line.
struct TextKey {
    static inline engine::PerRun<bool> sRefuseMissing_{false};

    static TextKey Parse(std::string_view text);

    std::string name;
};
