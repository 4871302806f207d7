// The script builder as first written, which copies the rest of the text at
// every level: kept to check that the builder gives the same trees and
// reports. Its own reports come from this file.
#pragma once

#include "container/LString.h"

class LScript;
class LScriptOperation;
class LVectorString;

class CopyingScriptBuilder
{
public:
    CopyingScriptBuilder();
    ~CopyingScriptBuilder();
    CopyingScriptBuilder(const CopyingScriptBuilder&) = delete;
    CopyingScriptBuilder& operator=(const CopyingScriptBuilder&) = delete;

    bool Build(const LString& aText, LScript* apScript);
    bool BuildOperation(const LString& aText, LScriptOperation* apOperation, bool aExtract);
    bool MatchBracket(const LString& aText, int aIndex, LString& aOut);
    bool MatchParenthesis(const LString& aText, int aIndex, LString& aOut);

    static constexpr int kMaxDepth = 1000;

private:
    void ExtractGroups(LString& aText, bool aBrackets);
    LString NextTag();
    LString GroupText(const LString& aText, int aAt, int aEnd);
    void BuildLeaf(const LString& aText, LScriptOperation* apOperation);
    void BuildGroup(int aNumber, LScriptOperation* apOperation);
    static void MakeErrorLeaf(LScriptOperation* apOperation);

    static constexpr int kGroups = 4;
    int fGroupSizes[kGroups];
    LString fOperators[kGroups][7];
    int fOpcodes[kGroups][7];
    LVectorString* fpGroupTable;
    int fGroupCounter;
    int fDepth;
    int fOpenGroups[kMaxDepth];
    int fOpenGroupCount;
};
