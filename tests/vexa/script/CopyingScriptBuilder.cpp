/*
 * Turns a script's text into a tree of operations by cutting it at its operators and copying each
 * side into a string of its own. Build resets the shared group table, tag counter and depth, then
 * gives the script a root operation that BuildOperation fills by recursion. Bracketed and
 * parenthesised parts move into the group table and leave tags such as '@0' behind, which the
 * leaves turn back into names or subtrees. Errors are logged, not returned: Build answers true on
 * every path.
 */
#include "CopyingScriptBuilder.h"

#include "container/LFloat.h"
#include "container/LInt.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "script/LScript.h"
#include "script/LScriptOperation.h"
#include "stdlib/LLog.h"

CopyingScriptBuilder::CopyingScriptBuilder()
    : fpGroupTable(LNEW LVectorString()), fGroupCounter(0), fDepth(0), fOpenGroups{}, fOpenGroupCount(0)
{
    // Searched group by group, and within a group in this order.
    struct Entry
    {
        const char16_t* text;
        int opcode;
    };
    // The first operator found cuts the text, so earlier entries bind loosest: 'a&b|c' becomes
    // a&(b|c). '<=' must stand before '<' and '!=' before '!', or 'a<=b' would be cut at '<' and
    // leave '=b' as its right side.
    static const Entry kTable[kGroups][7] = {
        {{u"&", 14}, {u"|", 15}},
        {{u"<=", 9}, {u">=", 10}, {u"!=", 13}, {u"<", 7}, {u">", 8}, {u"!", 11}, {u"==", 12}},
        {{u"+", 5}, {u"-", 6}},
        {{u"*", 3}, {u"/", 4}},
    };
    // Rows shorter than seven end in entries with a null text; these sizes keep every loop off
    // them.
    static const int kSizes[kGroups] = {2, 7, 2, 2};
    for (int g = 0; g < kGroups; ++g) {
        fGroupSizes[g] = kSizes[g];
        for (int i = 0; i < kSizes[g]; ++i) {
            fOperators[g][i] = LString(kTable[g][i].text);
            fOpcodes[g][i] = kTable[g][i].opcode;
        }
    }
}

CopyingScriptBuilder::~CopyingScriptBuilder()
{
    delete fpGroupTable;
}

bool CopyingScriptBuilder::Build(const LString& aText, LScript* apScript)
{
    // The table and the counter must start over together, since a tag's number is the index of its
    // group in the table.
    fpGroupTable->Clear();
    fGroupCounter = 0;
    fDepth = 0;
    fOpenGroupCount = 0;
    // If the allocation below fails, the script is left with no operation at all.
    apScript->SetOperation(nullptr);

    LString copy(aText);
    // Index 6 is the '[' of the prefix, so 'script[a&b]' goes on as 'a&b' and whatever follows the
    // matching ']' is dropped. Without a match the whole text is kept.
    if (aText.Substring(0, 7, 0).EqualsIgnoreCase(u"script[")) {
        LString inner;
        if (MatchBracket(aText, 6, inner))
            copy = inner;
    }

    LScriptOperation* operation = LNEW LScriptOperation();
    if (operation == nullptr)
        return true;
    apScript->SetOperation(operation);
    // The two constants are recognised only as the whole text. In 'true&a' the word reaches
    // BuildLeaf and becomes a string operand.
    if (copy.EqualsIgnoreCase(u"false")) {
        operation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Boolean(false)));
        return true;
    }
    if (!copy.EqualsIgnoreCase(u"true"))
        return BuildOperation(copy, operation, true);
    operation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Boolean(true)));
    return true;
}

LString CopyingScriptBuilder::NextTag()
{
    LString tag(u"@");
    tag += fGroupCounter;
    ++fGroupCounter;
    return tag;
}

