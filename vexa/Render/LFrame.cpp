/*
 * Reads, writes, walks and poses trees of frames linked by first child and next sibling. The tree
 * walks keep waiting frames in a vector and take a child's subtree before the sibling. A current
 * record nests its relatives, so Read links the tree as it goes; an older record holds ids and
 * leaves the links for the caller to resolve. Both readers start the local matrix from the bind
 * matrix, and UpdateMatrices turns local matrices into combined ones from the parent down, which
 * Render then uses.
 */
#include "Render/LFrame.h"

#include "Render/LIRasterizer.h"
#include "Render/LMesh.h"
#include "Render/LSkinMesh.h"
#include "container/LHashKeyList.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <utility>
#include <vector>

namespace {

// Rotates the hash left by 7 bits and adds the next unit, until the zero unit. From 0, "Bi" gives
// 66, then 66 * 128 + 105 = 8553.
constexpr unsigned int HashUnits(const char16_t* apText, unsigned int aHash)
{
    return *apText == 0 ? aHash : HashUnits(apText + 1, ((aHash << 7) | (aHash >> 25)) + *apText);
}

const LMatrix kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// Pre-order walk of a frame, its child subtree and its sibling subtree.
template <typename Visit>
LFrame* Walk(LFrame* apStart, Visit aVisit)
{
    // The sibling is pushed before the child, so the child is popped first: for A with children B
    // and C the order is A, B, C. The links are read after the visit, so a visitor must not delete
    // its frame.
    std::vector<LFrame*> pending;
    if (apStart != nullptr)
        pending.push_back(apStart);
    while (!pending.empty()) {
        LFrame* frame = pending.back();
        pending.pop_back();
        if (aVisit(frame))
            return frame;
        if (frame->GetSibling() != nullptr)
            pending.push_back(frame->GetSibling());
        if (frame->GetChild() != nullptr)
            pending.push_back(frame->GetChild());
    }
    return nullptr;
}

} // namespace

const unsigned int BipedNameHash = HashUnits(u"Biped", 0);

LFrame::LFrame()
    : fId(0),
      fNameHash(0),
      fpMesh(nullptr),
      fBindMatrix(kIdentity),
      fLocalMatrix(kIdentity),
      fCombinedMatrix(kIdentity),
      fpParent(nullptr),
      fpSibling(nullptr),
      fpChild(nullptr),
      fSiblingId(0),
      fChildId(0)
{
}

LFrame::~LFrame()
{
    delete fpMesh;
}

void LFrame::CollectTree(LFrame* apRoot, std::vector<LFrame*>& aFrames)
{
    Walk(apRoot, [&aFrames](LFrame* aFrame) {
        aFrames.push_back(aFrame);
        return false;
    });
}

void LFrame::DeleteTree(LFrame* apRoot)
{
    // The frames are gathered before the first delete because the walk still needs each frame's
    // links after visiting it.
    std::vector<LFrame*> frames;
    CollectTree(apRoot, frames);
    for (LFrame* frame : frames)
        delete frame;
}

void LFrame::SetName(const LString& aName)
{
    fName = aName;
    // Name and hash change together here, which keeps searches by hash in step with the name.
    // ReadFields instead takes the stored hash as it comes.
    fNameHash = HashString(aName, 7, false);
}

void LFrame::SetMesh(LMesh* apMesh)
{
    // Passing the mesh already held must not delete it, since the same pointer is stored again
    // below.
    if (apMesh != fpMesh)
        delete fpMesh;
    fpMesh = apMesh;
    if (fpMesh != nullptr)
        fpMesh->SetFrame(this);
}

bool LFrame::ReadFields(LIStream& aStream)
{
    bool ok = aStream.ReadUInt(fNameHash);
    ok = aStream.ReadString(fName) && ok;
    bool hasMesh = false;
    ok = aStream.ReadBool(hasMesh) && ok;
    // The reads above are all attempted and their results gathered, so hasMesh is tested only once
    // it is known to have been read.
    if (!ok)
        return false;
    if (hasMesh) {
        int kind = 0;
        if (!aStream.ReadInt(kind))
            return false;
        // Kind 0 is a static mesh and any other value a skinned one. Until SetMesh takes it, the
        // mesh belongs to this method, which deletes it when its record fails.
        LMesh* mesh = kind == 0 ? LNEW LMesh() : LNEW LSkinMesh();
        mesh->SetFrame(this);
        if (!mesh->Read(aStream)) {
            delete mesh;
            return false;
        }
        SetMesh(mesh);
    }
    ok = fBindMatrix.Read(aStream);
    ok = fCombinedMatrix.Read(aStream) && ok;
    // The local matrix is not part of the record; it restarts from the bind pose.
    fLocalMatrix = fBindMatrix;
    return ok;
}

