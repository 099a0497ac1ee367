#pragma once

#include <string>

#include "game/Facets.h"

/// A facet of GameManager: the switches that the server's remote settings turn, at login and at each timed refresh.
class RemoteSwitches {
public:
    /// Applies a JSON object of remote settings. An empty text is ignored; what cannot be read is logged, and what
    /// was applied before it stays.
    static void ApplyRemoteConfig(const std::string& json);

    bool ChatEnable = true;
    bool mShowCustomizeGiftNewIcon_ = false;
    bool mShowMonthlyGiftNewIcon_ = false;
};
