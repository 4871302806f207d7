// LScriptOperation: a node of a script tree: an opcode and up to two owned
// operands A and B. Evaluation asks the event and state managers afresh on
// every call; both operands of a two-operand operation are always evaluated,
// A first. Reports never stop an evaluation: after one, the operation goes
// on with its operands read as the type it expects.
#pragma once

#include "script/LScriptOperand.h"
#include "stdlib/LISerializable.h"

class LScriptOperation : public LISerializable
{
public:
    enum Opcode
    {
        OP_VALUE = 0,
        OP_CHECK_EVENT = 1,
        OP_CHECK_STATE = 2,
        OP_MULTIPLY = 3,
        OP_DIVIDE = 4,
        OP_ADD = 5,
        OP_SUBTRACT = 6,
        OP_LESS = 7,
        OP_GREATER = 8,
        OP_LESS_EQUAL = 9,
        OP_GREATER_EQUAL = 10,
        OP_NOT = 11,
        OP_EQUAL = 12,
        OP_NOT_EQUAL = 13,
        OP_AND = 14,
        OP_OR = 15,
    };

    // Deepest nesting of operations that is built or read; a record nested
    // deeper is refused (ERROR line, Read answers false) before its nesting
    // could exhaust the stack.
    static constexpr int kMaxDepth = 1000;

    LScriptOperation();
    LScriptOperation(const LScriptOperation& aOther);
    LScriptOperation& operator=(const LScriptOperation& aOther);
    ~LScriptOperation() override;

    LScriptOperand Evaluate();

    LScriptOperand OpValue();
    LScriptOperand OpCheckEvent();
    LScriptOperand OpCheckState();
    LScriptOperand OpMultiply();
    LScriptOperand OpDivide();
    LScriptOperand OpAdd();
    LScriptOperand OpSubtract();
    LScriptOperand OpLess();
    LScriptOperand OpGreater();
    LScriptOperand OpLessEqual();
    LScriptOperand OpGreaterEqual();
    LScriptOperand OpNot();
    LScriptOperand OpEqual();
    LScriptOperand OpNotEqual();
    LScriptOperand OpAnd();
    LScriptOperand OpOr();

    // Record: opcode, operand count (2 when B is present, else 1), A, B.
    bool Read(LIStream& aStream) override;
    // Exchanges opcode and operands with aOther.
    void Swap(LScriptOperation& aOther);
    bool Write(LIStream& aStream) override;

    int GetOpcode() const { return fOpcode; }
    void SetOpcode(int aOpcode) { fOpcode = aOpcode; }
    LScriptOperand* GetOperandA() const { return fpOperandA; }
    LScriptOperand* GetOperandB() const { return fpOperandB; }
    // Take ownership; the previous operand is deleted.
    void SetOperandA(LScriptOperand* apOperand);
    void SetOperandB(LScriptOperand* apOperand);

private:
    // The evaluated operands of a two-operand operation, after its checks.
    struct Pair
    {
        LScriptOperand a;
        LScriptOperand b;
    };
    Pair EvaluatePair(int aRequiredType, bool aCheckRequiredType);
    LScriptOperand Arithmetic(int aOpcode);
    LScriptOperand Compare(int aOpcode);
    bool Equal();
    void CheckSingleOperand();
    // The string of operand A (an id), or aNone when it holds none.
    const LString& IdOfOperandA(const LString& aNone) const;

    int fOpcode;
    LScriptOperand* fpOperandA;
    LScriptOperand* fpOperandB;
};
