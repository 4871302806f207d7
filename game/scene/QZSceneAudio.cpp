/*
 * Runs one scene's sounds from two parallel queues, ids and due times, kept sorted by time. Load
 * reads the scene-wide items and must succeed before the other calls do anything. SetViewpoint
 * then swaps in the viewpoint's items and calls Start, which plays the loops, queues the rest
 * after a random pause and joins the frame manager. OnFrame takes the first entry off once it is
 * due and plays its item; when that sound ends, the item calls OnItemDone, which queues it again.
 * Non-looping items replaced while still sounding wait in a third table and are deleted when they
 * end.
 */
#include "scene/QZSceneAudio.h"

#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "scene/QZSceneAudioItem.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"

#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {

float Now()
{
    // Without a timer the clock stands at 0, so an entry queued with a positive pause never comes
    // due.
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// Reads every entry of aList (may be null) into items added to aTable;
// aSkip tells which ids the options silence.
template <typename Skip>
void ReadEntries(const LPropertyList* apList, QZSceneAudio* apOwner, LHashKeyList* apTable, Skip aSkip)
{
    if (apList == nullptr)
        return;
    for (int i = 0; i < apList->GetCount(); ++i) {
        LPropertyList* entry = apList->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool found = false;
        LString id = entry->GetString(LString(u"id"), &found);
        if (found && aSkip(id))
            continue;
        QZSceneAudioItem* item = LNEW QZSceneAudioItem();
        if (item == nullptr)
            continue;
        // An entry without an id, or one the table does not take, is deleted here because nothing
        // else would own it.
        if (item->Read(*entry, apOwner) == 0 || !apTable->Insert(item->GetId(), item))
            delete item;
    }
}

} // namespace

QZSceneAudio::QZSceneAudio()
    : fpAudioList(nullptr), fpSceneItems(nullptr), fpViewpointItems(nullptr), fpFinishingItems(nullptr),
      fpQueueIds(nullptr), fpQueueTimes(nullptr), fListening(false)
{
    // Seeds the process-wide generator that both the pauses and each item's choice of sound draw
    // from.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

QZSceneAudio::~QZSceneAudio()
{
    // Leaves the frame manager first, so that OnFrame cannot run on tables that are being deleted.
    Stop();
    delete fpAudioList;
    DeleteItems(fpSceneItems);
    DeleteItems(fpViewpointItems);
    DeleteItems(fpFinishingItems);
    delete fpQueueIds;
    delete fpQueueTimes;
}

void QZSceneAudio::DeleteItems(LHashKeyList* apTable)
{
    if (apTable == nullptr)
        return;
    // The table holds untyped pointers, so each item is deleted through its own type before the
    // table goes.
    for (int i = 0; i < apTable->GetCount(); ++i)
        delete static_cast<QZSceneAudioItem*>(apTable->GetAt(i));
    delete apTable;
}

int QZSceneAudio::Load(const LString& aFolder)
{
    // A scene without "audio.txt" simply has no audio: its absence is asked
    // first, as the file system logs a failed size look-up.
    const LString path = aFolder + u"audio.txt";
    LIFileSystem* files = LIFileSystem::Get();
    if (files == nullptr || !files->DirectoryExists(path, true))
        return 0;
    fpAudioList = LNEW LPropertyList();
    if (fpAudioList == nullptr || !fpAudioList->LoadFromFile(path, true)) {
        // On failure the list is cleared again and the tables stay null, which the other methods
        // test for and then do nothing.
        delete fpAudioList;
        fpAudioList = nullptr;
        return 0;
    }
    // The three tables are made together, so later code tests one of them and takes the others as
    // present.
    fpSceneItems = LNEW LHashKeyList(7, false);
    fpViewpointItems = LNEW LHashKeyList(7, false);
    fpFinishingItems = LNEW LHashKeyList(7, false);
    QZOptions* options = QZOptions::Get();
    ReadEntries(fpAudioList->GetList(LString(u"audio.scene")), this, fpSceneItems, [options](const LString& aId) {
        // Option 3 silences the entry with the id "music", option 4 every other scene-wide entry.
        // The options are asked only while loading, so a later change does not reach items already
        // made.
        int flag = aId.EqualsIgnoreCase(u"music") ? 3 : 4;
        return options != nullptr && options->GetOption(flag) != 0;
    });
    fpQueueIds = LNEW LVectorString();
    fpQueueTimes = LNEW LVectorFloat();
    return 1;
}

void QZSceneAudio::Schedule(QZSceneAudioItem* apItem)
{
    // The due time is now plus a pause between the item's two intervals. With intervals 10 and 20,
    // r = 0.5 and a clock of 100, the pause is 15 and the time 115; in a queue of 105, 115, 130 it
    // goes to index 2, behind the equal time.
    float r = static_cast<float>(std::rand()) / 32767.0f;
    float pause = apItem->GetMinInterval() + r * (apItem->GetMaxInterval() - apItem->GetMinInterval());
    float time = Now() + pause;
    int index = 0;
    while (index < fpQueueTimes->GetCount() && (*fpQueueTimes)[index] <= time)
        ++index;
    // Both vectors take the entry at the same index, since OnFrame pairs an id with its time by
    // position alone.
    fpQueueTimes->AddAt(index, time);
    fpQueueIds->AddAt(index, apItem->GetId());
}

int QZSceneAudio::Start()
{
    if (fpQueueIds == nullptr)
        return 1;
    // The old queue is dropped whole, as it may name items of the previous viewpoint; scene-wide
    // sounds therefore draw a new pause at each viewpoint change.
    while (fpQueueIds->GetCount() > 0)
        fpQueueIds->RemoveAt(fpQueueIds->GetCount() - 1);
    while (fpQueueTimes->GetCount() > 0)
        fpQueueTimes->RemoveAt(fpQueueTimes->GetCount() - 1, nullptr);
    for (LHashKeyList* table : {fpSceneItems, fpViewpointItems}) {
        for (int i = 0; i < table->GetCount(); ++i) {
            QZSceneAudioItem* item = static_cast<QZSceneAudioItem*>(table->GetAt(i));
            if (item->IsLooping())
                item->Play();
            else
                Schedule(item);
        }
    }
    // Every viewpoint set-up starts again: the frame listener is added once.
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fListening, true);
    return 1;
}

