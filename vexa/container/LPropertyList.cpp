#include "container/LPropertyList.h"

#include "container/LFloat.h"
#include "container/LInt.h"
#include "container/LUInt.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const int kHashShift = 7;

// The parser reads the text in place: 16-bit units of a string, or the
// 8-bit bytes of a file, each of which stands for the unit it widens to.
template <typename Unit>
bool IsBlank(Unit aUnit)
{
    return aUnit == '\t' || aUnit == '\n' || aUnit == '\r' || aUnit == ' ';
}

// A run of units inside the text being parsed.
template <typename Unit>
struct Span
{
    const Unit* units;
    int length;
};

template <typename Unit>
Span<Unit> TrimEnd(Span<Unit> aSpan)
{
    while (aSpan.length > 0 && IsBlank(aSpan.units[aSpan.length - 1]))
        --aSpan.length;
    return aSpan;
}

template <typename Unit>
Span<Unit> TrimStart(Span<Unit> aSpan)
{
    while (aSpan.length > 0 && IsBlank(aSpan.units[0])) {
        ++aSpan.units;
        --aSpan.length;
    }
    return aSpan;
}

// Lines that carry nothing: blank ones, comments ("//" first after any
// indentation) and lines that begin with a CR or LF.
template <typename Unit>
bool IsSkipped(Span<Unit> aRaw, Span<Unit> aTrimmed)
{
    if (aTrimmed.length == 0)
        return true;
    if (aTrimmed.length >= 2 && aTrimmed.units[0] == '/' && aTrimmed.units[1] == '/')
        return true;
    return aRaw.units[0] == '\r' || aRaw.units[0] == '\n';
}

// Position of the first LF or zero unit at or after aFrom, or aLength.
// Eight UTF-16 units or sixteen bytes are tested at once where SSE2 exists.
inline int FindBreakOrZero(const char16_t* apText, int aFrom, int aLength)
{
    int i = aFrom;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i zero = _mm_setzero_si128();
    for (; aLength - i >= 8; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(apText + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, lf), _mm_cmpeq_epi16(units, zero)));
        if (mask != 0)
            return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; i < aLength; ++i) {
        if (apText[i] == '\n' || apText[i] == 0)
            return i;
    }
    return aLength;
}

inline int FindBreakOrZero(const char* apText, int aFrom, int aLength)
{
    int i = aFrom;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    for (; aLength - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(apText + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, zero)));
        if (mask != 0)
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; i < aLength; ++i) {
        if (apText[i] == '\n' || apText[i] == 0)
            return i;
    }
    return aLength;
}

// The pieces of a text between LFs, empty pieces skipped.
template <typename Unit>
class Lines
{
public:
    Lines(const Unit* apText, int aLength) : fpText(apText), fLength(aLength), fPosition(0) { SkipBreaks(); }

    bool AtEnd() const { return fPosition >= fLength; }

    // The next piece, up to its first zero unit if it holds one (a piece
    // is read as a text).
    Span<Unit> Next()
    {
        const int start = fPosition;
        const int end = FindBreakOrZero(fpText, start, fLength);
        fPosition = end;
        if (end < fLength && fpText[end] == 0) {
            // The rest of the piece after its zero is dropped.
            while (fPosition < fLength && fpText[fPosition] != '\n')
                ++fPosition;
        }
        Span<Unit> piece = {fpText + start, end - start};
        SkipBreaks();
        return piece;
    }

private:
    void SkipBreaks()
    {
        while (fPosition < fLength && fpText[fPosition] == '\n')
            ++fPosition;
    }

    const Unit* fpText;
    int fLength;
    int fPosition;
};

// A growable run of units for lines joined by a trailing backslash.
template <typename Unit>
class JoinBuffer
{
public:
    JoinBuffer() = default;
    JoinBuffer(const JoinBuffer&) = delete;
    JoinBuffer& operator=(const JoinBuffer&) = delete;
    ~JoinBuffer() { delete[] fpUnits; }

    void Assign(Span<Unit> aSpan)
    {
        fLength = 0;
        Append(aSpan);
    }

