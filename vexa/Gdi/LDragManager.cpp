/*
 * Calls one chosen member function on every listed drag target in turn. DispatchDrag and
 * DispatchDrop differ only in the member pointer they hand to Dispatch, and both answer true
 * whatever the targets return, even when the list is empty.
 */
#include "Gdi/LDragManager.h"

#include "Gdi/LIDragTarget.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

LDragManager* LDragManager::sInstance = nullptr;

LDragManager* LDragManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LDragManager();
    if (sInstance == nullptr) {
        LERROR(u"LDragManager creation failure.");
        return nullptr;
    }
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LDragManager::LDragManager() : fTargets(10, 10)
{
}

LDragManager::~LDragManager()
{
    if (sInstance == this)
        sInstance = nullptr;
}

LString LDragManager::ToString() const
{
    return FormatDump("LDragManager", this);
}

bool LDragManager::AddTarget(LIDragTarget* apTarget)
{
    if (apTarget == nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    // A second entry for the same target would make it receive every move and drop twice.
    if (fTargets.IndexOf(apTarget) < 0)
        fTargets.Add(apTarget);
    return true;
}

bool LDragManager::RemoveTarget(LIDragTarget* apTarget)
{
    if (apTarget == nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    return fTargets.Remove(apTarget) != 0;
}

void LDragManager::Dispatch(LDraggable* apDraggable, bool (LIDragTarget::*aStep)(LDraggable*))
{
    // The count is taken before any callback runs, so it matches the length of the copy even if a
    // callback changes fTargets. A target removed by an earlier callback is still called in this
    // round and must stay alive until the dispatch ends.
    const int count = fTargets.GetCount();
    if (count == 0)
        return;
    void** targets = nullptr;
    if (!fTargets.ToArray(&targets) || targets == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        (static_cast<LIDragTarget*>(targets[i])->*aStep)(apDraggable);
    delete[] targets;
}

bool LDragManager::DispatchDrag(LDraggable* apDraggable)
{
    Dispatch(apDraggable, &LIDragTarget::SetDragged);
    return true;
}

bool LDragManager::DispatchDrop(LDraggable* apDraggable)
{
    Dispatch(apDraggable, &LIDragTarget::Drop);
    return true;
}
