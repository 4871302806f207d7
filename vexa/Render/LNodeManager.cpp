/*
 * Draws registered node groups in the order they were added and finds them by name through one
 * shared instance. Get makes that instance on first use and passes it to the cleaner, and the
 * destructor resets the shared pointer. AddGroup files a group under the name it has at that
 * moment, so a later lookup or removal must use that name.
 */
#include "Render/LNodeManager.h"

#include "Render/LNodeGroup.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

LNodeManager* LNodeManager::sInstance = nullptr;

LNodeManager* LNodeManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LNodeManager* manager = LNEW LNodeManager();
    if (manager == nullptr) {
        LERROR(u"LNodeManager creation failure.");
        return nullptr;
    }
    // Stored before the cleaner is asked for, so a nested Get would find this manager instead of
    // making a second.
    sInstance = manager;
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(manager);
    return manager;
}

LNodeManager::LNodeManager() : fGroups(7, false) {}

LNodeManager::~LNodeManager()
{
    fGroups.Clear();
    if (sInstance == this)
        sInstance = nullptr;
}

LString LNodeManager::ToString() const
{
    return FormatDump("LNodeManager", this);
}

bool LNodeManager::AddGroup(LNodeGroup* apGroup)
{
    if (apGroup == nullptr) {
        LERROR(u"AddGroup failure. Null arg.");
        return false;
    }
    if (apGroup->GetName().GetLength() == 0) {
        LERROR(u"AddGroup failure. No id found.");
        return false;
    }
    if (fGroups.Find(apGroup->GetName()) != nullptr) {
        LERROR(LString(u"AddGroup failure. ID:") + apGroup->GetName());
        return false;
    }
    // A key may hash to 0, so success is read from the count.
    const int before = fGroups.GetCount();
    fGroups.Add(apGroup->GetName(), apGroup, true);
    return fGroups.GetCount() == before + 1;
}

LNodeGroup* LNodeManager::GetGroup(const LString& aName) const
{
    return static_cast<LNodeGroup*>(fGroups.Find(aName));
}

bool LNodeManager::RemoveGroup(const LString& aName, LNodeGroup** opGroup)
{
    if (opGroup == nullptr || *opGroup != nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    // IndexOf settles absence first, so true can come with *opGroup still null; a caller must test
    // the pointer.
    if (fGroups.IndexOf(aName) == -1)
        return true;
    void* value = nullptr;
    const bool removed = fGroups.Remove(aName, &value);
    *opGroup = static_cast<LNodeGroup*>(value);
    return removed;
}

bool LNodeManager::Render()
{
    bool ok = true;
    for (int i = 0; i < fGroups.GetCount(); ++i)
        ok = static_cast<LNodeGroup*>(fGroups[i])->Render() && ok;
    return ok;
}
