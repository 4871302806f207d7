/*
 * Loads, saves, edits and draws a static mesh. Both readers parse the stream into a temporary
 * Record, run the same vertex-buffer and index checks on it, and hand it to Commit, which swaps
 * the new data into the mesh. A reader that returns early leaves the rest to the Record's
 * destructor, so the members stay untouched until the checks have passed. Render sets the fill
 * mode and the shared vertex buffer before the subsets, which bind their own index lists and read
 * the mesh's flags through the pointer that Commit or AddSubset gave them.
 */
#include "Render/LMesh.h"

#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <cstring>
#include <vector>

namespace {

// Fewest bytes a record can take: counts that claim more records than the
// stream could hold are refused before anything is read.
constexpr long long kMaterialBytes = 3 * 16 + 4 + 16 + 6;
// 98 bytes: 8 for the face and vertex counts, 16 for the index-buffer record and 74 for the
// material.
constexpr long long kSubsetBytes = 8 + 16 + kMaterialBytes;
constexpr long long kOlderSubsetBytes = 20;

// True when aCount records of at least aBytes each fit in the stream; else
// reported under aWhat.
bool CountFits(LIStream& aStream, long long aCount, long long aBytes, const char16_t* apWhat)
{
    // Negative counts are refused before the product is formed, and the arithmetic is 64-bit, so a
    // huge count cannot wrap to a small size.
    if (aCount >= 0 && CanRead(aStream, aCount * aBytes))
        return true;
    LASSERT_FAILURE(LString(apWhat) + static_cast<int>(aCount));
    return false;
}

// Indices a subset's draw consumes: a list takes three per face, a strip
// two more than its faces.
long long IndicesNeeded(unsigned int aFaces, bool aStrip)
{
    // Without this case an empty strip would need 2 indices, and a subset with no faces would be
    // refused.
    if (aFaces == 0)
        return 0;
    return aStrip ? static_cast<long long>(aFaces) + 2 : 3LL * aFaces;
}

void ReadPosition(const char* apVertex, float aOut[3])
{
    std::memcpy(aOut, apVertex, 3 * sizeof(float));
}

// Multiplies the point as a row vector, so the translation sits in m41 to m43, and divides by the
// resulting w unless that is 0.
void TransformPoint(const LMatrix& aM, const float aIn[3], float aOut[3])
{
    // Copied first, so aIn and aOut may be the same array.
    const float x = aIn[0], y = aIn[1], z = aIn[2];
    const float w = x * aM.m14 + y * aM.m24 + z * aM.m34 + aM.m44;
    const float inverse = w != 0.0f ? 1.0f / w : 1.0f;
    aOut[0] = (x * aM.m11 + y * aM.m21 + z * aM.m31 + aM.m41) * inverse;
    aOut[1] = (x * aM.m12 + y * aM.m22 + z * aM.m32 + aM.m42) * inverse;
    aOut[2] = (x * aM.m13 + y * aM.m23 + z * aM.m33 + aM.m43) * inverse;
}

} // namespace

// What one read produced, handed to the mesh only when the whole record was
// read and checked.
struct LMesh::Record
{
    float version = 0.0f;
    LString name;
    int kind = 0;
    int flags = 0;
    LVertexBuffer* vertices = nullptr;
    LIndexBuffer* indices = nullptr;
    std::vector<LMeshSubset*> subsets;
    // Set by the older format only; when false, Commit keeps the mesh's present materials.
    bool hasMaterials = false;
    std::vector<LMaterial> materials;
    bool hasWeldMap = false;
    std::vector<int> weldMap;
    std::vector<int> adjacency;

    // Frees what a failed read left behind. After Commit the pointers are null and the list is
    // empty, so nothing handed to the mesh is deleted here.
    ~Record()
    {
        delete vertices;
        delete indices;
        for (LMeshSubset* subset : subsets)
            delete subset;
    }
};

LMesh::LMesh()
    : fNeedsNormals(false),
      fFlags(kVisible),
      fSubsetCount(0),
      fppSubsets(nullptr),
      fMaterialCount(0),
      fpMaterials(nullptr),
      fAdjacencyCount(0),
      fpAdjacency(nullptr),
      fpFrame(nullptr),
      fWeldMapLength(0),
      fpWeldMap(nullptr),
      fVersion(0.0f),
      fKind(0),
      fpVertexBuffer(nullptr),
      fpLitVertexBuffer(nullptr),
      fpIndexBuffer(nullptr)
{
}

