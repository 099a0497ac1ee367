#pragma once

#include <functional>

#include "framework/Prelude.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class Enemy;
class UI_WindowBase;
class HomelandCannonData;
struct HL_CannonConfigData;
struct HL_CannonData;

/// One of a platform's slots, which holds at most one cannon.
class HL_PlatformItem final : public Component {
public:
    /// The kinds of mount; nothing depends on them.
    enum class PlatformItemType {
        eNone,
        eFixedBattery,
        eFixedBaseBattery,
        eRotateBattery,
        eRotateBaseBattery,
        eAimBattery,
        eAimBaseBattery,
        eCount
    };
    /// Hands the slot's cannon to the cannon pop-up that PopHomeCannonEquip has just opened; the pop-up's own code
    /// sets it, since a slot knows no window.
    using CannonPopInit = std::function<void(const Handle<UI_WindowBase>& window,
                                             const std::shared_ptr<HL_CannonConfigData>& entry, bool isEquip)>;
    static CannonPopInit sInitCannonPop;

    /// In place of the one that stands here. A cannon without a prefab leaves the slot empty.
    void CreateCannonObject(std::shared_ptr<HL_CannonConfigData> entry);
    void RemoveCannonObject();
    /// Gives the cannon its rampage weapon and behaviour, once.
    void ChangCrazyBulletEmitterGroup();

    /// Marks the slot as a target, with its outline and its two select effects; once is enough.
    void SetOutline();
    void CancelOutline();
    bool IsOutlined() const;
    /// Opens the cannon pop-up on the slot's cannon, to take it off or change it.
    void PopHomeCannonEquip();

    bool IsPutCannon() const { return static_cast<bool>(mCannonObject_); }
    Handle<Enemy> GetEnemyCannon() const { return mEnemySP_; }
    /// It stays when the cannon is shot down.
    const std::shared_ptr<HL_CannonData>& GetCannonData() const { return mHLCannonData_; }

    /// Where the cannon stands, if not on the slot's own node.
    Handle<Node> mCannonTransform_;
    std::shared_ptr<Material> mMaterial_;
    Handle<Renderer> mMeshRenderer_;
    Handle<Node> mSelectEffect1_, mSelectEffect2_, mPlaceEffect_;
    PlatformItemType mType_ = PlatformItemType::eNone;
    std::shared_ptr<HL_CannonConfigData> mHLCannonConfigData_;
    std::shared_ptr<HomelandCannonData> mHomelandCannonData_;

private:
    void OnCreate() override;
    void AddCannonObject();
    Routine PlaceEffect();
    void ShowSelectEffects(bool show);

    std::shared_ptr<Material> mOriginMaterial_;
    std::string mOriginMaterialName_;

    std::shared_ptr<HL_CannonData> mHLCannonData_;
    Handle<Node> mCannonObject_;
    Handle<Enemy> mEnemySP_;
};
