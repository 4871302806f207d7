// Mesh triangle trees on small hand-built meshes: picking with the octree,
// ground height with the quadtree, and damaged index lists.
#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "LMeshOctree.h"
#include "LMeshQuadTree.h"
#include "LMeshTriangle.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "container/LVector.h"
#include "container/LVectorInt.h"
#include "stdlib/LMemoryStream.h"

#include "../geometry/GeometryTestUtil.h"
#include "FixedDeviceCaps.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

std::string AssertPattern(const char* aFile, const std::string& aMessage)
{
    return std::string("ASSERT FAILURE: vexa/") + aFile + ", [0-9]+: " + aMessage;
}

// A mesh of positions (vertex format 1) laid out as the current mesh format
// has it: each subset has its own 16-bit index list, the mesh's list is
// their concatenation, and face start and vertex start are 0. A subset's
// face count is its list's faces unless aFaceCounts gives it; a subset with
// an empty list gets none.
LMesh* MakeMesh(const std::vector<LVector3>& aVertices, const std::vector<std::vector<uint16_t>>& aSubsets,
                const std::vector<unsigned int>& aFaceCounts = {})
{
    LMesh* mesh = new LMesh();
    LVertexBuffer* vertices = new LVertexBuffer();
    vertices->Create(1, aVertices.data(), static_cast<int>(aVertices.size()));
    std::vector<uint16_t> whole;
    for (const auto& subset : aSubsets)
        whole.insert(whole.end(), subset.begin(), subset.end());
    LIndexBuffer* indices = new LIndexBuffer();
    indices->Create(1, whole.data(), static_cast<int>(whole.size()));
    mesh->SetVertexBuffer(vertices);
    mesh->SetIndexBuffer(indices);
    for (size_t i = 0; i < aSubsets.size(); ++i)
    {
        const unsigned int faces =
            i < aFaceCounts.size() ? aFaceCounts[i] : static_cast<unsigned int>(aSubsets[i].size() / 3);
        LMeshSubset* subset = new LMeshSubset(faces, static_cast<unsigned int>(aVertices.size()), 0, 0);
        if (!aSubsets[i].empty())
        {
            LIndexBuffer* own = new LIndexBuffer();
            own->Create(1, aSubsets[i].data(), static_cast<int>(aSubsets[i].size()));
            subset->SetIndexBuffer(own);
        }
        mesh->AddSubset(subset);
    }
    return mesh;
}

// A flat square of two triangles, x and z from aLow to aHigh, at height aY.
LMesh* Square(float aLow, float aHigh, float aY)
{
    return MakeMesh({{aLow, aY, aLow}, {aHigh, aY, aLow}, {aHigh, aY, aHigh}, {aLow, aY, aHigh}},
                    {{0, 1, 2, 0, 2, 3}});
}

LMatrix Identity()
{
    LMatrix matrix;
    MatrixIdentity(&matrix);
    return matrix;
}

class MeshTreeTest : public MatrixLogTest
{
protected:
    void SetUp() override
    {
        // Index lists ask the device for its index range when they are made.
        FixedDeviceCaps::Register();
        MatrixLogTest::SetUp();
    }
    void TearDown() override
    {
        for (LVector3* point : fPoints)
            delete point;
    }
    std::vector<LVector3*> fPoints;
};

