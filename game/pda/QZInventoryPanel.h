// QZInventoryPanel: the PDA's inventory of 16 subpanels and the items the
// player holds. Write and Read carry its save record: per subpanel an int32
// item count, then per item an int32 space index and the item id string; Read
// empties each subpanel before its items are added again and stops at the
// first value it cannot read.
#pragma once

#include "pda/QZIPDAPanel.h"

class LIStream;

class QZInventoryPanel : public QZIPDAPanel
{
public:
    static constexpr int kSubpanelCount = 16;

    QZInventoryPanel() : QZIPDAPanel(LString(u"inventory")) {}
    bool Setup(LPropertyList* apLayout) override;
    // Adds the item of that id from the case's item list; false when it
    // cannot be added.
    bool AddItem(const LString& aItemId);
    bool Write(LIStream& aStream);
    bool Read(LIStream& aStream);
    // Drops every item.
    void Clear();
};
