// LString parse and convert paths: number and boolean parsing, narrowing,
// splitting, searching, replacing, case and trimming, over the input as 8-bit
// text and as UTF-16 units.
#include "FuzzSupport.h"

#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LHashKeyList.h"
#include "container/LInt.h"
#include "container/LString.h"
#include "container/LUInt.h"
#include "container/LVectorString.h"

#include <string>

namespace {

// Runs each conversion and edit on one text. The numeric and boolean results are cast to void,
// since only reaching the parse code matters here.
void Exercise(const LString& aText)
{
    (void)LInt(aText).value;
    (void)LFloat(aText).value;
    (void)LUInt(aText).value;
    (void)LBoolean(aText).value;
    // On success ToAnsi hands over an array that the caller must free with delete[].
    char* narrow = nullptr;
    if (aText.ToAnsi(&narrow))
        delete[] narrow;
    HashString(aText, 7, true);

    LVectorString pieces;
    aText.Split(LString(u"|"), pieces);
    const int length = aText.GetLength();
    // When Split gives no piece, the searches and replacements below run with an empty pattern.
    LString first = pieces.GetCount() > 0 ? pieces[0] : LString();
    aText.Find(first, length / 3);
    aText.FindLast(first);
    LString open, close;
    open = aText.Substring(0, 1, 0);
    // For an empty text this start is -1, so Substring also meets a negative start here.
    close = aText.Substring(length - 1, 1, 0);
    LString matched;
    aText.MatchPair(open, close, 0, matched);
    // Ranges around the text's own bounds.
    for (int start : {-1, 0, length / 2, length - 1, length, length + 1})
        for (int count : {-1, 0, 1, length - start, length + 1})
            aText.Substring(start, count, 0);

    LString changed(aText);
    // With "ab|c" the first piece is "ab": this gives "<>|c", and the next line turns that into
    // "ab>|c".
    changed.Replace(first, LString(u"<>"), true);
    changed.Replace(LString(u"<"), first, false);
    changed = changed.ToUpper();
    changed = changed.ToLower();
    changed.TrimLeft();
    changed.TrimRight();
    changed += LFloat(aText).value;
    changed += LInt(aText).value;
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    Exercise(LString(text.c_str()));
    // An odd last byte is dropped: 5 bytes give 2 units.
    std::u16string units(aSize / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(apData[2 * i] | apData[2 * i + 1] << 8);
    // Only a pointer is passed, so the text ends at the first zero unit.
    Exercise(LString(units.c_str()));
}

} // namespace

VEXA_FUZZ_TARGET(Step)