void CopyingScriptBuilder::ExtractGroups(LString& aText, bool aBrackets)
{
    const char16_t* open = aBrackets ? u"[" : u"(";
    int start = 0;
    for (;;) {
        int p = aText.Find(open, start);
        if (p == -1)
            break;
        LString group;
        bool matched = aBrackets ? MatchBracket(aText, p, group) : MatchParenthesis(aText, p, group);
        if (!matched) {
            // An empty group is still filed, so that the tag taken next keeps matching its place
            // in the table.
            LASSERT_FAILURE(u"Syntax error.");
            group = LString();
        }
        fpGroupTable->Add(group);
        LString tag = NextTag();
        int length = aText.GetLength();
        // Brackets stay around the tag ('event[@0]'); a parenthesised group
        // is replaced whole ('@0&c').
        int keep = aBrackets ? p + 1 : p;
        // The first unit after the group's text, or after the closing mark for parentheses. In
        // 'event[a]' p is 5, keep 6 and rest 7, giving 'event[@0]'; in '(a|b)&c' they are 0, 0 and
        // 5, giving '@0&c'.
        int rest = aBrackets ? p + 1 + group.GetLength() : p + 2 + group.GetLength();
        LString rebuilt = aText.Substring(0, keep, 0);
        rebuilt += tag;
        rebuilt += aText.Substring(rest, length - rest, 0);
        aText = rebuilt;
        start = p + tag.GetLength() + 2;
    }
}

// Leaves the operation as a plain value with a default operand, so a refused part still has a node
// in the tree.
void CopyingScriptBuilder::MakeErrorLeaf(LScriptOperation* apOperation)
{
    apOperation->SetOpcode(LScriptOperation::OP_VALUE);
    apOperation->SetOperandA(LNEW LScriptOperand());
    apOperation->SetOperandB(nullptr);
}

bool CopyingScriptBuilder::BuildOperation(const LString& aText, LScriptOperation* apOperation, bool aExtract)
{
    // Each nesting level is a call, and so is each group tag: deep texts
    // would exhaust the stack.
    if (fDepth >= kMaxDepth) {
        LERROR(u"BuildOperation failure. Nesting too deep.");
        MakeErrorLeaf(apOperation);
        return true;
    }
    // Every return below must take this back, or sibling operands would run into the limit too
    // early.
    ++fDepth;

    if (aText.GetLength() == 0)
        LASSERT_FAILURE(u"BuildOperation failure. Syntax error.");
    LString copy(aText);
    // Brackets go first and only once, over the whole text: names such as the one in 'event[a-b]'
    // are then hidden from the operator search, and parenthesised groups are filed with their tags
    // already in place. Parentheses are looked for on each call, because a filed group may hold
    // further ones.
    if (aExtract)
        ExtractGroups(copy, true);
    ExtractGroups(copy, false);

    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < fGroupSizes[g]; ++i) {
            // Cutting at the last occurrence groups repeated operators from the left: 'a-b-c' is
            // cut into 'a-b' and 'c'.
            int at = copy.FindLast(fOperators[g][i]);
            if (at == -1)
                continue;
            // Operands would nest one level deeper than a tree may.
            if (fDepth >= kMaxDepth) {
                LERROR(u"BuildOperation failure. Nesting too deep.");
                MakeErrorLeaf(apOperation);
                --fDepth;
                return true;
            }
            apOperation->SetOpcode(fOpcodes[g][i]);
            int end = at + fOperators[g][i].GetLength();
            LString left = copy.Substring(0, at, 0);
            LString right = copy.Substring(end, copy.GetLength() - end, 0);
            copy = LString(); // not needed below; a deep chain holds less
            // An empty side gets no operand, which is how unary forms come out: '!a' sets only
            // operand B.
            if (left.GetLength() != 0) {
                LScriptOperation* operation = LNEW LScriptOperation();
                if (operation != nullptr) {
                    BuildOperation(left, operation, false);
                    apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Operation(operation)));
                }
            }
            left = LString();
            if (right.GetLength() != 0) {
                LScriptOperation* operation = LNEW LScriptOperation();
                if (operation != nullptr) {
                    BuildOperation(right, operation, false);
                    apOperation->SetOperandB(LNEW LScriptOperand(LScriptOperand::Operation(operation)));
                }
            }
            --fDepth;
            return true;
        }
    }
    BuildLeaf(copy, apOperation);
    --fDepth;
    return true;
}

