/*
 * Turns a script tree into one line of text by recursion: DumpOperation writes the name and hands
 * each operand to DumpOperand, which goes back to DumpOperation when the operand is itself an
 * operation.
 */
#include "ScriptDump.h"

#include "container/LString.h"
#include "script/LScript.h"
#include "script/LScriptOperation.h"

#include <cstdio>

namespace {

// Indexed by opcode, so the order must follow the opcode values; 16 names match the bound in
// DumpOperation.
const char* const kNames[] = {"value", "event", "state", "mul", "div", "add", "sub", "lt",
                              "gt",    "le",    "ge",    "not", "eq",  "ne",  "and", "or"};

std::string Narrow(const LString& aText)
{
    std::string text;
    // Keeps only the low byte of each character, which is enough for ASCII.
    for (int i = 0; i < aText.GetLength(); ++i)
        text += static_cast<char>(aText.GetChars()[i] & 0xFF);
    return text;
}

std::string DumpOperand(const LScriptOperand* apOperand)
{
    if (apOperand == nullptr)
        return "none";
    if (!apOperand->HasValue())
        return "novalue";
    switch (apOperand->GetType()) {
    case LScriptOperand::TYPE_BOOLEAN:
        return apOperand->GetBool() ? "true" : "false";
    case LScriptOperand::TYPE_NUMBER: {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", apOperand->GetNumber());
        return text;
    }
    case LScriptOperand::TYPE_STRING:
        return "'" + Narrow(*apOperand->GetString()) + "'";
    case LScriptOperand::TYPE_OPERATION:
        return DumpOperation(apOperand->GetOperation());
    default:
        return "type" + std::to_string(apOperand->GetType());
    }
}

} // namespace

std::string DumpOperation(const LScriptOperation* apOperation)
{
    if (apOperation == nullptr)
        return "null";
    int opcode = apOperation->GetOpcode();
    std::string name = opcode >= 0 && opcode < 16 ? kNames[opcode] : "op" + std::to_string(opcode);
    std::string text = name + "(" + DumpOperand(apOperation->GetOperandA());
    // Opcodes 0 to 2 show operand B only when there is one, so a leftover shows up; from 3 on it
    // is always shown, as "none" if absent.
    if (apOperation->GetOperandB() != nullptr || opcode >= 3)
        text += ", " + DumpOperand(apOperation->GetOperandB());
    return text + ")";
}

std::string DumpTree(const LScript& aScript)
{
    return DumpOperation(aScript.GetOperation());
}
