// Small objects and creators for the object runtime's tests.
#pragma once

#include "object/LIObject.h"
#include "object/LIObjectCreator.h"

#include <string>

// Counts its own destruction.
struct CountedObject : LIObject
{
    // The counter is the caller's and must outlive the object, because the destructor writes to
    // it. A null pointer turns counting off.
    explicit CountedObject(int* apDeaths = nullptr, bool aInitializes = true)
        : fpDeaths(apDeaths), fInitializes(aInitializes)
    {
    }
    ~CountedObject() override
    {
        if (fpDeaths != nullptr)
            ++*fpDeaths;
    }
    bool Initialize(void* apArgument) override
    {
        fpArgument = apArgument;
        return fInitializes;
    }
    int GetSize() override { return fSize; }
    bool Unload() override
    {
        // Set before the answer is given, so a test can tell an unload that was refused from one
        // that was never asked for.
        fUnloaded = true;
        return fUnloads;
    }

    int* fpDeaths;
    bool fInitializes;
    void* fpArgument = nullptr;
    int fSize = 0;
    bool fUnloads = true;
    bool fUnloaded = false;
};

// Objects made here count their deaths in the creator's own fDeaths, so the creator must outlive
// them. A later Create replaces fpLast, but the object's death does not clear it.
struct CountedCreator : LIObjectCreator
{
    explicit CountedCreator(const char16_t* apId, bool aInitializes = true, bool aFails = false)
        : LIObjectCreator(LString(apId)), fInitializes(aInitializes), fFails(aFails)
    {
    }
    LIObject* Create() override
    {
        if (fFails)
            return nullptr;
        fpLast = new CountedObject(&fDeaths, fInitializes);
        return fpLast;
    }
    bool IsObjectKept() const override { return fKept; }
    bool fInitializes;
    bool fFails;
    bool fKept = false;
    int fDeaths = 0;
    CountedObject* fpLast = nullptr;
};
