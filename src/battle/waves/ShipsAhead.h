#pragma once

#include <vector>

#include "framework/Prelude.h"

/// Copies of the ships that a stage's waves may send, made ahead with their nodes and fields but none of their hooks:
/// those read the battle as it stands when the wave is built, and run then. Each kind is kept at the most that one
/// wave of the stage takes, and made up again at the end of the frame in which a wave takes some: that frame builds
/// the wave and is a heavy one anyway, where each copy in a later frame of the fight would make that one stand out.
class ShipsAhead final : public Component {
public:
    /// The one of the running battle; empty outside a battle.
    static Handle<ShipsAhead> Current();
    /// A copy of the ship under `parent` with its hooks run, as Instantiate gives: one made ahead if there is one.
    static Handle<Node> Make(const Node& ship, Node& parent);

    /// Keeps that many copies of the ship, made at once: at the stage's opening, where the time is not a fight's.
    void Keep(Handle<Node> ship, int count);
    /// How many copies of the ship wait.
    int Waiting(const Node& ship) const;

private:
    struct Kind {
        Handle<Node> ship;
        int count = 0;
        std::vector<Handle<Node>> idle;
    };

    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// False if the kind has enough, or its ship is gone.
    bool MakeCopy(Kind& kind);

    std::vector<Kind> mKinds_;
    /// Among the templates, so that nothing of a copy runs before it is taken.
    Handle<Node> mHolder_;
    /// Some kind has fewer copies than it is kept.
    bool mShort_ = false;
};
