#pragma once

#include <optional>

class PiggyBankData;

namespace backend {

struct Call;

/// The piggy bank: while the calendar runs one, the player's bank gathers gems with each settled campaign battle from
/// its base up to its cap, and its product sells what it holds. A run offers a few banks one after the other, each
/// larger than the last; the row's words say how many (`banks`), how much larger (`grow`, a factor) and how many
/// gems a battle adds (`perBattle`).
namespace piggy_banks {

/// The bank that the player holds now, as the client reads it; none outside a run or once every bank of it is sold.
std::optional<PiggyBankData> Current(Call& call);
/// A settled campaign battle puts its gems into the bank held, up to the cap.
void Fill(Call& call);

}  // namespace piggy_banks
}  // namespace backend
