// QZPDA: the PDA shell with its inventory, case log, map and phone panels. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZInventoryPanel;
class QZPDAListener;

class QZPDA : public LBase
{
public:
    static QZPDA* Get();

    // Takes the PDA off the screen.
    void Hide();
    // The inventory page; never null once the PDA exists.
    QZInventoryPanel* GetInventoryPanel();
    // True while the PDA is open (its display group is active).
    bool IsOpen();
    // One listener; null is refused with "SetListener failure. NULL arg.".
    bool SetListener(QZPDAListener* apListener);
    // Cleared only when it is the listener set.
    void RemoveListener(QZPDAListener* apListener);
    void Minimize(bool aAnimated);
};
