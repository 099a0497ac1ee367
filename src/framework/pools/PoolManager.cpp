#include "framework/pools/PoolManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/FrameTally.h"
#include "engine/core/scene/TreeChanges.h"
#include "engine/ui/graphics/Image.h"

namespace {

constexpr int kReportedHotLevel = 4;
/// How many of the copies kept ahead a frame makes up: a count, not a time, so that a battle replays the same.
constexpr int kAheadCopiesPerFrame = 1;
/// Destroying a copy costs about as much as making one.
constexpr size_t kRetiredPerFrame = 2;
/// A volley or a glint hands out fewer copies in a frame; gems taken together, or a hit with its effects, more.
constexpr int kQuietHandouts = 2;

FrameTally gHandouts;
/// The last frame that was busy at the end of its logic.
PerRun<int64_t> gBusyFrame{-2};

}  // namespace

Handle<Node> PoolManager::GetPoolObject(Handle<Node> source, bool registerPool) {
    if (!source) return {};
    Pool* pool = mObjectPoolsByTemplate_.TryGet(source);
    if (!pool && !registerPool) return {};

    Handle<Node> object = pool ? pool->idle.GetPoolObject() : nullptr;
    // Only a template that this copy leaves short of those kept ahead has one to make up: looking through all the
    // kept templates for it would read each one's pool, in every frame that hands out a copy, such as a hit.
    if (pool && std::ssize(pool->idle.IdleCopies()) < pool->kept) mAheadShort_ = true;
    if (!object) object = MakeCopy(source);
    if (!object) return {};

    // Booked before its hooks run, as they may give it straight back.
    PoolObjectAutoDestory& copy = *FindCopy(object);
    copy.mHandedOut_ = true;
    ++copy.mPool_->handedOut;
    gHandouts.Add();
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
    if (Pool* pool = mObjectPoolsByTemplate_.TryGet(source)) pool->kept = kept->count;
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
    BuildPictureMeshesAhead(*copy);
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

bool PoolManager::IsQuietFrame() {
    // What a busy frame touched has pushed the usual work of the next one out of the caches, which is then dear
    // enough without a copy.
    return !IsBusyFrame() && *gBusyFrame != Time::FrameCount() - 1;
}

bool PoolManager::IsBusyFrame() {
    return TreeChangesThisFrame() > 0 || gHandouts.ThisFrame() > kQuietHandouts;
}

void PoolManager::LateUpdate() {
    // Before the copy, which is not what makes the frame busy.
    if (IsBusyFrame()) *gBusyFrame = Time::FrameCount();
    // A busy frame is busy enough: the copy waits for a quieter one.
    if (!mAheadShort_ || !IsQuietFrame()) return;
    int made = 0;
    // By index and by value: a copy's hooks may keep more templates ahead.
    for (size_t i = 0; i < mAhead_.size(); ++i) {
        const Ahead ahead = mAhead_[i];
        while (made < kAheadCopiesPerFrame && MakeAhead(ahead)) ++made;
        if (made == kAheadCopiesPerFrame) return;
    }
    mAheadShort_ = false;
}

PoolManager::Pool& PoolManager::PoolOf(Handle<Node> source) {
    const auto [entry, isNew] = mObjectPoolsByTemplate_.try_emplace(source, source);
    if (isNew) {
        const auto ahead = std::ranges::find(mAhead_, source, &Ahead::source);
        if (ahead != mAhead_.end()) entry->second.kept = ahead->count;
    }
    return entry->second;
}

Handle<Node> PoolManager::MakeCopy(Handle<Node> source, Handle<Node> parent) {
    PoolOf(source);
    try {
        const Handle<Node> object = Instantiate(*source, parent);
        const Handle<PoolObjectAutoDestory> copy = object->GetOrAddComponent<PoolObjectAutoDestory>();
        // Looked up again, as the copy's hooks may have cleared the pools.
        Pool& pool = PoolOf(source);
        copy->mPool_ = &pool;
        copy->mPlace_ = static_cast<int>(pool.copies.size());
        pool.copies.push_back(copy);
        return object;
    } catch (const std::exception&) {
        if (ExceptionUploadCallBack) ExceptionUploadCallBack(GetPoolUsageInfo());
        return {};
    }
}

void PoolManager::StoreObject(Handle<Node> object, bool destoryWhenNotPoolObj) {
    if (!object) return;
    PoolObjectAutoDestory* copy = FindCopy(object);
    if (!copy) {
        if (destoryWhenNotPoolObj) object->Destroy();
        return;
    }
    if (!copy->mHandedOut_) return;

    // While its hooks run the copy is neither out nor idle, so they can neither store it again nor be handed it.
    TakeBack(*copy);
    if (object->Parent() != &GetNode()) object->SetParent(GetNode());
    if (object) object->SetActive(false);
    if (const PoolObjectAutoDestory* stored = FindCopy(object)) {
        stored->mPool_->idle.StorePoolObject(object);
    } else if (object) {
        object->Destroy();
    }
}

void PoolManager::UnStoreObject(Handle<Node> object) {
    PoolObjectAutoDestory* copy = FindCopy(object);
    if (copy && copy->mHandedOut_) TakeBack(*copy);
}

PoolObjectAutoDestory* PoolManager::FindCopy(Handle<Node> object) {
    const Node* node = object.Get();
    if (!node) return nullptr;
    // Added last when the copy was made, so it is found at once unless components came after it.
    const std::vector<Component*>& components = node->Components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        if (auto* copy = dynamic_cast<PoolObjectAutoDestory*>(*component)) return copy->mPool_ ? copy : nullptr;
    }
    return nullptr;
}

