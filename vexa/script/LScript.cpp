/*
 * Owns the root of an operation tree, reduces the tree's result to a truth value and passes stream
 * reads and writes on to the root.
 */
#include "script/LScript.h"

#include "container/LString.h"
#include "script/LScriptOperation.h"

LScript::LScript() : fpOperation(nullptr) {}

LScript::~LScript()
{
    delete fpOperation;
}

void LScript::SetOperation(LScriptOperation* apOperation)
{
    // Setting the current root again must not delete the tree that is about to be stored.
    if (apOperation != fpOperation)
        delete fpOperation;
    fpOperation = apOperation;
}

bool LScript::Evaluate()
{
    if (fpOperation == nullptr)
        return false;
    LScriptOperand result = fpOperation->Evaluate();
    if (!result.HasValue())
        return false;
    switch (result.GetType()) {
    case LScriptOperand::TYPE_BOOLEAN: return result.GetBool();
    case LScriptOperand::TYPE_NUMBER: return result.GetNumber() == 0.0f;
    case LScriptOperand::TYPE_STRING: return result.GetString()->GetLength() == 0;
    default: return false;
    }
}

bool LScript::Read(LIStream& aStream)
{
    if (fpOperation == nullptr)
        return false;
    // Read aside, so a record that fails half-way leaves the tree as it was.
    LScriptOperation read;
    if (!read.Read(aStream))
        return false;
    // Only the contents are exchanged: the root keeps its address, so a pointer obtained from
    // GetOperation stays valid after a read.
    fpOperation->Swap(read);
    return true;
}

bool LScript::Write(LIStream& aStream)
{
    return fpOperation != nullptr && fpOperation->Write(aStream);
}

LString LScript::ToString() const
{
    return FormatDump("LScript", this);
}
