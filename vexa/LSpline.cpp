/*
 * Samples a cubic Bezier curve with additions instead of evaluating the polynomial at each step.
 * SetControlPoints stores the four points and marks the differences stale; GetPoints has
 * ComputeCoefficients refresh them when needed and then accumulates them into a new array. The
 * differences depend on the step count as well as on the points, so a change to either must clear
 * fCoefficientsValid.
 */
#include "LSpline.h"

#include "memory/LMemoryManager.h"
#include "container/LString.h"
#include "stdlib/LLog.h"

namespace {

const int kDefaultStepCount = 100;

LVector3* CopyControlPoints(const LVector3* apPoints)
{
    if (!apPoints)
        return nullptr;
    LVector3* copy = LNEW LVector3[4];
    if (copy)
        for (int i = 0; i < 4; ++i)
            copy[i] = apPoints[i];
    return copy;
}

} // namespace

LSpline::LSpline() : fStepCount(0), fpControlPoints(nullptr), fCoefficientsValid(false) {}

LSpline::LSpline(const LSpline& aOther)
    : fStepCount(aOther.fStepCount), fpControlPoints(CopyControlPoints(aOther.fpControlPoints)),
      fFirstDifference(aOther.fFirstDifference), fSecondDifference(aOther.fSecondDifference),
      fThirdDifference(aOther.fThirdDifference), fCoefficientsValid(aOther.fCoefficientsValid)
{
}

// The self-assignment test has to come first, since the old points are deleted before the other
// spline's points are copied.
LSpline& LSpline::operator=(const LSpline& aOther)
{
    if (this == &aOther)
        return *this;
    delete[] fpControlPoints;
    fpControlPoints = CopyControlPoints(aOther.fpControlPoints);
    fStepCount = aOther.fStepCount;
    fFirstDifference = aOther.fFirstDifference;
    fSecondDifference = aOther.fSecondDifference;
    fThirdDifference = aOther.fThirdDifference;
    fCoefficientsValid = aOther.fCoefficientsValid;
    return *this;
}

LSpline::~LSpline()
{
    delete[] fpControlPoints;
}

bool LSpline::SetControlPoints(const LVector3& aP0, const LVector2& aP1, const LVector3& aP2, const LVector3& aP3)
{
    delete[] fpControlPoints;
    fpControlPoints = LNEW LVector3[4];
    if (!fpControlPoints)
        return false;
    fpControlPoints[0] = aP0;
    fpControlPoints[1] = LVector3(aP1);
    fpControlPoints[2] = aP2;
    fpControlPoints[3] = aP3;
    fStepCount = kDefaultStepCount;
    fCoefficientsValid = false;
    return true;
}

void LSpline::ComputeCoefficients()
{
    // Control points are only ever stored together with a non-zero step count, so this test also
    // keeps the division below from meeting a zero count.
    if (!fpControlPoints)
        return;
    const LVector3& p0 = fpControlPoints[0];
    const LVector3& p1 = fpControlPoints[1];
    const LVector3& p2 = fpControlPoints[2];
    const LVector3& p3 = fpControlPoints[3];
    const float h = 1.0f / static_cast<float>(fStepCount);
    const float h2 = h * h;
    const float h3 = h2 * h;
    // B(s) = a·s³ + b·s² + c·s + P0.
    const LVector3 a = p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3;
    const LVector3 b = p0 * 3.0f - p1 * 6.0f + p2 * 3.0f;
    const LVector3 c = p0 * -3.0f + p1 * 3.0f;
    // These are the differences at s = 0 for a step of h. The first is B(h) - B(0), the second is
    // how much the first grows over one step, and the third is constant because the curve is
    // cubic.
    fFirstDifference = a * h3 + b * h2 + c * h;
    fSecondDifference = (a * 6.0f) * h3 + (b * 2.0f) * h2;
    fThirdDifference = (a * 6.0f) * h3;
    fCoefficientsValid = true;
}

bool LSpline::GetPoints(LVector3** oppPoints)
{
    if (!oppPoints || *oppPoints || !fpControlPoints)
    {
        LASSERT_FAILURE(u"GetPoints failure. Invalid arg.");
        return false;
    }
    if (!fCoefficientsValid)
        ComputeCoefficients();
    LVector3* points = LNEW LVector3[fStepCount + 1];
    if (!points)
        return false;
    LVector3 point = fpControlPoints[0];
    LVector3 first = fFirstDifference;
    LVector3 second = fSecondDifference;
    // Each value is advanced with the old value of the next one, so the order of the additions
    // matters. For coordinates 0, 0, 0, 1 the curve is s³ and h is 0.01: the differences start at
    // 0.000001, 0.000006 and 0.000006, giving 0, 0.000001, 0.000008 and 0.000027. The last point
    // is a running sum too, so it meets P3 only to within float rounding.
    for (int i = 0; i <= fStepCount; ++i)
    {
        points[i] = point;
        point += first;
        first += second;
        second += fThirdDifference;
    }
    *oppPoints = points;
    return true;
}
