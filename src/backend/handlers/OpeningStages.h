#pragma once

namespace backend {

/// The furthest stages from which the game offers its features, as its hangar, menus and hub open them: a request of
/// a feature before its stage is refused.
struct OpeningStages {
    static constexpr int kDismantle = 4;
    /// Plane upgrades, and from the same stage the events hub's proving ground and ball games.
    static constexpr int kPlaneUpgrade = 5;
    static constexpr int kRecast = 7;
    static constexpr int kDuels = 11;
    static constexpr int kEvolution = 14;
    /// The homeland's stage, which opens the hangar's crystal cores too.
    static constexpr int kCrystalCores = 15;
    /// The hard stages, from which the world boss's shop shows its evolution cores.
    static constexpr int kHardStages = 15;
};

}  // namespace backend
