#include "script/LScriptBuilder.h"

#include "container/LFloat.h"
#include "container/LInt.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "script/LScript.h"
#include "script/LScriptOperation.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

#include <algorithm>
#include <memory>
#include <string>

static_assert(LScriptBuilder::kMaxDepth == LScriptOperation::kMaxDepth, "built trees must read back");

LScriptBuilder* LScriptBuilder::sInstance = nullptr;

LScriptBuilder* LScriptBuilder::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LScriptBuilder();
    if (sInstance == nullptr) {
        LERROR(u"LScriptBuilder creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LScriptBuilder::LScriptBuilder()
    : fpGroups(new std::vector<Stretch>()), fpNoGroups(LNEW LVectorString()), fGroupCounter(0), fDepth(0), fOpenGroups{},
      fOpenGroupCount(0)
{
    // Searched group by group, and within a group in this order.
    struct Entry
    {
        const char16_t* text;
        int opcode;
    };
    static const Entry kTable[kGroups][7] = {
        {{u"&", 14}, {u"|", 15}},
        {{u"<=", 9}, {u">=", 10}, {u"!=", 13}, {u"<", 7}, {u">", 8}, {u"!", 11}, {u"==", 12}},
        {{u"+", 5}, {u"-", 6}},
        {{u"*", 3}, {u"/", 4}},
    };
    static const int kSizes[kGroups] = {2, 7, 2, 2};
    for (int g = 0; g < kGroups; ++g) {
        fGroupSizes[g] = kSizes[g];
        for (int i = 0; i < kSizes[g]; ++i) {
            fOperators[g][i] = LString(kTable[g][i].text);
            fOpcodes[g][i] = kTable[g][i].opcode;
        }
    }
}

LScriptBuilder::~LScriptBuilder()
{
    delete fpGroups;
    fpGroups = nullptr;
    delete fpNoGroups;
    fpNoGroups = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

bool LScriptBuilder::Build(const LString& aText, LScript* apScript)
{
    fpGroups->clear();
    fGroupCounter = 0;
    fDepth = 0;
    fOpenGroupCount = 0;
    apScript->SetOperation(nullptr);

    LString copy(aText);
    if (aText.Substring(0, 7, 0).EqualsIgnoreCase(u"script[")) {
        LString inner;
        if (MatchBracket(aText, 6, inner))
            copy = inner;
    }

    LScriptOperation* operation = LNEW LScriptOperation();
    if (operation == nullptr)
        return true;
    apScript->SetOperation(operation);
    if (copy.EqualsIgnoreCase(u"false")) {
        operation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Boolean(false)));
        return true;
    }
    if (!copy.EqualsIgnoreCase(u"true"))
        return BuildOperation(copy, operation, true);
    operation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Boolean(true)));
    return true;
}

namespace {

// Bits of the operators (in search order) and of '(' that a text is known
// not to hold: a part of a text holds no more than the text.
constexpr int kOperatorCount = 13;
constexpr unsigned kNoParenthesis = 1u << kOperatorCount;

} // namespace

// The characters a pass wrote, with the positions of the next of each of
// the four group marks, made when first asked for.
struct LScriptBuilder::Buffer
{
    std::u16string chars;
    std::vector<int> next[4];

    static int Mark(char16_t aMark)
    {
        switch (aMark) {
        case u'(': return 0;
        case u')': return 1;
        case u'[': return 2;
        default: return 3;
        }
    }
    // The first aMark at or after aFrom, or the length.
    int Next(char16_t aMark, int aFrom)
    {
        std::vector<int>& next = this->next[Mark(aMark)];
        const int length = static_cast<int>(chars.size());
        if (next.empty()) {
            next.resize(static_cast<size_t>(length) + 1);
            next[static_cast<size_t>(length)] = length;
            for (int i = length - 1; i >= 0; --i)
                next[static_cast<size_t>(i)] = chars[static_cast<size_t>(i)] == aMark ? i : next[static_cast<size_t>(i) + 1];
        }
        return next[static_cast<size_t>(aFrom)];
    }
};

// Characters [begin, end) of a buffer; no buffer is the empty text.
struct LScriptBuilder::Stretch
{
    std::shared_ptr<Buffer> buffer;
    int begin = 0;
    int end = 0;

