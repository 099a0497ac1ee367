#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the frame rate's analytics, sent once a run after the first kill, and the offer of a lower
/// quality when the frame rate stays low.
class FrameRateReport : public ManagerFacet {
public:
    /// After a running tutorial, and a second more.
    void OfferLowerQualityAfterTutorial();
    static void OfferLowerQuality();

    /// The frame-rate watch sends its next measure.
    bool mIsCanDoFpsDot_ = false;

private:
    Routine WaitForTutorialThenOffer();
};
