/*
 * Parses a clip's binary stream into parallel arrays and answers lookups over them. ReadData runs
 * the section readers in the order of the stream, and each one must consume its section exactly,
 * since a value too many or too few shifts everything after it. Lookups go from an action through
 * its offset to a sequence, and from there to a frame. The per-action tick totals are derived once
 * all sections are in, and GetFrameIDByAdditiveDuration relies on them to loop.
 */
#include "framework/frames/ClipAnimationData.h"

#include "framework/files/VelkBinaryReader.h"

namespace {

constexpr int kBytesPerMechModel = 5;
// Scales are stored as integers in hundredths, so 150 becomes 1.5. Being a float, it also keeps
// the division from truncating.
constexpr float kScaleUnits = 100.f;

bool IsIndex(int index, int count) {
    return index >= 0 && index < count;
}

void SkipShorts(VelkBinaryReader& reader, int count) {
    for (int i = 0; i < count; ++i) reader.ReadJInt16();
}

// Rejects a negative count before it becomes a vector size or a loop bound; converted to an
// unsigned size, -1 would ask for a huge block.
int ReadSignedCount(VelkBinaryReader& reader) {
    const int count = reader.ReadJInt16();
    if (count < 0) throw std::length_error("a count is negative");
    return count;
}

std::vector<uint8_t> ReadBlock(VelkBinaryReader& reader, int size) {
    std::vector<uint8_t> block(size);
    reader.ReadBytes(block);
    return block;
}

// Reads one entry more than there are runs, so a count of 3 takes 4 values from the stream.
std::vector<uint16_t> ReadOffsets(VelkBinaryReader& reader, int count) {
    std::vector<uint16_t> offsets(count + 1);
    for (uint16_t& offset : offsets) offset = reader.ReadUJInt16();
    return offsets;
}

Vec2 ReadPair(VelkBinaryReader& reader) {
    const float x = reader.ReadJInt16();
    return {x, reader.ReadJInt16()};
}

std::vector<Rect> ReadCornerBoxes(VelkBinaryReader& reader, int count) {
    std::vector<Rect> boxes(count);
    for (Rect& box : boxes) {
        // The first corner is read in its own statement because C++ leaves the order of evaluating
        // function arguments open; two reads inside the call could swap the corners.
        const Vec2 first = ReadPair(reader);
        box = Rect::FromCorners(first, ReadPair(reader));
    }
    return boxes;
}

/// The animation tool's own data, between the modules and the frames.
void SkipToolBlock(VelkBinaryReader& reader) {
    const int count = reader.ReadJInt16();
    for (int i = 0; i < count; ++i) reader.ReadByte();
    // These lengths only keep the stream in step: a count of 3 skips 3 bytes and 4 shorts, and
    // then a second count of its own gives the number of pairs. A negative count skips nothing.
    SkipShorts(reader, count + 1);
    SkipShorts(reader, 2 * reader.ReadJInt16());
}

}  // namespace

// Starts from an empty object because most section readers append to their arrays. That also sets
// DefaultScale_ back to 0, so the caller has to set it after reading. A throw leaves the object
// partly filled.
void ClipAnimationData::ReadData(VelkBinaryReader& reader) {
    *this = {};
    ReadTextures(reader);
    ReadModules(reader);
    SkipToolBlock(reader);
    ReadFrames(reader);
    ReadSprites(reader);
    ReadActions(reader);
    ReadSequences(reader);
    ReadBoxes(reader);
    MechCount_ = ReadSignedCount(reader);
    MechModelArray_ = ReadBlock(reader, kBytesPerMechModel * MechCount_);
    ReadTransforms(reader);
    // The section readers do not look for the end themselves, so this single test covers them all.
    // It comes before the totals, which would otherwise be summed from incomplete data.
    if (reader.HasReadPastEnd()) throw EndOfStreamError();

    ActionTotalDurationArray_.resize(ActionCount_);
    for (int action = 0; action < ActionCount_; ++action) {
        for (int k = 0; k < GetActionSequenceCount(action); ++k)
            ActionTotalDurationArray_[action] += TicksOf(action, k);
    }
}

