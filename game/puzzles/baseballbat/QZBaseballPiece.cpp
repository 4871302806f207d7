/*
 * Builds a fragment from its layout entry and answers for its place. Create fills parallel arrays,
 * indexed by orientation, with the picture group, the solved offset and the number of the fragment
 * beneath; grabbing and the solved test read the slot of fOrientation. Create must run first, then
 * TryGrab before MoveTo, since a move reuses the offset the grab stored.
 */
#include "puzzles/baseballbat/QZBaseballPiece.h"

#include "Gdi/LLayoutBuilder.h"
#include "LPolygon.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

constexpr float kTolerance = 20.0f;

} // namespace

QZBaseballPiece::QZBaseballPiece() : fpOrientations{}, fOrientation(0), fOverPiece{-1, -1, -1, -1} {}

QZBaseballPiece::~QZBaseballPiece() = default;

bool QZBaseballPiece::Create(const LPropertyList* apEntry)
{
    if (apEntry == nullptr)
        return false;
    bool found = false;
    const LString id = apEntry->GetString(LString(u"id"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    SetId(id);

    LPropertyList* rotations = apEntry->GetList(LString(u"rotations"));
    const int count = rotations != nullptr ? rotations->GetCount() : 0;
    for (int i = 0; i < kOrientations && i < count; ++i) {
        LPropertyList* entry = rotations->GetListAt(i);
        LDisplayGroup* group = entry != nullptr ? LLayoutBuilder::BuildGroup(entry, true) : nullptr;
        if (group == nullptr)
            continue;
        const LVectorFloat points = entry->GetVectorFloat(LString(u"polygon"), &found);
        if (found) {
            LPolygon area;
            // Coordinates come in pairs and an unpaired last value is ignored: 7 values give 3
            // points.
            for (int p = 0; p + 1 < points.GetCount(); p += 2)
                area.AddPoint(points[p], points[p + 1]);
            group->SetBoundary(&area);
        }
        const LVectorFloat solved = entry->GetVectorFloat(LString(u"solvedpos"), &found);
        if (solved.GetCount() >= 2)
            fSolvedOffset[i] = LVector2(solved[0], solved[1]);
        const int over = entry->GetInt(LString(u"overpiece"), &found);
        fOverPiece[i] = found ? over : -1;
        group->SetVisible(false);
        if (!AddMember(group, true)) {
            delete group;
            continue;
        }
        // Stored only once the group is a member, so a refused or unbuilt orientation leaves null
        // here, which TryGrab treats as a miss.
        fpOrientations[i] = group;
    }
    fOrientation = 0;
    if (fpOrientations[0] != nullptr)
        fpOrientations[0]->SetVisible(true);
    return true;
}

LDisplayGroup* QZBaseballPiece::GetOrientationGroup(int aIndex) const
{
    return aIndex >= 0 && aIndex < kOrientations ? fpOrientations[aIndex] : nullptr;
}

bool QZBaseballPiece::TryGrab(const LVector2& aPointer)
{
    LDisplayGroup* current = fpOrientations[fOrientation];
    if (current == nullptr || !current->HitTest(aPointer))
        return false;
    // With the fragment at (100, 80) and the pointer at (110, 95) the offset is (-10, -15); a move
    // to (210, 195) then gives the fragment the position (200, 180), without a jump.
    fGrabOffset = GetGlobalPosition() - aPointer;
    return true;
}

void QZBaseballPiece::MoveTo(const LVector2& aPointer)
{
    SetPosition(aPointer + fGrabOffset);
}

bool QZBaseballPiece::IsAtSolvedPosition(const LVector2& aPiece1)
{
    const LVector2 at = GetGlobalPosition();
    const LVector2& offset = fSolvedOffset[fOrientation];
    // With piece1 at (300, 200) and an offset of (40, -10), a fragment at (355, 180) is off by 15
    // and -10 and passes; at x = 361 it is off by 21 and fails.
    return std::fabs(at.x - aPiece1.x - offset.x) <= kTolerance && std::fabs(at.y - aPiece1.y - offset.y) <= kTolerance;
}

LString QZBaseballPiece::ToString() const
{
    return FormatDump("QZBaseballPiece", this);
}