    void Append(Span<Unit> aSpan)
    {
        if (fLength + aSpan.length > fCapacity) {
            int capacity = 2 * (fLength + aSpan.length) + 64;
            Unit* units = LNEW Unit[capacity];
            if (units == nullptr)
                return;
            for (int i = 0; i < fLength; ++i)
                units[i] = fpUnits[i];
            delete[] fpUnits;
            fpUnits = units;
            fCapacity = capacity;
        }
        for (int i = 0; i < aSpan.length; ++i)
            fpUnits[fLength + i] = aSpan.units[i];
        fLength += aSpan.length;
    }

    void DropLast() { --fLength; }
    Span<Unit> All() const { return Span<Unit>{fpUnits, fLength}; }

private:
    Unit* fpUnits = nullptr;
    int fLength = 0;
    int fCapacity = 0;
};

// The parts of a dotted path in turn: the runs between dots, empty ones
// dropped.
class PathParts
{
public:
    explicit PathParts(const LString& aPath) : fpUnits(aPath.GetChars()), fLength(aPath.GetLength()), fPosition(0) {}

    bool Next(Span<char16_t>& aPart)
    {
        while (fPosition < fLength && fpUnits[fPosition] == u'.')
            ++fPosition;
        if (fPosition >= fLength)
            return false;
        const int start = fPosition;
        while (fPosition < fLength && fpUnits[fPosition] != u'.')
            ++fPosition;
        aPart = Span<char16_t>{fpUnits + start, fPosition - start};
        return true;
    }

private:
    const char16_t* fpUnits;
    int fLength;
    int fPosition;
};

// The text's low bytes; an empty text writes nothing, which is not a failure
// (a property may have an empty key or value).
bool WriteNarrow(LIStream& aStream, const LString& aText)
{
    if (aText.GetLength() == 0)
        return true;
    char* bytes = nullptr;
    if (!aText.ToAnsi(&bytes))
        return false;
    bool written = aStream.WriteCharString(bytes);
    delete[] bytes;
    return written;
}

bool WriteLineEnd(LIStream& aStream)
{
    bool written = aStream.WriteCharString("\r");
    return aStream.WriteCharString("\n") && written;
}

template <typename Vector, typename Box>
Vector ConvertPieces(const LVectorString& aPieces)
{
    Vector numbers;
    for (int i = 0; i < aPieces.GetCount(); ++i)
        numbers.Add(Box(aPieces[i]).value);
    return numbers;
}

// A new string of the units (bytes widen as 8-bit text does), in the arena
// when one is given.
LString* NewText(const char16_t* apUnits, int aLength, LArena* apArena = nullptr)
{
    return LString::NewCopy(apUnits, aLength, apArena);
}

LString* NewText(const char* apBytes, int aLength, LArena* apArena = nullptr)
{
    return LString::NewWidened(apBytes, aLength, apArena);
}

// Memory a parsed tree takes per unit of text, for sizing its arena's first
// chunk: keys and values as UTF-16 strings, records, and the lists' arrays.
constexpr std::size_t kTreeBytesPerUnit = 5;

} // namespace

// The delimiter of every list that was given no other: a list keeps its
// own delimiter text only once SetDelimiter gives it one.
static const LString& DefaultDelimiter()
{
    static const LString sDefault(u"|");
    return sDefault;
}

LPropertyList::LPropertyList() : LHashKeyList(kHashShift, false) {}

const LString& LPropertyList::GetDelimiter() const
{
    return fDelimiter.GetLength() > 0 ? fDelimiter : DefaultDelimiter();
}

LPropertyList::LPropertyList(const LPropertyList& aOther)
    : LHashKeyList(aOther.GetHashShift(), aOther.GetIgnoreCase()), fDelimiter(aOther.fDelimiter)
{
    // Entries are appended in position order and the index sorted once, so
    // the copy keeps the order and every entry of the original, even keys
    // that compare equal after a change of the case rule.
    for (int i = 0; i < aOther.GetCount(); ++i) {
        const LPropertyListElement* source = aOther.ElementAt(i);
        LBase* value = nullptr;
        if (source->value != nullptr) {
            if (source->isList)
                value = LNEW LPropertyList(*static_cast<const LPropertyList*>(source->value));
            else
                value = LNEW LString(*static_cast<const LString*>(source->value));
            if (value == nullptr)
                LASSERT_FAILURE(u"");
        }
        LPropertyListElement* record = LNEW LPropertyListElement(source->isList, value);
        if (record == nullptr) {
            LASSERT_FAILURE(u"");
            delete value;
            continue;
        }
        LHashKeyList::Add(aOther.GetKeys()[i], record, false);
    }
    if (GetCount() > 0)
        Sort();
}

