// QZSaveGame: the save games in "//dataroot/game/": the list ".filelist" (per
// save a group "game" + N with its description, a fixed timestamp text and
// its thumbnail or "none") and one binary file "game" + N + ".dat" per save
// (the inventory record, then the restore block of the registered
// restorables). A save takes the first number that neither the list nor a
// file uses; it never overwrites or deletes a file it did not write.
#pragma once

#include "container/LString.h"

class LIStream;
class LPropertyList;

class QZSaveGame
{
public:
    static const char16_t* const kListPath;

    // A new list read from ".filelist" (the caller deletes it); a list that
    // cannot be loaded counts as one with no saves. Null only without memory.
    static LPropertyList* LoadList();
    // Copies every group of aOld into aNew, in order, and answers the number
    // of the new save: the first that neither names a group of aOld nor a
    // file in the save folder.
    static int NextNumber(const LPropertyList& aOld, LPropertyList& aNew);
    // "//dataroot/game/game" + N + ".dat".
    static LString GameFile(int aNumber);

    // Adds a save to the list on disk (created empty when missing) with
    // that description and thumbnail (empty: "none"). The game file is
    // written first and the list only after it, so the list never names a
    // missing file; false (logged) when either cannot be written, or when
    // the list is there but cannot be read.
    static bool Save(const LString& aDescription, const LString& aThumbnail);
    // The same with the list read before, which is not read again (null: it
    // could not be read, and counts as empty only when no file is there).
    static bool Save(const LPropertyList* apList, const LString& aDescription, const LString& aThumbnail);

    // Puts save N back: the inventory, then events, states and game clock;
    // the current clock follows "sta_selectedcase" and the skill follows the
    // options. The file is opened and sized before anything is removed: a
    // missing or unreadable file ("Unable to create game load file.")
    // leaves everything as it was and answers false. Once the file is open
    // the load goes on (true) even when its records fail to read: those
    // failures report themselves and the managers keep what they hold.
    static bool Load(int aNumber);
    // The same from a stream holding a save's bytes up to aEnd; false when
    // a record failed to read.
    static bool Read(LIStream& aStream, int aEnd);
};
