// LPropertyList: the in-memory form of the game's text data files, a tree of
// keyed entries each holding a property (text) or a sub-list (a group). It is
// an LHashKeyList whose values are LPropertyListElement records; the list
// owns every record and value of its tree.
//
// Text format (Parse and WriteText): 8-bit text, one entry per line; a line
// with "=" is a property (key before the first "=", value after it, neither
// trimmed), any other line opens a group; leading TABs give the nesting
// depth; "//" first on a line makes it a comment; a "\" at the end of a line
// joins the next line to it. Written text is TAB-indented with CR LF ends.
//
// Paths: "a.b.c" names entry c of group b of group a; empty parts are
// dropped. Keys containing "." are stored but not reachable by path.
//
// Contracts:
// - Getters never log: a missing key or a path through a property sets
//   *apFound (which must be given) to false; callers write their own message.
// - Add, AddAt, AddList and AddProperty take the value (or list) over when
//   they answer true; on false the caller keeps it.
// - Remove, RemoveAt, RemoveList and RemoveProperty hand the removed record
//   or value to the caller; their output variable must hold null on entry
//   (RemoveList alone accepts no output and then deletes the sub-list).
// - Sub-lists and records handed out by GetList, GetListAt, Get and GetAt
//   stay owned by the tree. Entries change through the list's operations,
//   not by writing into a record.
// - Parse and LoadFromFile build the tree in an arena (LArena) that the list
//   owns. While nothing has been added to or removed from the tree and none
//   of its texts has changed, destroying or re-parsing the list releases the
//   arena whole; otherwise every entry is deleted as usual, and whatever was
//   handed out stays valid after the list is gone.
#pragma once

#include "container/LHashKeyList.h"
#include "container/LPropertyListElement.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "container/LVectorUInt.h"

class LIStream;

class LPropertyList : public LHashKeyList
{
public:
    // Empty list (hash shift 7, case kept) with the delimiter "|".
    LPropertyList();
    // A deep copy of the whole tree, keys, order and delimiter included.
    LPropertyList(const LPropertyList& aOther);
    LPropertyList& operator=(const LPropertyList&) = delete;
    // Deletes every record and its value, sub-lists with their trees.
    ~LPropertyList() override;

    // Reads the whole file and parses it. False, with the list as it was,
    // when the file cannot be sized, opened or read in full.
    bool LoadFromFile(const LString& aPath, bool aIsVirtualPath);
    // Replaces the contents by the tree of aText; always true. A line that
    // cannot be placed where its indentation says (no such group, or a group
    // path through a property) goes into the deepest group reached, with a
    // warning naming the line.
    bool Parse(const LString& aText);
    // Writes aList at aDepth TABs of indentation; true when every write
    // succeeded. Empty keys and values write nothing and count as written.
    static bool WriteText(const LPropertyList& aList, LIStream& aStream, int aDepth);
    // The text WriteText makes of this list; answers WriteText's result.
    bool SaveToString(LString& aOut) const;

    // The property's text; empty when not found.
    LString GetProperty(const LString& aPath, bool* apFound) const;
    LString GetString(const LString& aPath, bool* apFound) const;
    // True for "true" in any letter case and for "1".
    bool GetBool(const LString& aPath, bool* apFound) const;
    // The number parsers of LFloat, LInt and LUInt; 0 when not found.
    float GetFloat(const LString& aPath, bool* apFound) const;
    int GetInt(const LString& aPath, bool* apFound) const;
    unsigned int GetUInt(const LString& aPath, bool* apFound) const;
    // The pieces between delimiters (empty pieces dropped, nothing trimmed),
    // as text or converted one by one; empty when not found.
    LVectorString GetVectorString(const LString& aPath, bool* apFound) const;
    LVectorFloat GetVectorFloat(const LString& aPath, bool* apFound) const;
    LVectorInt GetVectorInt(const LString& aPath, bool* apFound) const;
    LVectorUInt GetVectorUInt(const LString& aPath, bool* apFound) const;

