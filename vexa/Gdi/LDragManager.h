// LDragManager: the list of drop targets, in the order they were added,
// that every drag move and every drop is passed to. Targets are not owned.
// A dispatch works on a copy of the list, so a target's callback may add or
// remove targets.
#pragma once

#include "container/LVector.h"
#include "object/LBase.h"

class LDraggable;
class LIDragTarget;

class LDragManager : public LBase
{
public:
    // Made on first use and handed to the cleaner.
    static LDragManager* Get();
    ~LDragManager() override;
    LDragManager(const LDragManager&) = delete;
    LDragManager& operator=(const LDragManager&) = delete;

    // A target already listed keeps its place (true).
    bool AddTarget(LIDragTarget* apTarget);
    // False when it was not listed.
    bool RemoveTarget(LIDragTarget* apTarget);
    bool DispatchDrag(LDraggable* apDraggable);
    bool DispatchDrop(LDraggable* apDraggable);
    int GetTargetCount() const { return fTargets.GetCount(); }
    // "[LDragManager <address>]"
    LString ToString() const override;

private:
    LDragManager();
    // Copies the list and calls aStep on each target of the copy.
    void Dispatch(LDraggable* apDraggable, bool (LIDragTarget::*aStep)(LDraggable*));

    LVector fTargets;

    static LDragManager* sInstance;
};
