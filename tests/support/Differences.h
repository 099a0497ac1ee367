#pragma once

#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "engine/core/base/Strings.h"

/// Fails, listing what differs, unless the list of differences is empty.
inline void CheckNoDifferences(const std::vector<std::string>& differences) {
    CAPTURE(engine::Join(differences, "\n"));
    CHECK(differences.empty());
}
