#pragma once

#include "game/Facets.h"

class EpicLotto;

/// A facet of GameRunningData: the events that the server runs for a limited time. Each is null while it is not on.
class TimedOffers {
public:
    std::shared_ptr<EpicLotto> mEpicLotto;
};
