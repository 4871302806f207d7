// LScriptOperand: a typed value of a script tree: a boolean, a number, a
// string or a nested operation, or no value at all. Operands are values:
// copying copies deeply, assigning replaces, destroying releases.
#pragma once

#include "stdlib/LISerializable.h"

class LScriptOperation;
class LString;

class LScriptOperand : public LISerializable
{
public:
    static constexpr int TYPE_BOOLEAN = 0;
    static constexpr int TYPE_NUMBER = 1;
    static constexpr int TYPE_STRING = 2;
    static constexpr int TYPE_OPERATION = 3;
    // Written in place of an absent operand that a record must still hold
    // (operand A of '!x' or '-1'); the operation reads it back as absent.
    static constexpr int TYPE_ABSENT = -1;
    // Written for an operand that has no value (a leaf with a syntax error);
    // reads back as an operand without a value.
    static constexpr int TYPE_NONE = -2;

    LScriptOperand();
    LScriptOperand(const LScriptOperand& aOther);
    LScriptOperand& operator=(const LScriptOperand& aOther);
    // Moving hands the value over; the source is left without one.
    LScriptOperand(LScriptOperand&& aOther) noexcept;
    LScriptOperand& operator=(LScriptOperand&& aOther) noexcept;
    ~LScriptOperand() override;

    static LScriptOperand Boolean(bool aValue);
    static LScriptOperand Number(float aValue);
    static LScriptOperand String(const LString& aValue);
    // Takes ownership of the operation.
    static LScriptOperand Operation(LScriptOperation* apOperation);

    // Type 3: the held operation's result; any other type: a copy of itself.
    LScriptOperand Evaluate() const;

    int GetType() const { return fType; }
    bool HasValue() const { return fHasValue; }
    bool GetBool() const { return fBool; }
    float GetNumber() const { return fNumber; }
    // Null unless the operand holds a string.
    const LString* GetString() const { return fpString; }
    // Null unless the operand holds an operation.
    LScriptOperation* GetOperation() const { return fpOperation; }

    // Readings of the value as another type, for evaluation that goes on
    // after a type report: a boolean from a number is != 0, from a string
    // as LBoolean parses it; a number from a boolean is 0/1, from a string as
    // LFloat parses it; no value gives false, 0 or the empty text.
    bool AsBool() const;
    float AsNumber() const;
    LString AsString() const;

    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

private:
    void Release();
    void CopyFrom(const LScriptOperand& aOther);

    int fType;
    bool fHasValue;
    bool fBool;
    float fNumber;
    LString* fpString;
    LScriptOperation* fpOperation;
};
