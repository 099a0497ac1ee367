#pragma once

class Journey;

/// A new player's first hour, by taps alone from an empty folder: the first lessons, a pack bought and chests opened,
/// the stages up to the fifth flown, the language changed, the next day's return and a kill in mid-battle. It checks
/// on the way that the client and the ledger agree.
void PlayFirstHour(Journey& game);