    // The sub-list at the path (the list itself for a path without parts),
    // or null when a part is missing or names a property.
    LPropertyList* GetList(const LString& aPath) const;
    // The sub-list at a position, or null when that entry is a property.
    LPropertyList* GetListAt(int aIndex) const;
    LString GetKey(int aIndex) const;
    // The record of this list's entry (no path); (false, null) when absent.
    LPropertyListElement Get(const LString& aKey) const;
    LPropertyListElement GetAt(int aIndex) const;

    // Appends an entry to this list (no path).
    bool Add(const LString& aKey, const LPropertyListElement& aElement);
    // Inserts an entry at an existing position, 0..count-1.
    bool AddAt(int aIndex, const LString& aKey, const LPropertyListElement& aElement);
    // Adds apList (which must be given) as the group named by the path's last part.
    bool AddList(const LString& aPath, LPropertyList* apList);
    // Adds a copy of aValue as the property named by the path's last part.
    bool AddProperty(const LString& aPath, const LString& aValue);

    bool Remove(const LString& aKey, LPropertyListElement** oppElement);
    bool RemoveAt(int aIndex, LPropertyListElement** oppElement);
    // With oppList null the removed sub-list is deleted.
    bool RemoveList(const LString& aPath, LPropertyList** oppList);
    bool RemoveProperty(const LString& aPath, LString** oppValue);

    // The separator of vector pieces; may be longer than one unit, never empty.
    bool SetDelimiter(const LString& aDelimiter);
    const LString& GetDelimiter() const;

private:
    // Deletes every record and value and empties the keyed list; a tree
    // still as parsed goes with its arena at once.
    void DeleteEntries();
    // Closes the arena the list owns, if any.
    void ReleaseArena();
    // The record stored under aKey in this list, or null.
    LPropertyListElement* FindElement(const LString& aKey) const;
    LPropertyListElement* ElementAt(int aIndex) const;
    // The sub-list stored under aKey in this list, or null.
    LPropertyList* SubList(const LString& aKey) const;
    LPropertyList* SubList(const char16_t* apUnits, int aLength) const;
    // Walks every part of the path but the last (parts are the runs between
    // dots, empty ones dropped): the list reached, or null when a part is
    // missing or names a property, or when the path has no parts. The last
    // part is handed out as units of the path.
    const LPropertyList* WalkToLast(const LString& aPath, const char16_t** oppLast, int* opLastLength) const;
    // The list that holds the last part of the path (its key to aKey), or
    // null when the path has no parts or a group on the way is missing.
    LPropertyList* ParentOf(const LString& aPath, LString& aKey) const;
    // The record the path names and the list holding it, or null.
    LPropertyListElement* FindAtPath(const LString& aPath, LPropertyList** oppParent, LString& aKey) const;
    // The property's text object at the path, or null.
    const LString* FindProperty(const LString& aPath) const;
    // Stores a new record under aKey with the duplicate check; on refusal the
    // record (not its value) is deleted and the answer is false.
    bool Store(const LString& aKey, bool aIsList, LBase* apValue);
    // Store for the parser: the key is made from units and kept as the
    // stored key; on refusal nothing is kept (the value is deleted) and the
    // answer is false.
    template <typename Unit>
    bool StoreParsed(const Unit* apKey, int aKeyLength, bool aIsList, LBase* apValue);
    // SubList of a name given as units of the text being parsed.
    LPropertyList* SubListOfUnits(const char16_t* apUnits, int aLength) const;
    LPropertyList* SubListOfUnits(const char* apBytes, int aLength) const;
    // Parse of aLength units in place: a string's units, or a file's bytes
    // taken as 8-bit text.
    template <typename Unit>
    void ParseUnits(const Unit* apText, int aLength);
    // The line loop of ParseUnits, into the list's arena.
    template <typename Unit>
    void ParseLines(const Unit* apText, int aLength);

    // Empty until SetDelimiter: the default "|" is then shared.
    LString fDelimiter;
    // The arena of the tree this list parsed, while it holds that tree.
    LArena* fpOwnedArena = nullptr;
};
