// QZMapPanel: the PDA's case map with its travel tags.
#pragma once

#include "pda/QZIPDAPanel.h"

class QZMapPanel : public QZIPDAPanel
{
public:
    QZMapPanel() : QZIPDAPanel(LString(u"map")) {}
    bool Setup(LPropertyList* apLayout) override;
};