TEST_F(MeshTreeTest, PickFindsTheNearestHit)
{
    LMeshOctree tree;
    ASSERT_TRUE(tree.Create(LVector3(2, 0, 2), 8.0f, 3));
    std::unique_ptr<LMesh> floor(Square(0, 4, 0));
    std::unique_ptr<LMesh> table(Square(0.5f, 2, 1));
    ASSERT_TRUE(tree.AddMesh(LString(u"floor"), floor.get(), Identity()));
    ASSERT_TRUE(tree.AddMesh(LString(u"table"), table.get(), Identity()));
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 4);

    LVector3 point(-9, -9, -9);
    ASSERT_TRUE(tree.Pick(LVector3(1, 10, 1), LVector3(0, -1, 0), point, 100.0f));
    EXPECT_EQ(point, LVector3(1, 1, 1));
    ASSERT_TRUE(tree.Pick(LVector3(3, 10, 3), LVector3(0, -1, 0), point, 100.0f));
    EXPECT_EQ(point, LVector3(3, 0, 3));
    // From below the floor upward: the floor is met first.
    ASSERT_TRUE(tree.Pick(LVector3(1, -5, 1), LVector3(0, 1, 0), point, 100.0f));
    EXPECT_EQ(point, LVector3(1, 0, 1));

    // Every hit with its mesh id.
    LVectorInt meshIndices;
    LVector hits;
    ASSERT_TRUE(tree.GetObjectsIntersectingRay(LVector3(1, 10, 1.5f), LVector3(0, -20, 0), meshIndices, hits));
    ASSERT_EQ(hits.GetCount(), 2);
    for (int i = 0; i < hits.GetCount(); ++i)
        fPoints.push_back(static_cast<LVector3*>(hits[i]));
    std::vector<std::string> ids;
    for (int i = 0; i < meshIndices.GetCount(); ++i)
        ids.push_back(Narrow(tree.GetMeshIds()[meshIndices[i]]));
    EXPECT_THAT(ids, ::testing::UnorderedElementsAre("floor", "table"));

    // A ray that misses, or that is too short, answers false without a line.
    EXPECT_FALSE(tree.Pick(LVector3(7, 10, 7), LVector3(0, -1, 0), point, 100.0f));
    EXPECT_FALSE(tree.Pick(LVector3(1, 10, 1), LVector3(0, -1, 0), point, 5.0f));
    EXPECT_EQ(point, LVector3(1, 0, 1));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshTreeTest, TreesWithoutRootReport)
{
    LMeshOctree octree;
    LVector3 point;
    EXPECT_FALSE(octree.Pick(LVector3(0, 0, 0), LVector3(0, -1, 0), point, 10.0f));
    LMeshQuadTree quadtree;
    LVector objects;
    EXPECT_FALSE(quadtree.IntersectsVertLineThruPt(LVector2(0, 0), point));
    EXPECT_FALSE(quadtree.GetObjectsContainingPt(LVector2(0, 0), objects));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(AssertPattern("LMeshOctree.cpp", "GetObjectsIntersectingRay failure\\. Root undefined\\.")),
                            MatchesRegex(AssertPattern("LMeshOctree.cpp", "Pick failure\\.")),
                            MatchesRegex(AssertPattern("LMeshQuadTree.cpp", "IntersectsVertLineThruPt failure\\. NULL root\\.")),
                            MatchesRegex(AssertPattern("LMeshQuadTree.cpp", "GetObjectsContainingPt failure\\. NULL root\\."))));
}