bool LFrame::Read(LIStream& aStream)
{
    // Frames linked before belong to this frame's old tree.
    DeleteTree(fpChild);
    DeleteTree(fpSibling);
    fpChild = fpSibling = nullptr;
    SetMesh(nullptr);

    // The record nests each child inside its parent and each sibling after
    // the subtree before it: the walk keeps the frames whose sibling flag is
    // still to come, so a chain of siblings needs no recursion.
    std::vector<LFrame*> open;
    LFrame* frame = this;
    bool ok = true;
    while (ok) {
        bool hasChild = false;
        ok = frame->ReadFields(aStream) && aStream.ReadBool(hasChild);
        if (!ok)
            break;
        if (hasChild) {
            LFrame* child = LNEW LFrame();
            // The child is linked before its own fields are read, so that a failure further on
            // finds it from this frame and deletes it with the rest.
            child->fpParent = frame;
            frame->fpChild = child;
            open.push_back(frame);
            frame = child;
            continue;
        }
        // No child: read sibling flags until one is set or the tree is done.
        bool next = false;
        // For A with children B and C the stream holds: A, child 1, B, child 0, sibling 1, C,
        // child 0, sibling 0, and last A's own sibling 0. After C's flag the loop pops A to read
        // that last one.
        while (ok) {
            bool hasSibling = false;
            ok = aStream.ReadBool(hasSibling);
            if (!ok)
                break;
            if (hasSibling) {
                LFrame* sibling = LNEW LFrame();
                // Siblings share one parent; for a sibling of the starting frame that is whatever
                // parent this frame already had.
                sibling->fpParent = frame->fpParent;
                frame->fpSibling = sibling;
                frame = sibling;
                next = true;
                break;
            }
            // Nothing is left open once the starting frame's own sibling flag was read as 0, which
            // ends the record.
            if (open.empty())
                break;
            frame = open.back();
            open.pop_back();
        }
        if (!next)
            break;
    }
    if (!ok) {
        // Only the links and the mesh are undone; name, hash and matrices keep whatever was read
        // before the failure.
        DeleteTree(fpChild);
        DeleteTree(fpSibling);
        fpChild = fpSibling = nullptr;
        SetMesh(nullptr);
    }
    return ok;
}

bool LFrame::WriteFields(LIStream& aStream)
{
    bool ok = aStream.WriteUInt(fNameHash);
    ok = aStream.WriteString(fName) && ok;
    ok = aStream.WriteBool(fpMesh != nullptr) && ok;
    if (fpMesh != nullptr) {
        // Written as 0 or 1 to match the choice ReadFields makes between the two mesh classes.
        ok = aStream.WriteInt(fpMesh->GetType() == 0 ? 0 : 1) && ok;
        ok = fpMesh->Write(aStream) && ok;
    }
    ok = fBindMatrix.Write(aStream) && ok;
    ok = fCombinedMatrix.Write(aStream) && ok;
    return ok;
}

bool LFrame::Write(LIStream& aStream)
{
    std::vector<LFrame*> open;
    LFrame* frame = this;
    bool ok = true;
    while (frame != nullptr) {
        // A failed write does not stop the walk; it only turns the final answer false. The order
        // of flags must stay the one Read expects: the child flag after the fields, the sibling
        // flag after the whole subtree.
        ok = frame->WriteFields(aStream) && ok;
        ok = aStream.WriteBool(frame->fpChild != nullptr) && ok;
        if (frame->fpChild != nullptr) {
            open.push_back(frame);
            frame = frame->fpChild;
            continue;
        }
        LFrame* next = nullptr;
        while (true) {
            ok = aStream.WriteBool(frame->fpSibling != nullptr) && ok;
            if (frame->fpSibling != nullptr) {
                next = frame->fpSibling;
                break;
            }
            if (open.empty())
                break;
            frame = open.back();
            open.pop_back();
        }
        frame = next;
    }
    return ok;
}

bool LFrame::ReadByteName(LIStream& aStream, LString& aName)
{
    unsigned int length = 0;
    if (!aStream.ReadUInt(length))
        return false;
    // The length is checked before anything is allocated, so a damaged count cannot ask for a huge
    // buffer. The limit also keeps length + 1 within a signed int.
    if (length > 0x7FFFFFFEu || !CanRead(aStream, length)) {
        LASSERT_FAILURE(LString(u"Name length invalid: ") + length);
        return false;
    }
    // The extra zero byte ends the text when the stored bytes hold none; a length of 0 gives an
    // empty name.
    std::vector<char> bytes(static_cast<size_t>(length) + 1, 0);
    if (length > 0 && !aStream.Read(static_cast<int>(length), bytes.data()))
        return false;
    aName = LString(bytes.data());
    return true;
}

