#include "container/LPropertyList.h"

#include "container/LFloat.h"
#include "container/LInt.h"
#include "container/LUInt.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

namespace {

const int kHashShift = 7;

// Lines that carry nothing: blank ones, comments ("//" first after any
// indentation) and lines that begin with a CR or LF.
bool IsSkipped(const LString& aLine, const LString& aTrimmed)
{
    if (aTrimmed.GetLength() == 0)
        return true;
    if (aTrimmed.GetLength() >= 2 && aTrimmed.GetChars()[0] == u'/' && aTrimmed.GetChars()[1] == u'/')
        return true;
    const char16_t first = aLine.GetChars()[0];
    return first == u'\r' || first == u'\n';
}

bool EndsWithBackslash(const LString& aText)
{
    return aText.GetLength() > 0 && aText.GetChars()[aText.GetLength() - 1] == u'\\';
}

LString WithoutLastUnit(const LString& aText)
{
    return aText.Substring(0, aText.GetLength() - 1, 0);
}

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

} // namespace

LPropertyList::LPropertyList() : LHashKeyList(kHashShift, false)
{
    SetDelimiter(LString(u"|"));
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
    for (int i = 0; i < GetCount(); ++i) {
        LPropertyListElement* record = static_cast<LPropertyListElement*>(LHashKeyList::GetAt(i));
        if (record != nullptr) {
            delete record->value;
            delete record;
        }
    }
    Clear();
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
    LString text(bytes);
    delete[] bytes;
    return Parse(text);
}

bool LPropertyList::Parse(const LString& aText)
{
    if (GetCount() > 0)
        DeleteEntries();

    LVectorString lines;
    aText.Split(LString(u"\n"), lines);
    LVectorString groupPath;
    const int lineCount = lines.GetCount();
    for (int i = 0; i < lineCount; ++i) {
        LString raw = lines[i];
        LString line = raw;
        line.TrimRight();
        LString trimmed = line;
        trimmed.TrimLeft();
        if (IsSkipped(raw, trimmed))
            continue;

        while (i + 1 < lineCount && EndsWithBackslash(trimmed)) {
            line = WithoutLastUnit(line);
            trimmed = WithoutLastUnit(trimmed);
            LString next = lines[++i];
            LString nextTrimmed = next;
            nextTrimmed.TrimRight();
            nextTrimmed.TrimLeft();
            if (IsSkipped(next, nextTrimmed))
                continue;
            line += nextTrimmed;
            trimmed += nextTrimmed;
        }

        int depth = 0;
        while (depth < line.GetLength() && line.GetChars()[depth] == u'\t')
            ++depth;
        line.TrimLeft();

        // Follow the group path down to the line's depth; a path that ends
        // early or runs through a property leaves the line in the deepest
        // group reached.
        LPropertyList* target = this;
        int reached = 0;
        while (reached < depth && reached < groupPath.GetCount()) {
            LPropertyList* group = target->SubList(groupPath[reached]);
            if (group == nullptr)
                break;
            target = group;
            ++reached;
        }
        if (reached < depth)
            LWARNING(LString(u"No group at the depth of line: ") + line);

        const int equals = line.Find(u"=", 0);
        if (equals >= 0) {
            LString* value = LNEW LString(line.Substring(equals + 1, line.GetLength() - equals - 1, 0));
            if (value == nullptr || !target->Store(line.Substring(0, equals, 0), false, value))
                delete value;
            continue;
        }

        LPropertyList* group = LNEW LPropertyList();
        if (group == nullptr || !target->Store(line, true, group))
            delete group;
        if (depth == 0) {
            groupPath.Clear();
            groupPath.Add(line);
        } else if (reached < depth) {
            // The group went in at depth reached: the path below it now
            // leads to it, so its own lines follow it there.
            while (groupPath.GetCount() > reached)
                groupPath.RemoveAt(groupPath.GetCount() - 1);
            groupPath.Add(line);
        } else if (depth < groupPath.GetCount()) {
            groupPath.SetAt(depth, line);
        } else {
            groupPath.Add(line);
        }
    }
    return true;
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

LPropertyList* LPropertyList::ParentOf(const LString& aPath, LString& aKey) const
{
    LVectorString parts;
    aPath.Split(LString(u"."), parts);
    const int last = parts.GetCount() - 1;
    if (last < 0)
        return nullptr;
    const LPropertyList* list = this;
    for (int i = 0; i < last; ++i) {
        list = list->SubList(parts[i]);
        if (list == nullptr)
            return nullptr;
    }
    aKey = parts[last];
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
    LPropertyList* parent = nullptr;
    LString key;
    const LPropertyListElement* record = FindAtPath(aPath, &parent, key);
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
    GetProperty(aPath, apFound).Split(fDelimiter, pieces);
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
    LVectorString parts;
    aPath.Split(LString(u"."), parts);
    const LPropertyList* list = this;
    for (int i = 0; i < parts.GetCount(); ++i) {
        list = list->SubList(parts[i]);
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
    fDelimiter = aDelimiter;
    return true;
}
