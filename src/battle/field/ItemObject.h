#pragma once

#include "battle/field/PickupMotion.h"

class BaseItemData;

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// A reward on the field. It is booked into the battle's drops when it reaches the plane.
class ItemObject final : public DriftingPickup {
public:
    /// Takes a pick-up from the pool, registers it and sets it up. Nothing happens without an item.
    static void Drop(std::shared_ptr<BaseItemData> item, Vec2 position, bool isFirstReward = false);

    void Init(std::shared_ptr<BaseItemData> item, bool isFirstReward);

    std::shared_ptr<BaseItemData> mItem_;
    bool mIsFirstReward_ = false;

private:
    friend Reflect<ItemObject>;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void ShowIcon();
    void SetVisible(bool visible);
    Routine AutoCollect(float seconds);
    void Arrive();

    Handle<SpriteRenderer> mSpriteCom_;
    /// What lies round the icon.
    Handle<Node> mCapsule_;
    /// Stands in until the item's own icon has come.
    std::shared_ptr<Sprite> mPlainIcon_;
    /// The HUD counts these towards the plane's upgrade.
    bool mNeedRefreshUpgrandInfo_ = false;
};
