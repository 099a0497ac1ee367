#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "framework/singletons/Singleton.h"

class PoolObjectAutoDestory;

/// Hands out copies of templates and takes them back for reuse. Once the pools are warm, getting and storing take
/// constant time, allocate nothing, and touch no memory but the copy's own and its pool's.
class PoolManager final : public Singleton<PoolManager> {
public:
    /// An active copy, which the caller must place: a reused one is still under the manager, where it was stored.
    /// Empty without a template, or when the template has no pool yet and `registerPool` is off.
    Handle<Node> GetPoolObject(Handle<Node> source, bool registerPool = true);
    /// Storing a copy twice is harmless. An object that never came from here is destroyed if the flag says so.
    void StoreObject(Handle<Node> object, bool destoryWhenNotPoolObj = true);
    /// Forgets a copy that is handed out, without taking it back.
    void UnStoreObject(Handle<Node> object);
    /// Makes idle copies of the template now, until it has `count` of them, and keeps it at that many: clearing the
    /// unused spares them, and once copies are handed out the count is made up again, a copy a frame. Forgotten
    /// with the templates. The copies are made switched off, so nothing of them runs before they are handed out.
    void KeepAhead(Handle<Node> source, int count);
    /// The same, but the copies are made up over the next frames: for what a fight takes up as it goes.
    void KeepAheadSoon(Handle<Node> source, int count);
    /// Has built or removed nothing so far, such as a kill or a wave, nor handed out more than a couple of copies, and
    /// follows a frame that had done none of that by its late update: a frame that has room for a copy made ahead.
    static bool IsQuietFrame();

    /// Destroys the copies that are handed out too, and forgets every template.
    void ClearAll();
    /// Destroys the idle copies but those kept ahead; with `gc`, also lets go of the assets that nothing uses.
    Routine ClearUnused(bool gc = false);
    /// The same, unless such a clear is already under way. All copies go in one frame, whatever the count and interval.
    Routine ClearUnusedDuringTime(int oneTimeClearNum, float eachTime, bool unloadResources, bool gc);
    Routine ClearUnusedDuringTimeWorker(int oneTimeClearNum, float eachTime, bool unloadResources, bool gc);

    bool IsVaild() const { return mIsVaild_; }
    /// How many copies of the template are handed out.
    int GetHotLevel(Handle<Node> source) const;
    bool NeedShowPoolUsageInfo() const;
    /// Lists the templates that have four or more copies handed out.
    const std::string& GetPoolUsageInfo();

    /// Gets the usage report when a template cannot be instantiated.
    std::function<void(const std::string&)> ExceptionUploadCallBack;

private:
    friend class PoolObjectAutoDestory;

    struct Pool {
        explicit Pool(Handle<Node> source) : idle(source), name(source->Name()) {}

        ObjectPool idle;
        /// Every living copy, idle or handed out, in no particular order; each knows its own place here.
        std::vector<Handle<PoolObjectAutoDestory>> copies;
        int handedOut = 0;
        /// How many idle copies are kept ahead of its uses.
        int kept = 0;
        std::string name;
    };

    /// A template that is kept some idle copies ahead of its uses.
    struct Ahead {
        Handle<Node> source;
        int count = 0;
    };

    /// Has built or removed something so far, or handed out more than a couple of copies.
    static bool IsBusyFrame();
    void Update() override;
    /// Makes the copies kept ahead: at the end of the frame's logic, once it is known whether it was a busy one.
    void LateUpdate() override;
    void OnDestroy() override;

    /// The template's pool, made with the count kept ahead of it if there is none yet.
    Pool& PoolOf(Handle<Node> source);
    /// Under `parent`, or at the top of the scene.
    Handle<Node> MakeCopy(Handle<Node> source, Handle<Node> parent = {});
    /// Makes one idle copy if the template has fewer than it is kept; false if it has enough, or none can be made.
    bool MakeAhead(const Ahead& ahead);
    /// Keeps the template at least that many copies ahead; empty without a template or count.
    std::optional<Ahead> Keep(Handle<Node> source, int count);
    /// The record of a copy that was made here and is still in a pool; null for any other object.
    static PoolObjectAutoDestory* FindCopy(Handle<Node> object);
    void TakeBack(PoolObjectAutoDestory& copy);
    /// The copy leaves its pool for good: it is being destroyed, or its pool goes.
    void Forget(PoolObjectAutoDestory& copy);
    /// Every copy leaves its pool, and the pools go.
    void ForgetAll();
    /// `spread` takes them out of their pools at once and destroys them a few a frame.
    void DestroyIdleCopies(bool spread = false);
    void DestroyRetired(size_t most);

    OrderedMap<Handle<Node>, Pool> mObjectPoolsByTemplate_;
    bool mIsVaild_ = true;
    std::string mSB_;
    bool mIsClearUnusedDuringTime_ = false;
    std::vector<Ahead> mAhead_;
    /// Some template may have fewer idle copies than it is kept.
    bool mAheadShort_ = false;
    /// Idle copies that a clear took out of their pools, still to be destroyed.
    std::vector<Handle<Node>> mRetired_;
    /// Switched off, so that copies made ahead are never switched on before they are handed out.
    Handle<Node> mMaking_;
};

/// On every copy: the manager's record of it, kept on the copy so that handing it out and taking it back read only
/// lines that the copy uses anyway; and PoolManager hears through it when the copy is destroyed.
class PoolObjectAutoDestory final : public Component {
private:
    friend class PoolManager;

    void OnDestroy() override;

    // Not registered, so that a copy made of a copy starts in no pool.
    /// Null once the copy has left its pool, and in an object that never came from PoolManager.
    PoolManager::Pool* mPool_ = nullptr;
    /// Its index in the pool's `copies`.
    int mPlace_ = 0;
    bool mHandedOut_ = false;
};