void ClipAnimationData::ReadTextures(VelkBinaryReader& reader) {
    // This byte is dropped, but it has to be consumed for the texture count to be read from the
    // right place.
    reader.ReadByte();
    UsedTextureCount_ = reader.ReadByte();
    for (int i = 0; i < UsedTextureCount_; ++i) {
        SourceTextureNamesArray_.push_back(reader.ReadStringUTF());
        // Every texture gets an entry here, even one with no alternatives, so that the index stays
        // the same as in SourceTextureNamesArray_.
        for (std::string& name : SuitTextureNamesArray_.emplace_back(reader.ReadByte())) name = reader.ReadStringUTF();
    }
}

void ClipAnimationData::ReadModules(VelkBinaryReader& reader) {
    ModuleCount_ = reader.ReadUJInt16();
    for (int i = 0; i < ModuleCount_; ++i) {
        ModuleMappingTextureIndexArray_.push_back(reader.ReadByte());
        const Vec2 corner = ReadPair(reader);
        // The second pair is a size and not a corner, unlike in ReadCornerBoxes: (10, 20) and (30,
        // 40) give a rectangle from (10, 20) to (40, 60).
        ModuleRectArray_.push_back(Rect::FromCorners(corner, corner + ReadPair(reader)));
    }
}

void ClipAnimationData::ReadFrames(VelkBinaryReader& reader) {
    FrameCount_ = reader.ReadUJInt16();
    // Frames are stored column by column: all box indices, then all sprite counts, then all
    // offsets. Sprites and sequences are stored record by record instead.
    FrameBoxIndexArray_ = ReadBlock(reader, 2 * FrameCount_);
    FrameSpriteCountArray_ = ReadBlock(reader, FrameCount_);
    FrameSpriteOffsetArray_ = ReadOffsets(reader, FrameCount_);
}

void ClipAnimationData::ReadSprites(VelkBinaryReader& reader) {
    SpriteCount_ = reader.ReadUJInt16();
    for (int i = 0; i < SpriteCount_; ++i) {
        SpriteFlipArray_.push_back(reader.ReadByte());
        SpriteModuleArray_.push_back(reader.ReadUJInt16());
        SpritePositionArray_.push_back(ReadPair(reader));
        SpriteParticleArray_.push_back(reader.ReadJInt16());
        SpriteEffectArray_.push_back(reader.ReadJInt16());
        SpriteRotateIndexArray_.push_back(reader.ReadJInt16());
        SpriteSkeletonArray_.push_back(reader.ReadJInt16());
    }
}

void ClipAnimationData::ReadActions(VelkBinaryReader& reader) {
    ActionCount_ = reader.ReadUJInt16();
    ActionMechModelIndexArray_ = ReadBlock(reader, ActionCount_);
    ActionSequenceCountArray_ = ReadBlock(reader, ActionCount_);
    ActionSequenceOffsetArray_ = ReadOffsets(reader, ActionCount_);
}

void ClipAnimationData::ReadSequences(VelkBinaryReader& reader) {
    // The tool's key-frame values lie around the two that the game needs.
    constexpr int kValuesBefore = static_cast<int>(KeyFrameBaseType::eReverse2);
    // Both counts come from the enumerators' positions: eReverse2 is 4, so four values come
    // before, and 6 + 1 - 4 = 3 come after. Reordering the enum therefore changes how the file is
    // parsed.
    constexpr int kValuesAfter = static_cast<int>(KeyFrameBaseType::eFlyData) + 1 - kValuesBefore;
    constexpr int kValuesPerCustom = 2, kValuesPerZone = 5;
    SequenceCount_ = reader.ReadUJInt16();
    for (int i = 0; i < SequenceCount_; ++i) {
        SkipShorts(reader, kValuesBefore);
        SequenceDurationArray_.push_back(reader.ReadByte());
        SequenceFrameIndexArray_.push_back(reader.ReadUJInt16());
        SkipShorts(reader, kValuesAfter);
        // Two lists of varying length end each record, each led by its own count: 2 custom entries
        // skip 4 shorts, and 2 zones skip 10.
        SkipShorts(reader, kValuesPerCustom * reader.ReadJInt16());
        SkipShorts(reader, kValuesPerZone * reader.ReadJInt16());
    }
}

