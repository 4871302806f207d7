// LIObjectCreator: a named factory registered with LRegistry. Create makes or
// fetches the object for this name; the creator does not own what it answers,
// but it says whether that object already has an owner (a singleton).
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LIObject;

class LIObjectCreator : public LBase
{
public:
    // An empty id is reported ("Invalid id.") and marks the creator with
    // status -1; it is made all the same.
    explicit LIObjectCreator(const LString& aId);
    ~LIObjectCreator() override;

    virtual LIObject* Create() = 0;
    // True when Create answers an object that something else owns and
    // deletes (a singleton kept by its accessor): the caller must neither
    // delete it nor hand it to another owner. False by default: the caller
    // owns what Create made.
    virtual bool IsObjectKept() const { return false; }
    // True when Create answers a restorable object (LIRestorable), one a
    // save game may name: loading makes objects only through such creators.
    virtual bool MakesRestorable() const { return false; }

    const LString& GetId() const { return fId; }
    int GetStatus() const { return fStatus; }

private:
    int fStatus;
    LString fId;
};
