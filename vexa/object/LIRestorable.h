// LIRestorable: an object whose state is written into save games and read
// back from them by LRestoreManager. The restore id names the creator through
// which the object is made again when a save game is loaded.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LIStream;

class LIRestorable : public LIObject
{
public:
    LIRestorable();
    // Takes the object out of the live restore manager's list (which logs
    // when it was never added); without a live restore manager, nothing.
    ~LIRestorable() override;

    bool Initialize(void* apArgument) override = 0;

    // Reads the body written by OnSave; aVersion is the one of the record's header.
    virtual bool OnLoad(LIStream& aStream, float aVersion) = 0;
    virtual bool OnSave(LIStream& aStream) = 0;

    const LString& GetRestoreId() const { return fRestoreId; }
    bool SetRestoreId(const LString& aId);

private:
    LString fRestoreId;
};