LPropertyList::~LPropertyList()
{
    DeleteEntries();
}

void LPropertyList::DeleteEntries()
{
    if (fpOwnedArena != nullptr && fpOwnedArena->IsIntact()) {
        // Nothing left the parsed tree and nothing joined it: every record,
        // value, key, sub-list and array of it lies in the arena, which goes
        // as a whole.
        AbandonEntries();
    } else {
        // Newest first: the allocator then hands the blocks out again in the
        // order they were first made, which keeps a rebuild walking memory
        // forward.
        for (int i = GetCount() - 1; i >= 0; --i) {
            LPropertyListElement* record = static_cast<LPropertyListElement*>(LHashKeyList::GetAt(i));
            if (record != nullptr) {
                delete record->value;
                delete record;
            }
        }
        Clear();
    }
    ReleaseArena();
}

void LPropertyList::ReleaseArena()
{
    if (fpOwnedArena == nullptr)
        return;
    LArena* arena = fpOwnedArena;
    fpOwnedArena = nullptr;
    UseArena(nullptr);
    arena->Close();
}

LPropertyListElement* LPropertyList::FindElement(const LString& aKey) const
{
    return static_cast<LPropertyListElement*>(Find(aKey));
}

LPropertyList* LPropertyList::SubList(const LString& aKey) const
{
    const LPropertyListElement* record = FindElement(aKey);
    return record != nullptr && record->isList ? static_cast<LPropertyList*>(record->value) : nullptr;
}

LPropertyList* LPropertyList::SubList(const char16_t* apUnits, int aLength) const
{
    const LPropertyListElement* record = static_cast<LPropertyListElement*>(FindUnits(apUnits, aLength));
    return record != nullptr && record->isList ? static_cast<LPropertyList*>(record->value) : nullptr;
}

LPropertyListElement* LPropertyList::ElementAt(int aIndex) const
{
    return static_cast<LPropertyListElement*>(LHashKeyList::GetAt(aIndex));
}

bool LPropertyList::LoadFromFile(const LString& aPath, bool aIsVirtualPath)
{
    LFileStream stream(aPath, aIsVirtualPath);
    LIFileSystem* fileSystem = LIFileSystem::Get();
    const int size = fileSystem != nullptr ? fileSystem->GetFileSize(aPath, aIsVirtualPath) : -1;
    if (!stream.Open())
        return false;
    if (size < 0) {
        stream.Close();
        return false;
    }
    char* bytes = LNEW char[size + 1];
    if (bytes == nullptr) {
        stream.Close();
        return false;
    }
    const bool read = stream.Read(size, bytes);
    stream.Close();
    if (!read) {
        // A file that shrank since it was sized would otherwise be parsed
        // with a tail of stale bytes.
        delete[] bytes;
        LERROR(LString(u"LoadFromFile failure. Short read: ") + aPath);
        return false;
    }
    bytes[size] = 0;
    // The bytes are parsed in place, each read as the unit it widens to; the
    // text ends at the first zero byte.
    ParseUnits(bytes, static_cast<int>(std::strlen(bytes)));
    delete[] bytes;
    return true;
}

bool LPropertyList::Parse(const LString& aText)
{
    ParseUnits(aText.GetChars(), aText.GetLength());
    return true;
}

