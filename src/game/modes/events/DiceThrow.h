#pragma once

#include <functional>
#include <span>
#include <vector>

/// Where the rolls of one throw take the piece on a board of `cells` cells.
struct DiceWalk {
    /// The cell on which each roll lands, in order.
    std::vector<int> landings;
    /// Laps completed, each worth its stars.
    int laps = 0;
    int endCell = 0;
};

/// From `start`, by the rolls in order. A board of no cells stays where it is.
DiceWalk WalkOf(int start, std::span<const int> rolls, int cells);

/// A face that the die can show, and so a single throw's number.
constexpr bool IsDieFace(int face) {
    return face >= 1 && face <= 6;
}

/// The dice board's throw from the tap to the end of the walk: at most one at a time, and never left half-done.
class DiceThrow {
public:
    /// What a throw does outside itself.
    struct Hooks {
        /// Asks the server for a single throw of that face; null in local mode.
        std::function<void(int face, bool paidWithGems)> send;
        /// The die back where it rests before a throw.
        std::function<void()> resetDie;
        /// Gives back gems spent on the throw.
        std::function<void(int gems)> refund;
    };

    static constexpr int kGemPrice = 50;

    bool InProgress() const { return mDiceIsThrow_; }
    bool PaidWithGems() const { return mUseDiamondThrow_; }

    /// False, and nothing changes, while a throw is under way. The gems of a paid throw are already spent.
    bool Begin(bool paidWithGems);
    /// Gives the throw up before the die rolls, as the chooser does.
    void Cancel();
    /// The die came to rest. A face that cannot be read voids the throw: nothing goes out, the die goes back and a
    /// paid throw's gems come back. Otherwise the face goes to the server, or straight to the walk in local mode;
    /// true when the walk may start at once.
    bool OnFace(int face, const Hooks& hooks);
    /// The server's answer; false puts the die back and ends the throw. A failed paid throw keeps its gems spent.
    void OnReply(bool success, const Hooks& hooks);
    /// The walk and its rewards are over.
    void Finish();
    /// The window went with the throw under way. Before the die came to rest nothing went out, so a paid throw's gems
    /// come back; after that the throw is the server's, and so is what it spent.
    void Abandon(const Hooks& hooks);

private:
    bool mDiceIsThrow_ = false;
    bool mUseDiamondThrow_ = false;
};
