/*
 * Adds quads to the mesh's vertex and index lists, measures the vertices, and refuses loaded data
 * in which an index names no vertex.
 */
#include "engine/render/assets/Mesh.h"

#include "engine/core/data/Register.h"

namespace engine {

void Mesh::AddQuad(const Quad& quad) {
    if (subMeshes.empty()) subMeshes.emplace_back();
    // Indices go in before the vertices, since they are offset by the old vertex count: with 4
    // vertices present, the quad gets 4, 5, 6, 6, 7, 4.
    for (const uint32_t index : kQuadIndices)
        subMeshes.back().push_back(static_cast<uint32_t>(vertices.size()) + index);
    vertices.insert(vertices.end(), quad.begin(), quad.end());
}

void Mesh::Clear() {
    vertices.clear();
    subMeshes.clear();
}

Bounds Mesh::LocalBounds() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices) bounds.Include(vertex.position);
    return bounds;
}

void Mesh::OnLoaded() {
    for (const Triangles& triangles : subMeshes) {
        if (triangles.size() % 3 != 0) throw FormatError("a sub-mesh needs three indices to a triangle");
        for (const uint32_t index : triangles) {
            if (index >= vertices.size()) throw FormatError("a triangle names a vertex that the mesh lacks");
        }
    }
}

}  // namespace engine

REGISTER_RECORD(engine::Vertex, position, uv, color);
REGISTER_CLASS(engine::Mesh, engine::Asset, vertices, subMeshes);
