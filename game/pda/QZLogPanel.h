// QZLogPanel: the PDA's case log. Every Open reads "//textures/pda/logdata.txt"
// anew and lists the entries of the selected case ("case0" + the number of
// "sta_selectedcase") whose "events" script holds, oldest first: an entry's
// time is the latest time of the events it names as e[...], 0 when none has
// occurred, and equal times keep the file's order. The list is the PDA's
// scroll content while the log is open; the wheel scrolls it.
#pragma once

#include "Input/LMouseListener.h"
#include "pda/QZIPDAPanel.h"

class QZLogPanel : public QZIPDAPanel, public LMouseListener
{
public:
    QZLogPanel();
    ~QZLogPanel() override;

    // "[QZLogPanel <address>]"
    LString ToString() const override;
    // The log has no layout of its own: "NYI." and false.
    bool Setup(LPropertyList* apLayout) override;
    bool Open() override;
    bool Close() override;

    LDisplayGroup* GetLogGroup() const { return fpLogGroup; }

    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnWheel(float aDelta) override;

private:
    void ListenToWheel(bool aListen);

    LDisplayGroup* fpLogGroup;
    bool fWheelListening;
};
