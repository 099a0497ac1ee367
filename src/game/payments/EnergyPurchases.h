#pragma once

#include <cstdint>

/// What buying energy books, after the server (or, without it, the client alone) has agreed. The server's energy
/// and next-point time replace the local ones only when it answered.
namespace energy_purchase {

struct Answer {
    bool fromServer = false;
    int energy = 0;
    int64_t refreshTime = 0;
};

int GemTimesLeft();
int VideoTimesLeft();
int BatteryCount();

/// 100 gems for 20 energy, once a day.
void BookGems(const Answer& answer);
/// One video ticket for 5 energy; true when the window should close (the day's last, or the last ticket).
bool BookTicket(const Answer& answer);
/// A video watched to its end for 5 energy.
void BookVideo(const Answer& answer);
/// One battery for 5 energy.
void BookBattery(const Answer& answer);

}  // namespace energy_purchase
