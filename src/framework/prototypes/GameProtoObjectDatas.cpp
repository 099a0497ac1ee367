/*
 * Completes and checks the entries of a loaded prototype list.
 */
#include "framework/prototypes/GameProtoObjectDatas.h"

#include "engine/core/data/Register.h"

void GameProtoObjectDatas::OnLoaded() {
    for (GameProtoObjectData& data : mDatas_) {
        // "Fx/Hit" gives "Hit". Without a slash rfind returns npos, which wraps to 0 when 1 is
        // added, so the whole path is the name.
        if (data.mName_.empty()) data.mName_ = data.mPath_.substr(data.mPath_.rfind('/') + 1);
        // Negative numbers are refused because -1 means an unknown name in the manager's IndexOf.
        if (data.mIndex_.value_or(0) < 0) throw std::invalid_argument(data.mName_ + " has a negative index");
    }
}

REGISTER_RECORD(GameProtoObjectData, mName_, mPath_, mDescription_, mGroup_, mIndex_);
REGISTER_CLASS(GameProtoObjectDatas, engine::Asset, mDatas_, mGroupNames_, mFirstFreeIndex_);
