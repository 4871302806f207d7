// Loose octree and quadtree: construction, filing by size and centre, and
// the point and ray queries.
#include "LBox2.h"
#include "LBox3.h"
#include "LOctreeLoose.h"
#include "LQuadTreeLoose.h"
#include "container/LVector.h"

#include "TestLog.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Gives a pattern for a whole log line with any source line number. The message is used as a
// regular expression, so callers must escape its dots and parentheses.
std::string Pattern(const char* aFile, const std::string& aMessage)
{
    return std::string("ASSERT FAILURE: vexa/") + aFile + ", [0-9]+: " + aMessage;
}

// The octree of the examples: centre (0, 0, 0), size 8, 3 levels.
class OctreeTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // A fatal failure here keeps the test body from running on a tree that was not made.
        ASSERT_TRUE(fTree.Create(LVector3(0, 0, 0), 8.0f, 3));
    }

    // The node that lists apObject, or null.
    const LOctreeLooseNode* NodeOf(void* apObject)
    {
        // Goes through every node and returns the first one that lists the object, so an object
        // filed in two nodes would be found only in the earlier one. The pointer leads into fTree
        // and is good only as long as the tree keeps its nodes.
        LVector nodes;
        fTree.GetAllNodes(nodes);
        for (int n = 0; n < nodes.GetCount(); ++n)
        {
            const LOctreeLooseNode* node = static_cast<const LOctreeLooseNode*>(nodes[n]);
            if (node->fObjects.Contains(apObject))
                return node;
        }
        return nullptr;
    }

    LOctreeLoose fTree;
    // Only the addresses matter: the tests hand them to the tree as objects and compare them
    // again.
    int fObjects[8] = {};
};

