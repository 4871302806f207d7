// The per-axis rules shared by LBox2 and LBox3, written once over arrays of
// N coordinates.
#pragma once

namespace boxaxes {

// Minimum and maximum of the empty box (float bits 0x7CF0BDC2, 0xFCF0BDC2).
constexpr float kEmptyMin = 1e37f;
constexpr float kEmptyMax = -1e37f;

template <int N> bool IsEmpty(const float* apMin, const float* apMax)
{
    for (int c = 0; c < N; ++c)
        if (apMin[c] > apMax[c])
            return true;
    return false;
}

// Two separate tests, so the first point added to an empty box sets both.
template <int N> void AddPoint(float* apMin, float* apMax, const float* apPoint)
{
    for (int c = 0; c < N; ++c)
    {
        if (apPoint[c] < apMin[c])
            apMin[c] = apPoint[c];
        if (apPoint[c] > apMax[c])
            apMax[c] = apPoint[c];
    }
}

template <int N> void AddBox(float* apMin, float* apMax, const float* apOtherMin, const float* apOtherMax)
{
    for (int c = 0; c < N; ++c)
    {
        if (apOtherMin[c] < apMin[c])
            apMin[c] = apOtherMin[c];
        if (apOtherMax[c] > apMax[c])
            apMax[c] = apOtherMax[c];
    }
}

template <int N> void GetClosestPoint(const float* apMin, const float* apMax, const float* apPoint, float* apClosest)
{
    for (int c = 0; c < N; ++c)
    {
        if (apPoint[c] < apMin[c])
            apClosest[c] = apMin[c];
        else if (apPoint[c] > apMax[c])
            apClosest[c] = apMax[c];
        else
            apClosest[c] = apPoint[c];
    }
}

template <int N> bool ContainsPoint(const float* apMin, const float* apMax, const float* apPoint)
{
    for (int c = 0; c < N; ++c)
        if (!(apMin[c] <= apPoint[c] && apPoint[c] <= apMax[c]))
            return false;
    return true;
}

// The distance of the centres is at most the sum of the half sizes.
template <int N>
bool Intersects(const float* apMin, const float* apMax, const float* apOtherMin, const float* apOtherMax)
{
    for (int c = 0; c < N; ++c)
    {
        const float centres = (apMin[c] + apMax[c]) - (apOtherMin[c] + apOtherMax[c]);
        const float sizes = (apMax[c] - apMin[c]) + (apOtherMax[c] - apOtherMin[c]);
        if (!((centres < 0.0f ? -centres : centres) <= sizes))
            return false;
    }
    return true;
}

// The segment origin + delta·t, t in 0..1, against the slabs of the box:
// the entry fraction is the latest of the near-face crossings.
template <int N>
bool IntersectRay(const float* apMin, const float* apMax, const float* apOrigin, const float* apDelta,
                  float& aFraction)
{
    bool inside = true;
    float t[N];
    for (int c = 0; c < N; ++c)
    {
        if (apOrigin[c] < apMin[c])
        {
            const float reach = apMin[c] - apOrigin[c];
            if (reach > apDelta[c])
                return false;
            t[c] = reach / apDelta[c];
            inside = false;
        }
        else if (apOrigin[c] > apMax[c])
        {
            const float reach = apMax[c] - apOrigin[c];
            if (reach < apDelta[c])
                return false;
            t[c] = reach / apDelta[c];
            inside = false;
        }
        else
            t[c] = -1.0f;
    }
    if (inside)
    {
        aFraction = 0.0f;
        return true;
    }
    int entry = 0;
    for (int c = 1; c < N; ++c)
        if (t[c] > t[entry])
            entry = c;
    for (int c = 0; c < N; ++c)
    {
        if (c == entry)
            continue;
        const float coordinate = apOrigin[c] + apDelta[c] * t[entry];
        if (coordinate < apMin[c] || coordinate > apMax[c])
            return false;
    }
    aFraction = t[entry];
    return true;
}

template <int N> float GetMaxExtent(const float* apMin, const float* apMax)
{
    float extent = apMax[0] - apMin[0];
    for (int c = 1; c < N; ++c)
        if (apMax[c] - apMin[c] > extent)
            extent = apMax[c] - apMin[c];
    return extent;
}

} // namespace boxaxes