bool LFrame::ReadOlderFormat(LIStream& aStream)
{
    int reserved = 0;
    unsigned int kindWord = 0;
    bool ok = aStream.ReadUInt(fId);
    ok = fBindMatrix.Read(aStream) && ok;
    ok = fCombinedMatrix.Read(aStream) && ok;
    // Read only to move past it; the value is not used.
    ok = aStream.ReadInt(reserved) && ok;
    ok = aStream.ReadUInt(fSiblingId) && ok;
    ok = aStream.ReadUInt(fChildId) && ok;
    ok = aStream.ReadUInt(kindWord) && ok;
    LString name;
    // Here ok comes first, unlike above: the name's length is not read once a field has failed.
    ok = ok && ReadByteName(aStream, name);
    if (!ok)
        return false;
    SetName(name);
    fLocalMatrix = fBindMatrix;
    // The low byte picks the mesh class and bit 0x8000 is passed to the mesh reader. For example
    // 0x8002 gives kind 2, a skinned mesh, with the flag true. Other kinds leave the frame without
    // a mesh and still succeed.
    const int kind = static_cast<int>(kindWord & 0xFF);
    if (kind == 1 || kind == 2) {
        LMesh* mesh = kind == 1 ? LNEW LMesh() : LNEW LSkinMesh();
        mesh->SetFrame(this);
        if (!mesh->ReadOlderFormat(aStream, (kindWord & 0x8000) != 0)) {
            delete mesh;
            return false;
        }
        SetMesh(mesh);
    }
    return true;
}

void LFrame::UpdateMatrices(LFrame* apParent)
{
    // Each frame waits together with its parent. A child is pushed only after its parent's
    // combined matrix is computed, so it never multiplies by last frame's value.
    std::vector<std::pair<LFrame*, LFrame*>> pending;
    pending.emplace_back(this, apParent);
    while (!pending.empty()) {
        auto [frame, parent] = pending.back();
        pending.pop_back();
        // Without a parent the local matrix is ignored and the combined one becomes identity, for
        // this frame and its siblings alike.
        if (parent != nullptr)
            MultiplyRows(frame->fCombinedMatrix, frame->fLocalMatrix, parent->fCombinedMatrix);
        else
            frame->fCombinedMatrix = kIdentity;
        if (frame->fpSibling != nullptr)
            pending.emplace_back(frame->fpSibling, parent);
        if (frame->fpChild != nullptr)
            pending.emplace_back(frame->fpChild, frame);
    }
}

bool LFrame::CollectFrames(LVector* apFrames)
{
    if (apFrames == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    Walk(this, [apFrames](LFrame* aFrame) {
        apFrames->Add(aFrame);
        return false;
    });
    return true;
}

LFrame* LFrame::FindFrame(const LString& aName)
{
    return Walk(this, [&aName](LFrame* aFrame) { return aFrame->fName == aName; });
}

LFrame* LFrame::GetRoot()
{
    LFrame* frame = this;
    // A frame without a parent is its own root, also when it has siblings.
    while (frame->fpParent != nullptr)
        frame = frame->fpParent;
    return frame;
}

void LFrame::SetParents(LFrame* apParent)
{
    // Siblings get the parent of the frame they hang from, while a child gets that frame itself;
    // parents set earlier are overwritten.
    std::vector<std::pair<LFrame*, LFrame*>> pending;
    pending.emplace_back(this, apParent);
    while (!pending.empty()) {
        auto [frame, parent] = pending.back();
        pending.pop_back();
        frame->fpParent = parent;
        if (frame->fpSibling != nullptr)
            pending.emplace_back(frame->fpSibling, parent);
        if (frame->fpChild != nullptr)
            pending.emplace_back(frame->fpChild, frame);
    }
}

bool LFrame::Render()
{
    if (fpMesh == nullptr)
        return true;
    LIRasterizer* rasterizer = LIRasterizer::Get();
    // A missing rasterizer is reported but still answers true, as a frame without a mesh does.
    if (rasterizer == nullptr) {
        LASSERT_FAILURE(u"Could not get rasterizer.");
        return true;
    }
    // A skinned mesh's vertices are already in world space.
    rasterizer->SetTransform(LTS_WORLD, fpMesh->GetType() != 0 ? kIdentity : fCombinedMatrix);
    fpMesh->Render();
    return true;
}

bool LFrame::Update()
{
    LERROR(u"LFrame::Update NYI.");
    return false;
}

LString LFrame::ToString() const
{
    return FormatDump("LFrame", this);
}
