/*
 * Builds a tree of bone nodes from the figure's data and plays clips on it. Each frame Advance
 * moves all tracks on, shows the pose, and then announces the events and completions it gathered.
 * A track holds the current clip, the one it is fading out of and those that wait; each track
 * becomes one layer of the pose, in rising order of number. Public calls that change what plays or
 * shows go through Prepare first, except SetData, which replaces the starting state.
 */
#include "engine/animation/skeleton/Skeleton.h"

#include "engine/core/data/Register.h"

namespace engine {
namespace {

void SetLayerBelow(Node& node, int layer) {
    node.SetLayer(layer);
    for (const Handle<Node>& child : node.Children()) SetLayerBelow(*child, layer);
}

}  // namespace

void Skeleton::Prepare() {
    // The flag is set before the work, because Play calls Prepare again.
    if (std::exchange(mPrepared_, true)) return;
    BuildRig();
    if (!mClip_.empty()) Play(mClip_, mLoop_);
}

void Skeleton::SetData(std::shared_ptr<SkeletonData> data) {
    // Keeps a later Prepare from building the rig a second time.
    mPrepared_ = true;
    mData_ = std::move(data);
    // The skin is kept if the new figure has one of the same name.
    if (!mData_ || !mData_->skins.contains(mSkin_)) mSkin_.clear();
    mClip_.clear();
    mTracks_.clear();
    BuildRig();
}

void Skeleton::SetSkin(std::string skin) {
    Prepare();
    if (skin == mSkin_) return;
    if (!skin.empty() && (!mData_ || !mData_->skins.contains(skin))) {
        return Log::Error("{} has no skin \"{}\"", GetNode().Path(), skin);
    }
    mSkin_ = std::move(skin);
    // The tracks are left alone, so clips play on from where they were, on the new bones.
    BuildRig();
}

void Skeleton::SetColor(Color color) {
    Prepare();
    mColor_ = color;
    if (mRig_) ShowColor();
}

void Skeleton::OnLayerChanged() {
    if (mRig_) SetLayerBelow(*mRig_, GetNode().Layer());
}

void Skeleton::BuildRig() {
    if (mRig_) mRig_->DestroyNow();
    // The old pose is tied to the old bones and their values at rest, and would not look for the
    // new ones.
    mPose_ = {};
    if (!mData_) return;
    mRig_ = Node::Create("Bones", GetNode());
    Furnish(*mRig_, {});
    mRig_->SetAsFirstSibling();
    // Bones are placed in pixels: at a pixel size of 0.01, a bone at 50 stands 0.5 away in this
    // node's space.
    mRig_->SetLocalScale(Vec3(PixelSize()));
    BuildBones(mData_->bones, *mRig_);
    OnLayerChanged();
    ShowColor();
    // Comes after the bones have their own placing, which the pose takes as their rest when a clip
    // is first added.
    ShowPose();
}

void Skeleton::BuildBones(const std::vector<Bone>& bones, Node& parent) {
    for (const Bone& bone : bones) {
        const Handle<Node> node = Node::Create(bone.name, parent);
        Furnish(*node, Dressed(bone));
        node->SetLocalPosition({bone.position, 0.f});
        node->SetLocalEuler({0.f, 0.f, bone.angle});
        node->SetLocalScale({bone.scale, 1.f});
        node->SetActive(bone.active);
        BuildBones(bone.bones, *node);
    }
}

Bone Skeleton::Dressed(const Bone& bone) const {
    // Carries over just what shows the picture. The skin's looks are laid over it in order, so a
    // later one for the same bone wins, and a look without a sprite or colour leaves that part as
    // it was.
    Bone dressed{.sprite = bone.sprite, .size = bone.size, .color = bone.color};
    if (!mData_->skins.contains(mSkin_)) return dressed;
    for (const BoneLook& look : mData_->skins.at(mSkin_)) {
        if (look.bone != bone.name) continue;
        if (look.sprite) dressed.sprite = look.sprite;
        if (look.color) dressed.color = *look.color;
    }
    return dressed;
}

Skeleton::Entry Skeleton::EntryFor(std::string_view name, bool loop) const {
    if (HasClip(name)) return {mData_->FindClip(name), loop};
    Log::Error("{} has no clip \"{}\"", GetNode().Path(), name);
    // An empty clip has length 0, which AdvanceTrack counts as one finished pass. It bears the
    // name asked for, so OnComplete reports that name.
    const auto nothing = std::make_shared<AnimationClip>();
    nothing->name = name;
    return {nothing};
}

void Skeleton::Play(std::string_view clip, bool loop, int trackNumber) {
    Prepare();
    Track& track = mTracks_[trackNumber];
    track.waiting.clear();
    track.leaving = std::exchange(track.current, EntryFor(clip, loop));
    // A clip that was never played has nothing to blend out of.
    if (track.leaving.time <= 0) track.leaving = {};
    ShowPose();
}

void Skeleton::Queue(std::string_view clip, bool loop, int track) {
    Prepare();
    // After a clip has ended there is no further end to wait for, so the new one starts at once.
    // The test with contains keeps the lookup from making a track without a clip.
    if (IsComplete(track) && (!mTracks_.contains(track) || mTracks_[track].waiting.empty()))
        return Play(clip, loop, track);
    mTracks_[track].waiting.push_back(EntryFor(clip, loop));
}

void Skeleton::Clear(int track) {
    Prepare();
    mTracks_.erase(track);
    ShowPose();
}

std::string Skeleton::CurrentClip(int track) const {
    return mTracks_.contains(track) ? mTracks_.at(track).current.clip->name : std::string();
}

bool Skeleton::IsComplete(int track) const {
    if (!mTracks_.contains(track)) return true;
    const Entry& entry = mTracks_.at(track).current;
    return entry.passes > 0 && !entry.loop;
}

void Skeleton::Advance(double seconds) {
    if (mFrozen_ || mTracks_.empty()) return;
    // Collected first and announced last, since a listener may call Play, Clear or SetData and so
    // change the tracks being walked. The notices hold copies of the names and events.
    std::vector<Notice> notices;
    for (auto& [number, track] : mTracks_) AdvanceTrack(track, seconds, notices);
    ShowPose();
    for (const Notice& notice : notices) {
        if (!IsAlive()) return;
        notice.completion ? OnComplete(notice.event.name) : OnEvent(notice.event);
    }
}

void Skeleton::AdvanceTrack(Track& track, double seconds, std::vector<Notice>& notices) {
    Entry& entry = track.current;
    const AnimationClip& clip = *entry.clip;
    entry.time += seconds;
    // The clip that fades out keeps moving, but its events are no longer announced.
    track.leaving.time += seconds;
    for (ClipEvent& event : clip.EventsBetween(std::exchange(entry.announced, entry.time), entry.time, entry.loop)) {
        notices.push_back({std::move(event)});
    }

    const double length = clip.Length();
    // A loop of length 2 at time 5 has made 2 passes; if 1 was already counted, one completion
    // follows. A clip that does not loop counts at most 1.
    const int passes = length > 0 ? FloorToInt((entry.time + kSlack) / length) : 1;
    const int counted = entry.loop ? passes : std::min(passes, 1);
    const bool ended = entry.passes < counted;
    for (; entry.passes < counted; ++entry.passes) notices.push_back({{.name = clip.name}, true});
    if (track.waiting.empty() || !(ended || length <= 0)) return;

    // The time left over goes to the next clip: if length 2 is passed at 2.1, it starts at 0.1.
    // Its events up to there come with the next advance, as its `announced` is still before the
    // start.
    const double beyond = std::max(entry.time - counted * length, 0.0);
    track.leaving = std::exchange(entry, track.waiting.front());
    track.waiting.pop_front();
    entry.time = beyond;
}

void Skeleton::ShowPose() {
    if (!mRig_) return;
    const auto add = [&](const Entry& entry, float weight) {
        if (entry.clip) mPose_.Add(*mRig_, entry.clip, entry.clip->LocalTime(entry.time, entry.loop), weight);
    };
    for (const auto& [number, track] : mTracks_) {
        // With a mix of 0.2, a clip that has run 0.05 weighs 0.25 and the leaving one 0.75. A mix
        // of 0 never gets here, so nothing is divided by it.
        const bool mixing = track.leaving.clip && track.current.time < mData_->mix;
        const float entered = mixing ? static_cast<float>(track.current.time / mData_->mix) : 1.f;
        add(track.leaving, 1.f - entered);
        add(track.current, entered);
        mPose_.EndLayer();
    }
    mPose_.Apply();
}

}  // namespace engine

REGISTER_CLASS(engine::Skeleton, engine::Playback, mData_, mSkin_, mClip_, mLoop_, mColor_, mRig_);