TEST_F(OctreeTest, BuildsEveryNodeWithItsLooseBox)
{
    // Three levels with eight children each give 1, 8 and 64 nodes, of sizes 8, 4 and 2. A loose
    // box has twice the size of its node around the same centre, so the root of size 8 reaches
    // from -8 to 8.
    LVector nodes;
    ASSERT_TRUE(fTree.GetAllNodes(nodes));
    EXPECT_EQ(nodes.GetCount(), 1 + 8 + 64);
    const LOctreeLooseNode* root = fTree.GetRoot();
    EXPECT_EQ(root->fLooseBox.fMin, LVector3(-8, -8, -8));
    EXPECT_EQ(root->fLooseBox.fMax, LVector3(8, 8, 8));
    // The indices go x, y, z, and 1 means the positive side: [1][0][1] lies at (2, -2, 2). Its
    // size is 4, so its loose box is the centre +- 4.
    const LOctreeLooseNode* child = root->fpChildren[1][0][1];
    EXPECT_EQ(child->fCenter, LVector3(2, -2, 2));
    EXPECT_EQ(child->fSize, 4.0f);
    EXPECT_EQ(child->fDepth, 1);
    EXPECT_EQ(child->fpParent, root);
    EXPECT_EQ(child->fLooseBox.fMin, LVector3(-2, -6, -2));
    EXPECT_EQ(child->fLooseBox.fMax, LVector3(6, 2, 6));
    EXPECT_EQ(child->fpChildren[0][0][0]->fSize, 2.0f);
    EXPECT_FALSE(child->fpChildren[0][0][0]->HasChildren());
    // Depth first, children in index order: [0][0][0]'s subtree comes
    // before [0][0][1].
    EXPECT_EQ(nodes[1], root->fpChildren[0][0][0]);
    EXPECT_EQ(nodes[2], root->fpChildren[0][0][0]->fpChildren[0][0][0]);
    // The root is entry 0, and the first child with its eight children takes the entries 1 to 9.
    EXPECT_EQ(nodes[10], root->fpChildren[0][0][1]);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(OctreeTest, FilesByExtentAndCentre)
{
    // The largest extent picks the depth and the centre of the box picks the child on each level.
    // An extent of 1 goes down to the nodes of size 2, 5 is too large for size 4 and stays at the
    // root, and 4 just fits size 4. The box centred on (0, 0, 0) goes to the child at (2, 2, 2)
    // first and from there, being below that centre, to (1, 1, 1).
    const struct
    {
        LBox3 box;
        int depth;
        LVector3 center;
    } cases[] = {
        {LBox3(0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 1.5f), 2, LVector3(1, 1, 1)},
        {LBox3(-2.5f, -2.5f, -2.5f, 2.5f, 2.5f, 2.5f), 0, LVector3(0, 0, 0)},
        {LBox3(0, 0, 0, 4, 1, 1), 1, LVector3(2, 2, 2)},
        // Centred on a node's centre: every index 1.
        {LBox3(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 2, LVector3(1, 1, 1)},
        // Outside the root: still filed by the centre comparisons.
        {LBox3(100, -100, 100, 101, -99, 101), 2, LVector3(3, -3, 3)},
    };
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(fTree.Insert(&fObjects[i], cases[i].box)) << i;
        const LOctreeLooseNode* node = NodeOf(&fObjects[i]);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->fDepth, cases[i].depth) << i;
        EXPECT_EQ(node->fCenter, cases[i].center) << i;
    }
    // Filing again lists the object twice.
    ASSERT_TRUE(fTree.Insert(&fObjects[0], cases[0].box));
    // The node at (1, 1, 1) holds object 0 twice and object 3 once.
    EXPECT_EQ(NodeOf(&fObjects[0])->fObjects.GetCount(), 3);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(OctreeTest, PointQueryIncludesFacesAndSkipsEmptyNodes)
{
    // The point (6, 2, 6) lies on the loose-box corner of the child [1][0][1].
    LVector nodes;
    ASSERT_TRUE(fTree.GetNodesPoint(LVector3(6, 2, 6), nodes, false));
    EXPECT_TRUE(nodes.Contains(fTree.GetRoot()->fpChildren[1][0][1]));
    // The loose box of [0][0][0] ends at 2 on every axis, so x = 6 is outside it.
    EXPECT_FALSE(nodes.Contains(fTree.GetRoot()->fpChildren[0][0][0]));

    // Only non-empty nodes: the empty root is left out, its filed
    // descendant is listed.
    fTree.Insert(&fObjects[0], LBox3(0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 1.5f));
    ASSERT_TRUE(fTree.GetNodesPoint(LVector3(1, 1, 1), nodes, true));
    // The point lies in the loose boxes of several nodes, but only one of them has an object. The
    // search still has to pass through its empty parents to get there.
    ASSERT_EQ(nodes.GetCount(), 1);
    EXPECT_EQ(static_cast<const LOctreeLooseNode*>(nodes[0])->fCenter, LVector3(1, 1, 1));

    // A point outside the root's loose box reaches nothing: the list is
    // emptied all the same.
    ASSERT_TRUE(fTree.GetNodesPoint(LVector3(50, 0, 0), nodes, false));
    EXPECT_EQ(nodes.GetCount(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(OctreeTest, RayQueryFollowsTheSegment)
{
    // Each box has an extent of 1 and so goes to the deepest level.
    fTree.Insert(&fObjects[0], LBox3(0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 1.5f));       // node (1, 1, 1)
    fTree.Insert(&fObjects[1], LBox3(-1.5f, -1.5f, -1.5f, -0.5f, -0.5f, -0.5f)); // node (-1, -1, -1)
    fTree.Insert(&fObjects[2], LBox3(100, 100, 100, 101, 101, 101));             // node (3, 3, 3)
    LVector nodes;
    // Loose boxes at depth 2 are the centre +- 2. A vertical segment through
    // x = z = 1.5 from above meets those of (1, 1, 1) (-1..3) and (3, 3, 3)
    // (1..5), not that of (-1, -1, -1) (-3..1).
    ASSERT_TRUE(fTree.GetNodesRay(LVector3(1.5f, 20, 1.5f), LVector3(0, -40, 0), nodes, true));
    ASSERT_EQ(nodes.GetCount(), 2);
    EXPECT_TRUE(static_cast<const LOctreeLooseNode*>(nodes[0])->fObjects.Contains(&fObjects[0]));
    EXPECT_TRUE(static_cast<const LOctreeLooseNode*>(nodes[1])->fObjects.Contains(&fObjects[2]));
    // The same ray cut short above the tree meets nothing.
    ASSERT_TRUE(fTree.GetNodesRay(LVector3(1.5f, 20, 1.5f), LVector3(0, -5, 0), nodes, true));
    // The second vector is the whole way from the start, not just a direction: this segment ends
    // at y = 15, while the loose box of the root ends at 8.
    EXPECT_EQ(nodes.GetCount(), 0);
    // A diagonal through the whole tree meets all three filed nodes.
    ASSERT_TRUE(fTree.GetNodesRay(LVector3(-10, -10, -10), LVector3(20, 20, 20), nodes, true));
    // The query finds nodes by their loose boxes and does not look at the boxes of the objects:
    // object 2 lies near 100, but its node at (3, 3, 3) is on the diagonal.
    EXPECT_EQ(nodes.GetCount(), 3);
    EXPECT_TRUE(LogLines().empty());
}

TEST(LooseTreeLifecycle, QueriesBeforeCreateAndBadArguments)
{
    testlog::Clear();
    LOctreeLoose octree;
    LQuadTreeLoose quadtree;
    int object = 0;
    LVector nodes;
    // This entry shows whether a refused query touches the list; it must still be there after all
    // four.
    nodes.Add(&object);
    EXPECT_FALSE(octree.GetAllNodes(nodes));
    EXPECT_FALSE(octree.GetNodesPoint(LVector3(0, 0, 0), nodes, false));
    EXPECT_FALSE(octree.GetNodesRay(LVector3(0, 0, 0), LVector3(1, 0, 0), nodes, false));
    EXPECT_FALSE(quadtree.GetNodesPoint(LVector2(0, 0), nodes, false));
    EXPECT_EQ(nodes.GetCount(), 1);
    EXPECT_FALSE(octree.Insert(&object, LBox3(0, 0, 0, 1, 1, 1)));
    // Calls before Create just return false, whereas the bad arguments below are reported as well.
    EXPECT_TRUE(testlog::Lines().empty());

    ASSERT_TRUE(octree.Create(LVector3(0, 0, 0), 8.0f, 2));
    EXPECT_FALSE(octree.Create(LVector3(0, 0, 0), 8.0f, 0));
    EXPECT_FALSE(quadtree.Create(LVector2(0, 0), 8.0f, -1));
    EXPECT_FALSE(octree.Insert(nullptr, LBox3(0, 0, 0, 1, 1, 1)));
    EXPECT_THAT(testlog::Lines(),
                ElementsAre(MatchesRegex(Pattern("LOctreeLoose.cpp", "Invalid number of levels \\(minimum = 1\\)\\.")),
                            MatchesRegex(Pattern("LQuadTreeLoose.cpp", "Invalid number of levels \\(minimum = 1\\)\\.")),
                            MatchesRegex(Pattern("LOctreeLoose.cpp", "Insert failure\\. NULL arg\\."))));
    // The refused Create kept the tree of two levels.
    ASSERT_TRUE(octree.GetAllNodes(nodes));
    // One root and eight children, so the two levels are still there.
    EXPECT_EQ(nodes.GetCount(), 9);
}

TEST(LooseTreeLifecycle, OneLevelFilesEverythingAtTheRoot)
{
    LQuadTreeLoose tree;
    ASSERT_TRUE(tree.Create(LVector2(0, 0), 8.0f, 1));
    int objects[2];
    ASSERT_TRUE(tree.Insert(&objects[0], LBox2(0, 0, 0.1f, 0.1f)));
    // This box lies far outside the tree, but with one level there is no child to choose and the
    // root takes it.
    ASSERT_TRUE(tree.Insert(&objects[1], LBox2(50, 50, 51, 51)));
    EXPECT_EQ(tree.GetRoot()->fObjects.GetCount(), 2);
    EXPECT_FALSE(tree.GetRoot()->HasChildren());
}

TEST(LooseTreeLifecycle, CreatingAgainDiscardsTheFilings)
{
    LQuadTreeLoose tree;
    ASSERT_TRUE(tree.Create(LVector2(0, 0), 8.0f, 3));
    int object = 0;
    tree.Insert(&object, LBox2(0, 0, 1, 1));
    ASSERT_TRUE(tree.Create(LVector2(10, 10), 4.0f, 2));
    LVector nodes;
    ASSERT_TRUE(tree.GetAllNodes(nodes));
    // Two levels of a quadtree are one root and four children; none may list the object filed
    // before.
    ASSERT_EQ(nodes.GetCount(), 5);
    for (int n = 0; n < nodes.GetCount(); ++n)
        EXPECT_EQ(static_cast<const LQuadTreeLooseNode*>(nodes[n])->fObjects.GetCount(), 0);
    // The children of a node of size 4 lie 1 from its centre on each axis, so [0][1] is at (10 -
    // 1, 10 + 1).
    EXPECT_EQ(tree.GetRoot()->fpChildren[0][1]->fCenter, LVector2(9, 11));
}

TEST(QuadTree, FilesAndFindsByPoint)
{
    testlog::Clear();
    LQuadTreeLoose tree;
    ASSERT_TRUE(tree.Create(LVector2(0, 0), 8.0f, 3));
    int objects[3];
    tree.Insert(&objects[0], LBox2(0.5f, 0.5f, 1.5f, 1.5f));   // depth 2, centre (1, 1)
    tree.Insert(&objects[1], LBox2(-3.5f, 0.5f, -0.5f, 3.5f)); // extent 3: depth 1, centre (-2, 2)
    tree.Insert(&objects[2], LBox2(-9, -9, 9, 9));             // the root
    LVector nodes;
    ASSERT_TRUE(tree.GetNodesPoint(LVector2(1, 1), nodes, true));
    // All three loose boxes hold (1, 1): the root's, that of (-2, 2), which covers -6 to 2 and -2
    // to 6, and that of (1, 1). The box of object 1 itself ends at x = -0.5, but the query goes by
    // nodes. A parent is listed before its children.
    ASSERT_EQ(nodes.GetCount(), 3);
    EXPECT_EQ(nodes[0], tree.GetRoot());
    // [0][1] comes before [1][1].
    EXPECT_EQ(static_cast<const LQuadTreeLooseNode*>(nodes[1])->fCenter, LVector2(-2, 2));
    EXPECT_EQ(static_cast<const LQuadTreeLooseNode*>(nodes[2])->fCenter, LVector2(1, 1));
    EXPECT_TRUE(testlog::Lines().empty());
}

// The first argument picks the axis, 0 for x and 1 for y. A value on the upper face gives 1, on
// the lower face -1, and one between them 0; so 7 gives 0 along y, where the box reaches to 10,
// although x ends at 5. Another axis gives 2 and a report.
TEST(QuadTree, Classify)
{
    testlog::Clear();
    LQuadTreeLoose tree;
    const LBox2 box(0, 0, 5, 10);
    EXPECT_EQ(tree.Classify(0, 5, box), 1);
    EXPECT_EQ(tree.Classify(0, 0, box), -1);
    EXPECT_EQ(tree.Classify(0, 2, box), 0);
    EXPECT_EQ(tree.Classify(1, 10, box), 1);
    EXPECT_EQ(tree.Classify(1, 7, box), 0);
    EXPECT_TRUE(testlog::Lines().empty());
    EXPECT_EQ(tree.Classify(2, 2, box), 2);
    EXPECT_THAT(testlog::Lines(), ElementsAre(MatchesRegex(Pattern("LQuadTreeLoose.cpp", "Invalid orientation\\."))));
}

} // namespace VEXA_FILE_NAMESPACE
