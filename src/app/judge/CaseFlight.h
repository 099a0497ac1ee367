#pragma once

#include <filesystem>
#include <vector>

#include "protocol/judge/Judge.pb.h"

/// Flies one battle again from its case alone, with no window, as fast as the processor allows: the account's login
/// through the game's own login path, the entry as the server answered it, the seed, and the player's record, frame by
/// frame. When the battle sends its report, the report is the verdict's, built exactly as the game builds it.
namespace case_flight {

struct SetUp {
    /// Where the game's built-in assets lie, as the game finds its own.
    std::vector<std::filesystem::path> assetFolders;
};

Judge::Verdict Fly(const Judge::BattleCase& battle, const SetUp& setUp);

}  // namespace case_flight
