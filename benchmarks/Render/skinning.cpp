// Skinning and frame-tree update: microseconds per LSkinMesh::Skin of a
// 5000-vertex mesh (40 bones, 4 influences a vertex) and per
// LDrawElement::Update of a 40-frame tree, against the plain loops over
// std::vector a programmer would otherwise write for the same work.
#include "BenchSupport.h"
#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LSkinMesh.h"
#include "Render/LVertexBuffer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// VertexData lays the vertices out in rows of 50, so 5000 gives 100 rows. As 5000 is a multiple of
// kBones, the influences spread evenly: 5000 * 4 / 40 = 500 for each bone.
constexpr int kVertices = 5000;
constexpr int kBones = 40;
// Sizes both kOffsets and kWeights. If it grows without new entries there, the missing weights and
// offsets are zero-filled and the extra slots repeat a vertex's first bone.
constexpr int kInfluences = 4;

// Index lists ask the device for its index range; a 32-bit device here.
class BenchDeviceCaps : public LIDeviceCapabilities
{
public:
    bool Initialize(void*) override { return true; }
    unsigned int GetProcessorSpeed() override { return 0; }
    bool GetPixelShaderVersion(int&, int&) override { return false; }
    bool GetVertexShaderVersion(int&, int&) override { return false; }
    bool RequiresPow2Textures() override { return false; }
    bool RequiresSquareTextures() override { return false; }
    unsigned int GetMaxTextureWidth() override { return 2048; }
    unsigned int GetMaxTextureHeight() override { return 2048; }
    unsigned int GetMaxVertexIndex() override { return 0xFFFFFFFFu; }
    bool SupportsTwoSidedStencil() override { return true; }
};

// Makes the device capabilities under the key "devicecaps"; main adds it to the registry before
// the mesh is read.
class BenchDeviceCapsCreator : public LIObjectCreator
{
public:
    BenchDeviceCapsCreator() : LIObjectCreator(LString(u"devicecaps")) {}
    LIObject* Create() override { return LNEW BenchDeviceCaps(); }
};

// A growing byte buffer in which the input file is put together. Numbers are appended in the
// host's byte order and without padding, so the order of the calls is the file layout.
struct Bytes
{
    std::vector<uint8_t> data;
    void Raw(const void* apData, size_t aSize)
    {
        const uint8_t* p = static_cast<const uint8_t*>(apData);
        data.insert(data.end(), p, p + aSize);
    }
    void U32(uint32_t aValue) { Raw(&aValue, 4); }
    void F32(float aValue) { Raw(&aValue, 4); }
    void Bool(bool aValue) { data.push_back(aValue ? 1 : 0); }
    // The length counts characters and leaves out the closing zero unit. "Body" becomes 4 bytes of
    // length, 8 bytes of UTF-16 and 2 bytes of zero, 14 in all.
    void Str(const std::string& aText)
    {
        U32(static_cast<uint32_t>(aText.size()));
        for (char c : aText) {
            const char16_t unit = static_cast<char16_t>(c);
            Raw(&unit, 2);
        }
        const char16_t zero = 0;
        Raw(&zero, 2);
    }
    void Matrix(const float* apSixteen)
    {
        for (int i = 0; i < 16; ++i)
            F32(apSixteen[i]);
    }
};

// The local matrix of bone frame i: a small turn about z and a step.
void BoneLocal(int aBone, float* aOut)
{
    // Bones 0 to 6 turn by 0 to 0.3 radians and bone 7 starts again at 0.
    const float angle = 0.05f * float(aBone % 7);
    const float c = std::cos(angle), s = std::sin(angle);
    // Row-vector layout: the translation stands in the last row, where TransformCoord reads it.
    // The step is 0, 0.1 or 0.2 in x and 0.2 in y.
    const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0.1f * float(aBone % 3), 0.2f, 0, 1};
    std::memcpy(aOut, m, sizeof m);
}

// Inverts the child rule of WriteFrame, where the children of i are 2i + 1 and 2i + 2: bones 5 and
// 6 both give 2. Bone 0 would give itself, so callers leave the root out.
int Parent(int aBone)
{
    return (aBone - 1) / 2;
}

