/*
 * Computes one node of a script tree by switching on its opcode and returns the result as an
 * operand. Two-operand nodes pass through EvaluatePair, which evaluates both children and reports
 * type problems, and then convert the results with the As readings. Event and state checks take
 * their id straight from operand A. Read and Write recurse through the operand records, and two
 * file-level variables carry the nesting depth of a running read across its levels.
 */
#include "script/LScriptOperation.h"

#include "container/LString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <utility>

LScriptOperation::LScriptOperation() : fOpcode(OP_VALUE), fpOperandA(nullptr), fpOperandB(nullptr) {}

LScriptOperation::LScriptOperation(const LScriptOperation& aOther)
    : LISerializable(aOther), fOpcode(aOther.fOpcode), fpOperandA(nullptr), fpOperandB(nullptr)
{
    if (aOther.fpOperandA != nullptr)
        fpOperandA = LNEW LScriptOperand(*aOther.fpOperandA);
    if (aOther.fpOperandB != nullptr)
        fpOperandB = LNEW LScriptOperand(*aOther.fpOperandB);
}

LScriptOperation& LScriptOperation::operator=(const LScriptOperation& aOther)
{
    if (&aOther != this) {
        fOpcode = aOther.fOpcode;
        SetOperandA(aOther.fpOperandA != nullptr ? LNEW LScriptOperand(*aOther.fpOperandA) : nullptr);
        SetOperandB(aOther.fpOperandB != nullptr ? LNEW LScriptOperand(*aOther.fpOperandB) : nullptr);
    }
    return *this;
}

LScriptOperation::~LScriptOperation()
{
    delete fpOperandA;
    delete fpOperandB;
}

// Passing the operand already held keeps it. An operand belongs in one slot of one operation,
// since the destructor deletes both slots.
void LScriptOperation::SetOperandA(LScriptOperand* apOperand)
{
    if (apOperand != fpOperandA)
        delete fpOperandA;
    fpOperandA = apOperand;
}

void LScriptOperation::SetOperandB(LScriptOperand* apOperand)
{
    if (apOperand != fpOperandB)
        delete fpOperandB;
    fpOperandB = apOperand;
}

LScriptOperand LScriptOperation::Evaluate()
{
    switch (fOpcode) {
    case OP_VALUE: return OpValue();
    case OP_CHECK_EVENT: return OpCheckEvent();
    case OP_CHECK_STATE: return OpCheckState();
    case OP_MULTIPLY: return OpMultiply();
    case OP_DIVIDE: return OpDivide();
    case OP_ADD: return OpAdd();
    case OP_SUBTRACT: return OpSubtract();
    case OP_LESS: return OpLess();
    case OP_GREATER: return OpGreater();
    case OP_LESS_EQUAL: return OpLessEqual();
    case OP_GREATER_EQUAL: return OpGreaterEqual();
    case OP_NOT: return OpNot();
    case OP_EQUAL: return OpEqual();
    case OP_NOT_EQUAL: return OpNotEqual();
    case OP_AND: return OpAnd();
    case OP_OR: return OpOr();
    default:
        LASSERT_FAILURE(u"Invalid op.");
        return LScriptOperand();
    }
}

// Gives a copy of A as it stands, without evaluating it; a stray B is reported but does not change
// the result.
LScriptOperand LScriptOperation::OpValue()
{
    if (fpOperandA == nullptr)
        LASSERT_FAILURE(u"NULL operand");
    if (fpOperandB != nullptr)
        LASSERT_FAILURE(u"Rogue operand");
    return fpOperandA != nullptr ? *fpOperandA : LScriptOperand();
}

void LScriptOperation::CheckSingleOperand()
{
    if (fpOperandA == nullptr)
        LASSERT_FAILURE(u"NULL operand.");
    if (fpOperandB != nullptr)
        LASSERT_FAILURE(u"Rogue operand.");
}

// The result refers to operand A's string or to aNone itself, so callers keep both alive while
// they use it.
const LString& LScriptOperation::IdOfOperandA(const LString& aNone) const
{
    // The operand's own string, read in place: what AsString would copy.
    if (fpOperandA != nullptr && fpOperandA->HasValue() && fpOperandA->GetType() == LScriptOperand::TYPE_STRING &&
        fpOperandA->GetString() != nullptr)
        return *fpOperandA->GetString();
    return aNone;
}

// A is read without being evaluated: a number or a nested operation there gives the empty id.
LScriptOperand LScriptOperation::OpCheckEvent()
{
    CheckSingleOperand();
    LString none;
    const LString& id = IdOfOperandA(none);
    LEventManager* events = LEventManager::Get();
    return LScriptOperand::Boolean(events != nullptr && events->IsEventSet(id));
}

