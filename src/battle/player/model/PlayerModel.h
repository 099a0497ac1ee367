#pragma once

#include "battle/player/PlayerFacet.h"

namespace engine {
class Collider2D;
}
class BulletEmitterGroup;
class ModelMaterialNode;
class PlayerPlaneData;

/// A facet of Player: the plane's body, and the skills, effects and special weapon that come with it.
class PlayerModel : public PlayerFacet<PlayerModel> {
public:
    Handle<Node> PlaneModel();
    /// Destroys the model before it.
    void SetPlaneModel(Handle<Node> model);
    /// Makes a copy of the prefab the model, at the plane's centre, and has its hits go to the plane.
    void MountModel(const Node& prefab);

    Routine InitPlayerModel();
    /// Swaps planes in the middle of a battle. The plane may be inactive, so the manager runs the loading.
    void ChangePlaneData(std::shared_ptr<PlayerPlaneData> plane);
    Routine ReloadPlaneModel(std::shared_ptr<PlayerPlaneData> plane);
    /// The rescue in a new player's first battle.
    Routine TransToSuperPlane();

    /// The effect of the worn armour.
    void InitPlayerFxEffect();
    void InitPlaneFxEffect(const PlayerPlaneData& plane);
    /// A copy of the prefab under the plane; empty when there is none.
    Handle<Node> AttachEffect(const std::string& path);
    void SetModelColor(Color color);
    static void ApplyShadowMaterial(const Node& plane, int planeIndex);

    Handle<Node> mPlaneModel_;
    Handle<Collider2D> mColliderCom_;
    std::vector<Handle<ModelMaterialNode>> mModelMaterialNodes_;
    Handle<Node> mEquipArmorFxEffect;
    Handle<Node> mPlaneSpecialFxEffect;
    Handle<Node> mSpecialEmitterGroupObj_;
    /// Each with its share of the plane's attack.
    OrderedMap<Handle<BulletEmitterGroup>, float> mSpecialBulletEmitterGroupSaver_;

private:
    void BuildSpecialWeapons(int planeIndex);
};