TEST_F(MeshTreeTest, EachSubsetFilesTheFacesOfItsOwnListOnce)
{
    // Seven separate triangles, face f over x from 2f to 2f + 1: subset 0
    // holds faces 0..2 on the floor (y = 0), subset 1 faces 3..6 on a
    // platform (y = 1). Both lists start at index 0 of their own.
    std::vector<LVector3> vertices;
    std::vector<std::vector<uint16_t>> subsets(2);
    for (int f = 0; f < 7; ++f)
    {
        const float x = 2.0f * f, y = f < 3 ? 0.0f : 1.0f;
        const uint16_t first = static_cast<uint16_t>(vertices.size());
        vertices.insert(vertices.end(), {{x, y, 0}, {x, y, 1}, {x + 1, y, 0}});
        subsets[f < 3 ? 0 : 1].insert(subsets[f < 3 ? 0 : 1].end(),
                                      {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    }
    std::unique_ptr<LMesh> mesh(MakeMesh(vertices, subsets));
    LMeshOctree tree;
    ASSERT_TRUE(tree.Create(LVector3(7, 0, 1), 16.0f, 3));
    ASSERT_TRUE(tree.AddMesh(LString(u"steps"), mesh.get(), Identity()));
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 7);

    // Every triangle filed exactly once, corners in index order.
    std::vector<int> filedFaces;
    LVector nodes;
    ASSERT_TRUE(tree.GetAllNodes(nodes));
    for (int n = 0; n < nodes.GetCount(); ++n)
    {
        const LVector& objects = static_cast<const LOctreeLooseNode*>(nodes[n])->fObjects;
        for (int i = 0; i < objects.GetCount(); ++i)
        {
            const LMeshTriangle* triangle = static_cast<const LMeshTriangle*>(objects[i]);
            const int f = static_cast<int>(triangle->fVertex0.x) / 2;
            ASSERT_GE(f, 0);
            ASSERT_LT(f, 7);
            EXPECT_EQ(triangle->fVertex0, vertices[3 * f]);
            EXPECT_EQ(triangle->fVertex1, vertices[3 * f + 1]);
            EXPECT_EQ(triangle->fVertex2, vertices[3 * f + 2]);
            filedFaces.push_back(f);
        }
    }
    EXPECT_THAT(filedFaces, ::testing::UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6));

    // A ray down onto the last face of the second subset meets the platform.
    LVector3 point(-9, -9, -9);
    ASSERT_TRUE(tree.Pick(LVector3(12.25f, 10, 0.25f), LVector3(0, -1, 0), point, 100.0f));
    EXPECT_EQ(point, LVector3(12.25f, 1, 0.25f));

    // The ground height over the third face of the second subset.
    LMeshQuadTree ground;
    ASSERT_TRUE(ground.Create(LVector2(7, 1), 16.0f, 3));
    ASSERT_TRUE(ground.AddMesh(LString(u"steps"), mesh.get(), Identity()));
    EXPECT_EQ(ground.GetMeshIds().GetCount(), 7);
    ASSERT_TRUE(ground.IntersectsVertLineThruPt(LVector2(10.25f, 0.25f), point));
    EXPECT_NEAR(point.y, 1.0f, 1e-5f);
    ASSERT_TRUE(ground.IntersectsVertLineThruPt(LVector2(2.25f, 0.25f), point));
    EXPECT_NEAR(point.y, 0.0f, 1e-5f);

    // The octree files the same mesh again.
    ASSERT_TRUE(tree.AddMesh(LString(u"steps"), mesh.get(), Identity()));
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 14);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshTreeTest, FacesOutsideTheBuffersAreSkipped)
{
    // Index 9 names a vertex the four-vertex buffer does not hold; the
    // second subset claims five faces but its own list holds one and a part;
    // the third claims a face and has no list.
    std::unique_ptr<LMesh> mesh(MakeMesh({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},
                                         {{0, 1, 2, 0, 9, 3, 0, 2, 3}, {0, 2, 3, 0}, {}}, {3, 5, 1}));
    LMeshQuadTree tree;
    ASSERT_TRUE(tree.Create(LVector2(2, 2), 8.0f, 3));
    EXPECT_FALSE(tree.AddMesh(LString(u"ground"), mesh.get(), Identity()));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(
                                AssertPattern("LMeshTriangle.cpp", "AddMesh failure\\. Face outside the mesh's buffers skipped\\."))));
    // The faces inside the buffers were filed: the first face, the third,
    // and the first of the second subset.
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 3);
    LVector3 point;
    EXPECT_TRUE(tree.IntersectsVertLineThruPt(LVector2(1, 3), point));

    // Neither buffer: refused without a line.
    testlog::Clear();
    LMesh empty;
    LMeshOctree octree;
    ASSERT_TRUE(octree.Create(LVector3(0, 0, 0), 8.0f, 2));
    EXPECT_FALSE(octree.AddMesh(LString(u"empty"), &empty, Identity()));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MeshTreeTest, VertexRecordWhoseStrideDisagreesWithItsFormat)
{
    // A record read from a file says format 5 (32 bytes a vertex) but stride
    // 12 and 36 bytes of data: vertices are addressed by the format's
    // stride, so only vertex 0 and the start of vertex 1 lie in the data.
    LMemoryStream record(4, -1);
    const int fields[4] = {5, 12, 3, 36};
    for (int field : fields)
        record.WriteInt(field);
    const float positions[9] = {0, 0, 0, 4, 0, 0, 4, 0, 4};
    record.Write(sizeof positions, positions);
    record.SetPosition(0);
    LVertexBuffer* vertices = new LVertexBuffer();
    ASSERT_TRUE(vertices->Read(record));
    LMesh mesh;
    mesh.SetVertexBuffer(vertices);
    const uint16_t indexList[3] = {0, 1, 2};
    LIndexBuffer* indices = new LIndexBuffer();
    indices->Create(1, indexList, 3);
    mesh.SetIndexBuffer(indices);
    LMeshSubset* subset = new LMeshSubset(1, 3, 0, 0);
    LIndexBuffer* own = new LIndexBuffer();
    own->Create(1, indexList, 3);
    subset->SetIndexBuffer(own);
    mesh.AddSubset(subset);

    LMeshOctree tree;
    ASSERT_TRUE(tree.Create(LVector3(0, 0, 0), 8.0f, 2));
    EXPECT_FALSE(tree.AddMesh(LString(u"damaged"), &mesh, Identity()));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(
                                AssertPattern("LMeshTriangle.cpp", "AddMesh failure\\. Face outside the mesh's buffers skipped\\."))));
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 0);
}

