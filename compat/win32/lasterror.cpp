/*
 * Keeps one last error code per thread and fills it either with a given code or by translating a
 * POSIX errno. ENOENT needs a look at the disk to tell a missing file from a missing folder.
 */
#include "win32/lasterror.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace {

thread_local DWORD sLastError = ERROR_SUCCESS;

// Tells code 2 from code 3: for "/a/b/c.txt" it tests "/a/b", for "/x" the root. A null path or
// one without a slash counts as having its parent, so ENOENT then gives 2.
bool ParentFolderExists(const char* aPath)
{
    std::string path = aPath != nullptr ? aPath : "";
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true; // the current folder
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

DWORD GetLastError()
{
    return sLastError;
}

void SetLastError(DWORD aCode)
{
    sLastError = aCode;
}

namespace compat {

void SetLastErrorFromErrno(int aErrno, const char* aPath)
{
    DWORD code;
    switch (aErrno) {
    case ENOENT: code = ParentFolderExists(aPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND; break;
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EISDIR: code = ERROR_ACCESS_DENIED; break;
    case EEXIST: code = ERROR_FILE_EXISTS; break;
    case ENOTEMPTY: code = ERROR_DIR_NOT_EMPTY; break;
    case ENOSPC: code = ERROR_DISK_FULL; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    default: code = ERROR_GEN_FAILURE; break;
    }
    sLastError = code;
}

} // namespace compat