LMesh::~LMesh()
{
    delete fpIndexBuffer;
    delete fpVertexBuffer;
    delete fpLitVertexBuffer;
    delete[] fpAdjacency;
    for (int i = 0; i < fSubsetCount; ++i)
        delete fppSubsets[i];
    delete[] fppSubsets;
    delete[] fpMaterials;
    delete[] fpWeldMap;
    fpFrame = nullptr;
}

// Peeks at the four header numbers, checks them against each other and the stream, then rewinds
// and lets the buffer read the record itself.
bool LMesh::ReadVertexBuffer(LIStream& aStream, Record& aRecord)
{
    // The four numbers are checked before the buffer reads its data.
    const int start = aStream.GetPosition();
    int fields[4] = {};
    for (int& field : fields)
        if (!aStream.ReadInt(field))
            return false;
    const int format = fields[0], stride = fields[1], count = fields[2], byteSize = fields[3];
    const int lowest = fNeedsNormals ? 4 : 1;
    // The format range is tested before StrideOf sees the value, and the product is 64-bit. Ten
    // vertices of format 5, which has a stride of 32, must state exactly 320 bytes, and the stream
    // must still hold them.
    if (format < lowest || format > 7 || stride != LVertexBuffer::StrideOf(format) || count < 0 ||
        static_cast<long long>(count) * stride != byteSize || !CanRead(aStream, byteSize)) {
        LASSERT_FAILURE(LString(u"Vertex buffer size mismatch: format ") + format + u", stride " + stride +
                        u", count " + count + u", bytes " + byteSize);
        return false;
    }
    aStream.SetPosition(start);
    aRecord.vertices = LNEW LVertexBuffer();
    return aRecord.vertices->Read(aStream);
}

// Compares the highest indices and the face counts with the data the record holds. Needs the
// record's vertex and index buffers to be set, and takes the flags from the record because the
// mesh still has its old ones.
bool LMesh::CheckSubsetIndices(const Record& aRecord) const
{
    const long long vertexCount = aRecord.vertices->GetCount();
    const LIndexBuffer* whole = aRecord.indices;
    if (whole->GetCount() > 0 && static_cast<long long>(whole->GetMaxIndex()) >= vertexCount) {
        LASSERT_FAILURE(LString(u"Index beyond the vertices: ") + whole->GetMaxIndex());
        return false;
    }
    const bool indexed = (aRecord.flags & kIndexed) != 0;
    const bool strip = (aRecord.flags & kStrip) != 0;
    for (const LMeshSubset* subset : aRecord.subsets) {
        const long long needed = IndicesNeeded(subset->GetFaceCount(), strip);
        const LIndexBuffer* own = subset->GetIndexBuffer();
        const long long ownCount = own != nullptr ? own->GetCount() : 0;
        // An indexed draw takes its indices from the start of the subset's own list, while an
        // unindexed one takes vertices from the face start on. A list subset of 4 faces thus needs
        // 12 own indices or, unindexed with face start 6, 18 vertices.
        if (indexed ? needed > ownCount : subset->GetFaceStart() + needed > vertexCount) {
            LASSERT_FAILURE(LString(u"Subset faces beyond its indices: ") + subset->GetFaceCount());
            return false;
        }
        // Own indices are relative to the vertex start: highest index 9 with vertex start 5
        // addresses vertex 14 and needs at least 15 vertices.
        if (ownCount > 0 &&
            static_cast<long long>(own->GetMaxIndex()) + subset->GetVertexStart() >= vertexCount) {
            LASSERT_FAILURE(LString(u"Index beyond the vertices: ") + own->GetMaxIndex());
            return false;
        }
    }
    return true;
}

