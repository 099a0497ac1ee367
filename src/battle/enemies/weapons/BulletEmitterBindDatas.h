#pragma once

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/tasks/TargetSearch.h"

/// Ties an enemy's emitters to the guns of its model, and gives them their sounds.
class BulletEmitterBindDatas final : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;
    using SerchType = TargetSearch::SerchType;

    struct BindData {
        /// The gun that turns, and the node that carries the emitter. An entry needs both.
        Handle<Node> mBindTransform_;
        Handle<Node> mBindEmitterTransform_;
        Vec3 mOffset_{0.f};
        Handle<Animator> mBindAnimator_;
        int mAnimatorLayerIndex_ = -1;
        std::string mEmitterAniStateName_;
        bool mIsUseEmitterRotation_ = false;
        BulletEmitter::RotateAxis mRotateAxis_ = BulletEmitter::RotateAxis::Y;
        float mRotateAngleOffset_ = 0.f;
        float mRotateRateValue_ = 1.f;
    };

    /// The group may be empty.
    void DoCheckBulletEmitterBindDataLogic(Node& enemy, Handle<BulletEmitterGroup> group) const;

    // The maps go by emitter index.
    OrderedMap<int, BindData> mBindDataSave_;
    Clip mDefaultBindShotAudioClip_;
    Clip mDefaultBindShotEachWaveAudioClip_;
    OrderedMap<int, Clip> mSpecialBindShotAudioClipsSaver_;
    OrderedMap<int, Clip> mSpecialBindShotEachWaveAudioClipsSaver_;

    /// The whole enemy turns towards its target.
    bool mAddFaceTargetScript_ = false;
    LayerSet mFaceLayerObject_ = CollisionLayer::ePlayer;
    float mFaceAngleOffset_ = 0.f;
    float mSerchRadius_ = 10.f;
    float mFaceChangeRate_ = 10.f;
    /// These two are accepted in content, and have no effect.
    SerchType mSerchType_ = SerchType::eNearest;
    int mStaticSaveCount_ = 20;

private:
    void AddFacing(Node& enemy) const;
};

/// A marker with no data.
class BulletEmitterBindData final : public Component {};
