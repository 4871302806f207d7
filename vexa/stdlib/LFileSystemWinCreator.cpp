/*
 * Passes the name "filesystem" to the base creator and answers each Create call with a fresh
 * LFileSystemWin on which Initialize has not been called.
 */
#include "stdlib/LFileSystemWinCreator.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LFileSystemWin.h"

LFileSystemWinCreator::LFileSystemWinCreator() : LIObjectCreator(LString(u"filesystem")) {}
LFileSystemWinCreator::~LFileSystemWinCreator() = default;

LString LFileSystemWinCreator::ToString() const
{
    return FormatDump("LFileSystemWinCreator", this);
}

LIObject* LFileSystemWinCreator::Create()
{
    return LNEW LFileSystemWin();
}
