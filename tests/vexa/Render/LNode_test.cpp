// Scene-graph nodes: inherited flags and matrices computed lazily, groups
// keyed by name, element lists, element nodes, and the node manager.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "ServiceTest.h"
#include "TestLog.h"

#include "LMatrix.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LDrawElement.h"
#include "Render/LDrawElementNode.h"
#include "Render/LNode.h"
#include "Render/LNodeGroup.h"
#include "object/LRestoreManager.h"
#include "Render/LNodeManager.h"
#include "Render/LSkinMesh.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::HasSubstr;

// A leaf that records its renders and answers as told.
class Leaf : public LINodeObject
{
public:
    explicit Leaf(const char16_t* apName, bool aAnswer = true) : fAnswer(aAnswer) { SetName(LString(apName)); }
    bool Render() override
    {
        ++fRenders;
        return fAnswer;
    }
    bool fAnswer;
    int fRenders = 0;
};

class NodeTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    }
    bool Logged(const std::string& aText) const { return testlog::AnyLineContains(aText); }
};

void ExpectTranslation(LINodeObject& aNode, float aX, float aY, float aZ)
{
    const LMatrix world = aNode.GetWorldMatrix();
    EXPECT_FLOAT_EQ(world.m41, aX);
    EXPECT_FLOAT_EQ(world.m42, aY);
    EXPECT_FLOAT_EQ(world.m43, aZ);
}

TEST_F(NodeTest, NewNodeIsActiveVisibleAtIdentity)
{
    Leaf node(u"a");
    EXPECT_TRUE(node.IsTransformDirty());
    EXPECT_TRUE(node.IsActiveDirty());
    EXPECT_TRUE(node.IsActive());
    EXPECT_TRUE(node.IsVisible());
    const LMatrix world = node.GetWorldMatrix();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((&world.m11)[i], identity[i]) << i;
    EXPECT_FALSE(node.IsTransformDirty());
    EXPECT_FALSE(node.IsActiveDirty());
    EXPECT_FALSE(node.IsVisibleDirty());

    // The same value marks nothing; a new one does.
    node.SetActive(true);
    EXPECT_FALSE(node.IsActiveDirty());
    node.SetVisible(false);
    EXPECT_TRUE(node.IsVisibleDirty());
    EXPECT_FALSE(node.IsVisible());
}

TEST_F(NodeTest, MemberInheritsTheGroupsMatrixAndFlags)
{
    LNodeGroup group;
    group.SetName(LString(u"scenegroup"));
    Leaf member(u"m");
    ASSERT_TRUE(group.AddMember(&member));
    ASSERT_TRUE(member.SetGroup(&group));
    group.Translate(5, 0, 0);
    group.InvalidateTransform();
    ExpectTranslation(member, 5, 0, 0);

    // The setters mark nothing: the old world stays until invalidated.
    member.Translate(1, 0, 0);
    ExpectTranslation(member, 5, 0, 0);
    member.InvalidateTransform();
    ExpectTranslation(member, 6, 0, 0);

    // A group that moves again reaches its members through its own override.
    group.Translate(2, 0, 0);
    group.InvalidateTransform();
    ExpectTranslation(member, 3, 0, 0);
    ExpectTranslation(group, 2, 0, 0);

    // Rotation replaces the local matrix; the parent's world comes first in
    // the product, so its translation turns with the member.
    member.RotateZ(0.5f);
    member.InvalidateTransform();
    ExpectTranslation(member, 2 * std::cos(0.5f), 2 * std::sin(0.5f), 0);

    // A group's new flag reaches a member only once the member is marked.
    EXPECT_TRUE(member.IsActive());
    group.SetActive(false);
    EXPECT_TRUE(member.IsActive());
    member.InvalidateActive();
    EXPECT_FALSE(member.IsActive());
    EXPECT_TRUE(member.IsActiveLocal());

    EXPECT_FALSE(member.SetGroup(nullptr));
    EXPECT_EQ(member.GetGroup(), &group);
    EXPECT_TRUE(Logged("SetGroup failure. Null arg."));
}

