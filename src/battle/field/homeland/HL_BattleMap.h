#pragma once

#include <vector>

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

namespace engine {
class Animator;
}

/// The base that a raid flies over. It slides from deck to deck, and opens the doors from which the bosses come.
class HL_BattleMap final : public Component {
public:
    // An index outside its list does nothing, and ends at once.
    Routine MovePlatform(int index);
    Tween DoMovePlatform(int index);
    void TestPlatformMove(int index) { DoMovePlatform(index); }
    Routine OpenDoorByIndex(int index);

    /// Puts up the stand-in that flies the plane's entry.
    Routine InitPlayerModel();
    Routine RefreshSuitModel(int planeRow);
    /// For when the plane itself takes over.
    void HidePlayerModel();

    /// Holds the stand-in. Without it, the map also hears no events.
    Handle<Node> mPlaneShowNode_;
    /// Where the map lies for the second deck, the third and so on.
    std::vector<Vec3> mPlatformPosList_;
    float mPlatformMoveTime_ = 0.f;
    Ease mMoveEase_ = Ease::eLinear;
    /// Each is disabled until its door opens.
    std::vector<Handle<Animator>> mOpenDoorAniList_;
    /// Where on the map each deck's platform stands.
    std::vector<Vec3> mPlatformCreatePosList_;
    Vec3 mPlatformScale_{1.f};
    bool mIsMoveEnd_ = false;

private:
    void OnStart() override;
};