LScriptOperand LScriptOperation::OpCheckState()
{
    CheckSingleOperand();
    LString none;
    const LString& id = IdOfOperandA(none);
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(id) : nullptr;
    // A missing manager and an unknown id both end here with the number 0. In 'x == true' that
    // adds a mismatch report, and 0 against 1 then compares as false.
    if (state == nullptr) {
        LASSERT_FAILURE(LString(u"OpCheckState failure. State not found: ") + id);
        return LScriptOperand::Number(0.0f);
    }
    const void* value = state->GetValue();
    if (value == nullptr)
        return LScriptOperand();
    // State types run from 1 to 3 and operand types for the same kinds from 0 to 2, so the number
    // cannot be passed through. Each cast must match what the state allocated for that type.
    switch (state->GetType()) {
    case 1: return LScriptOperand::Boolean(*static_cast<const bool*>(value));
    case 2: return LScriptOperand::Number(*static_cast<const float*>(value));
    case 3: return LScriptOperand::String(*static_cast<const LString*>(value));
    default: return LScriptOperand();
    }
}

LScriptOperation::Pair LScriptOperation::EvaluatePair(int aRequiredType, bool aCheckRequiredType)
{
    if (fpOperandA == nullptr || fpOperandB == nullptr)
        LASSERT_FAILURE(u"NULL operand.");
    // Both results are made in place in the pair.
    Pair pair{fpOperandA != nullptr ? fpOperandA->Evaluate() : LScriptOperand(),
              fpOperandB != nullptr ? fpOperandB->Evaluate() : LScriptOperand()};
    // An operand without a value has no type to compare: it was reported
    // as absent, or as a syntax error when the tree was built.
    if (pair.a.HasValue() && pair.b.HasValue() && pair.a.GetType() != pair.b.GetType())
        LASSERT_FAILURE(u"Operand mismatch.");
    // Checking A is enough when both have values, as a B of another type has already been
    // reported: number + string gives the mismatch, string + string gives this report.
    if (aCheckRequiredType && pair.a.HasValue() && pair.a.GetType() != aRequiredType)
        LASSERT_FAILURE(u"Operand invaid.");
    return pair;
}

LScriptOperand LScriptOperation::Arithmetic(int aOpcode)
{
    // Wrong types are reported, then converted: true + 2 gives 3. An operand without a value
    // counts as 0.
    Pair pair = EvaluatePair(LScriptOperand::TYPE_NUMBER, true);
    float a = pair.a.AsNumber();
    float b = pair.b.AsNumber();
    switch (aOpcode) {
    case OP_MULTIPLY: return LScriptOperand::Number(a * b);
    case OP_DIVIDE: return LScriptOperand::Number(a / b);
    case OP_ADD: return LScriptOperand::Number(a + b);
    default: return LScriptOperand::Number(a - b);
    }
}

LScriptOperand LScriptOperation::Compare(int aOpcode)
{
    Pair pair = EvaluatePair(LScriptOperand::TYPE_NUMBER, true);
    float a = pair.a.AsNumber();
    float b = pair.b.AsNumber();
    switch (aOpcode) {
    case OP_LESS: return LScriptOperand::Boolean(a < b);
    case OP_GREATER: return LScriptOperand::Boolean(a > b);
    case OP_LESS_EQUAL: return LScriptOperand::Boolean(a <= b);
    default: return LScriptOperand::Boolean(a >= b);
    }
}

// The opcode is passed as a constant, not taken from fOpcode, so calling one of these methods
// directly applies its own operator.
LScriptOperand LScriptOperation::OpMultiply() { return Arithmetic(OP_MULTIPLY); }
LScriptOperand LScriptOperation::OpDivide() { return Arithmetic(OP_DIVIDE); }
LScriptOperand LScriptOperation::OpAdd() { return Arithmetic(OP_ADD); }
LScriptOperand LScriptOperation::OpSubtract() { return Arithmetic(OP_SUBTRACT); }
LScriptOperand LScriptOperation::OpLess() { return Compare(OP_LESS); }
LScriptOperand LScriptOperation::OpGreater() { return Compare(OP_GREATER); }
LScriptOperand LScriptOperation::OpLessEqual() { return Compare(OP_LESS_EQUAL); }
LScriptOperand LScriptOperation::OpGreaterEqual() { return Compare(OP_GREATER_EQUAL); }

// The operand sits in B, and A is not looked at. A missing or valueless B reads as false and gives
// true; !5 is reported and gives false, as 5 reads as true.
LScriptOperand LScriptOperation::OpNot()
{
    if (fpOperandB == nullptr)
        LASSERT_FAILURE(u"NULL operand B.");
    LScriptOperand b = fpOperandB != nullptr ? fpOperandB->Evaluate() : LScriptOperand();
    if (b.HasValue() && b.GetType() != LScriptOperand::TYPE_BOOLEAN)
        LASSERT_FAILURE(u"Invalid operand.");
    return LScriptOperand::Boolean(!b.AsBool());
}