template <typename Unit>
void LPropertyList::ParseUnits(const Unit* apText, int aLength)
{
    // An emptied list still holds the arrays its entries were in: they go
    // too, so the new tree holds nothing that its arena does not.
    if (GetCount() > 0) {
        DeleteEntries();
    } else {
        ReleaseEmptyStorage();
        ReleaseArena();
    }

    // The tree is built in an arena of its own, which the list owns. A list
    // inside a tree built in another arena then holds a list that the other
    // arena does not: that tree's owner must walk it to reach this one.
    if (GetArena() != nullptr)
        GetArena()->Touch();
    fpOwnedArena = LArena::Create(static_cast<std::size_t>(aLength) * kTreeBytesPerUnit);
    UseArena(fpOwnedArena);
    ParseLines(apText, aLength);
    if (fpOwnedArena != nullptr)
        fpOwnedArena->Seal();
}

template <typename Unit>
void LPropertyList::ParseLines(const Unit* apText, int aLength)
{
    LArena* arena = fpOwnedArena;

    // One pass over the text in place. The group path keeps, for each
    // level, the group's name (units of the text, or a copy for a name made
    // of joined lines) and the list that the walk through the names up to it
    // reached, so a line finds its group without a lookup per level; entries
    // are only added while parsing, so a list once reached stays the one
    // reached until the path changes at or above it. A level whose list is
    // not known (null) is looked up by its name when a line walks through it.
    struct Level
    {
        const Unit* units;
        int length;
        LPropertyList* list;
    };
    std::vector<Level> path;
    path.reserve(16);
    std::vector<std::vector<Unit>> joinedNames;
    JoinBuffer<Unit> joined;
    Lines<Unit> lines(apText, aLength);
    while (!lines.AtEnd()) {
        const Span<Unit> raw = lines.Next();
        Span<Unit> line = TrimEnd(raw);
        Span<Unit> trimmed = TrimStart(line);
        if (IsSkipped(raw, trimmed))
            continue;

        bool isJoined = false;
        if (!lines.AtEnd() && trimmed.units[trimmed.length - 1] == u'\\') {
            // The trimmed text is the line without its leading blanks, so
            // both lose and gain the same units at their end.
            const int lead = line.length - trimmed.length;
            joined.Assign(line);
            int trimmedLength = trimmed.length;
            while (!lines.AtEnd() && trimmedLength > 0 && joined.All().units[joined.All().length - 1] == u'\\') {
                joined.DropLast();
                --trimmedLength;
                const Span<Unit> next = lines.Next();
                const Span<Unit> nextTrimmed = TrimStart(TrimEnd(next));
                if (IsSkipped(next, nextTrimmed))
                    continue;
                joined.Append(nextTrimmed);
                trimmedLength += nextTrimmed.length;
            }
            line = joined.All();
            trimmed = Span<Unit>{line.units + lead, trimmedLength};
            isJoined = true;
            // A backslash followed only by blank or comment lines leaves
            // nothing: the joined line is skipped like a blank one.
            if (trimmed.length == 0)
                continue;
        }

        int depth = 0;
        while (depth < line.length && line.units[depth] == '\t')
            ++depth;
        const Span<Unit> text = TrimStart(line);

        // Follow the group path down to the line's depth; a path that ends
        // early or runs through a property leaves the line in the deepest
        // group reached.
        LPropertyList* target = this;
        int reached = 0;
        const int levels = static_cast<int>(path.size());
        while (reached < depth && reached < levels) {
            Level& level = path[static_cast<std::size_t>(reached)];
            if (level.list == nullptr) {
                level.list = target->SubListOfUnits(level.units, level.length);
                if (level.list == nullptr)
                    break;
            }
            target = level.list;
            ++reached;
        }
        if (reached < depth) {
            LString* shown = NewText(text.units, text.length);
            LWARNING(LString(u"No group at the depth of line: ") + (shown != nullptr ? *shown : LString()));
            delete shown;
        }

        int equals = 0;
        while (equals < text.length && text.units[equals] != '=')
            ++equals;
        if (equals < text.length) {
            LString* value = NewText(text.units + equals + 1, text.length - equals - 1, arena);
            if (value != nullptr)
                target->StoreParsed(text.units, equals, false, value);
            continue;
        }

        LPropertyList* group = LArenaNew<LPropertyList>(arena);
        bool stored = false;
        if (group != nullptr) {
            group->UseArena(arena);
            stored = target->StoreParsed(text.units, text.length, true, group);
        }
        // The path keeps the name; a name of joined lines is copied, since
        // the next joined line reuses their buffer. A stored group is the
        // list the name now leads to; a refused one is looked up later (the
        // entry of that name that was there first).
        Level level = {text.units, text.length, stored ? group : nullptr};
        if (isJoined) {
            joinedNames.emplace_back(text.units, text.units + text.length);
            level.units = joinedNames.back().data();
        }
        if (depth > 0 && reached == depth && depth < levels) {
            // Level d takes the name; the levels beyond it stay, but the
            // lists they led to were reached through the name replaced.
            path[static_cast<std::size_t>(depth)] = level;
            for (std::size_t k = static_cast<std::size_t>(depth) + 1; k < path.size(); ++k)
                path[k].list = nullptr;
            continue;
        }
        if (depth == 0) {
            path.clear();
        } else if (reached < depth) {
            // The group went in at depth reached: the path below it now
            // leads to it, so its own lines follow it there.
            path.resize(static_cast<std::size_t>(reached));
        }
        path.push_back(level);
    }
}

