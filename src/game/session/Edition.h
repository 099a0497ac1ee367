#pragma once

/// A facet of GameManager: which market this build is for.
class Edition {
public:
    static constexpr bool IsChina = false;
};
