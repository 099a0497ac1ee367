#pragma once

#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"

/// A weapon that puts a copy of a prefab under every group that is built from it.
class BulletEmitterGroupAssetExtend final : public BulletEmitterGroupAsset {
public:
    void AfterCreateEmitter(Handle<BulletEmitterGroup> group) override;

    Handle<Node> mExtendObj_;
};
