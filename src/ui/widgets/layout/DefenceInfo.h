#pragma once

#include "framework/Prelude.h"

/// The win or the lose mark of a line of the homeland's defence record.
class DefenceInfo final : public Component {
public:
    void SetDefenceStatus(bool isDefence) {
        Win.SetActive(isDefence);
        Lose.SetActive(!isDefence);
    }

    View<Node> Win{this, "Win"};
    View<Node> Lose{this, "Lose"};
};
