#pragma once

#include <memory>
#include <vector>

class BaseEquipmentData;

/// What recasting a suit takes: a piece from each group, and evolution material.
struct SuitRecastData {
    std::vector<std::shared_ptr<BaseEquipmentData>> mMtEquipList1;
    std::vector<std::shared_ptr<BaseEquipmentData>> mMtEquipList2;
    int mMtCount = 0;
};

/// Two pieces and evolution material make a third.
struct EvolutionData {
    int mIndex = 0;
    std::shared_ptr<BaseEquipmentData> mGoalEquip;
    std::shared_ptr<BaseEquipmentData> mMtEquip1;
    std::shared_ptr<BaseEquipmentData> mMtEquip2;
    int mMtCount = 0;
    /// Set by the evolution window.
    bool mMakeTag1 = false;
    bool mMakeTag2 = false;
    int mSortIndex_ = 0;
    /// Its position after sorting.
    int mListIndex_ = 0;
};
