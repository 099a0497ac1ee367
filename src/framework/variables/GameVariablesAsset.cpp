/*
 * Looks for a variable in the declared list and registers the types that make up the asset.
 */
#include "framework/variables/GameVariablesAsset.h"

#include <algorithm>

#include "engine/core/data/Register.h"

bool GameVariablesAsset::CheckVariableExist(const GameVariable& variable) const {
    // Only names are compared; a different type or value does not matter.
    return std::ranges::find(mDatas_, variable.mName_, &GameVariable::mName_) != mDatas_.end();
}

REGISTER_ENUM(GameVariable::GameVariableType, eLocal, eGloble, eOther);
REGISTER_RECORD(GameVariable, mName_, mDefaultValue_, mValue_, mType_, mDescription_);
REGISTER_CLASS(GameVariablesAsset, engine::Asset, mDatas_);
