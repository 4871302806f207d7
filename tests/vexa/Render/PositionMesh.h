// Static meshes of plain positions (vertex format 1) written as mesh records
// by hand, for the shadow-volume, picking and scene-graph tests: each subset
// has its own index list, and a weld map may map duplicated corners onto
// their first copies.
#pragma once

#include "MeshBytes.h"

#include "Render/LDrawElement.h"
#include "Render/LMesh.h"

#include <memory>
#include <vector>

namespace meshbytes {

struct PositionMesh
{
    std::vector<float> positions;
    std::vector<std::vector<uint32_t>> subsets;
    bool hasWeldMap = true;
    // Empty: every vertex is its own.
    std::vector<int> weldMap;
    int flags = 0x11;

    Bytes Record() const
    {
        std::vector<uint32_t> whole;
        for (const auto& subset : subsets)
            whole.insert(whole.end(), subset.begin(), subset.end());
        const int vertexCount = int(positions.size() / 3);
        Bytes b;
        b.F32(1.0f).Str(u"Shape").I32(0).I32(flags);
        b.Append(VertexRecord(1, 12, positions)).Append(IndexRecord(2, whole));
        b.I32(int(subsets.size()));
        for (const auto& subset : subsets) {
            b.U32(uint32_t(subset.size() / 3)).U32(uint32_t(vertexCount));
            b.Append(IndexRecord(2, subset)).Append(MaterialRecord(u""));
        }
        b.Bool(hasWeldMap);
        if (hasWeldMap) {
            b.I32(vertexCount);
            for (int i = 0; i < vertexCount; ++i)
                b.I32(weldMap.empty() ? i : weldMap[size_t(i)]);
        }
        return b.I32(0);
    }

    // The mesh read from the record, or null.
    std::unique_ptr<LMesh> Read() const
    {
        std::unique_ptr<LMesh> mesh(new LMesh());
        std::unique_ptr<LMemoryStream> stream(Stream(Record()));
        if (!mesh->Read(*stream))
            return nullptr;
        return mesh;
    }

    // A draw element of one root frame "Shape" carrying the mesh, at aLocal.
    std::unique_ptr<LDrawElement> Element(const std::vector<float>& aLocal) const
    {
        Bytes file;
        file.Bool(true).U32(NameHash(u"Shape")).Str(u"Shape").Bool(true).I32(0).Append(Record());
        file.Matrix(aLocal).Matrix(aLocal).Bool(false).Bool(false);
        std::unique_ptr<LDrawElement> element(new LDrawElement());
        std::unique_ptr<LMemoryStream> stream(Stream(file));
        if (!element->Read(*stream))
            return nullptr;
        return element;
    }
};

// The closed box x and z from -1 to 1, y from aBottom to aTop: vertex i has
// x from bit 0, y from bit 1, z from bit 2; twelve triangles, every edge
// walked once in each direction.
inline PositionMesh Box(float aBottom, float aTop)
{
    PositionMesh box;
    for (int i = 0; i < 8; ++i)
        box.positions.insert(box.positions.end(),
                             {(i & 1) ? 1.0f : -1.0f, (i & 2) ? aTop : aBottom, (i & 4) ? 1.0f : -1.0f});
    const uint32_t quads[6][4] = {{0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<uint32_t> indices;
    for (const auto& q : quads)
        indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    box.subsets.push_back(indices);
    return box;
}

} // namespace meshbytes