void CopyingScriptBuilder::BuildGroup(int aNumber, LScriptOperation* apOperation)
{
    // A text may itself contain something that reads as a tag. '(@0)' files '@0' as group 0, and
    // building that group would ask for group 0 again without end.
    for (int i = 0; i < fOpenGroupCount; ++i) {
        if (fOpenGroups[i] == aNumber) {
            LERROR(LString(u"BuildOperation failure. Group built inside itself: @") + aNumber);
            MakeErrorLeaf(apOperation);
            return;
        }
    }
    LString group;
    fpGroupTable->GetAt(aNumber, group);
    // One entry per BuildOperation call in progress at most, so it fits.
    fOpenGroups[fOpenGroupCount++] = aNumber;
    BuildOperation(group, apOperation, false);
    --fOpenGroupCount;
}

// aAt is the position of the '@' and aEnd the one just past the number: for 'event[@0]' they are 6
// and 8, which leaves '0'.
LString CopyingScriptBuilder::GroupText(const LString& aText, int aAt, int aEnd)
{
    int number = LInt(aText.Substring(aAt + 1, aEnd - aAt - 1, 0)).value;
    LString group;
    fpGroupTable->GetAt(number, group);
    return group;
}

void CopyingScriptBuilder::BuildLeaf(const LString& aText, LScriptOperation* apOperation)
{
    char16_t first = aText.GetAt(0);
    int length = aText.GetLength();
    if (first == u'@') {
        BuildGroup(LInt(aText.Substring(1, length - 1, 0)).value, apOperation);
        return;
    }
    int at = -1;
    int opcode = LScriptOperation::OP_VALUE;
    // The '@' is part of each prefix because extraction has already replaced the name by its tag;
    // at is the position of that '@'.
    if (aText.Substring(0, 7, 0).EqualsIgnoreCase(u"event[@")) {
        at = 6;
        opcode = LScriptOperation::OP_CHECK_EVENT;
    } else if (aText.Substring(0, 3, 0).EqualsIgnoreCase(u"e[@")) {
        at = 2;
        opcode = LScriptOperation::OP_CHECK_EVENT;
    } else if (aText.Substring(0, 7, 0).EqualsIgnoreCase(u"state[@")) {
        at = 6;
        opcode = LScriptOperation::OP_CHECK_STATE;
    } else if (aText.Substring(0, 3, 0).EqualsIgnoreCase(u"s[@")) {
        at = 2;
        opcode = LScriptOperation::OP_CHECK_STATE;
    }
    apOperation->SetOpcode(opcode);
    if (at != -1) {
        // The name's number runs from after the '@' to before the leaf's last unit.
        LString name = GroupText(aText, at, length - 1);
        apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::String(name)));
        return;
    }
    // The first unit alone decides the kind of operand: a letter makes the whole text a string, a
    // digit a number. Anything else, a space included, is a syntax error.
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z')) {
        apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::String(aText)));
    } else if (first >= u'0' && first <= u'9') {
        apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Number(LFloat(aText).value)));
    } else {
        LASSERT_FAILURE(u"Syntax error.");
        apOperation->SetOperandA(LNEW LScriptOperand());
    }
}

namespace {

// The text between the opening mark at aIndex and its match; each pass skips
// one inner pair, so pairs nested two levels deep end the group early.
bool MatchPairOf(const LString& aText, int aIndex, LString& aOut, const char16_t* apOpen, const char16_t* apClose)
{
    // In '(a(b)c)' the first pass finds the inner '(' at 2 before the ')' at 4 and moves on to 5;
    // the second finds only the ')' at 6 and answers 'a(b)c'. On failure aOut is left untouched.
    int start = aIndex + 1;
    for (;;) {
        int close = aText.Find(apClose, start);
        if (close == -1)
            return false;
        int open = aText.Find(apOpen, start);
        if (open == -1 || close < open) {
            aOut = aText.Substring(aIndex + 1, close - aIndex - 1, 0);
            return true;
        }
        start = close + 1;
    }
}

} // namespace

bool CopyingScriptBuilder::MatchBracket(const LString& aText, int aIndex, LString& aOut)
{
    if (MatchPairOf(aText, aIndex, aOut, u"[", u"]"))
        return true;
    LERROR(u"MatchBracket failure. Syntax error.");
    return false;
}

bool CopyingScriptBuilder::MatchParenthesis(const LString& aText, int aIndex, LString& aOut)
{
    if (MatchPairOf(aText, aIndex, aOut, u"(", u")"))
        return true;
    LERROR(u"MatchParenthesis failure. Syntax error.");
    return false;
}

