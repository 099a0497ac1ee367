#include "engine/animation/skeleton/VideoPlayer.h"

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Masks.h"

namespace engine {

void VideoClip::OnLoaded() {
    SkeletonData::OnLoaded();
    if (clips.empty() || size.x <= 0.f || size.y <= 0.f) throw FormatError("a video needs a clip and a size");
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    mClip_ = std::move(clip);
    if (!mPicture_) {
        GetNode().GetOrAddComponent<ClipRect>();
        mPicture_ = Node::Create("Picture", GetNode())->AddComponent<SkeletonGraphic>();
        mPicture_->GetNode().SetAsFirstSibling();
        mPicture_->GetNode().SetLayer(GetNode().Layer());
        mPicture_->SetRealTime(true);
    }
    mPicture_->SetData(mClip_);
    if (mClip_) mPicture_->Play(mClip_->clips[0]->name, true);
    OnRectChanged();
}

void VideoPlayer::OnRectChanged() {
    if (!mPicture_ || !mClip_) return;
    const Vec2 ratio = GetRect().Size() / mClip_->size;
    mPicture_->GetNode().SetLocalScale(Vec3(std::max(ratio.x, ratio.y)));
}

}  // namespace engine

REGISTER_CLASS(engine::VideoClip, engine::SkeletonData, size);
REGISTER_CLASS(engine::VideoPlayer, engine::Widget, mClip_, mPicture_);
