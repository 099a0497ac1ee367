#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Prelude.h"

/// The idle copies of one template; the last one stored is the first one taken.
class ObjectPool {
public:
    explicit ObjectPool(Handle<Node> srcKey) : mSrcKeyGO_(srcKey) {}

    Handle<Node> GetSrcKey() const { return mSrcKeyGO_; }
    /// Empty when there is none, or when the top one was destroyed while it was idle.
    Handle<Node> GetPoolObject() {
        if (mObjPool_.empty()) return {};
        const Handle<Node> copy = mObjPool_.back();
        mObjPool_.pop_back();
        return copy;
    }
    void StorePoolObject(Handle<Node> copy) { mObjPool_.push_back(copy); }
    void Clear() { mObjPool_.clear(); }
    /// Forgets all but the `count` copies that were stored first.
    void KeepFirst(size_t count) { mObjPool_.resize(std::min(count, mObjPool_.size())); }
    const std::vector<Handle<Node>>& IdleCopies() const { return mObjPool_; }

private:
    Handle<Node> mSrcKeyGO_;
    std::vector<Handle<Node>> mObjPool_;
};