bool LMesh::Read(LIStream& aStream)
{
    Record record;
    bool ok = aStream.ReadFloat(record.version);
    // Each read stands left of the &&, so it runs even after an earlier one failed; one test
    // covers all four.
    ok = aStream.ReadString(record.name) && ok;
    ok = aStream.ReadInt(record.kind) && ok;
    ok = aStream.ReadInt(record.flags) && ok;
    if (!ok)
        return false;
    // Only zero against non-zero counts: a mesh of kind 0 refuses kind 1, but a mesh of kind 1
    // would take kind 2.
    if ((record.kind == 0) != (fKind == 0)) {
        LASSERT_FAILURE(LString(u"Mesh kind mismatch: ") + record.kind);
        return false;
    }
    if (!ReadVertexBuffer(aStream, record))
        return false;
    record.indices = LNEW LIndexBuffer();
    if (!record.indices->Read(aStream))
        return false;

    int subsetCount = 0;
    if (!aStream.ReadInt(subsetCount))
        return false;
    if (!CountFits(aStream, subsetCount, kSubsetBytes, u"Subset count invalid: "))
        return false;
    // Subsets are added as they are read, so a damaged count cannot claim
    // more memory than the stream fills.
    for (int i = 0; i < subsetCount; ++i) {
        LMeshSubset* subset = LNEW LMeshSubset();
        // Owned by the record before it is read, so an early return deletes it too.
        record.subsets.push_back(subset);
        if (!subset->Read(aStream))
            return false;
    }

    if (!aStream.ReadBool(record.hasWeldMap))
        return false;
    if (record.hasWeldMap) {
        int length = 0;
        if (!aStream.ReadInt(length))
            return false;
        // The map has one entry per vertex, 4 bytes each, so a length that differs from the vertex
        // count is refused before memory is reserved.
        if (length != record.vertices->GetCount() || !CanRead(aStream, 4LL * length)) {
            LASSERT_FAILURE(LString(u"Weld map length invalid: ") + length);
            return false;
        }
        record.weldMap.resize(static_cast<size_t>(length));
        if (length > 0 && !aStream.Read(4 * length, record.weldMap.data()))
            return false;
        for (int entry : record.weldMap) {
            if (entry < 0 || entry >= length) {
                LASSERT_FAILURE(LString(u"Weld map entry invalid: ") + entry);
                return false;
            }
        }
    }

    int adjacencyCount = 0;
    if (!aStream.ReadInt(adjacencyCount))
        return false;
    // Only even positions are stored: 9 entries take 5 values, 20 bytes. Widening first keeps the
    // + 1 from overflowing at the largest int.
    const long long stored = (static_cast<long long>(adjacencyCount) + 1) / 2;
    if (adjacencyCount < 0 || !CanRead(aStream, 4 * stored)) {
        LASSERT_FAILURE(LString(u"Adjacency count invalid: ") + adjacencyCount);
        return false;
    }
    // The odd positions are not in the stream and stay 0.
    record.adjacency.assign(static_cast<size_t>(adjacencyCount), 0);
    for (int i = 0; i < adjacencyCount; i += 2) {
        unsigned int entry = 0;
        if (!aStream.ReadUInt(entry))
            return false;
        record.adjacency[static_cast<size_t>(i)] = static_cast<int>(entry);
    }

    if (!CheckSubsetIndices(record))
        return false;
    // The mesh changes from here on; no failure is returned after this point.
    fVersion = record.version;
    fName = record.name;
    fKind = record.kind;
    fFlags = record.flags;
    Commit(record);
    return true;
}