void PoolManager::TakeBack(PoolObjectAutoDestory& copy) {
    copy.mHandedOut_ = false;
    --copy.mPool_->handedOut;
}

void PoolManager::Forget(PoolObjectAutoDestory& copy) {
    if (copy.mHandedOut_) TakeBack(copy);
    std::vector<Handle<PoolObjectAutoDestory>>& copies = copy.mPool_->copies;
    const Handle<PoolObjectAutoDestory> last = copies.back();
    copies[copy.mPlace_] = last;
    copies.pop_back();
    if (last) last->mPlace_ = copy.mPlace_;
    copy.mPool_ = nullptr;
}

void PoolManager::ClearAll() {
    for (const auto& [source, pool] : mObjectPoolsByTemplate_) {
        for (const Handle<PoolObjectAutoDestory>& copy : pool.copies) {
            if (copy && copy->mHandedOut_) copy->GetNode().Destroy();
        }
    }
    mAhead_.clear();
    DestroyIdleCopies();
    ForgetAll();
}

void PoolManager::ForgetAll() {
    // What is destroyed goes at the end of the frame, and must not call back into a pool that is gone by then.
    for (const auto& [source, pool] : mObjectPoolsByTemplate_) {
        for (const Handle<PoolObjectAutoDestory>& copy : pool.copies) {
            if (copy) copy->mPool_ = nullptr;
        }
    }
    mObjectPoolsByTemplate_.clear();
}

void PoolManager::DestroyIdleCopies(bool spread) {
    for (auto& [source, pool] : mObjectPoolsByTemplate_) {
        if (pool.idle.IdleCopies().empty()) continue;
        const auto ahead = std::ranges::find(mAhead_, source, &Ahead::source);
        const size_t kept = ahead == mAhead_.end() ? 0 : static_cast<size_t>(ahead->count);
        const std::vector<Handle<Node>>& idle = pool.idle.IdleCopies();
        for (size_t i = kept; i < idle.size(); ++i) {
            if (!idle[i]) continue;
            if (PoolObjectAutoDestory* copy = FindCopy(idle[i])) Forget(*copy);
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
    return pool ? pool->handedOut : 0;
}

bool PoolManager::NeedShowPoolUsageInfo() const {
    return std::ranges::any_of(mObjectPoolsByTemplate_,
                               [](const auto& entry) { return entry.second.handedOut >= kReportedHotLevel; });
}

const std::string& PoolManager::GetPoolUsageInfo() {
    mSB_ = "PoolUsage =";
    for (const auto& [source, pool] : mObjectPoolsByTemplate_) {
        if (pool.handedOut < kReportedHotLevel) continue;
        fmt::format_to(std::back_inserter(mSB_), "[PN:{} RC:{}] ", pool.name, pool.handedOut);
    }
    return mSB_;
}

void PoolManager::OnDestroy() {
    mIsVaild_ = false;
    // A copy out in the scene may outlive the manager, and another manager may have come by then.
    ForgetAll();
    Log::Info("kpz==== PoolManager OnDestory");
    Singleton::OnDestroy();
}

void PoolObjectAutoDestory::OnDestroy() {
    if (!mPool_) return;
    if (const auto pools = PoolManager::GetInstance()) pools->Forget(*this);
}

REGISTER_CLASS(PoolObjectAutoDestory, Component);
