// LScriptBuilder: turns a script text ('event[evt_x]&!state[sta_y]') into a
// tree of LScriptOperation nodes. It does not tokenise: bracketed and
// parenthesised groups are first taken out into a side table and replaced by
// tags ('@0'), then the text is split at the last occurrence of the loosest
// operator found by plain search, recursively. Data files are written
// against exactly the trees this procedure gives.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

#include <vector>

class LScript;
class LScriptOperation;
class LVectorString;

class LScriptBuilder : public LBase
{
public:
    // Created on first use and handed to LCleaner; after the cleaner deleted
    // it, the next call makes a new one.
    static LScriptBuilder* Get();

    ~LScriptBuilder() override;

    // A built tree nests at most this many operations deep (so it reads
    // back), and a build goes at most this many steps deep, group tags
    // included. A node that would go deeper, and a group tag met while that
    // same group is being built ('(@)', '(@0)'), becomes a leaf without a
    // value after an ERROR line.
    static constexpr int kMaxDepth = 1000; // as LScriptOperation::kMaxDepth

    // Replaces the script's tree by the text's. Answers true on every path:
    // syntax errors are reported, and evaluation decides what such a tree means.
    bool Build(const LString& aText, LScript* apScript);
    bool BuildOperation(const LString& aText, LScriptOperation* apOperation, bool aExtract);
    // aIndex is the position of the opening mark; aOut receives what lies
    // between it and its match (inner pairs one level deep are skipped).
    bool MatchBracket(const LString& aText, int aIndex, LString& aOut);
    bool MatchParenthesis(const LString& aText, int aIndex, LString& aOut);

    LString ToString() const override;

private:
    // A stretch of a text that a pass wrote (see the .cpp): the build works
    // on stretches instead of copies, so each level costs what it changes.
    struct Stretch;
    struct Buffer;

    LScriptBuilder();

    bool BuildStretch(const Stretch& aText, LScriptOperation* apOperation, bool aExtract, unsigned aAbsent);
    // Takes every group opened by '[' (aBrackets) or '(' out of aText (see
    // the passes of Build) and answers the text that is left.
    Stretch ExtractGroups(const Stretch& aText, bool aBrackets);
    void AddGroup(const Stretch& aGroup);
    // The group-table entry aNumber; a number outside the table is reported
    // as the table reports it, and gives the empty text.
    Stretch GroupAt(int aNumber);
    void BuildLeaf(const LString& aText, LScriptOperation* apOperation);
    // Builds group aNumber into apOperation, unless that group is being built
    // already further up (a tag that names its own group, directly or not).
    void BuildGroup(int aNumber, LScriptOperation* apOperation);
    static void MakeErrorLeaf(LScriptOperation* apOperation);

    static constexpr int kGroups = 4;
    int fGroupSizes[kGroups];
    LString fOperators[kGroups][7];
    int fOpcodes[kGroups][7];
    // The texts taken out of brackets and parentheses during one build.
    std::vector<Stretch>* fpGroups;
    // Stays empty: reports a tag whose number is not in the table.
    LVectorString* fpNoGroups;
    int fGroupCounter;
    // BuildOperation calls in progress, and the groups being built among them.
    int fDepth;
    int fOpenGroups[kMaxDepth];
    int fOpenGroupCount;

    static LScriptBuilder* sInstance;
};
