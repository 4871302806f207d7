/*
 * Writes and reads save games, keeping a text list of saves beside one binary file for each. Save
 * has NextNumber copy the old list and pick a free number, writes the game file, then adds the new
 * entry and writes the list. Load opens the game file and hands it to Read, which clears events
 * and states before it restores them. WriteGame and Read must handle the same records in the same
 * order, inventory first, because the restore block starts wherever the inventory ended.
 */
#include "menu/QZSaveGame.h"

#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "object/LRestoreManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

const char16_t* const QZSaveGame::kListPath = u"//dataroot/game/.filelist";

namespace {

// Serves both as key in the list and as stem of the file name, so the two stay matched: 3 gives
// "game3".
LString GroupName(int aNumber)
{
    LString name(u"game");
    name += aNumber;
    return name;
}

// Writes the inventory record if there is a panel, then the restore block from the current stream
// position. Failures are gathered in written, so one failed part does not keep the other from
// being written.
bool WriteGame(const LString& aPath)
{
    LFileStream stream(aPath, true);
    if (!stream.SetMode(1) || !stream.Open()) {
        LASSERT_FAILURE(u"Unable to create game save file.");
        return false;
    }
    bool written = true;
    QZInventoryPanel* panel = QZPDA::Get() != nullptr ? QZPDA::Get()->GetInventoryPanel() : nullptr;
    if (panel != nullptr)
        written = panel->Write(stream);
    // Save stands left of && so that it runs even after the inventory has failed.
    if (LRestoreManager* restore = LRestoreManager::Get())
        written = restore->Save(stream, stream.GetPosition()) && written;
    // Close comes first in the condition, so the stream is closed in either case and a failing
    // Close also counts as a failed write.
    return stream.Close() && written;
}

} // namespace

// After a failed load the list is replaced by a new one, so nothing from a partly read file stays
// in it.
LPropertyList* QZSaveGame::LoadList()
{
    LPropertyList* list = LNEW LPropertyList();
    if (list != nullptr && !list->LoadFromFile(LString(kListPath), true)) {
        delete list;
        list = LNEW LPropertyList();
    }
    return list;
}

// With "game1" and "game3" in the list and game2.dat in the folder, 1, 2 and 3 are taken and the
// answer is 4. Without a file system only the list is asked.
int QZSaveGame::NextNumber(const LPropertyList& aOld, LPropertyList& aNew)
{
    // Names of the files in the save folder: a number whose game file exists
    // is never taken, whether or not the list names it.
    LVectorString files;
    if (LIFileSystem* fileSystem = LIFileSystem::Get())
        fileSystem->ListFiles(LString(u"//dataroot/game"), files, true);
    const auto taken = [&](int aNumber) {
        if (aOld.GetList(GroupName(aNumber)) != nullptr)
            return true;
        LString name = GroupName(aNumber);
        name += u".dat";
        for (int i = 0; i < files.GetCount(); ++i) {
            if (files[i].EqualsIgnoreCase(name))
                return true;
        }
        return false;
    };
    int number = 1;
    // Counts up from 1, so the gap left by a removed save is used again. The bound keeps number
    // from overflowing.
    while (number < 0x7FFFFFFF && taken(number))
        ++number;

    // Every group the list holds is written back, in its order, whatever
    // its name, so that a damaged key loses no save.
    for (int i = 0; i < aOld.GetCount(); ++i) {
        LPropertyList* entry = aOld.GetListAt(i);
        if (entry == nullptr)
            continue;
        bool found = false;
        LString description = entry->GetProperty(LString(u"description"), &found);
        // This call overwrites found, so the test below concerns the thumbnail alone.
        LString thumbnail = entry->GetProperty(LString(u"thumbnail"), &found);
        if (!found)
            thumbnail = LString(u"none");
        // aNew gets groups of its own and aOld stays untouched. Only these three properties are
        // carried over; a new property has to be added here too, or the next save drops it from
        // the older entries.
        LPropertyList* copy = LNEW LPropertyList();
        if (copy == nullptr)
            break;
        copy->AddProperty(LString(u"description"), description);
        copy->AddProperty(LString(u"timestamp"), LString(u"Not yet implemented"));
        copy->AddProperty(LString(u"thumbnail"), thumbnail);
        if (!aNew.AddList(aOld.GetKey(i), copy))
            delete copy;
    }
    return number;
}

LString QZSaveGame::GameFile(int aNumber)
{
    LString path(u"//dataroot/game/");
    path += GroupName(aNumber);
    path += u".dat";
    return path;
}

// Creates a missing list first, so that a first save has a file to read. A failed read is passed
// on as null, not as an empty list, so that the other Save can refuse. The old list stays owned
// here and is deleted after use.
bool QZSaveGame::Save(const LString& aDescription, const LString& aThumbnail)
{
    LIFileSystem* files = LIFileSystem::Get();
    const LString listPath(kListPath);
    if (files != nullptr && !files->FileExists(listPath, true))
        files->CreateFile(listPath, true);

    LPropertyList* old = LNEW LPropertyList();
    if (old == nullptr)
        return false;
    const bool read = old->LoadFromFile(listPath, true);
    const bool saved = Save(read ? old : nullptr, aDescription, aThumbnail);
    delete old;
    return saved;
}