bool LPropertyList::WriteText(const LPropertyList& aList, LIStream& aStream, int aDepth)
{
    bool written = true;
    for (int i = 0; i < aList.GetCount(); ++i) {
        for (int t = 0; t < aDepth; ++t)
            written = aStream.WriteByte(9) && written;
        written = WriteNarrow(aStream, aList.GetKeys()[i]) && written;
        const LPropertyListElement* record = aList.ElementAt(i);
        if (record->isList) {
            written = WriteLineEnd(aStream) && written;
            if (record->value != nullptr)
                written = WriteText(*static_cast<const LPropertyList*>(record->value), aStream, aDepth + 1) && written;
        } else {
            written = aStream.WriteByte('=') && written;
            if (record->value != nullptr)
                written = WriteNarrow(aStream, *static_cast<const LString*>(record->value)) && written;
            written = WriteLineEnd(aStream) && written;
        }
    }
    return written;
}

bool LPropertyList::SaveToString(LString& aOut) const
{
    LMemoryStream stream(1024, -1);
    stream.Open();
    const bool written = WriteText(*this, stream, 0);
    stream.WriteByte(0);
    aOut = LString(stream.GetData());
    return written;
}

const LPropertyList* LPropertyList::WalkToLast(const LString& aPath, const char16_t** oppLast, int* opLastLength) const
{
    PathParts parts(aPath);
    Span<char16_t> part;
    if (!parts.Next(part))
        return nullptr;
    const LPropertyList* list = this;
    Span<char16_t> next;
    while (parts.Next(next)) {
        list = list->SubList(part.units, part.length);
        if (list == nullptr)
            return nullptr;
        part = next;
    }
    *oppLast = part.units;
    *opLastLength = part.length;
    return list;
}

LPropertyList* LPropertyList::ParentOf(const LString& aPath, LString& aKey) const
{
    const char16_t* last = nullptr;
    int length = 0;
    const LPropertyList* list = WalkToLast(aPath, &last, &length);
    if (list == nullptr)
        return nullptr;
    aKey = LString(last, length);
    return const_cast<LPropertyList*>(list);
}

LPropertyListElement* LPropertyList::FindAtPath(const LString& aPath, LPropertyList** oppParent, LString& aKey) const
{
    LPropertyList* parent = ParentOf(aPath, aKey);
    *oppParent = parent;
    return parent != nullptr ? parent->FindElement(aKey) : nullptr;
}

const LString* LPropertyList::FindProperty(const LString& aPath) const
{
    const char16_t* last = nullptr;
    int length = 0;
    const LPropertyList* parent = WalkToLast(aPath, &last, &length);
    if (parent == nullptr)
        return nullptr;
    const LPropertyListElement* record = static_cast<LPropertyListElement*>(parent->FindUnits(last, length));
    if (record == nullptr || record->isList)
        return nullptr;
    return static_cast<const LString*>(record->value);
}

LString LPropertyList::GetProperty(const LString& aPath, bool* apFound) const
{
    const LString* text = FindProperty(aPath);
    *apFound = text != nullptr;
    return text != nullptr ? *text : LString();
}

