// LLine3: a 3-D line through a start and an end point with a line type
// (0 unbounded line, 1 ray, 2 segment): the picking ray and the line argument
// of the plane, triangle and mesh-tree tests.
#pragma once

#include "LVector3.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LIStream;
class LString;

class LLine3 : public LBase, public LISerializable
{
public:
    static constexpr int kLine = 0;
    static constexpr int kRay = 1;
    static constexpr int kSegment = 2;

    int fType;
    LVector3 fStart;
    LVector3 fEnd;

    LLine3() : fType(kLine) {}
    LLine3(const LVector3& aStart, const LVector3& aEnd, int aType) : fType(aType), fStart(aStart), fEnd(aEnd) {}
    LLine3(const LLine3& aOther) = default;
    LLine3& operator=(const LLine3& aOther) = default;

    bool Set(const LVector3& aStart, const LVector3& aEnd, int aType);
    // End = start + direction. A direction with every component below the
    // tolerance makes a zero line of the old type and answers false.
    bool SetFromDirection(const LVector3& aStart, const LVector3& aDirection, int aType);
    // Whether a point on the line lies within its range. The start point of
    // a ray or segment counts only when no component of its direction is
    // negative (the sign rule of LVector3::IsSameDirection).
    bool IsInRange(const LVector3& aPoint) const;

    // A 3-D line has no stream record: both log "NYI." and answer false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;
};
