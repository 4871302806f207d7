// The calling thread's last error code, as the platform's services leave it.
// POSIX failures are mapped to the platform's codes (see SetLastErrorFromErrno).
#pragma once

#include "win32/basetypes.h"

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NO_MORE_FILES 18
#define ERROR_GEN_FAILURE 31
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_DIR_NOT_EMPTY 145

DWORD GetLastError();
void SetLastError(DWORD aCode);

namespace compat {

// Sets the last error from a POSIX errno: ENOENT gives 2, or 3 when a folder
// of aPath is missing; EACCES and EPERM 5; EEXIST 80; ENOTEMPTY 145;
// ENOTDIR 3; ENOSPC 112; anything else 31.
void SetLastErrorFromErrno(int aErrno, const char* aPath);

} // namespace compat