int QZSceneAudio::SetViewpoint(const LString& aViewpoint)
{
    if (fpViewpointItems == nullptr)
        return 1;
    for (int i = 0; i < fpViewpointItems->GetCount(); ++i) {
        QZSceneAudioItem* item = static_cast<QZSceneAudioItem*>(fpViewpointItems->GetAt(i));
        if (item->IsPlaying() && !item->IsLooping()) {
            // An older item of the same id may still be finishing: it stops
            // now, so that the table holds one item per id and each end
            // deletes its own item.
            void* older = nullptr;
            if (fpFinishingItems->Remove(item->GetId(), &older))
                delete static_cast<QZSceneAudioItem*>(older);
            fpFinishingItems->Add(item->GetId(), item, true);
        } else {
            // Loops and silent items go at once; deleting a loop also ends its sound.
            delete item;
        }
    }
    // By now each item is either deleted or held by the finishing table, so the pointers left here
    // must not be used again.
    fpViewpointItems->Clear();
    // A viewpoint without entries gives a null list and leaves the table empty. The sound options
    // are not applied to viewpoint entries.
    ReadEntries(fpAudioList->GetList(LString(u"audio.") + aViewpoint), this, fpViewpointItems,
                [](const LString&) { return false; });
    return Start();
}

int QZSceneAudio::Stop()
{
    // At shut-down the frame manager may be gone already; it is not made again.
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(this), fListening, false);
    return 1;
}

QZSceneAudioItem* QZSceneAudio::FindActive(const LString& aId) const
{
    if (fpSceneItems == nullptr)
        return nullptr;
    // The scene-wide table is searched first, so its item wins when a viewpoint entry has the same
    // id.
    void* item = fpSceneItems->Find(aId);
    if (item == nullptr)
        item = fpViewpointItems->Find(aId);
    return static_cast<QZSceneAudioItem*>(item);
}

void QZSceneAudio::OnFrame()
{
    if (fpQueueTimes == nullptr || fpQueueTimes->GetCount() == 0 || !(Now() > (*fpQueueTimes)[0]))
        return;
    // The id is copied before its entry is removed. The item is not queued again here but when its
    // sound ends, so the pause counts from the end of the sound.
    LString id = (*fpQueueIds)[0];
    fpQueueTimes->RemoveAt(0, nullptr);
    fpQueueIds->RemoveAt(0);
    if (QZSceneAudioItem* item = FindActive(id))
        item->Play();
}

void QZSceneAudio::Reschedule(const LString& aId)
{
    QZSceneAudioItem* item = FindActive(aId);
    if (item == nullptr) {
        // With no active item of that id, a finishing one has played its last and is deleted
        // instead of queued.
        void* finishing = nullptr;
        if (fpFinishingItems != nullptr && fpFinishingItems->Remove(aId, &finishing))
            delete static_cast<QZSceneAudioItem*>(finishing);
        return;
    }
    // A loop that reports an end has both intervals at -1, so its due time is already past and it
    // restarts without a pause.
    Schedule(item);
}

void QZSceneAudio::OnItemDone(QZSceneAudioItem* apItem)
{
    // A finishing item is deleted even when the new viewpoint has an entry
    // of the same id, which must not be rescheduled in its place.
    if (fpFinishingItems != nullptr && fpFinishingItems->Find(apItem->GetId()) == apItem) {
        void* finishing = nullptr;
        fpFinishingItems->Remove(apItem->GetId(), &finishing);
        delete apItem;
        return;
    }
    Reschedule(apItem->GetId());
}

int QZSceneAudio::GetQueueCount() const
{
    return fpQueueIds != nullptr ? fpQueueIds->GetCount() : 0;
}

int QZSceneAudio::GetFinishingCount() const
{
    return fpFinishingItems != nullptr ? fpFinishingItems->GetCount() : 0;
}

LString QZSceneAudio::ToString() const
{
    return FormatDump("QZSceneAudio", this);
}