// Influences of vertex v: four bones with weights 0.4, 0.3, 0.2, 0.1.
int InfluenceBone(int aVertex, int aSlot)
{
    // The offsets differ modulo kBones, so a vertex has four different bones. Vertex 39 wraps
    // round to bones 39, 0, 6 and 12.
    static const int kOffsets[kInfluences] = {0, 1, 7, 13};
    return (aVertex + kOffsets[aSlot]) % kBones;
}
// The weights sum to 1, so the blended position needs no division by the total weight.
const float kWeights[kInfluences] = {0.4f, 0.3f, 0.2f, 0.1f};

// Six floats a vertex, position then normal, which is the 24-byte stride written by SkinnedFile.
// The normal (0, 0.6, 0.8) has length 1. Vertex 51 lies at x = 0.02, y = 0.02.
std::vector<float> VertexData()
{
    std::vector<float> floats;
    for (int v = 0; v < kVertices; ++v) {
        const float x = float(v % 50) * 0.02f, y = float(v / 50) * 0.02f;
        floats.insert(floats.end(), {x, y, 0.1f, 0.0f, 0.6f, 0.8f});
    }
    return floats;
}

// Frame i of a binary tree of 40 bone frames; frame 0 carries the mesh.
void WriteFrame(Bytes& aOut, int aBone, const Bytes& aMesh)
{
    // SkinnedFile writes the same names in the mesh's bone list, so bone b belongs to frame b. The
    // baseline makes that pairing by number, and the two must stay in step.
    const std::string name = "Bone" + std::to_string(aBone);
    aOut.U32(0);
    aOut.Str(name);
    aOut.Bool(aBone == 0);
    if (aBone == 0) {
        aOut.U32(1);
        aOut.Raw(aMesh.data.data(), aMesh.data.size());
    }
    float local[16];
    BoneLocal(aBone, local);
    aOut.Matrix(local);
    aOut.Matrix(local);
    // Frame 19 still has child 39, while frame 20 would need child 41 and ends its branch. The
    // child's whole subtree is written before this frame's sibling flag.
    const int first = 2 * aBone + 1;
    aOut.Bool(first < kBones);
    if (first < kBones)
        WriteFrame(aOut, first, aMesh);
    // The second child is the first child's sibling.
    const bool hasSibling = aBone % 2 == 1 && aBone + 1 < kBones;
    // Odd frames are first children, so they alone can announce a sibling. Frame 39 has none
    // because 40 is past the end.
    aOut.Bool(hasSibling);
    if (hasSibling)
        WriteFrame(aOut, aBone + 1, aMesh);
}

// Builds the mesh block first, then lets WriteFrame embed it in frame 0. The sequence of writes
// must match what LDrawElement::Read expects, since no field carries a tag.
Bytes SkinnedFile()
{
    const std::vector<float> vertices = VertexData();
    Bytes mesh;
    mesh.F32(1.0f);
    mesh.Str("Body");
    mesh.U32(1);
    mesh.U32(0x11);
    mesh.U32(7);
    mesh.U32(24);
    mesh.U32(kVertices);
    mesh.U32(kVertices * 24);
    mesh.Raw(vertices.data(), vertices.size() * 4);
    const uint32_t triangle[] = {0, 1, 2};
    for (int list = 0; list < 1; ++list) {
        mesh.U32(2), mesh.U32(4), mesh.U32(3), mesh.U32(12);
        mesh.Raw(triangle, sizeof triangle);
    }
    mesh.U32(0); // no subsets
    mesh.Bool(false);
    mesh.U32(0);
    mesh.U32(kBones);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Scans the 20000 influences once for each bone. Within a bone the vertices come in rising
    // order, as in MakeBaseline, so both skinnings are given the same lists.
    for (int b = 0; b < kBones; ++b) {
        std::vector<uint32_t> indices;
        std::vector<float> weights;
        for (int v = 0; v < kVertices; ++v)
            for (int slot = 0; slot < kInfluences; ++slot)
                if (InfluenceBone(v, slot) == b) {
                    indices.push_back(static_cast<uint32_t>(v));
                    weights.push_back(kWeights[slot]);
                }
        mesh.Str("Bone" + std::to_string(b));
        mesh.U32(static_cast<uint32_t>(indices.size()));
        mesh.Raw(indices.data(), indices.size() * 4);
        mesh.Raw(weights.data(), weights.size() * 4);
        // An identity offset, the same as the baseline's, so a bone's skinning matrix is just its
        // frame's combined matrix.
        mesh.Matrix(identity);
    }
    Bytes file;
    file.Bool(true);
    WriteFrame(file, 0, mesh);
    return file;
}

