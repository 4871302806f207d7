// A one-line text of a script tree for comparing trees in tests:
// an operation is its name with its operands in parentheses, "none" for an
// absent operand, "novalue" for an operand without a value.
#pragma once

#include <string>

class LScript;
class LScriptOperation;

std::string DumpTree(const LScript& aScript);
std::string DumpOperation(const LScriptOperation* apOperation);
