// LFileSystemWinCreator: the creator "filesystem", which makes the
// file-system service LFileSystemWin (the object manager initializes it).
#pragma once

#include "object/LIObjectCreator.h"

class LFileSystemWinCreator : public LIObjectCreator
{
public:
    LFileSystemWinCreator();
    ~LFileSystemWinCreator() override;

    // "[LFileSystemWinCreator <address>]"
    LString ToString() const override;
    // A new LFileSystemWin owned by the caller, or null when it cannot be made.
    LIObject* Create() override;
};
