// QZIPDAPanel: one page of the PDA (inventory, map, case log, phone). The
// constructor makes the panel's own group, id = panel id, inactive, inside
// the PDA group; the PDA builds each panel once (Setup with its layout list)
// and opens one at a time.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LDisplayGroup;
class LMouseListener;
class LPropertyList;

class QZIPDAPanel : public LBase
{
public:
    explicit QZIPDAPanel(const LString& aId);
    // Deletes the panel group, which leaves the PDA group.
    ~QZIPDAPanel() override;
    QZIPDAPanel(const QZIPDAPanel&) = delete;
    QZIPDAPanel& operator=(const QZIPDAPanel&) = delete;

    // "[QZIPDAPanel <address>]"
    LString ToString() const override;
    // Called once with the panel's layout, which the panel may keep.
    virtual bool Setup(LPropertyList* apLayout) = 0;
    // Deactivate / activate the panel group; the open flag follows success.
    virtual bool Close();
    virtual bool Open();

    const LString& GetID() const { return fId; }
    bool IsOpen() const { return fOpen; }
    LDisplayGroup* GetPanelGroup() const { return fpGroup; }

protected:
    // The mouse wheel of the map and the log: a listener of the mouse at
    // priority 0 while the panel is open (aListening follows), and a wheel
    // turn that scrolls the PDA's bar down (below 0) or up.
    static void ListenToWheel(LMouseListener* apListener, bool aListen, bool& aListening);
    static void ScrollByWheel(float aDelta);

    LDisplayGroup* fpGroup;
    LString fId;
    bool fOpen;
};
