// LIObject: base of every object a creator makes and an object manager keeps
// under a handle. Initialize is called once, right after creation, with the
// creation argument; a false answer makes the creation fail. The resource
// operations have inert defaults.
#pragma once

#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LIObject : public LBase, public LISerializable
{
public:
    LIObject();
    ~LIObject() override;

    virtual bool Initialize(void* apArgument);
    virtual bool IsLoaded();
    virtual bool Load();
    virtual bool IsUnloadable();
    // Bytes the object occupies, -1 when it cannot tell.
    virtual int GetSize();
    virtual bool Unload();

    // The loaded and unloadable flags, each as a one-byte bool.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

private:
    bool fLoaded;
    bool fUnloadable;
};
