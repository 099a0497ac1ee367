/*
 * Collects triangles as vertices, indices into them and texture runs that begin at index
 * positions. A run starts at the current end of the indices, so UseTexture must come before the
 * triangles it is for. A modifier takes the flat stream, changes it and hands it back; with one
 * vertex per index, the old run positions still hold.
 */
#include "engine/ui/graphics/UiMesh.h"

#include <numeric>

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
}

void UiMesh::UseTexture(const std::shared_ptr<Texture>& texture) {
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, indices.size()});
}

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vertex& corner : MakeQuad(rect, uv, color)) vertices.push_back(corner);
    for (const uint32_t index : kQuadIndices) indices.push_back(first + index);
}

void UiMesh::AddPolygon(std::span<const Vertex> corners) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // A fan round the first corner: four corners give (0, 1, 2) and (0, 2, 3).
    for (uint32_t i = 2; i < corners.size(); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

std::vector<Vertex> UiMesh::TriangleStream() const {
    std::vector<Vertex> stream;
    stream.reserve(indices.size());
    for (const uint32_t index : indices) stream.push_back(vertices[index]);
    return stream;
}

void UiMesh::SetTriangleStream(std::vector<Vertex> stream) {
    const size_t oldLength = indices.size();
    if (oldLength > 0 && stream.size() % oldLength == 0) {
        const std::vector<Run> oldRuns = runs;
        for (size_t start = oldLength; start < stream.size(); start += oldLength) {
            for (const Run& run : oldRuns) {
                // With an old length of 6, a run at 0 repeats at 6, unless the last run already
                // has its texture.
                if (runs.back().texture != run.texture) runs.push_back({run.texture, start + run.firstIndex});
            }
        }
    }
    vertices = std::move(stream);
    indices.resize(vertices.size());
    std::iota(indices.begin(), indices.end(), 0u);
}

}  // namespace engine
