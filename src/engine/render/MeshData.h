#pragma once

#include "engine/render/RenderMath.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

/// A run of a mesh's indices drawn with a material of its own.
struct SubMesh
{
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    bool operator==(const SubMesh&) const = default;
};

/// Geometry of one mesh: per-vertex positions, normals and texture coordinates (normals and uvs
/// either empty or as many as positions) and triangles as index triples. Front faces wind clockwise
/// seen from outside, in the left-handed world (x right, y up, z forward). Texture coordinates run
/// from the image's bottom-left corner (0, 0) to its top-right corner (1, 1).
///
/// `subMeshes` splits the triangles into runs that draw with one material each (a renderer's first
/// material draws the first run, and so on); empty means one run over every index.
struct MeshData
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    [[nodiscard]] std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    /// The run `index` (< `SubMeshCount()`); the whole index list when no runs are given.
    [[nodiscard]] SubMesh SubMeshAt(std::size_t index) const
    {
        if (subMeshes.empty())
            return {0, static_cast<std::uint32_t>(indices.size())};
        return subMeshes[index];
    }
    /// Appends a run of triangles (index triples) as a new sub-mesh.
    void AddSubMesh(const std::vector<std::uint32_t>& triangles)
    {
        subMeshes.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }

    /// True when the attribute arrays agree in size, every index names a vertex and every run holds
    /// whole triangles inside the index list.
    [[nodiscard]] bool IsValid() const
    {
        if (positions.empty() || indices.size() % 3 != 0)
            return false;
        if ((!normals.empty() && normals.size() != positions.size()) || (!uvs.empty() && uvs.size() != positions.size()))
            return false;
        for (const std::uint32_t index : indices)
            if (index >= positions.size())
                return false;
        for (const SubMesh& run : subMeshes)
            if (run.indexCount % 3 != 0 || run.firstIndex > indices.size() ||
                run.indexCount > indices.size() - run.firstIndex)
                return false;
        return true;
    }
};

} // namespace engine