// Fills materials, subsets and buffers from the older record. Name, kind and version are not part
// of it and keep their values.
bool LMesh::ReadOlderFormat(LIStream& aStream, bool aHasAdjacency)
{
    Record record;
    // Starts from the mesh's present flags, so a strip flag already set also governs the index
    // check below.
    record.flags = fFlags | kIndexed;
    record.hasMaterials = true;
    unsigned int materialCount = 0;
    if (!aStream.ReadUInt(materialCount))
        return false;
    if (!CountFits(aStream, materialCount, kMaterialBytes, u"Material count invalid: "))
        return false;
    for (unsigned int i = 0; i < materialCount; ++i) {
        record.materials.emplace_back();
        if (!record.materials.back().ReadRecord(aStream))
            return false;
    }
    if (!ReadVertexBuffer(aStream, record))
        return false;
    record.indices = LNEW LIndexBuffer();
    if (!record.indices->Read(aStream))
        return false;

    unsigned int subsetCount = 0;
    if (!aStream.ReadUInt(subsetCount))
        return false;
    if (!CountFits(aStream, subsetCount, kOlderSubsetBytes, u"Subset count invalid: "))
        return false;
    long long faceTotal = 0;
    for (unsigned int i = 0; i < subsetCount; ++i) {
        unsigned int numbers[5] = {};
        for (unsigned int& number : numbers)
            if (!aStream.ReadUInt(number))
                return false;
        const unsigned int faceStart = numbers[1], faceCount = numbers[2];
        const unsigned int vertexStart = numbers[3], vertexCount = numbers[4];
        // A subset takes the material of its position and copies its range
        // of the mesh's list, which begins at face start + vertex start.
        const long long first = static_cast<long long>(faceStart) + vertexStart;
        // Three per face, in 64 bits: 2 faces from first index 6 make 6 indices and need a list of
        // at least 12.
        const long long count = 3LL * faceCount;
        if (i >= materialCount) {
            LASSERT_FAILURE(LString(u"Subset without material: ") + i);
            return false;
        }
        if (first + count > record.indices->GetCount()) {
            LASSERT_FAILURE(LString(u"Subset beyond the index list: ") + i);
            return false;
        }
        LMeshSubset* subset = LNEW LMeshSubset(faceCount, vertexCount, faceStart, vertexStart);
        record.subsets.push_back(subset);
        if (count > 0) {
            // A char pointer makes the offset count in bytes: first index 6 with 2-byte indices
            // starts at byte 12.
            const char* data = static_cast<const char*>(record.indices->GetBuffer());
            LIndexBuffer* own = LNEW LIndexBuffer();
            own->Create(record.indices->GetFormat(), data + first * record.indices->GetIndexSize(),
                        static_cast<int>(count));
            subset->SetIndexBuffer(own);
        }
        subset->GetMaterial() = record.materials[i];
        faceTotal += faceCount;
    }

    if (aHasAdjacency) {
        const long long count = 3 * faceTotal;
        // Keeps 4 * count within an int for the Read call: at most 536870911 entries, 2147483644
        // bytes.
        if (count > 0x7FFFFFFF / 4 || !CanRead(aStream, 4 * count)) {
            LASSERT_FAILURE(LString(u"Adjacency count invalid: ") + static_cast<int>(count & 0x7FFFFFFF));
            return false;
        }
        // Unlike the current format, this one stores every entry, odd positions included.
        record.adjacency.resize(static_cast<size_t>(count));
        if (count > 0 && !aStream.Read(static_cast<int>(4 * count), record.adjacency.data()))
            return false;
    }

    if (!CheckSubsetIndices(record))
        return false;
    fFlags = record.flags;
    Commit(record);
    return true;
}

// Moves a checked record into the mesh and frees what it replaces. Buffers and subsets change
// owner; materials, weld map and adjacency are copied into new arrays.
void LMesh::Commit(Record& aRecord)
{
    delete fpVertexBuffer;
    fpVertexBuffer = aRecord.vertices;
    aRecord.vertices = nullptr;
    delete fpIndexBuffer;
    fpIndexBuffer = aRecord.indices;
    aRecord.indices = nullptr;

    for (int i = 0; i < fSubsetCount; ++i)
        delete fppSubsets[i];
    delete[] fppSubsets;
    fSubsetCount = static_cast<int>(aRecord.subsets.size());
    fppSubsets = fSubsetCount > 0 ? LNEW LMeshSubset*[fSubsetCount] : nullptr;
    for (int i = 0; i < fSubsetCount; ++i) {
        fppSubsets[i] = aRecord.subsets[static_cast<size_t>(i)];
        // Subsets read the draw flags from their mesh, so each needs this link before Render.
        fppSubsets[i]->SetMesh(this);
    }
    aRecord.subsets.clear();

    // The current format carries its materials inside the subsets, so the mesh's own array is then
    // left alone.
    if (aRecord.hasMaterials) {
        delete[] fpMaterials;
        fMaterialCount = static_cast<int>(aRecord.materials.size());
        fpMaterials = fMaterialCount > 0 ? LNEW LMaterial[fMaterialCount] : nullptr;
        for (int i = 0; i < fMaterialCount; ++i)
            fpMaterials[i] = aRecord.materials[static_cast<size_t>(i)];
    }

    delete[] fpWeldMap;
    fpWeldMap = nullptr;
    fWeldMapLength = 0;
    if (aRecord.hasWeldMap) {
        fWeldMapLength = static_cast<int>(aRecord.weldMap.size());
        // At least one int, so that an empty map still has a non-null pointer, which Write uses to
        // tell present from absent.
        fpWeldMap = LNEW int[fWeldMapLength > 0 ? fWeldMapLength : 1];
        if (fWeldMapLength > 0)
            std::memcpy(fpWeldMap, aRecord.weldMap.data(), aRecord.weldMap.size() * sizeof(int));
    }

    delete[] fpAdjacency;
    fpAdjacency = nullptr;
    fAdjacencyCount = static_cast<int>(aRecord.adjacency.size());
    if (fAdjacencyCount > 0) {
        fpAdjacency = LNEW int[fAdjacencyCount];
        std::memcpy(fpAdjacency, aRecord.adjacency.data(), aRecord.adjacency.size() * sizeof(int));
    }
}