    int Length() const { return end - begin; }
    const char16_t* Chars() const { return buffer ? buffer->chars.data() + begin : u""; }
    Stretch Part(int aFrom, int aTo) const
    {
        Stretch part;
        if (aFrom < aTo) {
            part.buffer = buffer;
            part.begin = begin + aFrom;
            part.end = begin + aTo;
        }
        return part;
    }
    // The first aMark at or after aFrom, or -1.
    int Find(char16_t aMark, int aFrom) const
    {
        if (aFrom < 0 || aFrom >= Length())
            return -1;
        const int at = buffer->Next(aMark, begin + aFrom);
        return at < end ? at - begin : -1;
    }
    // The start of the last whole occurrence of aText, or -1.
    int FindLast(const LString& aText) const
    {
        const int n = aText.GetLength();
        const char16_t* chars = Chars();
        const char16_t* text = aText.GetChars();
        for (int i = Length() - n; i >= 0; --i) {
            int k = 0;
            while (k < n && chars[i + k] == text[k])
                ++k;
            if (k == n)
                return i;
        }
        return -1;
    }
    LString ToLString() const { return LString(Chars(), Length()); }
    static Stretch Of(const LString& aText)
    {
        Stretch stretch;
        stretch.buffer = std::make_shared<Buffer>();
        stretch.buffer->chars.assign(aText.GetChars(), static_cast<size_t>(aText.GetLength()));
        stretch.end = aText.GetLength();
        return stretch;
    }
};

namespace {

// The position of the mark that closes the one at aAt: each pass skips one
// inner pair, so pairs nested two levels deep end the group early.
template <typename Text>
int MatchIn(const Text& aText, int aAt, char16_t aOpen, char16_t aClose)
{
    int start = aAt + 1;
    for (;;) {
        const int close = aText.Find(aClose, start);
        if (close == -1)
            return -1;
        const int open = aText.Find(aOpen, start);
        if (open == -1 || close < open)
            return close;
        start = close + 1;
    }
}

} // namespace

void LScriptBuilder::AddGroup(const Stretch& aGroup)
{
    fpGroups->push_back(aGroup);
}

LScriptBuilder::Stretch LScriptBuilder::GroupAt(int aNumber)
{
    if (aNumber >= 0 && aNumber < static_cast<int>(fpGroups->size()))
        return (*fpGroups)[static_cast<size_t>(aNumber)];
    LString none;
    fpNoGroups->GetAt(aNumber, none);
    return Stretch();
}

LScriptBuilder::Stretch LScriptBuilder::ExtractGroups(const Stretch& aText, bool aBrackets)
{
    const char16_t open = aBrackets ? u'[' : u'(';
    const char16_t close = aBrackets ? u']' : u')';
    int p = aText.Find(open, 0);
    if (p == -1)
        return aText;
    // The text is written once, left to right: what lies before each group,
    // then its tag. Each search starts where the rewritten text's next
    // search would, counted in the original.
    const int length = aText.Length();
    const char16_t* chars = aText.Chars();
    auto out = std::make_shared<Buffer>();
    out->chars.reserve(static_cast<size_t>(length) + 16);
    int kept = 0; // the original's first unit not yet written
    while (p != -1) {
        const int match = MatchIn(aText, p, open, close);
        if (match == -1) {
            if (aBrackets)
                LERROR(u"MatchBracket failure. Syntax error.");
            else
                LERROR(u"MatchParenthesis failure. Syntax error.");
            LASSERT_FAILURE(u"Syntax error.");
        }
        AddGroup(match == -1 ? Stretch() : aText.Part(p + 1, match));
        // Brackets stay around the tag ('event[@0]'); a parenthesised group
        // is replaced whole ('@0&c'), and a failed one with the unit after it.
        const int upTo = aBrackets ? p + 1 : p;
        out->chars.append(chars + kept, static_cast<size_t>(upTo - kept));
        out->chars += u'@';
        for (char c : std::to_string(fGroupCounter))
            out->chars += static_cast<char16_t>(c);
        ++fGroupCounter;
        if (aBrackets)
            kept = match == -1 ? p + 1 : match;
        else
            kept = std::min(length, match == -1 ? p + 2 : match + 1);
        p = aText.Find(open, kept + (aBrackets ? 1 : 2));
    }
    out->chars.append(chars + kept, static_cast<size_t>(length - kept));
    Stretch result;
    result.end = static_cast<int>(out->chars.size());
    result.buffer = std::move(out);
    return result;
}

void LScriptBuilder::MakeErrorLeaf(LScriptOperation* apOperation)
{
    apOperation->SetOpcode(LScriptOperation::OP_VALUE);
    apOperation->SetOperandA(LNEW LScriptOperand());
    apOperation->SetOperandB(nullptr);
}

bool LScriptBuilder::BuildOperation(const LString& aText, LScriptOperation* apOperation, bool aExtract)
{
    return BuildStretch(Stretch::Of(aText), apOperation, aExtract, 0);
}

