// Minimal navigation, steering and path finder for tests: the base
// behaviour with the reserved slots filled, and a flag set on destruction.
#pragma once

#include "Render/LINavigation.h"
#include "Render/LIPathFinding.h"
#include "Render/LISteering.h"
#include "Render/LNavigationListener.h"
#include "Render/LWayPoint.h"

namespace walkdoubles {

// The flag belongs to the caller and must outlive this object, because the destructor writes
// through the pointer. With the default null, destruction goes unrecorded.
class Navigation : public LINavigation
{
public:
    explicit Navigation(bool* apDeleted = nullptr) : fpDeleted(apDeleted) {}
    ~Navigation() override
    {
        if (fpDeleted != nullptr)
            *fpDeleted = true;
    }
    void Reserved() override {}

private:
    bool* fpDeleted;
};

class Steering : public LISteering
{
public:
    bool Reserved() override { return false; }
};

// Answers its queries as a finder without way points would: -1 for an index, null for a pointer, a
// default-constructed path. Code under test must cope with these answers.
class PathFinding : public LIPathFinding
{
public:
    explicit PathFinding(bool* apDeleted = nullptr) : fpDeleted(apDeleted) {}
    ~PathFinding() override
    {
        if (fpDeleted != nullptr)
            *fpDeleted = true;
    }
    int GetClosestWayPoint(const LVector2&) override { return -1; }
    LShortestPath* GetLastPath() override { return nullptr; }
    LShortestPath GetShortestPath(int, int) override { return LShortestPath(); }
    LWayPoint* GetWayPoint(const LString&) override { return nullptr; }
    LWayPoint* GetWayPoint(int) override { return nullptr; }
    // Both outputs are written although the answer is false, so a caller that ignores the result
    // reads a zero count and a null array, not uninitialised values.
    bool GetWayPoints(int& aCount, LWayPoint*& oppArray) override
    {
        aCount = 0;
        oppArray = nullptr;
        return false;
    }
    bool ClearTable() override { return true; }
    bool Create(LPropertyList*) override { return false; }

private:
    bool* fpDeleted;
};

class Listener : public LNavigationListener
{
public:
    // A count rather than a flag, so a test can tell one notice from two.
    void OnNavigationStopped() override { ++fStops; }
    int fStops = 0;
};

} // namespace walkdoubles
