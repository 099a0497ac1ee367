#pragma once

#include "framework/Prelude.h"

/// Marks the enemy that carries the drops of an illegal zone, and holds their list.
class EnemyConfirmDropData final : public Component {
public:
    void DoDropLogic(Vec3 worldPos) const;

    /// A row of the table DropPool.
    int mLinkGameDataDropListIndex_ = 0;
    /// Each count has its spread to both sides.
    int mItemDropCount_ = 0;
    int mItemDropRandomCount_ = 0;
    int mEquipDropCount_ = 0;
    int mEquipDropRandomCount_ = 0;
};