bool LScriptBuilder::BuildStretch(const Stretch& aText, LScriptOperation* apOperation, bool aExtract, unsigned aAbsent)
{
    // Each nesting level is a call, and so is each group tag: deep texts
    // would exhaust the stack.
    if (fDepth >= kMaxDepth) {
        LERROR(u"BuildOperation failure. Nesting too deep.");
        MakeErrorLeaf(apOperation);
        return true;
    }
    ++fDepth;

    if (aText.Length() == 0)
        LASSERT_FAILURE(u"BuildOperation failure. Syntax error.");
    Stretch copy = aText;
    if (aExtract)
        copy = ExtractGroups(copy, true);
    if ((aAbsent & kNoParenthesis) == 0) {
        copy = ExtractGroups(copy, false);
        // A '(' right after a new tag and one unit is passed over; without
        // one, no part of this text holds a '('.
        if (copy.Find(u'(', 0) == -1)
            aAbsent |= kNoParenthesis;
    }

    int bit = 0;
    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < fGroupSizes[g]; ++i, ++bit) {
            if ((aAbsent & (1u << bit)) != 0)
                continue;
            const int at = copy.FindLast(fOperators[g][i]);
            if (at == -1) {
                aAbsent |= 1u << bit;
                continue;
            }
            // Operands would nest one level deeper than a tree may.
            if (fDepth >= kMaxDepth) {
                LERROR(u"BuildOperation failure. Nesting too deep.");
                MakeErrorLeaf(apOperation);
                --fDepth;
                return true;
            }
            apOperation->SetOpcode(fOpcodes[g][i]);
            const int end = at + fOperators[g][i].GetLength();
            const Stretch left = copy.Part(0, at);
            const Stretch right = copy.Part(end, copy.Length());
            copy = Stretch(); // not needed below; a deep chain holds less
            if (left.Length() != 0) {
                LScriptOperation* operation = LNEW LScriptOperation();
                if (operation != nullptr) {
                    BuildStretch(left, operation, false, aAbsent);
                    apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::Operation(operation)));
                }
            }
            // Nothing after the last occurrence is this operator.
            if (right.Length() != 0) {
                LScriptOperation* operation = LNEW LScriptOperation();
                if (operation != nullptr) {
                    BuildStretch(right, operation, false, aAbsent | (1u << bit));
                    apOperation->SetOperandB(LNEW LScriptOperand(LScriptOperand::Operation(operation)));
                }
            }
            --fDepth;
            return true;
        }
    }
    BuildLeaf(copy.ToLString(), apOperation);
    --fDepth;
    return true;
}

void LScriptBuilder::BuildGroup(int aNumber, LScriptOperation* apOperation)
{
    for (int i = 0; i < fOpenGroupCount; ++i) {
        if (fOpenGroups[i] == aNumber) {
            LERROR(LString(u"BuildOperation failure. Group built inside itself: @") + aNumber);
            MakeErrorLeaf(apOperation);
            return;
        }
    }
    const Stretch group = GroupAt(aNumber);
    // One entry per BuildOperation call in progress at most, so it fits.
    fOpenGroups[fOpenGroupCount++] = aNumber;
    BuildStretch(group, apOperation, false, 0);
    --fOpenGroupCount;
}

void LScriptBuilder::BuildLeaf(const LString& aText, LScriptOperation* apOperation)
{
    char16_t first = aText.GetAt(0);
    int length = aText.GetLength();
    if (first == u'@') {
        BuildGroup(LInt(aText.Substring(1, length - 1, 0)).value, apOperation);
        return;
    }
    int at = -1;
    int opcode = LScriptOperation::OP_VALUE;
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
        const int end = length - 1;
        const LString name = GroupAt(LInt(aText.Substring(at + 1, end - at - 1, 0)).value).ToLString();
        apOperation->SetOperandA(LNEW LScriptOperand(LScriptOperand::String(name)));
        return;
    }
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

bool LScriptBuilder::MatchBracket(const LString& aText, int aIndex, LString& aOut)
{
    if (MatchPairOf(aText, aIndex, aOut, u"[", u"]"))
        return true;
    LERROR(u"MatchBracket failure. Syntax error.");
    return false;
}

bool LScriptBuilder::MatchParenthesis(const LString& aText, int aIndex, LString& aOut)
{
    if (MatchPairOf(aText, aIndex, aOut, u"(", u")"))
        return true;
    LERROR(u"MatchParenthesis failure. Syntax error.");
    return false;
}

LString LScriptBuilder::ToString() const
{
    return FormatDump("LScriptBuilder", this);
}