// Writes the fields in the order Read takes them. The mesh's own material array is not written;
// each subset writes its material with its record.
bool LMesh::Write(LIStream& aStream)
{
    // Also changes the mesh's version, so GetVersion answers 1.0 afterwards.
    fVersion = 1.0f;
    bool ok = aStream.WriteFloat(fVersion);
    ok = aStream.WriteString(fName) && ok;
    ok = aStream.WriteInt(fKind) && ok;
    ok = aStream.WriteInt(fFlags) && ok;
    // Empty buffers are written for missing ones, because Read expects both records.
    LVertexBuffer noVertices;
    LIndexBuffer noIndices;
    ok = (fpVertexBuffer != nullptr ? fpVertexBuffer : &noVertices)->Write(aStream) && ok;
    ok = (fpIndexBuffer != nullptr ? fpIndexBuffer : &noIndices)->Write(aStream) && ok;
    ok = aStream.WriteInt(fSubsetCount) && ok;
    for (int i = 0; i < fSubsetCount; ++i)
        ok = fppSubsets[i]->Write(aStream) && ok;
    ok = aStream.WriteBool(fpWeldMap != nullptr) && ok;
    if (fpWeldMap != nullptr) {
        ok = aStream.WriteInt(fWeldMapLength) && ok;
        for (int i = 0; i < fWeldMapLength; ++i)
            ok = aStream.WriteInt(fpWeldMap[i]) && ok;
    }
    ok = aStream.WriteInt(fAdjacencyCount) && ok;
    for (int i = 0; i < fAdjacencyCount; i += 2)
        ok = aStream.WriteUInt(static_cast<unsigned int>(fpAdjacency[i])) && ok;
    return ok;
}

// The subsets' own results are not passed on; the answer covers the fill mode and the vertex
// buffer.
bool LMesh::Render()
{
    if ((fFlags & kVisible) == 0)
        return true;
    LIRasterizer* rasterizer = LIRasterizer::Get();
    if (rasterizer == nullptr) {
        LASSERT_FAILURE(u"Could not get rasterizer.");
        return false;
    }
    bool ok = rasterizer->SetFillMode((fFlags & kWireframe) != 0 ? LFILL_WIREFRAME : LFILL_SOLID);
    // Must precede the loop: the subsets bind index lists and materials but no vertices.
    ok = rasterizer->SetVertexBuffer(fpVertexBuffer) && ok;
    for (int i = 0; i < fSubsetCount; ++i)
        fppSubsets[i]->Render();
    return ok;
}

void LMesh::BindBone(unsigned int, const LString&, const LMatrix*) {}

bool LMesh::SetVertexBuffer(LVertexBuffer* apBuffer)
{
    if (!apBuffer)
    {
        LERROR(u"SetVertexBuffer failure. Null arg.");
        return false;
    }
    if (apBuffer != fpVertexBuffer)
        delete fpVertexBuffer;
    fpVertexBuffer = apBuffer;
    return true;
}

bool LMesh::SetIndexBuffer(LIndexBuffer* apBuffer)
{
    if (!apBuffer)
    {
        LERROR(u"SetIndexBuffer failure. Null arg.");
        return false;
    }
    if (apBuffer != fpIndexBuffer)
        delete fpIndexBuffer;
    fpIndexBuffer = apBuffer;
    return true;
}

bool LMesh::AddSubset(LMeshSubset* apSubset)
{
    LMeshSubset** subsets = LNEW LMeshSubset*[fSubsetCount + 1];
    if (!subsets)
        return false;
    for (int i = 0; i < fSubsetCount; ++i)
        subsets[i] = fppSubsets[i];
    subsets[fSubsetCount] = apSubset;
    delete[] fppSubsets;
    fppSubsets = subsets;
    ++fSubsetCount;
    if (apSubset)
        apSubset->SetMesh(this);
    return true;
}

