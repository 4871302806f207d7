/*
 * Copies a file or folder tree on the host's file system. SHFileOperationW resolves both paths,
 * settles the final target name and refuses a copy into the source itself, then CopyTree walks the
 * source and passes each file to CopyFileW. Results are returned as codes: 0 or an error.
 */
#include "win32/shell.h"

#include "crt/path.h"
#include "win32/files.h"
#include "win32/text.h"

#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

// Trailing slashes are dropped first, so "/a/b/" gives "b"; the root gives an empty name.
std::string BaseName(const std::string& aPath)
{
    std::string path = aPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Uses lstat, so a symbolic link whose target is missing still counts as a taken name.
bool Exists(const std::string& aPath)
{
    struct stat info;
    return lstat(aPath.c_str(), &info) == 0;
}

// "<name> - Copy", "<name> - Copy (2)", ... beside aTarget; a file keeps
// its extension at the end.
std::string CollisionFreeName(const std::string& aTarget, bool aIsFolder)
{
    std::size_t slash = aTarget.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : aTarget.substr(0, slash + 1);
    std::string name = BaseName(aTarget);
    std::string extension;
    std::size_t dot = name.find_last_of('.');
    // Only the last extension is split off: "a.tar.gz" becomes "a.tar - Copy.gz". A leading dot
    // starts no extension, so ".rc" becomes ".rc - Copy".
    if (!aIsFolder && dot != std::string::npos && dot > 0) {
        extension = name.substr(dot);
        name = name.substr(0, dot);
    }
    for (int n = 1;; ++n) {
        std::string candidate = folder + name + " - Copy" + (n > 1 ? " (" + std::to_string(n) + ")" : "") + extension;
        if (!Exists(candidate))
            return candidate;
    }
}

bool CopyFileTo(const std::string& aFrom, const std::string& aTo)
{
    std::u16string from = compat::HostToWide(aFrom);
    std::u16string to = compat::HostToWide(aTo);
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

// Calls itself for each entry, files included; a file ends the descent. stat follows symbolic
// links, so what they point to is copied.
bool CopyTree(const std::string& aFrom, const std::string& aTo, bool aRecursive)
{
    struct stat info;
    if (stat(aFrom.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return CopyFileTo(aFrom, aTo);
    // An existing folder is accepted, which merges the source into it.
    if (mkdir(aTo.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    DIR* dir = opendir(aFrom.c_str());
    if (dir == nullptr)
        return false;
    bool ok = true;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string from = aFrom + "/" + name;
        struct stat child;
        // An entry that cannot be examined, such as a dangling link, is skipped without failing
        // the copy.
        if (stat(from.c_str(), &child) != 0)
            continue;
        if (S_ISDIR(child.st_mode) && !aRecursive)
            continue;
        // The call stands before "&& ok" so that the remaining entries are still copied after one
        // has failed.
        ok = CopyTree(from, aTo + "/" + name, aRecursive) && ok;
    }
    closedir(dir);
    return ok;
}

} // namespace

int SHFileOperationW(SHFILEOPSTRUCTW* lpFileOp)
{
    if (lpFileOp == nullptr || lpFileOp->wFunc != FO_COPY || lpFileOp->pFrom == nullptr || lpFileOp->pTo == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string from = crt::ResolvePath(compat::WideToHost(lpFileOp->pFrom));
    std::string to = crt::ResolvePath(compat::WideToHost(lpFileOp->pTo));
    // BaseName copes with trailing slashes, but the joins and the prefix test below need paths
    // without them. A lone "/" is kept.
    while (from.size() > 1 && from.back() == '/')
        from.pop_back();
    while (to.size() > 1 && to.back() == '/')
        to.pop_back();

    struct stat source;
    if (from.empty() || stat(from.c_str(), &source) != 0)
        return ERROR_FILE_NOT_FOUND;
    struct stat destination;
    std::string target = to;
    // This must come before the collision test, which looks at the final name: copying "/a/b" to
    // the existing folder "/a" gives "/a/b", which is taken, and with FOF_RENAMEONCOLLISION "/a/b
    // - Copy".
    if (stat(to.c_str(), &destination) == 0 && S_ISDIR(destination.st_mode))
        target = to + "/" + BaseName(from);
    if (Exists(target) && (lpFileOp->fFlags & FOF_RENAMEONCOLLISION) != 0)
        target = CollisionFreeName(target, S_ISDIR(source.st_mode));

    // A folder copied into itself would never end.
    if (S_ISDIR(source.st_mode) && target.compare(0, from.size() + 1, from + "/") == 0)
        return ERROR_ACCESS_DENIED;

    bool recursive = (lpFileOp->fFlags & FOF_NORECURSION) == 0;
    lpFileOp->fAnyOperationsAborted = FALSE;
    return CopyTree(from, target, recursive) ? 0 : ERROR_ACCESS_DENIED;
}