// --- The baseline: what one writes without the engine's layout ---

struct Vec3
{
    float x, y, z;
};

struct Mat4
{
    float m[4][4];
};

// For row vectors the product applies aA first and aB second. The result must start at zero
// because the loop adds into it.
Mat4 Multiply(const Mat4& aA, const Mat4& aB)
{
    Mat4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                out.m[r][c] += aA.m[r][k] * aB.m[k][c];
    return out;
}

// Divides by the fourth component. That is 1 for the turns and steps used here, but the division
// remains part of the measured work.
Vec3 TransformCoord(const Mat4& aM, const Vec3& aP)
{
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = aP.x * aM.m[0][c] + aP.y * aM.m[1][c] + aP.z * aM.m[2][c] + aM.m[3][c];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

// Leaves out the fourth row, so a translation does not move a normal.
Vec3 TransformNormal(const Mat4& aM, const Vec3& aN)
{
    return {aN.x * aM.m[0][0] + aN.y * aM.m[1][0] + aN.z * aM.m[2][0],
            aN.x * aM.m[0][1] + aN.y * aM.m[1][1] + aN.z * aM.m[2][1],
            aN.x * aM.m[0][2] + aN.y * aM.m[1][2] + aN.z * aM.m[2][2]};
}

// vertices[i] goes with weights[i]; frame is an index into Baseline::nodes.
struct BaselineBone
{
    std::vector<int> vertices;
    std::vector<float> weights;
    Mat4 offset;
    int frame;
};

struct BaselineNode
{
    Mat4 local;
    Mat4 combined;
    std::vector<int> children;
};

// Update must run before Skin, which reads the combined matrices that Update leaves in nodes. Skin
// then overwrites vertexData, while the bind arrays keep the unskinned input for the next call.
struct Baseline
{
    std::vector<BaselineNode> nodes;
    std::vector<BaselineBone> bones;
    std::vector<Vec3> bindPositions, bindNormals, positions, normals;
    std::vector<float> vertexData;

    void Update(int aNode, const Mat4& aParent)
    {
        // The parent's combined matrix must be complete before the children use it, so the
        // recursion goes from the root down.
        nodes[aNode].combined = Multiply(nodes[aNode].local, aParent);
        for (int child : nodes[aNode].children)
            Update(child, nodes[aNode].combined);
    }

    void Skin()
    {
        // The bones add into these arrays, so without the reset a second call would pile onto the
        // first result.
        std::fill(positions.begin(), positions.end(), Vec3{0, 0, 0});
        std::fill(normals.begin(), normals.end(), Vec3{0, 0, 0});
        for (const BaselineBone& bone : bones) {
            const Mat4 m = Multiply(bone.offset, nodes[bone.frame].combined);
            // The rows of the upper 3 x 3 part are scaled to length 1, so a scaling bone would not
            // stretch normals. A row of length zero would divide by zero; the turns used here keep
            // the length at about 1.
            Mat4 n = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
            for (int r = 0; r < 3; ++r) {
                const float length = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
                for (int c = 0; c < 3; ++c)
                    n.m[r][c] = m.m[r][c] / length;
            }
            for (size_t i = 0; i < bone.vertices.size(); ++i) {
                const int v = bone.vertices[i];
                const Vec3 p = TransformCoord(m, bindPositions[v]);
                const Vec3 q = TransformNormal(n, bindNormals[v]);
                positions[v] = {positions[v].x + p.x * bone.weights[i], positions[v].y + p.y * bone.weights[i],
                                positions[v].z + p.z * bone.weights[i]};
                normals[v] = {normals[v].x + q.x * bone.weights[i], normals[v].y + q.y * bone.weights[i],
                              normals[v].z + q.z * bone.weights[i]};
            }
        }
        // Normals are stored as summed, so they can be shorter than 1 where a vertex's bones turn
        // differently.
        for (size_t v = 0; v < positions.size(); ++v) {
            float* vertex = &vertexData[v * 6];
            vertex[0] = positions[v].x, vertex[1] = positions[v].y, vertex[2] = positions[v].z;
            vertex[3] = normals[v].x, vertex[4] = normals[v].y, vertex[5] = normals[v].z;
        }
    }
};

Baseline MakeBaseline()
{
    Baseline base;
    base.nodes.resize(kBones);
    for (int b = 0; b < kBones; ++b) {
        BoneLocal(b, &base.nodes[b].local.m[0][0]);
        if (b > 0)
            base.nodes[Parent(b)].children.push_back(b);
    }
    base.bones.resize(kBones);
    for (int b = 0; b < kBones; ++b) {
        base.bones[b].offset = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        base.bones[b].frame = b;
    }
    for (int v = 0; v < kVertices; ++v)
        for (int slot = 0; slot < kInfluences; ++slot) {
            BaselineBone& bone = base.bones[InfluenceBone(v, slot)];
            bone.vertices.push_back(v);
            bone.weights.push_back(kWeights[slot]);
        }
    // Holds the bind data until the first Skin call, so the bind arrays must be copied from it
    // here.
    base.vertexData = VertexData();
    for (int v = 0; v < kVertices; ++v) {
        const float* f = &base.vertexData[v * 6];
        base.bindPositions.push_back({f[0], f[1], f[2]});
        const float length = std::sqrt(f[3] * f[3] + f[4] * f[4] + f[5] * f[5]);
        base.bindNormals.push_back({f[3] / length, f[4] / length, f[5] / length});
    }
    base.positions.resize(kVertices);
    base.normals.resize(kVertices);
    return base;
}

// Best of five runs of aCount calls, in microseconds per call.
template <typename Call>
double Time(int aCount, Call aCall)
{
    // Starts above any real time, so the first run replaces it. The minimum is kept because
    // interruptions can only lengthen a run. aCount must be at least 1, as it divides.
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < aCount; ++i)
            aCall();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / aCount);
    }
    return best;
}

} // namespace