TEST_F(NodeTest, GroupMembersByName)
{
    LNodeGroup group;
    Leaf first(u"door"), second(u"door"), unnamed(u"");
    ASSERT_TRUE(group.AddMember(&first));
    testlog::Clear();
    struct Case
    {
        LINodeObject* node;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "ERROR: vexa/Render/LNodeGroup.cpp, [0-9]+: AddMember failure. Null arg."},
        {&unnamed, "ERROR: vexa/Render/LNodeGroup.cpp, [0-9]+: AddMember failure. No id found."},
        {&second, "ERROR: vexa/Render/LNodeGroup.cpp, [0-9]+: AddMember failure. ID:door"},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_FALSE(group.AddMember(c.node));
        EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(c.message)));
    }
    EXPECT_EQ(group.GetMember(LString(u"door")), &first);
    EXPECT_EQ(group.GetMemberCount(), 1);

    // Unknown names hand out nothing; a filled out place is refused.
    LINodeObject* out = nullptr;
    EXPECT_TRUE(group.RemoveMember(LString(u"window"), &out));
    EXPECT_EQ(out, nullptr);
    LINodeObject* filled = &second;
    testlog::Clear();
    EXPECT_FALSE(group.RemoveMember(LString(u"door"), &filled));
    EXPECT_FALSE(group.RemoveMember(LString(u"door"), nullptr));
    EXPECT_EQ(LogLines().size(), 2u);
    EXPECT_TRUE(Logged("Invalid arg."));
    EXPECT_EQ(group.GetMemberCount(), 1);
    EXPECT_TRUE(group.RemoveMember(LString(u"door"), &out));
    EXPECT_EQ(out, &first);
    EXPECT_EQ(group.GetMemberCount(), 0);
}

TEST_F(NodeTest, GroupRendersEveryMemberAndAndsTheAnswers)
{
    LNodeGroup group;
    EXPECT_TRUE(group.Render());
    Leaf a(u"a"), b(u"b", false), c(u"c");
    group.AddMember(&a);
    group.AddMember(&b);
    group.AddMember(&c);
    EXPECT_FALSE(group.Render());
    EXPECT_EQ(a.fRenders, 1);
    EXPECT_EQ(c.fRenders, 1);
    // Flags are not consulted.
    a.SetVisible(false);
    a.SetActive(false);
    group.Render();
    EXPECT_EQ(a.fRenders, 2);
}

TEST_F(NodeTest, DestroyedNodeLeavesItsGroup)
{
    LNodeGroup group;
    Leaf keeper(u"keeper");
    group.AddMember(&keeper);
    // With a restore manager up (as in the game), each node that goes asks it.
    ASSERT_NE(LRestoreManager::Get(), nullptr);
    testlog::Clear();
    {
        Leaf gone(u"gone");
        group.AddMember(&gone);
        gone.SetGroup(&group);
        // A node of another name does not take its namesake out.
        Leaf stranger(u"keeper");
        stranger.SetGroup(&group);
        // A node renamed after it joined still leaves.
        Leaf renamed(u"before");
        group.AddMember(&renamed);
        renamed.SetGroup(&group);
        renamed.SetName(LString(u"after"));
    }
    EXPECT_EQ(group.GetMemberCount(), 1);
    EXPECT_EQ(group.GetMember(LString(u"keeper")), &keeper);
    EXPECT_TRUE(group.Render());
    // Nodes are restorable in type only and never registered: the restore
    // manager reports each one that goes, and nothing else is said.
    const std::string notFound =
        testlog::LinePattern("ERROR: ", "vexa/object/LRestoreManager.cpp", "RemoveRestorable failure. Not found.");
    EXPECT_THAT(LogLines(), ::testing::Each(::testing::MatchesRegex(notFound)));
    EXPECT_EQ(LogLines().size(), 3u);

    // A group that goes first leaves its members without a parent.
    Leaf orphan(u"orphan");
    {
        LNodeGroup parent;
        parent.AddMember(&orphan);
        orphan.SetGroup(&parent);
    }
    EXPECT_EQ(orphan.GetGroup(), nullptr);
}

