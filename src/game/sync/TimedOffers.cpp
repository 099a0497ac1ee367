/*
 * Builds the wheel's turn data at once; the events' pointers start null.
 */
#include "game/sync/TimedOffers.h"

#include "protocol/common/Draws.pb.h"

TimedOffers::TimedOffers() : mGemWheelData_(std::make_shared<GemWheelData>()) {}