bool LScriptOperation::Equal()
{
    Pair pair = EvaluatePair(LScriptOperand::TYPE_BOOLEAN, false);
    // Compared by A's type (by B's when A has no value), B read as that type.
    const LScriptOperand& model = pair.a.HasValue() ? pair.a : pair.b;
    // With both values missing there is nothing to tell them apart. With one missing, the other is
    // compared with false, 0 or the empty text, so no value == 0 holds.
    if (!model.HasValue())
        return true;
    // The order matters for mixed types: true == 2 compares as booleans and holds, while 2 == true
    // compares 2 with 1 and fails.
    switch (model.GetType()) {
    case LScriptOperand::TYPE_BOOLEAN: return pair.a.AsBool() == pair.b.AsBool();
    case LScriptOperand::TYPE_NUMBER: return pair.a.AsNumber() == pair.b.AsNumber();
    case LScriptOperand::TYPE_STRING: return pair.a.AsString().EqualsIgnoreCase(pair.b.AsString());
    default: return false;
    }
}

LScriptOperand LScriptOperation::OpEqual() { return LScriptOperand::Boolean(Equal()); }
LScriptOperand LScriptOperation::OpNotEqual() { return LScriptOperand::Boolean(!Equal()); }

LScriptOperand LScriptOperation::OpAnd()
{
    Pair pair = EvaluatePair(LScriptOperand::TYPE_BOOLEAN, true);
    bool a = pair.a.AsBool();
    bool b = pair.b.AsBool();
    return LScriptOperand::Boolean(a && b);
}

LScriptOperand LScriptOperation::OpOr()
{
    Pair pair = EvaluatePair(LScriptOperand::TYPE_BOOLEAN, true);
    bool a = pair.a.AsBool();
    bool b = pair.b.AsBool();
    return LScriptOperand::Boolean(a || b);
}

// For !true the record is 11, 2, -1, 0, true: opcode, count, the marker for A, then B's type and
// value. A plain 5 is 0, 1, 1, 5.0.
bool LScriptOperation::Write(LIStream& aStream)
{
    bool ok = aStream.WriteInt(fOpcode);
    ok = aStream.WriteInt(fpOperandB != nullptr ? 2 : 1) && ok;
    // A reader always reads operand A first: an absent A is written as a
    // marker that reads back as absent.
    if (fpOperandA != nullptr)
        ok = fpOperandA->Write(aStream) && ok;
    else
        ok = aStream.WriteInt(LScriptOperand::TYPE_ABSENT) && ok;
    if (fpOperandB != nullptr)
        ok = fpOperandB->Write(aStream) && ok;
    return ok;
}

namespace {

// A new operand read from the stream, or null for the absent marker.
LScriptOperand* ReadOperand(LIStream& aStream, bool* opOk)
{
    LScriptOperand* operand = LNEW LScriptOperand();
    if (operand == nullptr) {
        *opOk = false;
        return nullptr;
    }
    // A failed operand is still returned, so the tree keeps what was read. opOk is cleared here
    // but not set to true, which lets A and B share one flag.
    if (!operand->Read(aStream))
        *opOk = false;
    if (operand->GetType() == LScriptOperand::TYPE_ABSENT) {
        delete operand;
        return nullptr;
    }
    return operand;
}

} // namespace

namespace {

// Operation records being read (each reads its operands through the operand
// records), and whether the running read went too deep: then nothing more
// is read and every level answers false.
int sReadDepth = 0;
bool sReadTooDeep = false;

} // namespace

bool LScriptOperation::Read(LIStream& aStream)
{
    // The outermost read enters with depth 0, so 1000 levels pass and the 1001st is refused.
    if (sReadDepth >= kMaxDepth) {
        if (!sReadTooDeep)
            LERROR(u"Read failure. Nesting too deep.");
        sReadTooDeep = true;
        return false;
    }
    ++sReadDepth;
    int opcode = 0;
    int count = 0;
    bool ok = aStream.ReadInt(opcode);
    ok = aStream.ReadInt(count) && ok;
    fOpcode = opcode;
    SetOperandA(ReadOperand(aStream, &ok));
    // Any count other than 2 means no B. After a refusal the stream stands in the middle of a
    // record, so reading on would take the wrong bytes for operand B.
    SetOperandB(count == 2 && !sReadTooDeep ? ReadOperand(aStream, &ok) : nullptr);
    // No return may slip in between the increment and this line, or later reads would start with a
    // raised depth.
    --sReadDepth;
    if (sReadTooDeep) {
        ok = false;
        // The outermost level clears the flag for the next read; an inner one leaves it set so
        // that the levels above stop too.
        if (sReadDepth == 0)
            sReadTooDeep = false;
    }
    return ok;
}

// Hands over the pointers without copying or deleting, so the operands stay where they are in
// memory and change owner.
void LScriptOperation::Swap(LScriptOperation& aOther)
{
    std::swap(fOpcode, aOther.fOpcode);
    std::swap(fpOperandA, aOther.fpOperandA);
    std::swap(fpOperandB, aOther.fpOperandB);
}