void ClipAnimationData::ReadBoxes(VelkBinaryReader& reader) {
    CollisionBoxCount_ = reader.ReadUJInt16();
    AttackBoxCount_ = reader.ReadUJInt16();
    CollisionRectArray_ = ReadCornerBoxes(reader, CollisionBoxCount_);
    AttackRectArray_ = ReadCornerBoxes(reader, AttackBoxCount_);
}

void ClipAnimationData::ReadTransforms(VelkBinaryReader& reader) {
    TransformSpriteCount_ = ReadSignedCount(reader);
    for (int i = 0; i < TransformSpriteCount_; ++i) {
        TransformRotationArray_.push_back(reader.ReadJInt16());
        TransformScaleXArray_.push_back(reader.ReadJInt32() / kScaleUnits);
        TransformScaleYArray_.push_back(reader.ReadJInt32() / kScaleUnits);
        // The stream holds alpha first, then red, green and blue. Declarators are evaluated from
        // left to right, and only one read is left inside the call, so the order is fixed.
        const int alpha = reader.ReadByte(), red = reader.ReadByte(), green = reader.ReadByte();
        TransformColorArray_.push_back(Color::FromBytes(red, green, reader.ReadByte(), alpha));
    }
}

int ClipAnimationData::GetActionSequenceCount(int actionID) const {
    return IsIndex(actionID, ActionCount_) ? ActionSequenceCountArray_[actionID] : 0;
}

int ClipAnimationData::GetActionSequenceOffset(int actionID) const {
    // Tests against the array's size and not ActionCount_, so the extra entry just past the last
    // action can be read too.
    return IsIndex(actionID, std::ssize(ActionSequenceOffsetArray_)) ? ActionSequenceOffsetArray_[actionID] : 0;
}

int ClipAnimationData::GetSequenceDuration(int seqID) const {
    return IsIndex(seqID, SequenceCount_) ? SequenceDurationArray_[seqID] : -1;
}

int ClipAnimationData::GetFrameID(int actionID, int sequenceID) const {
    // Checked first because GetSequenceIndex throws for an action without an offset, whereas this
    // method promises -1.
    if (!IsIndex(actionID, ActionCount_)) return -1;
    const int sequence = GetSequenceIndex(actionID, sequenceID);
    return IsIndex(sequence, SequenceCount_) ? SequenceFrameIndexArray_[sequence] : -1;
}

// Takes each sequence's ticks off adIndex until it drops below zero. With durations 3, 2 and 4,
// tick 4 leaves 1 and then -1, so sequence 1 is shown; when looping, tick 13 becomes 13 % 9 = 4
// and gives the same. A sequence of no ticks is passed over, and a negative tick skips the loop.
int ClipAnimationData::GetFrameIDByAdditiveDuration(int action, int adIndex, bool circlePlay) const {
    if (!IsIndex(action, ActionCount_)) return -1;
    if (circlePlay && ActionTotalDurationArray_[action] != 0) adIndex %= ActionTotalDurationArray_[action];
    const int count = GetActionSequenceCount(action);
    for (int k = 0; k < count && adIndex >= 0; ++k) {
        adIndex -= TicksOf(action, k);
        if (adIndex < 0) return GetFrameID(action, k);
    }
    return GetFrameID(action, count - 1);
}

bool ClipAnimationData::IsSpriteComplete(int spriteIndex) const {
    // The order of the tests matters: GetSpriteModuleID throws for a bad sprite index, so that
    // index is checked before it is used.
    if (!IsIndex(spriteIndex, SpriteCount_) || !IsIndex(GetSpriteModuleID(spriteIndex), ModuleCount_)) return false;
    const int transform = GetSpriteExDataIndex(spriteIndex);
    return transform == kNoTransform || IsIndex(transform, TransformSpriteCount_);
}

int ClipAnimationData::TicksOf(int action, int sequence) const {
    // The -1 for a missing sequence is raised to 0, or it would shorten the action's total and add
    // ticks during the walk.
    return std::max(0, GetSequenceDuration(GetSequenceIndex(action, sequence)));
}
