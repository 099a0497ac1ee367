#pragma once

class Player;

/// A skill that acts in every frame, once it is given to Player::AddExecutor.
class Executor {
public:
    virtual ~Executor() = default;

    virtual void Execute(Player& player) = 0;
};
