// LScript: a built script expression (see LScriptBuilder), evaluated afresh
// against the event and state managers on every call.
#pragma once

#include "object/LIObject.h"

class LScriptOperation;

class LScript : public LIObject
{
public:
    LScript();
    ~LScript() override;

    // The truth of the expression: a boolean is itself; a number is true
    // only when it equals 0; a string is true when it is empty; no value, an
    // operation or an unbuilt script is false.
    bool Evaluate();

    // The root operation's record; a script without an operation writes and
    // reads nothing and answers false. A record that cannot be read whole
    // (short, or nested too deep) answers false and leaves the tree as it was.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    LString ToString() const override;

    LScriptOperation* GetOperation() const { return fpOperation; }
    // Takes ownership; the previous tree is deleted.
    void SetOperation(LScriptOperation* apOperation);

private:
    LScriptOperation* fpOperation;
};