TEST_F(NodeTest, NotImplementedGettersAnswerZero)
{
    Leaf node(u"n");
    node.Translate(1, 2, 3);
    node.InvalidateTransform();
    using Getter = LVector3 (LINodeObject::*)();
    const std::pair<Getter, const char*> getters[] = {
        {&LINodeObject::GetRotationAbs, "GetRotationAbs NYI."},
        {&LINodeObject::GetRotationRel, "GetRotationRel NYI."},
        {&LINodeObject::GetScaleAbs, "GetScaleAbs NYI."},
        {&LINodeObject::GetScaleRel, "GetScaleRel NYI."},
        {&LINodeObject::GetTranslationAbs, "GetTranslationAbs NYI."},
        {&LINodeObject::GetTranslationRel, "GetTranslationRel NYI."},
    };
    for (const auto& getter : getters) {
        testlog::Clear();
        const LVector3 value = (node.*getter.first)();
        EXPECT_EQ(value.x, 0.0f);
        EXPECT_EQ(value.z, 0.0f);
        EXPECT_TRUE(Logged(std::string("ERROR: vexa/Render/LINodeObject.cpp, ")));
        EXPECT_TRUE(Logged(getter.second)) << getter.second;
    }
    // The absolute forms bring the world matrix up to date.
    EXPECT_FALSE(node.IsTransformDirty());
}

TEST_F(NodeTest, ElementListOwnsItsElements)
{
    LNode node;
    LDrawElement* first = new LDrawElement();
    LDrawElement* second = new LDrawElement();
    EXPECT_TRUE(node.AddElement(first));
    EXPECT_TRUE(node.AddElement(second));
    testlog::Clear();
    EXPECT_FALSE(node.AddElement(first));
    EXPECT_FALSE(node.AddElement(nullptr));
    EXPECT_TRUE(Logged("AddElement failure. Element already added."));
    EXPECT_EQ(node.GetElements().GetCount(), 2);

    testlog::Clear();
    EXPECT_EQ(node.GetElement(-1), nullptr);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(node.GetElement(1), second);
    EXPECT_EQ(node.GetElement(2), nullptr);
    EXPECT_TRUE(Logged("GetElement failure. Index out of bounds."));

    // Elements without frames draw nothing and answer true.
    EXPECT_TRUE(node.Render());
    EXPECT_TRUE(node.RemoveElement(second));
    EXPECT_FALSE(node.RemoveElement(second));
    delete second;
}

// An element node filled as the character fills it.
class FilledNode : public LDrawElementNode
{
public:
    explicit FilledNode(unsigned int aCount)
    {
        fElementCount = aCount;
        fppElementArray = new LDrawElement*[aCount];
        for (unsigned int i = 0; i < aCount; ++i)
            fppElementArray[i] = new LDrawElement();
    }
};

TEST_F(NodeTest, ElementNodeWorksOnItsOwnArray)
{
    FilledNode node(2);
    // An element that cannot draw (no frames) does not change the answer.
    EXPECT_TRUE(node.Render());
    LMatrix world;
    MatrixTranslation(&world, 1, 2, 3);
    EXPECT_TRUE(node.UpdateElements(world));
    EXPECT_TRUE(node.SkinElements());
    EXPECT_EQ(node.GetElementCount(), 2u);
    EXPECT_EQ(node.GetElements().GetCount(), 0);
}

// The sample character in an element node's own array: the node's update
// reaches the element's frame tree, and its skinning the skinned mesh.
class ElementNodeSampleTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
    }
};

class OneElementNode : public LDrawElementNode
{
public:
    explicit OneElementNode(LDrawElement* apElement)
    {
        fElementCount = 1;
        fppElementArray = new LDrawElement*[1];
        fppElementArray[0] = apElement;
    }
};

