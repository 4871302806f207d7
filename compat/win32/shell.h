// The shell's file operation, as the file system back end copies folders.
// Only FO_COPY is carried out; the first entry of each list is used.
#pragma once

#include "win32/basetypes.h"

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400
#define FOF_NOCOPYSECURITYATTRIBS 0x0800
#define FOF_NORECURSION 0x1000

typedef WORD FILEOP_FLAGS;

struct SHFILEOPSTRUCTW
{
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom; // list of paths, each ended by a zero unit, the list by another
    LPCWSTR pTo;
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};

// FO_COPY: a source folder is copied with its files, and its subfolders
// unless FOF_NORECURSION is given, into the destination when that is an
// existing folder, else as the destination. Where the copy would land on an
// existing entry, FOF_RENAMEONCOLLISION copies under the name
// "<name> - Copy" (then "<name> - Copy (2)", ...); without it existing files
// are overwritten. Answers 0 on success, a non-zero code otherwise.
int SHFileOperationW(SHFILEOPSTRUCTW* lpFileOp);
