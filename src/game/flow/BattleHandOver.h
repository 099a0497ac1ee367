#pragma once

/// A battle chosen in the menu, from the wait before its curtain until the scene changes. Whatever the menu opens
/// meanwhile goes with the menu's scene, and what was tapped in it with it: a second battle's start in place of the
/// one paid for, a draw whose reply finds no window.
namespace battle_hand_over {

/// In the menu's scene, while a start waits for its curtain or the curtain closes.
bool UnderWay();

/// Held by a start's wait before its curtain.
class Waiting {
public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

/// The menu's pop-ups keep out of that time.
void HoldMenuPopUps();

}  // namespace battle_hand_over
