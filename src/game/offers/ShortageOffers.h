#pragma once

#include <string>
#include <string_view>

/// What an upgrade that the player cannot pay in gold offers: the pack that the remote value `remoteKey` describes,
/// once a day and only when one is configured, else the gold shortage tip with its shop. `remoteOffer` keeps the
/// remote text, read afresh each time; `poppedToday` is the day's mark, which this sets and saves.
void OfferGoldForUpgrade(std::string_view remoteKey, std::string& remoteOffer, bool& poppedToday);
