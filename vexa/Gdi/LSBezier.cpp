/*
 * Turns lists of cubic control points into spline segments and samples those into the vertices of
 * one line strip. Both Create overloads end in Build, which replaces the segments and the kept
 * control points together and marks the shape dirty. UpdateShape does the sampling later, when the
 * shape is dirty, and fills the stroke buffer; GetPathPoints and GetControlPoints hand out fresh
 * arrays and leave the buffer alone.
 */
#include "Gdi/LSBezier.h"

#include "LSpline.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <vector>

namespace {

// With the overload below it lets Build take 2-D and 3-D input through the same code; a 2-D point
// lies at z 0.
LVector3 ToPoint(const LVector2& aPoint)
{
    return LVector3(aPoint.x, aPoint.y, 0.0f);
}

const LVector3& ToPoint(const LVector3& aPoint)
{
    return aPoint;
}

} // namespace

LSBezier::LSBezier() : fSegmentCount(0), fppSegments(nullptr), fpControlPoints(nullptr) {}

LSBezier::~LSBezier()
{
    Clear();
}

LString LSBezier::ToString() const
{
    return FormatDump("LSBezier", this);
}

bool LSBezier::Render(LRenderer* apRenderer)
{
    return DrawShape(apRenderer);
}

bool LSBezier::Create(int aCount, const LVector2* apPoints, bool aJoined)
{
    return Build(aCount, apPoints, aJoined);
}

bool LSBezier::Create(int aCount, const LVector3* apPoints, bool aJoined)
{
    return Build(aCount, apPoints, aJoined);
}

template <typename Point>
bool LSBezier::Build(int aCount, const Point* apPoints, bool aJoined)
{
    // No points at all is a whole number (0) of separate segments: the path
    // is emptied.
    const bool fits = aCount >= 0 && (apPoints != nullptr || aCount == 0) &&
                      (aJoined ? aCount % 3 == 1 : aCount % 4 == 0);
    // Seven joined points pass (7 % 3 is 1) and make two segments, as do eight separate ones. A
    // single joined point also passes and makes no segment, which empties the path, while zero
    // joined points are refused.
    if (!fits) {
        LASSERT_FAILURE(u"Create failure. Bad point count.");
        return false;
    }
    Clear();
    const int count = aJoined ? aCount / 3 : aCount / 4;
    const int step = aJoined ? 3 : 4;
    if (count == 0) {
        InvalidateShape();
        return true;
    }
    fppSegments = LNEW LSpline*[count];
    fpControlPoints = LNEW LVector3[static_cast<size_t>(count) * 4];
    // fSegmentCount is still 0 here, so Clear frees the arrays without deleting the segment
    // pointers, which have not been set yet.
    if (fppSegments == nullptr || fpControlPoints == nullptr) {
        Clear();
        return false;
    }
    for (int s = 0; s < count; ++s) {
        // Joined segment 1 starts at point 3, the end of segment 0; separate segment 1 starts at
        // point 4.
        const int k = s * step;
        LSpline* spline = LNEW LSpline();
        fppSegments[s] = spline;
        const LVector3 p0 = ToPoint(apPoints[k]);
        // The spline keeps its second control point without z.
        const LVector2 p1(apPoints[k + 1].x, apPoints[k + 1].y);
        const LVector3 p2 = ToPoint(apPoints[k + 2]);
        const LVector3 p3 = ToPoint(apPoints[k + 3]);
        if (spline != nullptr)
            spline->SetControlPoints(p0, p1, p2, p3);
        LVector3* kept = &fpControlPoints[s * 4];
        kept[0] = p0;
        kept[1] = LVector3(p1.x, p1.y, 0.0f);
        kept[2] = p2;
        kept[3] = p3;
    }
    fSegmentCount = count;
    InvalidateShape();
    return true;
}

void LSBezier::Clear()
{
    for (int s = 0; s < fSegmentCount; ++s)
        delete fppSegments[s];
    delete[] fppSegments;
    fppSegments = nullptr;
    delete[] fpControlPoints;
    fpControlPoints = nullptr;
    fSegmentCount = 0;
}

LSpline* LSBezier::GetSegment(int aIndex)
{
    // The segment stays owned by the path, and the pointer dies with the next Clear or accepted
    // Create.
    if (aIndex < 0 || aIndex >= fSegmentCount)
        return nullptr;
    return fppSegments[aIndex];
}

bool LSBezier::UpdateShape()
{
    if (fSegmentCount == 0 || !IsShapeDirty())
        return false;
    std::vector<float> vertices;
    for (int s = 0; s < fSegmentCount; ++s) {
        LSpline* spline = fppSegments[s];
        LVector3* samples = nullptr;
        if (spline == nullptr || !spline->GetPoints(&samples))
            continue;
        const int count = spline->GetStepCount() + 1;
        // Later segments start where the previous one ended.
        for (int i = s == 0 ? 0 : 1; i < count; ++i) {
            vertices.push_back(samples[i].x);
            vertices.push_back(-samples[i].y);
            vertices.push_back(samples[i].z);
        }
        delete[] samples;
    }
    if (!ReplaceBuffer(StrokeBuffer(), vertices.data(), static_cast<int>(vertices.size() / 3))) {
        LASSERT_FAILURE(u"UpdateShape failure.");
        return false;
    }
    // Cleared only once the buffer has taken the vertices: after a failure the shape stays dirty
    // and the next call samples again.
    ClearShapeDirty();
    return true;
}

bool LSBezier::GetPathPoints(LVector3** oppPoints, int* apCount)
{
    if (oppPoints == nullptr || *oppPoints != nullptr) {
        LERROR(u"GetPathPoints failure. NULL arg.");
        return false;
    }
    // An upper bound for the allocation: a segment whose sampling fails adds nothing, so the count
    // reported is at, not total.
    int total = 0;
    for (int s = 0; s < fSegmentCount; ++s)
        total += fppSegments[s] != nullptr ? fppSegments[s]->GetStepCount() + 1 : 0;
    LVector3* points = total > 0 ? LNEW LVector3[total] : nullptr;
    int at = 0;
    for (int s = 0; s < fSegmentCount && points != nullptr; ++s) {
        LVector3* samples = nullptr;
        if (fppSegments[s] == nullptr || !fppSegments[s]->GetPoints(&samples))
            continue;
        const int count = fppSegments[s]->GetStepCount() + 1;
        for (int i = 0; i < count; ++i)
            points[at++] = samples[i];
        delete[] samples;
    }
    *oppPoints = points;
    if (apCount != nullptr)
        *apCount = points != nullptr ? at : 0;
    return true;
}

void LSBezier::GetControlPoints(LVector3** oppPoints, int* apCount)
{
    if (oppPoints == nullptr || *oppPoints != nullptr) {
        LASSERT_FAILURE(u"GetControlPoints failure. Invalid arg.");
        return;
    }
    if (fSegmentCount == 0) {
        if (apCount != nullptr)
            *apCount = 0;
        return;
    }
    const int count = 3 * fSegmentCount + 1;
    LVector3* points = LNEW LVector3[count];
    if (points == nullptr)
        return;
    points[0] = fpControlPoints[0];
    // Point 0 of each later segment is left out because joined segments share it: for two segments
    // the result has 7 points, and segment 1 fills places 4 to 6 from kept points 5 to 7.
    for (int s = 0; s < fSegmentCount; ++s)
        for (int i = 1; i < 4; ++i)
            points[s * 3 + i] = fpControlPoints[s * 4 + i];
    *oppPoints = points;
    if (apCount != nullptr)
        *apCount = count;
}
