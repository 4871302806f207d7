// LSBezier: a path of cubic Bezier segments drawn as one line strip. Each
// segment is sampled at its spline's step count (100), and the path joins
// the samples, sharing each segment's end with the next one's start: k
// segments give 100 k + 1 vertices. The outline is built whatever the
// stroked flag; a path has no fill. Also used only to sample curves.
#pragma once

#include "Gdi/LIShape.h"
#include "LVector3.h"

class LSpline;

class LSBezier : public LIShape
{
public:
    LSBezier();
    ~LSBezier() override;

    // "[LSBezier <address>]"
    LString ToString() const override;
    bool Render(LRenderer* apRenderer) override;
    // False without segments or when not dirty.
    bool UpdateShape() override;

    // Joined: segments share end points, so the count is 3 s + 1; separate:
    // 4 points a segment. A count that does not fit is refused ("Create
    // failure. Bad point count.") and the old segments stay.
    bool Create(int aCount, const LVector2* apPoints, bool aJoined);
    bool Create(int aCount, const LVector3* apPoints, bool aJoined);
    void Clear();
    // Null outside 0..count-1.
    LSpline* GetSegment(int aIndex);
    int GetSegmentCount() const { return fSegmentCount; }
    // *oppPoints must be null: every segment's samples in order (shared end
    // points twice); the caller releases the array.
    bool GetPathPoints(LVector3** oppPoints, int* apCount);
    // *oppPoints must be null: the control points in joined form (3 s + 1);
    // nothing is allocated without segments.
    void GetControlPoints(LVector3** oppPoints, int* apCount);

private:
    // Checks the count and makes the segments from points as 3-D points.
    template <typename Point>
    bool Build(int aCount, const Point* apPoints, bool aJoined);

    int fSegmentCount;
    LSpline** fppSegments;
    // Every segment's control points, kept for GetControlPoints.
    LVector3* fpControlPoints;
};
