// LSpline: one cubic Bezier curve of four control points, sampled at a fixed
// number of even parameter steps by forward differencing. The 2-D Bezier
// shapes and the gesture curves are chains of these.
#pragma once

#include "LVector2.h"
#include "LVector3.h"

class LSpline
{
public:
    LSpline();
    // Copies get their own control points.
    LSpline(const LSpline& aOther);
    LSpline& operator=(const LSpline& aOther);
    ~LSpline();

    // The second control point carries no z (it is taken as 0). Sets the
    // step count to 100 and marks the differences for recomputation.
    bool SetControlPoints(const LVector3& aP0, const LVector2& aP1, const LVector3& aP2, const LVector3& aP3);
    // *oppPoints must be null; receives a new[] array of step count + 1
    // points from P0 to P3 that the caller releases. A spline without
    // control points answers false.
    bool GetPoints(LVector3** oppPoints);
    // The forward differences of the current control points.
    void ComputeCoefficients();

    int GetStepCount() const { return fStepCount; }

private:
    int fStepCount;
    LVector3* fpControlPoints;
    LVector3 fFirstDifference;
    LVector3 fSecondDifference;
    LVector3 fThirdDifference;
    bool fCoefficientsValid;
};
