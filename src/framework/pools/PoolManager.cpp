#include "framework/pools/PoolManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/TreeChanges.h"

namespace {

constexpr size_t kReportedHotLevel = 4;
/// How many of the copies kept ahead a frame makes up: a count, not a time, so that a battle replays the same.
constexpr int kAheadCopiesPerFrame = 1;
/// Destroying a copy costs about as much as making one.
constexpr size_t kRetiredPerFrame = 2;

}  // namespace

Handle<Node> PoolManager::GetPoolObject(Handle<Node> source, bool registerPool) {
    if (!source) return {};
    Pool* pool = mObjectPoolsByTemplate_.TryGet(source);
    if (!pool && !registerPool) return {};

    Handle<Node> object = pool ? pool->idle.GetPoolObject() : nullptr;
    mAheadShort_ = !mAhead_.empty();
    if (!object) object = MakeCopy(source);
    if (!object) return {};

    // Booked before its hooks run, as they may give it straight back.
    Copy& copy = *FindCopy(object);
    copy.place = static_cast<int>(copy.pool->handedOut.size());
    copy.pool->handedOut.push_back(object);
    object->SetActive(true);
    return object;
}

void PoolManager::KeepAhead(Handle<Node> source, int count) {
    if (const std::optional<Ahead> ahead = Keep(source, count)) {
        while (MakeAhead(*ahead)) {
        }
    }
}

void PoolManager::KeepAheadSoon(Handle<Node> source, int count) {
    if (Keep(source, count)) mAheadShort_ = true;
}

std::optional<PoolManager::Ahead> PoolManager::Keep(Handle<Node> source, int count) {
    if (!source || count <= 0) return std::nullopt;
    auto kept = std::ranges::find(mAhead_, source, &Ahead::source);
    if (kept == mAhead_.end()) {
        kept = mAhead_.insert(kept, {source, count});
    } else {
        kept->count = std::max(kept->count, count);
    }
    return *kept;
}

bool PoolManager::MakeAhead(const Ahead& ahead) {
    if (!ahead.source) return false;
    const Pool* pool = mObjectPoolsByTemplate_.TryGet(ahead.source);
    if (pool && std::ssize(pool->idle.IdleCopies()) >= ahead.count) return false;
    if (!mMaking_) {
        mMaking_ = Node::Create("Making", GetNode());
        mMaking_->SetActive(false);
    }
    const Handle<Node> copy = MakeCopy(ahead.source, mMaking_);
    if (!copy) return false;
    copy->SetActive(false);
    copy->SetParent(GetNode());
    // Looked up again, as the copy's hooks may have cleared the pools.
    Pool* kept = mObjectPoolsByTemplate_.TryGet(ahead.source);
    if (!kept) {
        copy->Destroy();
        return false;
    }
    kept->idle.StorePoolObject(copy);
    return true;
}

void PoolManager::Update() {
    DestroyRetired(kRetiredPerFrame);
}

void PoolManager::LateUpdate() {
    // A frame that has built or removed something, such as a kill or a wave, is busy enough: the copy waits for a
    // quieter one.
    if (!mAheadShort_ || TreeChangesThisFrame() > 0) return;
    int made = 0;
    // By index and by value: a copy's hooks may keep more templates ahead.
    for (size_t i = 0; i < mAhead_.size(); ++i) {
        const Ahead ahead = mAhead_[i];
        while (made < kAheadCopiesPerFrame && MakeAhead(ahead)) ++made;
        if (made == kAheadCopiesPerFrame) return;
    }
    mAheadShort_ = false;
}

Handle<Node> PoolManager::MakeCopy(Handle<Node> source, Handle<Node> parent) {
    mObjectPoolsByTemplate_.try_emplace(source, source);
    try {
        const Handle<Node> object = Instantiate(*source, parent);
        object->GetOrAddComponent<PoolObjectAutoDestory>();
        // Looked up again, as the copy's hooks may have cleared the pools.
        Pool& pool = mObjectPoolsByTemplate_.try_emplace(source, source).first->second;
        const ObjectId id = object.Id();
        if (id.slot >= mCopies_.size()) mCopies_.resize(id.slot + 1);
        mCopies_[id.slot] = {id, &pool};
        return object;
    } catch (const std::exception&) {
        if (ExceptionUploadCallBack) ExceptionUploadCallBack(GetPoolUsageInfo());
        return {};
    }
}

void PoolManager::StoreObject(Handle<Node> object, bool destoryWhenNotPoolObj) {
    if (!object) return;
    Copy* copy = FindCopy(object);
    if (!copy) {
        if (destoryWhenNotPoolObj) object->Destroy();
        return;
    }
    if (copy->place == Copy::kNotHandedOut) return;

    // While its hooks run the copy is neither out nor idle, so they can neither store it again nor be handed it.
    TakeBack(*copy);
    if (object->Parent() != &GetNode()) object->SetParent(GetNode());
    if (object) object->SetActive(false);
    if (const Copy* stored = FindCopy(object)) {
        stored->pool->idle.StorePoolObject(object);
    } else if (object) {
        object->Destroy();
    }
}

