#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "battle/bullets/BattleLayer.h"
#include "framework/Prelude.h"

/// The settings by which a task finds a target around its node, and turns to it.
class TargetSearch {
public:
    /// The first three all take whatever the query reports first.
    enum class SerchType { eDefault = 0, eRandom = 1, eQuick = 2, eNearest = 3, eFarthest = 4 };

    static constexpr std::array<std::pair<std::string_view, SerchType>, 5> SerchTypeNames{{
        {"默认", SerchType::eDefault},
        {"随机", SerchType::eRandom},
        {"最快", SerchType::eQuick},
        {"最近", SerchType::eNearest},
        {"最远", SerchType::eFarthest},
    }};

    /// The angle about z at which a node's nose, which points down, points along the direction.
    static float FacingAngle(Vec3 direction);
    static void SetAngle(Node& node, float degrees);
    /// One frame's share of the shorter way.
    static void TurnTowards(Node& node, float degrees, float ratePerSecond);

    LayerNumber mFaceLayerObject_;
    float mSerchRadius_ = 0.f;
    SerchType mSerchType_ = SerchType::eDefault;
    float mFaceChangeRate_ = 0.f;
    /// How many colliders are considered at most.
    int mStaticSaveCount_ = 20;
    bool mUse2DPhysics_ = true;

protected:
    /// These give the chosen collider, or nothing.
    Handle<Component> Find2D(Vec3 around) const;
    Handle<Component> Find3D(Vec3 around) const;
};
