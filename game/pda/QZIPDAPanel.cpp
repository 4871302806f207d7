/*
 * Gives a PDA page its display group and keeps the open flag in step with that group's activation.
 * The constructor hangs the inactive group under the PDA group when a PDA exists, and the
 * destructor undoes this. The wheel helpers pass mouse listening and scrolling through to the
 * mouse and the PDA.
 */
#include "pda/QZIPDAPanel.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LScrollBar.h"
#include "Input/LMouse.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"

QZIPDAPanel::QZIPDAPanel(const LString& aId) : fpGroup(nullptr), fId(aId), fOpen(false)
{
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return;
    fpGroup->SetId(aId);
    fpGroup->SetActive(false);
    // The PDA's Create builds the panels after its static pointer is set, so
    // Get answers the PDA being built here rather than making another.
    if (QZPDA* pda = QZPDA::GetExisting()) {
        if (LDisplayGroup* group = pda->GetGroup())
            group->AddMember(fpGroup, true);
    }
}

QZIPDAPanel::~QZIPDAPanel()
{
    if (fpGroup != nullptr) {
        // The group leaves its parent before it is deleted, so the parent keeps no pointer to a
        // dead group.
        if (LDisplayGroup* parent = fpGroup->GetGroup())
            parent->RemoveMember(fpGroup);
        delete fpGroup;
    }
}

LString QZIPDAPanel::ToString() const
{
    return FormatDump("QZIPDAPanel", this);
}

bool QZIPDAPanel::Close()
{
    if (fpGroup == nullptr || !fpGroup->SetActive(false))
        return false;
    fOpen = false;
    return true;
}

bool QZIPDAPanel::Open()
{
    if (fpGroup == nullptr || !fpGroup->SetActive(true))
        return false;
    fOpen = true;
    return true;
}

void QZIPDAPanel::ListenToWheel(LMouseListener* apListener, bool aListen, bool& aListening)
{
    if (aListen == aListening)
        return;
    // Stopping asks for an existing mouse only. Without a mouse the flag keeps its old value.
    LMouse* mouse = aListen ? LMouse::Get() : LMouse::GetExisting();
    if (mouse == nullptr)
        return;
    aListening = aListen;
    if (aListen)
        mouse->AddListener(apListener, 0.0f);
    else
        mouse->RemoveListener(apListener);
}

void QZIPDAPanel::ScrollByWheel(float aDelta)
{
    if (QZPDA* pda = QZPDA::GetExisting())
        pda->ScrollByWheel(aDelta);
}
