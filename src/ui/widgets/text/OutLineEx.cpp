/*
 * Draws outlines behind chosen ranges of a text's characters by rewriting the text's triangle
 * list. Callers add ranges, and each change marks the mesh dirty. ModifyMesh then copies the
 * triangles into the one list that the outlines share, has OutlinePass rework it range by range,
 * and hands it back.
 */
#include "ui/widgets/text/OutLineEx.h"

#include "engine/core/data/Register.h"

namespace {

constexpr size_t kVerticesPerCharacter = 6;

}  // namespace

void OutLineEx::AddOutlineDataByIndex(int start, int end, Color color) {
    // Both lists grow together, so that one index finds a range and its colour.
    mCharIndex_.emplace_back(static_cast<float>(start), static_cast<float>(end));
    mColorList_.push_back(color);
    MarkMeshDirty();
}

void OutLineEx::Clear() {
    mCharIndex_.clear();
    mColorList_.clear();
    MarkMeshDirty();
}

void OutLineEx::OutlinePass(std::vector<Vertex>& list, size_t first, size_t last, Vec2 offset, Color color) const {
    if (list.capacity() < list.size() + (last - first)) list.reserve(list.size() + (last - first));
    for (size_t k = first; k < last; ++k) {
        // Copied before the shift below, so that the appended vertex keeps the unshifted place.
        Vertex copy = list[k];
        copy.color = color;
        list.push_back(copy);
        list[k] = Shifted(list[k], offset);
    }
}

void OutLineEx::ModifyMesh(UiMesh& mesh) {
    if (!IsEnabled() || mCharIndex_.empty()) return;
    std::vector<Vertex>& list = *sGlobleList_;
    list = mesh.TriangleStream();
    if (list.capacity() < 5 * list.size()) list.reserve(5 * list.size());
    const Vec2 distance = EffectDistance();
    for (size_t range = 0; range < mCharIndex_.size(); ++range) {
        // The ends count characters: a range from 2 to 5 covers the vertices from 12 up to 30. A
        // negative end is raised to 0 first, since a negative float has no defined value as a
        // size_t.
        const size_t first = kVerticesPerCharacter * static_cast<size_t>(std::max(0.f, mCharIndex_[range].x));
        const size_t last = kVerticesPerCharacter * static_cast<size_t>(std::max(0.f, mCharIndex_[range].y));
        // A range whose characters are not all drawn, cut off by the text's box, is left plain.
        if (first >= list.size() || last > list.size() || last <= first) continue;
        const Color color = mColorList_[range];
        OutlinePass(list, first, last, distance, color);
        // Each further corner reworks the copies that the last pass appended, and appends its own.
        const size_t length = last - first;
        for (const Vec2 corner : {Vec2(distance.x, -distance.y), Vec2(-distance.x, distance.y), -distance}) {
            const size_t count = list.size();
            OutlinePass(list, count - length, count + length, corner, color);
        }
    }
    mesh.SetTriangleStream(std::move(list));
    list.clear();
}

REGISTER_CLASS(OutLineEx, Shadow);