int main()
{
    LRegistry::Get()->AddCreator(LNEW BenchDeviceCapsCreator());
    const Bytes file = SkinnedFile();
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(file.data.size()), file.data.data());
    LDrawElement element;
    // The frame count shows that the whole tree was read, not just its root.
    if (!element.Read(stream) || element.GetFrameCount() != kBones) {
        std::printf("could not read the benchmark mesh\n");
        return 1;
    }
    LSkinMesh* skin = dynamic_cast<LSkinMesh*>(element.GetMesh(0));
    const LMatrix world(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // Brings the frames up to date before the first Skin, in the same order as the baseline below.
    element.Update(world);
    if (skin == nullptr || !skin->Skin()) {
        std::printf("could not skin the benchmark mesh\n");
        return 1;
    }

    Baseline base = MakeBaseline();
    const Mat4 identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    base.Update(0, identity);
    base.Skin();
    // Both compute the same vertices.
    const float* ours = static_cast<const float*>(skin->GetVertexBuffer()->GetItem(0));
    double largest = 0;
    // The difference is printed at the end and does not change the exit code.
    for (int i = 0; i < kVertices * 6; ++i)
        largest = std::max(largest, double(std::fabs(ours[i] - base.vertexData[static_cast<size_t>(i)])));

    const double skinUs = Time(bench::Count(200), [&] { skin->Skin(); });
    const double skinBase = Time(bench::Count(200), [&] { base.Skin(); });
    const double updateUs = Time(bench::Count(100000, 10), [&] { element.Update(world); });
    const double updateBase = Time(bench::Count(100000, 10), [&] { base.Update(0, identity); });
    // The ratio is baseline over engine, so above 1 the engine is faster: 300 us against 150 us
    // prints 2.00.
    std::printf("Skin, %d vertices, %d bones, %d influences a vertex: %.2f us (baseline %.2f us, ratio %.2f)\n",
                kVertices, kBones, kInfluences, skinUs, skinBase, skinBase / skinUs);
    std::printf("Update, %d-frame tree: %.3f us (baseline %.3f us, ratio %.2f)\n", kBones, updateUs, updateBase,
                updateBase / updateUs);
    std::printf("largest difference between the two skinnings: %g\n", largest);
    return 0;
}
