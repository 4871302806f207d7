// LIState: one named, typed game state of the blackboard. The id is stored
// lower-cased; the value is owned and its kind follows the type: a bool for
// boolean, a float for number, an LString for string. A state is set up once
// with Set and then changed through SetValue.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LIState : public LBase, public LISerializable
{
public:
    static constexpr int TYPE_NONE = 0;
    static constexpr int TYPE_BOOLEAN = 1;
    static constexpr int TYPE_NUMBER = 2;
    static constexpr int TYPE_STRING = 3;

    LIState();
    ~LIState() override;

    LIState(const LIState&) = delete;
    LIState& operator=(const LIState&) = delete;

    // Initialises a new state with a copy of the value apValue points to (a
    // bool, float or LString by type); a type outside 1 to 3 is stored
    // without a value. Refuses an empty id and a null value.
    bool Set(const LString& aId, int aType, const void* apValue);
    // The type by its name "boolean", "number" or "string" in any letter
    // case; another name answers false without a message.
    bool Set(const LString& aId, const LString& aTypeName, const void* apValue);

    // Replaces the value by a copy of the one apValue points to, read as the
    // state's type.
    bool SetValue(const void* apValue);
    // Replaces the value by one parsed from the text by the state's type:
    // boolean is true only for "true" in any letter case, number as LFloat
    // parses it, string is the text itself.
    bool SetValue(const LString& aText);
    bool SetValue(const char16_t* apText) { return SetValue(LString(apText)); }

    void SetTime(float aTime) { fTime = aTime; }
    float GetTime() const { return fTime; }
    LString GetId() const { return fId; }
    int GetType() const { return fType; }
    // Points to a bool, float or LString according to the type; null when
    // there is no value. The state keeps it.
    void* GetValue() const { return fpValue; }

    // The record: time, type, id, then the value by type. A state of any
    // other type writes time, type and id and answers false, so a reader
    // stays in step and refuses it; only a type outside 0 to 3 is logged.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // "[LIState <address>]"
    LString ToString() const override;

    // The type named "boolean", "number" or "string" (any letter case), else TYPE_NONE.
    static int TypeFromName(const LString& aTypeName);

private:
    // A new value of the state's type copied from apValue, or null.
    void* CopyValue(const void* apValue) const;
    // Frees the value; false when it is held under a type that has none.
    bool ReleaseValue();

    LString fId;
    float fTime;
    int fType;
    void* fpValue;
};
