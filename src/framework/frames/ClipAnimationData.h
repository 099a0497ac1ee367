#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Prelude.h"

class VelkBinaryReader;

/// A parsed frame-animation clip. An action is a run of sequences; a sequence shows one frame for some ticks; a frame
/// is a run of sprites; a sprite places one module, which is a rectangle of a texture. Clip pixels count y downwards.
///
/// The file's indices are kept as they are. A lookup that names no result for a bad index throws std::out_of_range.
class ClipAnimationData {
public:
    /// Throws for a file that is cut short or malformed.
    void ReadData(VelkBinaryReader& reader);
    /// The first section of the file alone.
    void ReadTextures(VelkBinaryReader& reader);

    int GetActionCount() const { return ActionCount_; }
    /// These two give 0 for an action that the clip lacks.
    int GetActionSequenceCount(int actionID) const;
    int GetActionSequenceOffset(int actionID) const;
    /// Not limited to the action's own sequences.
    int GetSequenceIndex(int actionID, int sequenceID) const {
        return ActionSequenceOffsetArray_.at(actionID) + sequenceID;
    }
    /// These two give -1 outside the clip.
    int GetSequenceDuration(int seqID) const;
    int GetFrameID(int actionID, int sequenceID) const;
    /// The frame that many ticks after the action's start; the last one for a tick outside the action.
    int GetFrameIDByAdditiveDuration(int action, int adIndex, bool circlePlay) const;

    int GetFrameSpriteCount(int frameID) const { return FrameSpriteCountArray_.at(frameID); }
    int GetFrameSpriteOffset(int frameID) const { return FrameSpriteOffsetArray_.at(frameID); }
    /// Whether the sprite, its module and its transform all exist.
    bool IsSpriteComplete(int spriteIndex) const;
    int GetSpriteFlip(int spriteIndex) const { return SpriteFlipArray_.at(spriteIndex); }
    Vec2 GetSpritePosition(int spriteIndex) const { return SpritePositionArray_.at(spriteIndex); }
    /// Its transform, or kNoTransform.
    int GetSpriteExDataIndex(int spriteIndex) const { return SpriteRotateIndexArray_.at(spriteIndex); }
    int GetSpriteModuleID(int spriteIndex) const { return SpriteModuleArray_.at(spriteIndex); }
    int GetModuleImageIndex(int moduleIndex) const { return ModuleMappingTextureIndexArray_.at(moduleIndex); }
    Rect GetModuleRect(int moduleIndex) const { return ModuleRectArray_.at(moduleIndex); }
    int GetTransformRotation(int tID) const { return TransformRotationArray_.at(tID); }
    float GetTransformScaleX(int tID) const { return TransformScaleXArray_.at(tID); }
    float GetTransformScaleY(int tID) const { return TransformScaleYArray_.at(tID); }
    Color GetTransformColor(int tID) const { return TransformColorArray_.at(tID); }
    const std::string& GetSourceImageName(int imageIndex) const { return SourceTextureNamesArray_.at(imageIndex); }

    static constexpr int kNoTransform = -1;

    /// The values that the animation tool keys for each sequence, in the order in which the file holds them: the
    /// first four come before the sequence's duration, the rest after its frame. The game plays none of them.
    enum class KeyFrameBaseType { eHurtState, eStiffFrame, eModeDis, eReverse1, eReverse2, eSoundIndex, eFlyData };

    /// World units to a clip pixel; the asset sets it.
    float DefaultScale_ = 0.f;

    int UsedTextureCount_ = 0;
    std::vector<std::string> SourceTextureNamesArray_;
    /// The alternatives of each texture.
    std::vector<std::vector<std::string>> SuitTextureNamesArray_;

    int ModuleCount_ = 0;
    std::vector<uint8_t> ModuleMappingTextureIndexArray_;
    std::vector<Rect> ModuleRectArray_;

    int FrameCount_ = 0;
    /// Two to a frame; the second is its attack box.
    std::vector<uint8_t> FrameBoxIndexArray_;
    std::vector<uint8_t> FrameSpriteCountArray_;
    std::vector<uint16_t> FrameSpriteOffsetArray_;

    int SpriteCount_ = 0;
    std::vector<uint8_t> SpriteFlipArray_;
    std::vector<uint16_t> SpriteModuleArray_;
    std::vector<Vec2> SpritePositionArray_;
    std::vector<int16_t> SpriteParticleArray_;
    std::vector<int16_t> SpriteEffectArray_;
    std::vector<int16_t> SpriteRotateIndexArray_;
    std::vector<int16_t> SpriteSkeletonArray_;

    int ActionCount_ = 0;
    std::vector<uint8_t> ActionMechModelIndexArray_;
    std::vector<uint8_t> ActionSequenceCountArray_;
    std::vector<uint16_t> ActionSequenceOffsetArray_;
    std::vector<int> ActionTotalDurationArray_;

    int SequenceCount_ = 0;
    std::vector<uint8_t> SequenceDurationArray_;
    std::vector<uint16_t> SequenceFrameIndexArray_;

    int CollisionBoxCount_ = 0;
    int AttackBoxCount_ = 0;
    std::vector<Rect> CollisionRectArray_;
    std::vector<Rect> AttackRectArray_;

    int MechCount_ = 0;
    std::vector<uint8_t> MechModelArray_;

    int TransformSpriteCount_ = 0;
    std::vector<int16_t> TransformRotationArray_;
    std::vector<float> TransformScaleXArray_;
    std::vector<float> TransformScaleYArray_;
    std::vector<Color> TransformColorArray_;

private:
    void ReadModules(VelkBinaryReader& reader);
    void ReadFrames(VelkBinaryReader& reader);
    void ReadSprites(VelkBinaryReader& reader);
    void ReadActions(VelkBinaryReader& reader);
    void ReadSequences(VelkBinaryReader& reader);
    void ReadBoxes(VelkBinaryReader& reader);
    void ReadTransforms(VelkBinaryReader& reader);
    /// 0 for a sequence that the clip lacks.
    int TicksOf(int action, int sequence) const;
};