TEST_F(ElementNodeSampleTest, UpdateAndSkinReachTheElementsOfTheArray)
{
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.LoadFromFile(LString(u"//meshes/detective.kvm1"), true));
    LDrawElement* element = new LDrawElement();
    OneElementNode node(element);
    ASSERT_TRUE(element->Read(stream));
    LSkinMesh* body = dynamic_cast<LSkinMesh*>(element->GetMesh(0));
    ASSERT_NE(body, nullptr);
    LVertexBuffer* vertices = body->GetVertexBuffer();
    const int count = vertices->GetCount();
    std::vector<float> bind;
    for (int i = 0; i < count; ++i) {
        const float* position = static_cast<const float*>(vertices->GetItem(i));
        bind.insert(bind.end(), position, position + 3);
    }

    // Skinned in world space: moved with the node's world matrix.
    LMatrix world;
    MatrixTranslation(&world, 10, 0, 0);
    EXPECT_TRUE(node.UpdateElements(world));
    EXPECT_TRUE(node.SkinElements());
    for (int i = 0; i < count; ++i) {
        const float* position = static_cast<const float*>(vertices->GetItem(i));
        EXPECT_NEAR(position[0], bind[size_t(i) * 3] + 10, 1e-4f) << i;
        EXPECT_NEAR(position[1], bind[size_t(i) * 3 + 1], 1e-4f) << i;
        EXPECT_NEAR(position[2], bind[size_t(i) * 3 + 2], 1e-4f) << i;
    }
}

TEST_F(NodeTest, ManagerKeepsGroupsByTheirFirstName)
{
    LNodeManager* manager = LNodeManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LNodeManager::Get(), manager);
    EXPECT_TRUE(manager->Render());

    LNodeGroup scene, other, unnamed;
    scene.SetName(LString(u"scenegroup"));
    other.SetName(LString(u"scenegroup"));
    Leaf failing(u"f", false), fine(u"g");
    scene.AddMember(&failing);
    LNodeGroup second;
    second.SetName(LString(u"second"));
    second.AddMember(&fine);

    ASSERT_TRUE(manager->AddGroup(&scene));
    ASSERT_TRUE(manager->AddGroup(&second));
    testlog::Clear();
    EXPECT_FALSE(manager->AddGroup(&other));
    EXPECT_FALSE(manager->AddGroup(nullptr));
    EXPECT_FALSE(manager->AddGroup(&unnamed));
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr("ERROR: vexa/Render/LNodeManager.cpp, "));
    EXPECT_THAT(lines[0], HasSubstr("AddGroup failure. ID:scenegroup"));
    EXPECT_THAT(lines[1], HasSubstr("AddGroup failure. Null arg."));
    EXPECT_THAT(lines[2], HasSubstr("AddGroup failure. No id found."));

    // A failing group does not stop the next one.
    EXPECT_FALSE(manager->Render());
    EXPECT_EQ(failing.fRenders, 1);
    EXPECT_EQ(fine.fRenders, 1);

    // Renaming does not re-key.
    scene.SetName(LString(u"renamed"));
    EXPECT_EQ(manager->GetGroup(LString(u"scenegroup")), &scene);
    EXPECT_EQ(manager->GetGroup(LString(u"renamed")), nullptr);

    LNodeGroup* out = nullptr;
    EXPECT_TRUE(manager->RemoveGroup(LString(u"unknown"), &out));
    EXPECT_EQ(out, nullptr);
    testlog::Clear();
    EXPECT_FALSE(manager->RemoveGroup(LString(u"scenegroup"), nullptr));
    EXPECT_TRUE(Logged("Invalid arg."));
    EXPECT_EQ(manager->GetGroupCount(), 2);
    EXPECT_TRUE(manager->RemoveGroup(LString(u"scenegroup"), &out));
    EXPECT_EQ(out, &scene);
    out = nullptr;
    EXPECT_TRUE(manager->RemoveGroup(LString(u"second"), &out));
    EXPECT_TRUE(manager->Render());
}

} // namespace VEXA_FILE_NAMESPACE
