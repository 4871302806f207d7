/*
 * Holds a tree of frames read from a stream, poses it from animation clips and draws it. Read or
 * ReadOlderFormat fills the flat frame array through which the frames are later deleted; the mesh
 * array and the class lists only point at what the frames hold. On Update the animation times
 * advance, ApplyAnimation rebuilds the local matrices from the bind pose, and a walk from the root
 * turns them into combined matrices. Both readers begin with Clear, so a failed read leaves the
 * element without frames.
 */
#include "Render/LDrawElement.h"

#include "LVector3.h"
#include "LVector4.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationTrack.h"
#include "Render/LFrame.h"
#include "Render/LIUpdateHook.h"
#include "Render/LLipSyncPlayer.h"
#include "Render/LMesh.h"
#include "container/LHashKeyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"
#include "time/LStopwatch.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The translation sits in the fourth row, m41 to m43, and the rotation and scale in the first
// three; the pose code below relies on the same layout.
void ClearTranslation(LMatrix& aMatrix)
{
    aMatrix.m41 = aMatrix.m42 = aMatrix.m43 = 0.0f;
}

// Scales the first three rows to unit length; a zero row stays zero.
void NormalizeRows(LMatrix& aMatrix)
{
    // A row (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). The length test keeps a zero row
    // from being divided by zero.
    for (int r = 0; r < 3; ++r) {
        float* row = aMatrix.m[r];
        const float length = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        if (length > 0.0f) {
            row[0] /= length;
            row[1] /= length;
            row[2] /= length;
        }
    }
}

void DeleteFrames(std::vector<LFrame*>& aFrames)
{
    for (LFrame* frame : aFrames)
        delete frame;
    aFrames.clear();
}

} // namespace

LDrawElement::LDrawElement()
    : fFrameCount(0), fppFrames(nullptr), fpRoot(nullptr), fMeshCount(0), fppMeshes(nullptr), fTreeFlag(0),
      fpAnimationCtrl(nullptr), fpLipSyncPlayer(nullptr), fpUpdateHook(nullptr)
{
    for (int i = 0; i < kClassCount; ++i) {
        fClassCounts[i] = 0;
        fppClasses[i] = nullptr;
    }
}

LDrawElement::~LDrawElement()
{
    Clear();
    delete fpAnimationCtrl;
    delete fpUpdateHook;
    // The lip-sync player is only let go here, not deleted: unlike the controller and the hook, it
    // does not belong to the element.
    fpLipSyncPlayer = nullptr;
}

// Made on first demand and then handed out again; the element keeps ownership. Until this is
// called, Update skips the clips and the hook, and the local matrices stay as they are.
LAnimationCtrl* LDrawElement::CreateAnimationCtrl()
{
    if (fpAnimationCtrl == nullptr)
        fpAnimationCtrl = LNEW LAnimationCtrl();
    return fpAnimationCtrl;
}

