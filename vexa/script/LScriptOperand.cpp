/*
 * Keeps one script value as a type tag, a has-value flag and a slot for the kind in use; strings
 * and operations sit behind owned pointers. The factories fill a slot and raise the flag, and the
 * As readings test the flag before they touch a slot. A nested operation holds operands of its
 * own, so copying, evaluating, reading and writing a tree recurse between this class and
 * LScriptOperation.
 */
#include "script/LScriptOperand.h"

#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "script/LScriptOperation.h"
#include "stdlib/LIStream.h"

LScriptOperand::LScriptOperand()
    : fType(TYPE_NONE), fHasValue(false), fBool(false), fNumber(0.0f), fpString(nullptr), fpOperation(nullptr)
{
}

// The default constructor runs first because CopyFrom sets a pointer only when the source has one;
// otherwise it would stay uninitialised.
LScriptOperand::LScriptOperand(const LScriptOperand& aOther) : LScriptOperand()
{
    CopyFrom(aOther);
}

LScriptOperand& LScriptOperand::operator=(const LScriptOperand& aOther)
{
    // Assigning to itself would free the string or operation before it could be copied.
    if (&aOther != this) {
        Release();
        CopyFrom(aOther);
    }
    return *this;
}

LScriptOperand::LScriptOperand(LScriptOperand&& aOther) noexcept : LScriptOperand()
{
    *this = static_cast<LScriptOperand&&>(aOther);
}

LScriptOperand& LScriptOperand::operator=(LScriptOperand&& aOther) noexcept
{
    if (&aOther != this) {
        Release();
        fType = aOther.fType;
        fHasValue = aOther.fHasValue;
        fBool = aOther.fBool;
        fNumber = aOther.fNumber;
        fpString = aOther.fpString;
        fpOperation = aOther.fpOperation;
        // The pointers now belong here, so they are cleared in the source before its Release,
        // which would otherwise delete them.
        aOther.fpString = nullptr;
        aOther.fpOperation = nullptr;
        aOther.Release();
    }
    return *this;
}

LScriptOperand::~LScriptOperand()
{
    // Booleans and numbers, the most of what evaluation makes, own nothing.
    if (fpString != nullptr || fpOperation != nullptr)
        Release();
}

// Leaves fType as it was: callers set a new type, and a moved-from operand keeps its old one with
// no value behind it.
void LScriptOperand::Release()
{
    delete fpString;
    fpString = nullptr;
    delete fpOperation;
    fpOperation = nullptr;
    fHasValue = false;
    fBool = false;
    fNumber = 0.0f;
}

// Expects both pointers to be null, as after Release or the default constructor: it overwrites
// them without deleting, and leaves them alone when the source has none.
void LScriptOperand::CopyFrom(const LScriptOperand& aOther)
{
    fType = aOther.fType;
    fHasValue = aOther.fHasValue;
    fBool = aOther.fBool;
    fNumber = aOther.fNumber;
    if (aOther.fpString != nullptr)
        fpString = LNEW LString(*aOther.fpString);
    if (aOther.fpOperation != nullptr)
        fpOperation = LNEW LScriptOperation(*aOther.fpOperation);
}

LScriptOperand LScriptOperand::Boolean(bool aValue)
{
    LScriptOperand operand;
    operand.fType = TYPE_BOOLEAN;
    operand.fHasValue = true;
    operand.fBool = aValue;
    return operand;
}

LScriptOperand LScriptOperand::Number(float aValue)
{
    LScriptOperand operand;
    operand.fType = TYPE_NUMBER;
    operand.fHasValue = true;
    operand.fNumber = aValue;
    return operand;
}

LScriptOperand LScriptOperand::String(const LString& aValue)
{
    LScriptOperand operand;
    operand.fType = TYPE_STRING;
    operand.fpString = LNEW LString(aValue);
    // A failed allocation gives a string type without a value, so AsString does not follow a null
    // pointer.
    operand.fHasValue = operand.fpString != nullptr;
    return operand;
}

LScriptOperand LScriptOperand::Operation(LScriptOperation* apOperation)
{
    LScriptOperand operand;
    operand.fType = TYPE_OPERATION;
    operand.fpOperation = apOperation;
    operand.fHasValue = apOperation != nullptr;
    return operand;
}

LScriptOperand LScriptOperand::Evaluate() const
{
    if (fType == TYPE_OPERATION && fpOperation != nullptr)
        return fpOperation->Evaluate();
    return *this;
}

bool LScriptOperand::AsBool() const
{
    if (!fHasValue)
        return false;
    switch (fType) {
    case TYPE_BOOLEAN:
        return fBool;
    case TYPE_NUMBER:
        return fNumber != 0.0f;
    case TYPE_STRING:
        return LBoolean(*fpString).value;
    default:
        return false;
    }
}

float LScriptOperand::AsNumber() const
{
    if (!fHasValue)
        return 0.0f;
    switch (fType) {
    case TYPE_BOOLEAN:
        return fBool ? 1.0f : 0.0f;
    case TYPE_NUMBER:
        return fNumber;
    case TYPE_STRING:
        return LFloat(*fpString).value;
    default:
        return 0.0f;
    }
}

// Booleans and numbers are not turned into text: the number 5 gives the empty string.
LString LScriptOperand::AsString() const
{
    if (fHasValue && fType == TYPE_STRING)
        return *fpString;
    return LString();
}

bool LScriptOperand::Write(LIStream& aStream)
{
    // An operand without a value writes only a type that has no value part.
    if (!fHasValue) {
        // A number without a value writes -2 instead of 1, since a reader seeing 1 would take a
        // float from whatever follows. -1 is replaced too, as it would read back as no operand at
        // all. An unknown type such as 7 is written unchanged.
        bool known = fType == TYPE_ABSENT || (fType >= TYPE_BOOLEAN && fType <= TYPE_OPERATION);
        return aStream.WriteInt(known ? TYPE_NONE : fType);
    }
    bool ok = aStream.WriteInt(fType);
    switch (fType) {
    case TYPE_BOOLEAN:
        return aStream.WriteBool(fBool) && ok;
    case TYPE_NUMBER:
        return aStream.WriteFloat(fNumber) && ok;
    case TYPE_STRING:
        return aStream.WriteString(*fpString) && ok;
    case TYPE_OPERATION:
        return fpOperation->Write(aStream) && ok;
    default:
        return ok;
    }
}

bool LScriptOperand::Read(LIStream& aStream)
{
    Release();
    int type = TYPE_NONE;
    bool ok = aStream.ReadInt(type);
    fType = type;
    switch (type) {
    case TYPE_BOOLEAN:
        // The flag is raised before the value is read and stays true if that fails, so callers
        // must go by the return value, not by HasValue.
        fHasValue = true;
        return aStream.ReadBool(fBool) && ok;
    case TYPE_NUMBER:
        fHasValue = true;
        return aStream.ReadFloat(fNumber) && ok;
    case TYPE_STRING:
        fpString = LNEW LString();
        fHasValue = fpString != nullptr;
        return fHasValue && aStream.ReadString(*fpString) && ok;
    case TYPE_OPERATION:
        fpOperation = LNEW LScriptOperation();
        fHasValue = fpOperation != nullptr;
        return fHasValue && fpOperation->Read(aStream) && ok;
    default:
        return ok;
    }
}