LString LPropertyList::GetString(const LString& aPath, bool* apFound) const
{
    return GetProperty(aPath, apFound);
}

bool LPropertyList::GetBool(const LString& aPath, bool* apFound) const
{
    const LString text = GetProperty(aPath, apFound);
    return text.EqualsIgnoreCase(u"true") || text.Equals(u"1", false);
}

float LPropertyList::GetFloat(const LString& aPath, bool* apFound) const
{
    return LFloat(GetProperty(aPath, apFound)).value;
}

int LPropertyList::GetInt(const LString& aPath, bool* apFound) const
{
    return LInt(GetProperty(aPath, apFound)).value;
}

unsigned int LPropertyList::GetUInt(const LString& aPath, bool* apFound) const
{
    return LUInt(GetProperty(aPath, apFound)).value;
}

LVectorString LPropertyList::GetVectorString(const LString& aPath, bool* apFound) const
{
    LVectorString pieces;
    GetProperty(aPath, apFound).Split(GetDelimiter(), pieces);
    return pieces;
}

LVectorFloat LPropertyList::GetVectorFloat(const LString& aPath, bool* apFound) const
{
    return ConvertPieces<LVectorFloat, LFloat>(GetVectorString(aPath, apFound));
}

LVectorInt LPropertyList::GetVectorInt(const LString& aPath, bool* apFound) const
{
    return ConvertPieces<LVectorInt, LInt>(GetVectorString(aPath, apFound));
}

LVectorUInt LPropertyList::GetVectorUInt(const LString& aPath, bool* apFound) const
{
    return ConvertPieces<LVectorUInt, LUInt>(GetVectorString(aPath, apFound));
}

LPropertyList* LPropertyList::GetList(const LString& aPath) const
{
    PathParts parts(aPath);
    Span<char16_t> part;
    const LPropertyList* list = this;
    while (parts.Next(part)) {
        list = list->SubList(part.units, part.length);
        if (list == nullptr)
            return nullptr;
    }
    return const_cast<LPropertyList*>(list);
}

LPropertyList* LPropertyList::GetListAt(int aIndex) const
{
    LPropertyListElement record = GetAt(aIndex);
    return record.isList ? static_cast<LPropertyList*>(record.value) : nullptr;
}

LString LPropertyList::GetKey(int aIndex) const
{
    LString key;
    GetKeys().GetAt(aIndex, key);
    return key;
}

LPropertyListElement LPropertyList::Get(const LString& aKey) const
{
    const LPropertyListElement* record = FindElement(aKey);
    if (record == nullptr) {
        LERROR(u"Get failure.");
        return LPropertyListElement();
    }
    return *record;
}

LPropertyListElement LPropertyList::GetAt(int aIndex) const
{
    const LPropertyListElement* record = ElementAt(aIndex);
    if (record == nullptr) {
        LERROR(u"GetAt failure.");
        return LPropertyListElement();
    }
    return *record;
}

bool LPropertyList::Store(const LString& aKey, bool aIsList, LBase* apValue)
{
    LPropertyListElement* record = LNEW LPropertyListElement(aIsList, apValue);
    if (record == nullptr)
        return false;
    // Success is read from the count: the empty key hashes to 0, the same
    // answer the keyed list gives for a refusal.
    const int before = GetCount();
    LHashKeyList::Add(aKey, record, true);
    if (GetCount() > before)
        return true;
    delete record;
    return false;
}

template <typename Unit>
bool LPropertyList::StoreParsed(const Unit* apKey, int aKeyLength, bool aIsList, LBase* apValue)
{
    LString* key = NewText(apKey, aKeyLength, GetArena());
    LPropertyListElement* record = LArenaNew<LPropertyListElement>(GetArena(), aIsList, apValue);
    const int before = GetCount();
    if (key != nullptr && record != nullptr)
        AddOwnedKey(key, record);
    if (GetCount() > before)
        return true;
    delete key;
    delete record;
    delete apValue;
    return false;
}

LPropertyList* LPropertyList::SubListOfUnits(const char16_t* apUnits, int aLength) const
{
    return SubList(apUnits, aLength);
}