// Moves the materials to a new array, so pointers from an earlier GetMaterial call are invalid
// afterwards.
bool LMesh::AddMaterial(const LMaterial& aMaterial)
{
    LMaterial* materials = LNEW LMaterial[fMaterialCount + 1];
    for (int i = 0; i < fMaterialCount; ++i)
        materials[i] = fpMaterials[i];
    materials[fMaterialCount] = aMaterial;
    delete[] fpMaterials;
    fpMaterials = materials;
    ++fMaterialCount;
    return true;
}

LMeshSubset* LMesh::GetSubset(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fSubsetCount)
        return nullptr;
    return fppSubsets[aIndex];
}

LMaterial* LMesh::GetMaterial(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fMaterialCount)
        return nullptr;
    return &fpMaterials[aIndex];
}

LBox3 LMesh::GetBoundingBox(bool aWorldSpace) const
{
    LBox3 box;
    box.SetEmpty();
    if (fpVertexBuffer == nullptr || fpVertexBuffer->GetStride() <= 0)
        return box;
    const char* data = static_cast<const char*>(fpVertexBuffer->GetItem(0));
    const int stride = fpVertexBuffer->GetStride();
    const bool transform = aWorldSpace && fpFrame != nullptr;
    for (int i = 0; data != nullptr && i < fpVertexBuffer->GetCount(); ++i) {
        float p[3];
        ReadPosition(data + static_cast<size_t>(i) * stride, p);
        if (transform) {
            float q[3];
            TransformPoint(fpFrame->GetCombinedMatrix(), p, q);
            std::memcpy(p, q, sizeof p);
        }
        // Widening works only if the empty box starts with its minimum above and its maximum below
        // the positions. A NaN coordinate fails both comparisons and leaves the box as it is.
        box.fMin.x = p[0] < box.fMin.x ? p[0] : box.fMin.x;
        box.fMin.y = p[1] < box.fMin.y ? p[1] : box.fMin.y;
        box.fMin.z = p[2] < box.fMin.z ? p[2] : box.fMin.z;
        box.fMax.x = p[0] > box.fMax.x ? p[0] : box.fMax.x;
        box.fMax.y = p[1] > box.fMax.y ? p[1] : box.fMax.y;
        box.fMax.z = p[2] > box.fMax.z ? p[2] : box.fMax.z;
    }
    return box;
}

LBox2 LMesh::GetBounds2D(bool aWorldSpace) const
{
    const LBox3 box = GetBoundingBox(aWorldSpace);
    return LBox2(box.fMin.x, box.fMin.z, box.fMax.x, box.fMax.z);
}

bool LMesh::SetupCustomLighting(bool aEnable)
{
    if (aEnable == ((fFlags & kCustomLighting) != 0))
        return true;
    if (fpVertexBuffer == nullptr) {
        LASSERT_FAILURE(u"Vertex buffer not yet defined.");
        return false;
    }
    if (fpVertexBuffer->GetFormat() != 5) {
        LASSERT_FAILURE(u"Vertex format not supported for custom lighting.");
        return false;
    }
    delete fpLitVertexBuffer;
    fpLitVertexBuffer = nullptr;
    if (!aEnable) {
        ClearFlag(kCustomLighting);
        return true;
    }
    SetFlag(kCustomLighting);
    const int count = fpVertexBuffer->GetCount();
    fpLitVertexBuffer = LNEW LVertexBuffer();
    fpLitVertexBuffer->Allocate(6, count);
    const char* source = static_cast<const char*>(fpVertexBuffer->GetItem(0));
    char* target = static_cast<char*>(fpLitVertexBuffer->GetItem(0));
    const float colour[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; source != nullptr && target != nullptr && i < count; ++i) {
        const char* from = source + static_cast<size_t>(i) * 32;
        char* to = target + static_cast<size_t>(i) * 48;
        // Format 5 is 32 bytes and format 6 is 48: the first 24 bytes stay, 16 bytes of colour go
        // in between, and the last 8 move from offset 24 to 40. Vertex 2 is read at byte 64 and
        // written at byte 96.
        std::memcpy(to, from, 24);
        std::memcpy(to + 24, colour, 16);
        std::memcpy(to + 40, from + 24, 8);
    }
    return true;
}

LString LMesh::ToString() const
{
    return FormatDump("LMesh", this);
}
