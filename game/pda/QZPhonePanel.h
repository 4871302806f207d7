// QZPhonePanel: the PDA's phone with its directory and messages.
#pragma once

#include "pda/QZIPDAPanel.h"

class QZPhonePanel : public QZIPDAPanel
{
public:
    QZPhonePanel() : QZIPDAPanel(LString(u"phone")) {}
    bool Setup(LPropertyList* apLayout) override;
};