bool LDrawElement::SetUpdateHook(LIUpdateHook* apHook)
{
    if (apHook == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    // The element owns the hook, so a former one is deleted. Setting the same hook again must not
    // delete it, or the stored pointer would dangle.
    if (apHook != fpUpdateHook)
        delete fpUpdateHook;
    fpUpdateHook = apHook;
    return true;
}

void LDrawElement::Clear()
{
    // The array lists each frame once, so the frames are deleted singly and no tree walk is
    // needed; the root is one of them and only its pointer is reset.
    for (int i = 0; i < fFrameCount; ++i)
        delete fppFrames[i];
    delete[] fppFrames;
    fppFrames = nullptr;
    fFrameCount = 0;
    fpRoot = nullptr;
    // Only the array is freed; its entries are meshes obtained from the frames.
    delete[] fppMeshes;
    fppMeshes = nullptr;
    fMeshCount = 0;
    ClearClasses();
}

void LDrawElement::ClearClasses()
{
    for (int i = 0; i < kClassCount; ++i) {
        delete[] fppClasses[i];
        fppClasses[i] = nullptr;
        fClassCounts[i] = 0;
    }
}

bool LDrawElement::CollectMeshes()
{
    // The old array goes first because GetMeshes allocates a new one and overwrites the pointer.
    // On failure the element is left with a null array and a count of 0.
    delete[] fppMeshes;
    fppMeshes = nullptr;
    fMeshCount = 0;
    if (!GetMeshes(fMeshCount, fppMeshes)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return true;
}

bool LDrawElement::Read(LIStream& aStream)
{
    Clear();
    bool hasRoot = false;
    if (!aStream.ReadBool(hasRoot))
        return false;
    if (hasRoot) {
        // The new tree stays local until it has been read completely; a partly read one is deleted
        // as a tree because no array lists its frames yet.
        LFrame* root = LNEW LFrame();
        if (!root->Read(aStream)) {
            LFrame::DeleteTree(root);
            return false;
        }
        std::vector<LFrame*> frames;
        LFrame::CollectTree(root, frames);
        fFrameCount = static_cast<int>(frames.size());
        fppFrames = LNEW LFrame*[fFrameCount];
        for (int i = 0; i < fFrameCount; ++i)
            fppFrames[i] = frames[static_cast<size_t>(i)];
        fpRoot = root;
    }
    // The result is not passed on: an element stored without a root has no frame array, so the
    // collection logs a failure while the read still succeeds.
    CollectMeshes();
    return true;
}

bool LDrawElement::Write(LIStream& aStream)
{
    // The flag tells Read whether a tree follows. An element without a root is therefore written
    // as the flag alone.
    bool ok = aStream.WriteBool(fpRoot != nullptr);
    if (fpRoot != nullptr)
        ok = fpRoot->Write(aStream) && ok;
    return ok;
}

bool LDrawElement::ReadOlderFormat(LIStream& aStream, int aTreeFlag)
{
    char header[8];
    int count = 0, reserved = 0;
    bool ok = aStream.Read(8, header);
    // The read stands before "&& ok" so that it is carried out even after a failure; the other
    // order would skip it.
    ok = aStream.ReadInt(count) && ok;
    ok = aStream.ReadInt(reserved) && ok;
    if (fppFrames != nullptr)
        LASSERT_FAILURE(u"");
    Clear();
    if (!ok)
        return false;
    // An older frame record takes at least 152 bytes.
    if (count < 0 || !CanRead(aStream, 152LL * count)) {
        LASSERT_FAILURE(LString(u"Frame count invalid: ") + count);
        return false;
    }

    // Frames are added as they are read, so a damaged count cannot claim
    // more memory than the stream fills.
    std::vector<LFrame*> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(LNEW LFrame());
        if (!frames.back()->ReadOlderFormat(aStream)) {
            DeleteFrames(frames);
            return false;
        }
    }

    if (count > 0) {
        // Frame 0 goes to the origin without scale; the others keep their
        // place relative to it.
        LFrame* first = frames[0];
        // This is a reference to frame 0's own matrix, so its translation may be cleared only
        // after the loop has subtracted it from the others. With frame 0 at x = 10, a frame at x =
        // 13 ends up at x = 3.
        const LMatrix& origin = first->GetCombinedMatrix();
        for (int i = 1; i < count; ++i) {
            LMatrix& combined = frames[static_cast<size_t>(i)]->GetCombinedMatrix();
            combined.m41 -= origin.m41;
            combined.m42 -= origin.m42;
            combined.m43 -= origin.m43;
        }
        ClearTranslation(first->GetBindMatrix());
        ClearTranslation(first->GetLocalMatrix());
        ClearTranslation(first->GetCombinedMatrix());
        NormalizeRows(first->GetCombinedMatrix());
        NormalizeRows(first->GetLocalMatrix());
        NormalizeRows(first->GetBindMatrix());

        // Each mesh of nonzero type is offered all frames, its own carrier included, by id and
        // name. It receives the address of the combined matrix, which Update later rewrites in
        // place.
        for (LFrame* carrier : frames) {
            LMesh* mesh = carrier->GetMesh();
            if (mesh == nullptr || mesh->GetType() == 0)
                continue;
            for (LFrame* frame : frames)
                mesh->BindBone(frame->GetId(), frame->GetName(), &frame->GetCombinedMatrix());
        }

        // From here on the element owns the frames. The array has to be set before
        // LinkOlderFrames, which works on it, and it lets Clear delete everything when the linking
        // fails.
        fFrameCount = count;
        fppFrames = LNEW LFrame*[count];
        for (int i = 0; i < count; ++i)
            fppFrames[i] = frames[static_cast<size_t>(i)];
        if (!LinkOlderFrames()) {
            Clear();
            return false;
        }
        fpRoot = fppFrames[0];
    }
    // The flag must be set before ClassifyFrames, which builds class lists only when it is 0.
    fTreeFlag = aTreeFlag;
    ClassifyFrames();
    CollectMeshes();
    return true;
}

// Turns the sibling and child ids of the older format into pointers. It first maps ids to array
// positions, then sets the links while counting how often each frame is named, and last checks
// that all frames can be reached. On failure some links may already be set, so the caller must
// discard the frames.
bool LDrawElement::LinkOlderFrames()
{
    std::unordered_map<unsigned int, int> byId;
    byId.reserve(static_cast<size_t>(fFrameCount));
    for (int i = 0; i < fFrameCount; ++i) {
        if (!byId.emplace(fppFrames[i]->GetId(), i).second) {
            LASSERT_FAILURE(LString(u"Duplicate frame id: ") + fppFrames[i]->GetId());
            return false;
        }
    }
    // Each frame may be named by one link at most, and the links may not
    // close a loop: the frames then form trees the walks can follow.
    std::vector<int> namedBy(static_cast<size_t>(fFrameCount), 0);
    for (int i = 0; i < fFrameCount; ++i) {
        LFrame* frame = fppFrames[i];
        for (int link = 0; link < 2; ++link) {
            const unsigned int id = link == 0 ? frame->GetSiblingId() : frame->GetChildId();
            // An id that belongs to no frame, or to the frame itself, means there is no link.
            auto found = byId.find(id);
            if (found == byId.end() || found->second == i)
                continue;
            if (++namedBy[static_cast<size_t>(found->second)] > 1) {
                LASSERT_FAILURE(LString(u"Frame linked twice: ") + id);
                return false;
            }
            if (link == 0)
                frame->SetSibling(fppFrames[found->second]);
            else
                frame->SetChild(fppFrames[found->second]);
        }
    }
    // A frame that no link names is the top of a tree. Frames in a loop all name one another, and
    // since each may be named only once, no tree leads into the loop. If A has child B, C has
    // child D and D has sibling C, only A is a top: 2 of 4 frames are reached and the read fails.
    int reached = 0;
    for (int i = 0; i < fFrameCount; ++i) {
        if (namedBy[static_cast<size_t>(i)] != 0)
            continue;
        std::vector<LFrame*> tree;
        LFrame::CollectTree(fppFrames[i], tree);
        reached += static_cast<int>(tree.size());
        // Parent pointers are set from the top down, with none above the top; Update needs them to
        // find the matrix a child is multiplied by.
        fppFrames[i]->SetParents(nullptr);
    }
    if (reached != fFrameCount) {
        LASSERT_FAILURE(u"Frame links form a loop.");
        return false;
    }
    return true;
}

LFrame* LDrawElement::GetFrame(int aIndex) const
{
    return aIndex >= 0 && aIndex < fFrameCount ? fppFrames[aIndex] : nullptr;
}

LFrame* LDrawElement::FindFrame(const LString& aName, bool aIgnoreCase) const
{
    // An unknown name gives index -1, which GetFrame turns into null.
    return GetFrame(FindFrameIndex(aName, aIgnoreCase));
}

int LDrawElement::FindFrameIndex(const LString& aName, bool aIgnoreCase) const
{
    for (int i = 0; i < fFrameCount; ++i)
        if (fppFrames[i]->GetName().Equals(aName, aIgnoreCase))
            return i;
    return -1;
}

// The first frame in array order wins when several share a hash.
LFrame* LDrawElement::FindFrameByHash(unsigned int aHash) const
{
    for (int i = 0; i < fFrameCount; ++i)
        if (fppFrames[i]->GetNameHash() == aHash)
            return fppFrames[i];
    return nullptr;
}

LFrame* LDrawElement::FindFrameByNameHash(const LString& aName) const
{
    // The hash must be formed with the same arguments as the one stored in the frames, or no frame
    // is found.
    return FindFrameByHash(HashString(aName, 7, false));
}

// The caller receives a new array in frame order and must free it with delete[], but not the
// meshes in it. Without frames both outputs stay untouched.
bool LDrawElement::GetMeshes(int& aCount, LMesh**& aMeshes) const
{
    if (fppFrames == nullptr) {
        LASSERT_FAILURE(u"Frames undefined.");
        return false;
    }
    int count = 0;
    for (int i = 0; i < fFrameCount; ++i)
        count += fppFrames[i]->GetMesh() != nullptr ? 1 : 0;
    // At least one slot is allocated, so the array is never null on success, even when no frame
    // carries a mesh.
    LMesh** meshes = LNEW LMesh*[count > 0 ? count : 1];
    int next = 0;
    for (int i = 0; i < fFrameCount; ++i)
        if (fppFrames[i]->GetMesh() != nullptr)
            meshes[next++] = fppFrames[i]->GetMesh();
    aCount = count;
    aMeshes = meshes;
    return true;
}

LMesh* LDrawElement::GetMesh(int aIndex) const
{
    return aIndex >= 0 && aIndex < fMeshCount ? fppMeshes[aIndex] : nullptr;
}

// Reads class letters between a leading W and the first underscore, ignoring case and unknown
// letters. "WGN_x" gives G and N, "W_x" and "WGN" give 0, and "Wrist_L" gives R and S, because any
// name of this shape is taken as a class prefix.
int LDrawElement::GetFrameClasses(const LFrame* apFrame)
{
    if (apFrame == nullptr)
        return 0;
    const LString name = apFrame->GetName().ToUpper();
    const int length = name.GetLength();
    if (length == 0 || name.GetAt(0) != u'W')
        return 0;
    int underscore = -1;
    for (int i = 1; i < length; ++i) {
        if (name.GetAt(i) == u'_') {
            underscore = i;
            break;
        }
    }
    if (underscore <= 1)
        return 0;
    int bits = 0;
    for (int i = 1; i < underscore; ++i) {
        switch (name.GetAt(i)) {
        case u'G': bits |= kClassG; break;
        case u'N': bits |= kClassN; break;
        case u'C': bits |= kClassC; break;
        case u'S': bits |= kClassS; break;
        case u'R': bits |= kClassR; break;
        default: break;
        }
    }
    return bits;
}

// Works in two passes: the first stores each frame's bits and counts the lists, the second
// allocates and fills them in frame order. A frame with several letters appears in several lists.
bool LDrawElement::ClassifyFrames()
{
    if (fTreeFlag != 0)
        return false;
    ClearClasses();
    std::vector<int> bits(static_cast<size_t>(fFrameCount));
    bool any = false;
    for (int i = 0; i < fFrameCount; ++i) {
        bits[static_cast<size_t>(i)] = GetFrameClasses(fppFrames[i]);
        for (int list = 0; list < kClassCount; ++list)
            if (bits[static_cast<size_t>(i)] & (1 << list))
                ++fClassCounts[list];
        any = any || bits[static_cast<size_t>(i)] != 0;
    }
    // With no classified frame the list arrays stay null, which GetClassFrame checks for.
    if (!any)
        return true;
    for (int list = 0; list < kClassCount; ++list) {
        fppClasses[list] = LNEW LFrame*[fClassCounts[list] > 0 ? fClassCounts[list] : 1];
        int next = 0;
        for (int i = 0; i < fFrameCount; ++i)
            if (bits[static_cast<size_t>(i)] & (1 << list))
                fppClasses[list][next++] = fppFrames[i];
    }
    return true;
}

int LDrawElement::GetClassCount(int aList) const
{
    return aList >= 0 && aList < kClassCount ? fClassCounts[aList] : 0;
}

LFrame* LDrawElement::GetClassFrame(int aList, int aIndex) const
{
    if (aList < 0 || aList >= kClassCount || fppClasses[aList] == nullptr || aIndex < 0 ||
        aIndex >= fClassCounts[aList])
        return nullptr;
    return fppClasses[aList][aIndex];
}

// With tree flag 0 the frames are drawn in array order, including those the root does not lead to;
// otherwise the tree is walked from the root.
bool LDrawElement::Render()
{
    if (fTreeFlag == 0) {
        for (int i = 0; i < fFrameCount; ++i)
            fppFrames[i]->Render();
        return true;
    }
    if (fpRoot == nullptr)
        return true;
    fpRoot->Render();
    std::vector<LFrame*> pending;
    if (fpRoot->GetChild() != nullptr)
        pending.push_back(fpRoot->GetChild());
    while (!pending.empty()) {
        LFrame* frame = pending.back();
        pending.pop_back();
        frame->Render();
        // The sibling is pushed before the child, so the child is drawn first. For a root with
        // children A and B, where A has child C, the order is root, A, C, B.
        if (frame->GetSibling() != nullptr)
            pending.push_back(frame->GetSibling());
        if (frame->GetChild() != nullptr)
            pending.push_back(frame->GetChild());
    }
    return true;
}

bool LDrawElement::Update(const LMatrix& aWorld)
{
    if (fpAnimationCtrl != nullptr) {
        LStopwatch* stopwatch = fpAnimationCtrl->GetStopwatch();
        fpAnimationCtrl->Advance(stopwatch != nullptr ? stopwatch->GetElapsed() : 0.0f);
        // The hook runs after the clip times have advanced and before the pose is built. Changes
        // it made to local matrices would be lost, since ApplyAnimation resets them to the bind
        // pose.
        if (fpUpdateHook != nullptr)
            fpUpdateHook->Update();
        ApplyAnimation();
    }
    // Comes after ApplyAnimation, whose reset would wipe out earlier changes to the local
    // matrices, and before the walk that carries local matrices into the combined ones.
    if (fpLipSyncPlayer != nullptr)
        fpLipSyncPlayer->Update();
    if (fpRoot == nullptr)
        return true;
    MultiplyRows(fpRoot->GetCombinedMatrix(), fpRoot->GetLocalMatrix(), aWorld);
    // Children are reached through their parent's chain, so each one's
    // parent is done before it.
    LFrame* stack[64];
    std::vector<LFrame*> overflow;
    int depth = 0;
    if (fpRoot->GetChild() != nullptr)
        stack[depth++] = fpRoot->GetChild();
    while (depth > 0 || !overflow.empty()) {
        LFrame* frame;
        if (!overflow.empty()) {
            frame = overflow.back();
            overflow.pop_back();
        } else {
            frame = stack[--depth];
        }
        for (; frame != nullptr; frame = frame->GetSibling()) {
            MultiplyRows(frame->GetCombinedMatrix(), frame->GetLocalMatrix(), frame->GetParent()->GetCombinedMatrix());
            if (frame->GetChild() != nullptr) {
                if (depth < 64)
                    stack[depth++] = frame->GetChild();
                else
                    overflow.push_back(frame->GetChild());
            }
        }
    }
    return true;
}

namespace {

constexpr float kPoseTolerance = 0.0001f;
const LMatrix kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// Key index of a slot time: t × 30 truncated toward zero, as an unsigned
// number (a negative time gives a huge index, which counts as the end).
unsigned int KeyAtTime(float aTime)
{
    const float scaled = aTime * 30.0f;
    // Only NaN differs from itself; it gives key 0. The two limits below keep the conversion
    // within range. A time of 1.5 gives key 45 and -1 gives 4294967266, while -0.01 still
    // truncates to key 0.
    if (!(scaled == scaled))
        return 0;
    if (scaled >= 4294967295.0f)
        return 0xFFFFFFFFu;
    if (scaled <= -2147483648.0f)
        return 0x80000000u;
    return static_cast<unsigned int>(static_cast<long long>(scaled));
}

// Lengths of the first three rows of aMatrix.
void RowLengths(const LMatrix& aMatrix, float aLengths[3])
{
    for (int r = 0; r < 3; ++r)
        aLengths[r] = LVector3(aMatrix.m[r][0], aMatrix.m[r][1], aMatrix.m[r][2]).Length();
}

} // namespace

// Resets each local matrix to its bind matrix, then applies the slots in order. Slot 0 replaces
// the rotation outright without looking at its weight; each later slot blends its clip into the
// pose left by the slots before it. Scale is kept throughout, so the slot order matters for
// rotation and position only.
bool LDrawElement::ApplyAnimation()
{
    for (int i = 0; i < fFrameCount; ++i)
        fppFrames[i]->GetLocalMatrix() = fppFrames[i]->GetBindMatrix();
    if (fpAnimationCtrl == nullptr)
        return true;
    for (int s = 0; s < LAnimationCtrl::kSlotCount; ++s) {
        LAnimationSlot& slot = *fpAnimationCtrl->GetSlot(s);
        const LAnimation* clip = slot.clip;
        if (clip == nullptr)
            continue;
        const float t = slot.GetScaledTime();
        slot.ended = false;
        const unsigned int keyCount = clip->GetKeyCount();
        // A clip without keys has nothing to pose.
        if (keyCount == 0)
            continue;
        unsigned int key = KeyAtTime(t);
        // Reaching the last key already counts as the end: 31 keys end at key 30, one second in.
        // The test for zero keys above is needed because keyCount - 1 would wrap around. A clip
        // with one key is at its end on every pass.
        if (key >= keyCount - 1) {
            if ((slot.flags & LAnimationSlot::kHold) != 0) {
                key = keyCount - 1;
            } else {
                slot.MarkEnd();
                if ((slot.flags & LAnimationSlot::kLoop) != 0) {
                    slot.SetTime(0.0f, true);
                } else {
                    // A clip that neither holds nor loops goes back to its previous time and is
                    // paused.
                    slot.SetTime(slot.GetPreviousTime(), false);
                    slot.flags |= LAnimationSlot::kPaused;
                }
                // Brings the index back into the clip for this pass: with 31 keys, key 33 becomes
                // 2, while key 30 stays 30.
                key %= keyCount;
            }
        }
        const float w = slot.weight;
        for (unsigned int k = 0; k < clip->GetTrackCount(); ++k) {
            const LAnimationTrack* track = clip->GetTrack(k);
            const int length = track->GetArrayLength();
            // A track without rotation keys poses nothing; a short track
            // holds its own last key.
            if (track->GetRotationKeys() == nullptr || length < 1)
                continue;
            LFrame* frame = FindFrameByHash(track->GetNameHash());
            if (frame == nullptr)
                continue;
            const unsigned int index = key < static_cast<unsigned int>(length) ? key : length - 1;
            // Only the frame with the biped name hash takes positions from its track; other frames
            // keep the translation they have and are merely rotated.
            const LVector3* position =
                frame->GetNameHash() == BipedNameHash && track->GetPositionKeys() != nullptr
                    ? &track->GetPositionKeys()[index]
                    : nullptr;
            LMatrix& local = frame->GetLocalMatrix();
            float lengths[3];
            // The row lengths are the frame's scale. They must be measured before the rows are
            // normalized further down, or the scale would be lost.
            RowLengths(local, lengths);
            // Identity until computed, so a missing matrix service leaves no garbage.
            LMatrix scale = kIdentity;
            MatrixScaling(&scale, lengths[0], lengths[1], lengths[2]);
            LVector3 translation(local.m41, local.m42, local.m43);
            LMatrix rotation = kIdentity;
            if (s == 0) {
                LVector4 q = track->GetRotationKeys()[index];
                q.NormalizeSelf(kPoseTolerance);
                MatrixRotationQuaternion(&rotation, &q);
                if (position != nullptr)
                    translation = *position;
            } else {
                // The quaternion conversion needs a pure rotation, so the scale is taken out of
                // the rows first. Overwriting them is harmless because the matrix is rebuilt
                // below.
                for (int r = 0; r < 3; ++r) {
                    LVector3 row(local.m[r][0], local.m[r][1], local.m[r][2]);
                    row.NormalizeSelf(kPoseTolerance);
                    local.m[r][0] = row.x;
                    local.m[r][1] = row.y;
                    local.m[r][2] = row.z;
                }
                LVector4 current;
                QuaternionFromMatrix(&current, &local);
                current.NormalizeSelf(kPoseTolerance);
                LVector4 q;
                // Weight 0 keeps the pose so far and weight 1 takes the key. The position is
                // blended alike: from x = 2 to a key at x = 6, weight 0.25 gives 3.
                QuaternionSlerp(&q, &current, &track->GetRotationKeys()[index], w);
                q.NormalizeSelf(kPoseTolerance);
                MatrixFromQuaternion(&rotation, &q);
                if (position != nullptr)
                    translation = translation * (1.0f - w) + *position * w;
            }
            // Scale times rotation gives row r the length it had before, so the next slot can
            // measure it again. The product overwrites the fourth row, which is why the
            // translation was saved and is written back afterwards.
            MatrixMultiply(&local, &scale, &rotation);
            local.m41 = translation.x;
            local.m42 = translation.y;
            local.m43 = translation.z;
        }
    }
    return true;
}

LString LDrawElement::ToString() const
{
    return FormatDump("LDrawElement", this);
}
