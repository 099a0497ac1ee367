// The duel of the tests below the chat has no chat: no rival's state comes in, and none goes out.

#include "game/modes/PvpDuel.h"
#include "support/game/answers/Asked.h"

namespace {

class NoExchange final : public DuelExchange {
public:
    void Start() override { NoteAsked("DuelExchange", "Start"); }
};

NoExchange kExchange;
const DuelExchange::Source kSource(kExchange);

}  // namespace
