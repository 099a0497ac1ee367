#pragma once

#include <filesystem>
#include <memory>
#include <string>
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

/// The game with its assets and tables loaded once, from which battle after battle is flown. The game allows one
/// battle a process, so each flight is a process of its own, forked from the loaded game and gone with its verdict:
/// every battle starts from the same clean state, whatever flew before it.
class Flights {
public:
    /// Loads the game at once, so that the first battle finds it loaded.
    explicit Flights(SetUp setUp);
    ~Flights();
    Flights(const Flights&) = delete;
    Flights& operator=(const Flights&) = delete;

    /// A game that could not load fails every flight, with the reason.
    Judge::Verdict Fly(const Judge::BattleCase& battle);

private:
    struct Loaded;

    std::unique_ptr<Loaded> mLoaded_;
    std::string mLoadFailure_;
};

}  // namespace case_flight
