#pragma once

class UD;

namespace backend {

struct Call;

/// Writes the endless chests' count-downs as the server keeps them into the record's blob: each start in seconds,
/// -1 while no chest of the kind is held. A held chest that the server has not seen yet starts counting now.
void PutEndlessChestClocks(Call& call, UD& ud);

}  // namespace backend