TEST_F(MeshTreeTest, GroundHeightUnderAPoint)
{
    // A ramp rising along x from height 0 at x = 0 to 2 at x = 4, moved up by
    // 1 with its world matrix; a wall standing in the plane z = 6.
    std::unique_ptr<LMesh> ramp(MakeMesh({{0, 0, 0}, {4, 2, 0}, {4, 2, 4}, {0, 0, 4}}, {{0, 1, 2, 0, 2, 3}}));
    std::unique_ptr<LMesh> wall(MakeMesh({{0, 0, 6}, {4, 0, 6}, {4, 3, 6}}, {{0, 1, 2}}));
    LMatrix up;
    MatrixTranslation(&up, 0.0f, 1.0f, 0.0f);
    LMeshQuadTree tree;
    ASSERT_TRUE(tree.Create(LVector2(4, 4), 16.0f, 4));
    ASSERT_TRUE(tree.AddMesh(LString(u"ramp"), ramp.get(), up));
    ASSERT_TRUE(tree.AddMesh(LString(u"wall"), wall.get(), Identity()));

    LVector3 point(-9, -9, -9);
    ASSERT_TRUE(tree.IntersectsVertLineThruPt(LVector2(2, 1), point));
    EXPECT_NEAR(point.x, 2.0f, 1e-5f);
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    EXPECT_NEAR(point.z, 1.0f, 1e-5f);
    // On the diagonal shared by the two ramp triangles: the same height from
    // whichever triangle answers first.
    ASSERT_TRUE(tree.IntersectsVertLineThruPt(LVector2(3, 3), point));
    EXPECT_NEAR(point.y, 2.5f, 1e-5f);
    // The wall stands vertically and never gives a height; outside every
    // triangle there is none either.
    point = LVector3(-9, -9, -9);
    EXPECT_FALSE(tree.IntersectsVertLineThruPt(LVector2(2, 6), point));
    EXPECT_FALSE(tree.IntersectsVertLineThruPt(LVector2(10, 10), point));
    EXPECT_EQ(point, LVector3(-9, -9, -9));

    LVector objects;
    EXPECT_TRUE(tree.GetObjectsContainingPt(LVector2(2, 1), objects));
    EXPECT_GE(objects.GetCount(), 1);
    EXPECT_TRUE(LogLines().empty());

    // A second mesh under an id already present is refused.
    EXPECT_FALSE(tree.AddMesh(LString(u"ramp"), ramp.get(), Identity()));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(AssertPattern("LMeshQuadTree.cpp", "AddMesh failure\\. Duplicate id:ramp"))));
    EXPECT_EQ(tree.GetMeshIds().GetCount(), 3);
}

TEST_F(MeshTreeTest, FirstTriangleOnAPointsPathPerNode)
{
    std::unique_ptr<LMesh> big(Square(-7, 7, 0));
    std::unique_ptr<LMesh> small(Square(0.2f, 0.8f, 0));
    LMeshQuadTree tree;
    ASSERT_TRUE(tree.Create(LVector2(0, 0), 16.0f, 4));
    ASSERT_TRUE(tree.AddMesh(LString(u"big"), big.get(), Identity()));
    ASSERT_TRUE(tree.AddMesh(LString(u"small"), small.get(), Identity()));
    LVector objects;
    ASSERT_TRUE(tree.GetObjectsContainingPt(LVector2(0.5f, 0.5f), objects));
    // The root holds both big triangles but gives its first one only; the
    // small triangles sit at the deepest level on the point's path.
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(static_cast<const LMeshTriangle*>(objects[0])->fMeshIndex, 0);
    EXPECT_EQ(static_cast<const LMeshTriangle*>(objects[1])->fMeshIndex, 2);
}

} // namespace VEXA_FILE_NAMESPACE