LPropertyList* LPropertyList::SubListOfUnits(const char* apBytes, int aLength) const
{
    // The bytes widened as the keys read from them were.
    LString* name = NewText(apBytes, aLength);
    LPropertyList* list = name != nullptr ? SubList(name->GetChars(), name->GetLength()) : nullptr;
    delete name;
    return list;
}

bool LPropertyList::Add(const LString& aKey, const LPropertyListElement& aElement)
{
    if (Store(aKey, aElement.isList, aElement.value))
        return true;
    LERROR(u"Add failure.");
    return false;
}

bool LPropertyList::AddAt(int aIndex, const LString& aKey, const LPropertyListElement& aElement)
{
    LPropertyListElement* record = LNEW LPropertyListElement(aElement.isList, aElement.value);
    const int before = GetCount();
    if (record != nullptr)
        LHashKeyList::AddAt(aIndex, aKey, record, true);
    if (GetCount() > before)
        return true;
    delete record;
    LERROR(u"AddAt failure.");
    return false;
}

bool LPropertyList::AddList(const LString& aPath, LPropertyList* apList)
{
    if (apList == nullptr) {
        LERROR(u"Invalid args.");
        return false;
    }
    LString key;
    LPropertyList* parent = ParentOf(aPath, key);
    return parent != nullptr && parent->Store(key, true, apList);
}

bool LPropertyList::AddProperty(const LString& aPath, const LString& aValue)
{
    LString key;
    LPropertyList* parent = ParentOf(aPath, key);
    if (parent == nullptr)
        return false;
    LString* value = LNEW LString(aValue);
    if (value == nullptr)
        return false;
    if (parent->Store(key, false, value))
        return true;
    delete value;
    return false;
}

bool LPropertyList::Remove(const LString& aKey, LPropertyListElement** oppElement)
{
    if (oppElement == nullptr || *oppElement != nullptr) {
        LERROR(u"Invalid args.");
        return false;
    }
    void* record = nullptr;
    if (!LHashKeyList::Remove(aKey, &record)) {
        LERROR(u"Remove failure.");
        return false;
    }
    *oppElement = static_cast<LPropertyListElement*>(record);
    return true;
}

bool LPropertyList::RemoveAt(int aIndex, LPropertyListElement** oppElement)
{
    if (oppElement == nullptr || *oppElement != nullptr) {
        LERROR(u"Invalid args.");
        return false;
    }
    void* record = nullptr;
    if (!RemoveEntryAt(aIndex, &record))
        return false;
    *oppElement = static_cast<LPropertyListElement*>(record);
    return true;
}

bool LPropertyList::RemoveList(const LString& aPath, LPropertyList** oppList)
{
    LPropertyList* parent = nullptr;
    LString key;
    LPropertyListElement* record = FindAtPath(aPath, &parent, key);
    if (record == nullptr || !record->isList) {
        LERROR(u"RemoveList failure.");
        return false;
    }
    parent->LHashKeyList::Remove(key, nullptr);
    LPropertyList* list = static_cast<LPropertyList*>(record->value);
    delete record;
    if (oppList != nullptr)
        *oppList = list;
    else
        delete list;
    return true;
}

bool LPropertyList::RemoveProperty(const LString& aPath, LString** oppValue)
{
    if (oppValue == nullptr || *oppValue != nullptr) {
        LERROR(u"Invalid args.");
        return false;
    }
    LPropertyList* parent = nullptr;
    LString key;
    LPropertyListElement* record = FindAtPath(aPath, &parent, key);
    if (record == nullptr || record->isList) {
        LERROR(u"RemoveProperty failure.");
        return false;
    }
    parent->LHashKeyList::Remove(key, nullptr);
    *oppValue = static_cast<LString*>(record->value);
    delete record;
    return true;
}

bool LPropertyList::SetDelimiter(const LString& aDelimiter)
{
    if (aDelimiter.GetLength() == 0) {
        LERROR(u"Invalid delimiter.");
        return false;
    }
    // The delimiter's text is the list's own, released by its destructor.
    if (GetArena() != nullptr)
        GetArena()->Touch();
    fDelimiter = aDelimiter;
    return true;
}
