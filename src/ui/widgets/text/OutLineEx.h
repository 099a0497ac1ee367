#pragma once

#include "engine/ui/graphics/Shadow.h"
#include "framework/Prelude.h"

/// Outlines ranges of a text's characters, each range drawn in its own colour over an outline in the effect colour.
/// Ranges count drawn characters, six vertices each, as the chat text's links do.
class OutLineEx final : public Shadow {
public:
    /// End exclusive.
    void AddOutlineDataByIndex(int start, int end, Color color);
    void Clear();
    void ModifyMesh(UiMesh& mesh) override;

    const std::vector<Vec2>& Ranges() const { return mCharIndex_; }

private:
    /// Shifts the vertices from `first` up to `last` (exclusive) into the outline, and appends each in the range's
    /// colour, so that the copies are drawn over the shifted ones.
    void OutlinePass(std::vector<Vertex>& list, size_t first, size_t last, Vec2 offset, Color color) const;

    std::vector<Vec2> mCharIndex_;
    std::vector<Color> mColorList_;
    /// Every outline builds its mesh in this one list, one at a time, and leaves it empty.
    static inline PerRun<std::vector<Vertex>> sGlobleList_;
};
