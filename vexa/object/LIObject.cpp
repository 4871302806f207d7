/*
 * Supplies defaults for loadable objects: loading and unloading fail until overridden, and the two
 * state flags pass through a stream.
 */
#include "object/LIObject.h"

#include "stdlib/LIStream.h"

LIObject::LIObject() : fLoaded(false), fUnloadable(false) {}

LIObject::~LIObject() {}

bool LIObject::Initialize(void*)
{
    return true;
}

bool LIObject::IsLoaded()
{
    return fLoaded;
}

bool LIObject::Load()
{
    return false;
}

bool LIObject::IsUnloadable()
{
    return fUnloadable;
}

int LIObject::GetSize()
{
    return 0;
}

bool LIObject::Unload()
{
    return false;
}

bool LIObject::Read(LIStream& aStream)
{
    // Both reads are attempted; a flag read before a failure keeps its value.
    bool loaded = aStream.ReadBool(fLoaded);
    bool unloadable = aStream.ReadBool(fUnloadable);
    return loaded && unloadable;
}

// Must keep the order Read uses. Separate locals make sure the second flag is written even if the
// first fails, which a direct && would skip.
bool LIObject::Write(LIStream& aStream)
{
    bool loaded = aStream.WriteBool(fLoaded);
    bool unloadable = aStream.WriteBool(fUnloadable);
    return loaded && unloadable;
}
