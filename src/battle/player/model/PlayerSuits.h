#pragma once

#include "battle/player/PlayerFacet.h"

/// A facet of Player: what a full suit of equipment adds to the plane's looks, and the copies that trail the plane.
class PlayerSuits : public PlayerFacet<PlayerSuits> {
public:
    /// The path of what the worn suit adds to that plane; empty for nothing.
    static std::string PlaneSuitEffect(int planeIndex);
    Routine RefreshSuitModel(int planeIndex);
    Routine AddWingmanSuitModel(Handle<Node> wingman);

    // The after-images of the phantom suit: nodes with a SuitShadow.
    void InitShadows();
    Handle<Node> CreateShadow(Handle<Node> follow, int index);
    void ScaleShadow(float scale);
    void DestroyAllShadows();

    // The ghosts that fire along with the plane: nodes with a Plantom. The caller adds a new one to `Plantoms`.
    Handle<Node> CreatePlantom(Handle<Node> follow, float attackRatio);
    void DestroyAllPlantoms();

    std::vector<Handle<Node>> mShadows;
    bool mShowShadowsTag = false;
    std::vector<Handle<Node>> Plantoms;
};
