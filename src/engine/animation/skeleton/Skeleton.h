#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/Playback.h"
#include "engine/animation/clip/Pose.h"
#include "engine/animation/skeleton/SkeletonData.h"
#include "engine/core/scene/Event.h"

namespace engine {

/// Plays a cut-out figure, whose bones it makes as nodes below its own. Clips play on numbered tracks, the higher
/// over the lower. SkeletonRenderer shows it in the world and SkeletonGraphic in the UI.
class Skeleton : public Playback {
public:
    /// May be null.
    const std::shared_ptr<SkeletonData>& Data() const { return mData_; }
    /// Starts over with another figure, or the same one: at rest, with nothing playing.
    void SetData(std::shared_ptr<SkeletonData> data);
    /// Empty for the bones' own look.
    const std::string& Skin() const { return mSkin_; }
    /// An unknown skin is logged and changes nothing.
    void SetSkin(std::string skin);
    Color GetColor() const { return mColor_; }
    /// Multiplies the colours of all bones.
    void SetColor(Color color);

    bool HasClip(std::string_view clip) const { return mData_ && mData_->FindClip(clip); }
    /// Replaces whatever plays or waits on the track. An unknown clip is logged as an error and completes in the next
    /// frame, so that nobody waits for it for ever.
    void Play(std::string_view clip, bool loop = false, int track = 0);
    /// Plays once the clip before it has come to the end of a pass.
    void Queue(std::string_view clip, bool loop = false, int track = 0);
    /// The track's bones go back to rest.
    void Clear(int track = 0);
    /// Empty if there is none. A clip that has ended stays, and holds its last pose.
    std::string CurrentClip(int track = 0) const;
    /// Whether the track is empty, or its clip has ended and does not loop.
    bool IsComplete(int track = 0) const;
    /// A frozen figure does not move on, whatever its speed.
    void SetFrozen(bool frozen) { mFrozen_ = frozen; }

    /// With the clip's name: at its end, and at the end of every pass of a loop.
    Event<const std::string&> OnComplete;
    Event<const ClipEvent&> OnEvent;

protected:
    Skeleton() : Playback(Phase::eSkeletons) {}

    void OnCreate() override { Prepare(); }
    void OnLayerChanged() override;
    Handle<Node> Rig() const { return mRig_; }

    /// Gives a bone's node the components that place it and show its picture, if it has one.
    virtual void Furnish(Node& node, const Bone& bone) = 0;
    /// The size of a pixel in this node's space.
    virtual float PixelSize() const = 0;
    /// Hands GetColor() to the pictures.
    virtual void ShowColor() = 0;

private:
    friend Reflect<Skeleton>;

    struct Entry {
        std::shared_ptr<AnimationClip> clip;
        bool loop = false;
        double time = 0;
        double announced = AnimationClip::kBeforeStart;
        int passes = 0;
    };
    struct Track {
        Entry current;
        Entry leaving;
        std::deque<Entry> waiting;
    };
    /// An event, or else the completion of a clip.
    struct Notice {
        ClipEvent event;
        bool completion = false;
    };

    void Advance(double seconds) override;

    /// Makes the bones and starts the first clip, unless that is done: a parent's creation hook may come first.
    void Prepare();
    void BuildRig();
    void BuildBones(const std::vector<Bone>& bones, Node& parent);
    Bone Dressed(const Bone& bone) const;
    Entry EntryFor(std::string_view clip, bool loop) const;
    static void AdvanceTrack(Track& track, double seconds, std::vector<Notice>& notices);
    void ShowPose();

    std::shared_ptr<SkeletonData> mData_;
    std::string mSkin_;
    /// What plays at first.
    std::string mClip_;
    bool mLoop_ = true;
    Color mColor_;
    /// Registered so that a copy of a live figure knows its copied bones, and replaces them.
    Handle<Node> mRig_;

    std::map<int, Track> mTracks_;
    Pose mPose_;
    bool mPrepared_ = false;
    bool mFrozen_ = false;
};

}  // namespace engine
