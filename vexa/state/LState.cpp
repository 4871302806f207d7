/*
 * Keeps a value behind an untyped pointer, with fType as the sole record of what it points to.
 * Copying, deleting and writing therefore switch on fType, and a change of type has to come after
 * ReleaseValue. Type names and texts are first turned into a type number or a typed value and then
 * take the same path as the pointer versions of Set and SetValue.
 */
#include "state/LState.h"

#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

namespace {

bool IsValueType(int aType)
{
    return aType >= LIState::TYPE_BOOLEAN && aType <= LIState::TYPE_STRING;
}

} // namespace

LIState::LIState() : fTime(0.0f), fType(TYPE_NONE), fpValue(nullptr) {}

LIState::~LIState()
{
    if (!ReleaseValue())
        LASSERT_FAILURE(u"~LIState failure.");
}

int LIState::TypeFromName(const LString& aTypeName)
{
    if (aTypeName.EqualsIgnoreCase(u"boolean"))
        return TYPE_BOOLEAN;
    if (aTypeName.EqualsIgnoreCase(u"number"))
        return TYPE_NUMBER;
    if (aTypeName.EqualsIgnoreCase(u"string"))
        return TYPE_STRING;
    return TYPE_NONE;
}

void* LIState::CopyValue(const void* apValue) const
{
    switch (fType) {
    case TYPE_BOOLEAN: return LNEW bool(*static_cast<const bool*>(apValue));
    case TYPE_NUMBER: return LNEW float(*static_cast<const float*>(apValue));
    case TYPE_STRING: return LNEW LString(*static_cast<const LString*>(apValue));
    default: return nullptr;
    }
}

// The cast restores the real type, as deleting through a void pointer is undefined. Having no
// value counts as success for any type, so a fresh state can be set.
bool LIState::ReleaseValue()
{
    if (fpValue == nullptr)
        return true;
    switch (fType) {
    case TYPE_BOOLEAN: delete static_cast<bool*>(fpValue); break;
    case TYPE_NUMBER: delete static_cast<float*>(fpValue); break;
    case TYPE_STRING: delete static_cast<LString*>(fpValue); break;
    default: return false;
    }
    fpValue = nullptr;
    return true;
}

bool LIState::Set(const LString& aId, int aType, const void* apValue)
{
    if (aId.GetLength() == 0) {
        LERROR(u"Set failure. Invalid id.");
        return false;
    }
    if (apValue == nullptr) {
        LERROR(u"Set failure. NULL arg.");
        return false;
    }
    // The old value goes while fType still describes it. apValue must not point to this state's
    // own value, which is gone before the copy.
    if (!ReleaseValue())
        return false;
    fId = aId.ToLower();
    fType = aType;
    fpValue = CopyValue(apValue);
    return true;
}

bool LIState::Set(const LString& aId, const LString& aTypeName, const void* apValue)
{
    int type = TypeFromName(aTypeName);
    if (type == TYPE_NONE)
        return false;
    return Set(aId, type, apValue);
}

bool LIState::SetValue(const void* apValue)
{
    if (!IsValueType(fType)) {
        LERROR(u"SetValue failure. Invalid type.");
        return false;
    }
    if (apValue == nullptr) {
        LERROR(u"SetValue failure. NULL arg.");
        return false;
    }
    // Copied before the release, so apValue may be the state's own value.
    void* value = CopyValue(apValue);
    ReleaseValue();
    fpValue = value;
    return true;
}

bool LIState::SetValue(const LString& aText)
{
    switch (fType) {
    case TYPE_BOOLEAN: {
        bool value = LBoolean(aText).value;
        // The address of a local is enough, as SetValue makes its own copy.
        return SetValue(&value);
    }
    case TYPE_NUMBER: {
        float value = LFloat(aText).value;
        return SetValue(&value);
    }
    case TYPE_STRING: return SetValue(static_cast<const void*>(&aText));
    default: LERROR(u"SetValue failure. Invalid type."); return false;
    }
}

bool LIState::Write(LIStream& aStream)
{
    bool written = aStream.WriteFloat(fTime);
    written = aStream.WriteInt(fType) && written;
    written = aStream.WriteString(fId) && written;
    // Keeps the cases below from dereferencing null; time, type and id are already written by
    // then.
    if (IsValueType(fType) && fpValue == nullptr)
        return false;
    switch (fType) {
    case TYPE_BOOLEAN: return aStream.WriteBool(*static_cast<bool*>(fpValue)) && written;
    case TYPE_NUMBER: return aStream.WriteFloat(*static_cast<float*>(fpValue)) && written;
    case TYPE_STRING: return aStream.WriteString(*static_cast<LString*>(fpValue)) && written;
    // A state never set is refused quietly; only an unknown type is reported.
    case TYPE_NONE: return false;
    default: LERROR(u"Write failure. Invalid type."); return false;
    }
}

bool LIState::Read(LIStream& aStream)
{
    // Read into a local because fType must go on describing the old value until ReleaseValue has
    // run. Time and id are read straight into the state, so a refused type can leave them changed
    // beside the old value.
    int type = TYPE_NONE;
    bool read = aStream.ReadFloat(fTime);
    read = aStream.ReadInt(type) && read;
    read = aStream.ReadString(fId) && read;
    if (!IsValueType(type)) {
        LERROR(u"Read failure. Invalid type.");
        return false;
    }
    if (!ReleaseValue())
        return false;
    fType = type;
    switch (fType) {
    case TYPE_BOOLEAN: {
        bool value = false;
        // A failed value read still goes on to store a value of the new type; the false result
        // tells the caller.
        read = aStream.ReadBool(value) && read;
        fpValue = LNEW bool(value);
        break;
    }
    case TYPE_NUMBER: {
        float value = 0.0f;
        read = aStream.ReadFloat(value) && read;
        fpValue = LNEW float(value);
        break;
    }
    // Strings alone reach this case, since IsValueType lets through just 1 to 3.
    default: {
        LString value;
        read = aStream.ReadString(value) && read;
        fpValue = LNEW LString(value);
        break;
    }
    }
    return read && fpValue != nullptr;
}

LString LIState::ToString() const
{
    return FormatDump("LIState", this);
}