bool QZSaveGame::Save(const LPropertyList* apList, const LString& aDescription, const LString& aThumbnail)
{
    LIFileSystem* files = LIFileSystem::Get();
    const LString listPath(kListPath);
    // A list that is there but could not be read would be replaced by one
    // without its saves: nothing is saved.
    if (apList == nullptr && files != nullptr && files->FileExists(listPath, true)) {
        LERROR(u"Error opening .filelist file during save");
        return false;
    }
    LPropertyList none;
    LPropertyList list;
    // One call does two jobs: it picks the number and fills list with the older saves, to which
    // the new entry is added below.
    const int number = NextNumber(apList != nullptr ? *apList : none, list);

    const LString gameFile = GameFile(number);
    // Stops before the list is touched, so a failed game file leaves the saves on disk as they
    // were.
    if (!WriteGame(gameFile))
        return false;

    LPropertyList* entry = LNEW LPropertyList();
    if (entry == nullptr)
        return false;
    entry->AddProperty(LString(u"description"), aDescription);
    entry->AddProperty(LString(u"timestamp"), LString(u"Not yet implemented"));
    entry->AddProperty(LString(u"thumbnail"), aThumbnail.GetLength() > 0 ? aThumbnail : LString(u"none"));
    if (!list.AddList(GroupName(number), entry))
        delete entry;

    LFileStream stream(listPath, true);
    if (!stream.SetMode(1) || !stream.Open()) {
        LERROR(u"Error opening .filelist file during save");
        // The list keeps naming only the saves it named before; the game
        // file was made by this save, under a number no file had.
        if (files != nullptr)
            files->DeleteFile(gameFile, true);
        return false;
    }
    const bool written = LPropertyList::WriteText(list, stream, 0);
    // Close runs before written is looked at, so the stream is closed even after a failed write.
    return stream.Close() && written;
}

bool QZSaveGame::Load(int aNumber)
{
    const LString path = GameFile(aNumber);
    LIFileSystem* files = LIFileSystem::Get();
    // -1 marks a missing file. The size is also handed to Read as the end of the restore block.
    const int size = files != nullptr && files->FileExists(path, true) ? files->GetFileSize(path, true) : -1;
    LFileStream stream(path, true);
    if (size < 0 || !stream.SetMode(0) || !stream.Open()) {
        LASSERT_FAILURE(u"Unable to create game load file.");
        return false;
    }
    // Reads that fail report themselves; the states and events are gone by
    // then, so the load goes on with what the managers hold.
    Read(stream, size);
    return true;
}

// Old events and states go first so that they do not mix with the restored ones. The clock and the
// skill follow only after the restore, as they depend on or replace what it brought back. Without
// a state manager neither is set and the answer is false.
bool QZSaveGame::Read(LIStream& aStream, int aEnd)
{
    if (LEventManager* events = LEventManager::Get())
        events->RemoveAllEvents();
    if (LStateManager* states = LStateManager::Get())
        states->RemoveAllStates();

    bool read = true;
    QZInventoryPanel* panel = QZPDA::Get() != nullptr ? QZPDA::Get()->GetInventoryPanel() : nullptr;
    if (panel != nullptr)
        read = panel->Read(aStream);
    // Load is called first, so a failed inventory does not keep the other records from being
    // restored.
    if (LRestoreManager* restore = LRestoreManager::Get())
        read = restore->Load(aStream, aStream.GetPosition(), aEnd) && read;

    LStateManager* states = LStateManager::Get();
    if (states == nullptr)
        return false;
    LIState* selected = states->GetState(LString(u"sta_selectedcase"));
    // The value is read as a float only after type 2 and a value are confirmed; the cast below
    // relies on that. A value of 3.0 selects clock 3.
    if (selected != nullptr && selected->GetType() == 2 && selected->GetValue() != nullptr && LGameClock::Get() != nullptr) {
        // Clock N belongs to case N; a value no int can hold leaves the clock alone.
        int clock = 0;
        if (QZWholeNumber(*static_cast<const float*>(selected->GetValue()), clock))
            LGameClock::Get()->SetCurrentClock(clock);
    }
    static const char16_t* const kSkills[] = {u"easy", u"medium", u"hard"};
    const int skill = QZOptions::Get() != nullptr ? QZOptions::Get()->GetSkill() : 1;
    // Overwrites the skill that came with the save by the player's present option. A number
    // outside 0 to 2 falls back to index 1, "medium".
    states->SetState(LString(u"sta_currentskillsetting"), LString(u"string"),
                     LString(kSkills[skill >= 0 && skill <= 2 ? skill : 1]), true);
    return read;
}