void PoolManager::UnStoreObject(Handle<Node> object) {
    Copy* copy = FindCopy(object);
    if (copy && copy->place != Copy::kNotHandedOut) TakeBack(*copy);
}

PoolManager::Copy* PoolManager::FindCopy(Handle<Node> object) {
    const ObjectId id = object.Id();
    return object && id.slot < mCopies_.size() && mCopies_[id.slot].id == id ? &mCopies_[id.slot] : nullptr;
}

void PoolManager::TakeBack(Copy& copy) {
    std::vector<Handle<Node>>& handedOut = copy.pool->handedOut;
    const Handle<Node> last = handedOut.back();
    handedOut[copy.place] = last;
    handedOut.pop_back();
    if (Copy* moved = FindCopy(last)) moved->place = copy.place;
    copy.place = Copy::kNotHandedOut;
}

void PoolManager::ClearAll() {
    for (const auto& [source, pool] : mObjectPoolsByTemplate_) {
        for (const Handle<Node>& object : pool.handedOut) {
            if (object) object->Destroy();
        }
    }
    mAhead_.clear();
    DestroyIdleCopies();
    mObjectPoolsByTemplate_.clear();
    mCopies_.clear();
}

void PoolManager::DestroyIdleCopies(bool spread) {
    for (auto& [source, pool] : mObjectPoolsByTemplate_) {
        if (pool.idle.IdleCopies().empty()) continue;
        const auto ahead = std::ranges::find(mAhead_, source, &Ahead::source);
        const size_t kept = ahead == mAhead_.end() ? 0 : static_cast<size_t>(ahead->count);
        const std::vector<Handle<Node>>& idle = pool.idle.IdleCopies();
        for (size_t i = kept; i < idle.size(); ++i) {
            if (!idle[i]) continue;
            *FindCopy(idle[i]) = {};
            mRetired_.push_back(idle[i]);
        }
        pool.idle.KeepFirst(kept);
    }
    if (!spread) DestroyRetired(mRetired_.size());
    mAheadShort_ = !mAhead_.empty();
}

void PoolManager::DestroyRetired(size_t most) {
    // They are switched off and in no pool, so when each goes makes no difference but to the frame's cost.
    const size_t count = std::min(most, mRetired_.size());
    for (size_t i = mRetired_.size() - count; i < mRetired_.size(); ++i) {
        if (mRetired_[i]) mRetired_[i]->Destroy();
    }
    mRetired_.resize(mRetired_.size() - count);
}

Routine PoolManager::ClearUnused(bool gc) {
    // What a collection is to free must be gone by then.
    DestroyIdleCopies(!gc);
    // The copies hold their assets until the end of this frame.
    co_await NextFrame();
    if (gc) Assets::ReleaseUnused();
}

Routine PoolManager::ClearUnusedDuringTime(int oneTimeClearNum, float eachTime, bool unloadResources, bool gc) {
    if (std::exchange(mIsClearUnusedDuringTime_, true)) co_return;
    co_await StartRoutine(ClearUnusedDuringTimeWorker(oneTimeClearNum, eachTime, unloadResources, gc));
}

Routine PoolManager::ClearUnusedDuringTimeWorker(int oneTimeClearNum, float eachTime, bool unloadResources, bool gc) {
    co_await ClearUnused(unloadResources);
    mIsClearUnusedDuringTime_ = false;
}

int PoolManager::GetHotLevel(Handle<Node> source) const {
    const Pool* pool = mObjectPoolsByTemplate_.TryGet(source);
    return pool ? static_cast<int>(pool->handedOut.size()) : 0;
}

bool PoolManager::NeedShowPoolUsageInfo() const {
    return std::ranges::any_of(mObjectPoolsByTemplate_,
                               [](const auto& entry) { return entry.second.handedOut.size() >= kReportedHotLevel; });
}

const std::string& PoolManager::GetPoolUsageInfo() {
    mSB_ = "PoolUsage =";
    for (const auto& [source, pool] : mObjectPoolsByTemplate_) {
        if (pool.handedOut.size() < kReportedHotLevel) continue;
        fmt::format_to(std::back_inserter(mSB_), "[PN:{} RC:{}] ", pool.name, pool.handedOut.size());
    }
    return mSB_;
}

void PoolManager::OnDestroy() {
    mIsVaild_ = false;
    Log::Info("kpz==== PoolManager OnDestory");
    Singleton::OnDestroy();
}

void PoolObjectAutoDestory::OnDestroy() {
    if (const auto pools = PoolManager::GetInstance()) pools->UnStoreObject(GetNode());
}

REGISTER_CLASS(PoolObjectAutoDestory, Component);
