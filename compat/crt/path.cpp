/*
 * Finds the host file that a path means when its letter case differs from the disk's. ResolvePath
 * returns a path that exists at once; otherwise it rebuilds it from left to right, looking up each
 * missing name in the folder resolved so far. ResolveAnsiPath converts its text first and then
 * takes the same way.
 */
#include "crt/path.h"

#include "win32/text.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// lstat does not follow links, so a symbolic link counts as existing even when its target is
// missing.
bool Exists(const std::string& aPath)
{
    struct stat info;
    return lstat(aPath.c_str(), &info) == 0;
}

bool EqualsIgnoreAsciiCase(const std::string& aLeft, const std::string& aRight)
{
    if (aLeft.size() != aRight.size())
        return false;
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        char l = aLeft[i];
        char r = aRight[i];
        if (l >= 'A' && l <= 'Z')
            l = static_cast<char>(l - 'A' + 'a');
        if (r >= 'A' && r <= 'Z')
            r = static_cast<char>(r - 'A' + 'a');
        if (l != r)
            return false;
    }
    return true;
}

// The entry of aFolder named aName in any letter case; aName when none.
// Several matches (possible on a case-sensitive disk) answer the first in
// name order, so the choice does not depend on the directory's layout.
bool FindIgnoringCase(const std::string& aFolder, const std::string& aName, std::string& aFound)
{
    DIR* dir = opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (dir == nullptr)
        return false;
    // aFound is written only on a match, so the caller keeps its own name when the answer is
    // false.
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (EqualsIgnoreAsciiCase(name, aName) && (!found || name < aFound)) {
            aFound = name;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

namespace crt {

// With only /Data on disk, "/data/new.sav" becomes "/Data/new.sav": "data" is found as "Data",
// then "new.sav" matches nothing and ends the lookups.
std::string ResolvePath(const std::string& aPath)
{
    if (aPath.empty() || Exists(aPath))
        return aPath;

    std::string result;
    std::size_t start = 0;
    if (aPath[0] == '/') {
        result = "/";
        start = 1;
    }
    bool resolving = true;
    while (start <= aPath.size()) {
        std::size_t end = aPath.find('/', start);
        if (end == std::string::npos)
            end = aPath.size();
        std::string name = aPath.substr(start, end - start);
        std::string folder = result;
        if (resolving && !name.empty() && name != "." && name != "..") {
            std::string candidate = folder + name;
            if (!Exists(candidate)) {
                std::string found;
                if (FindIgnoringCase(folder, name, found))
                    name = found;
                else
                    resolving = false;
            }
        }
        result += name;
        if (end < aPath.size())
            result += '/';
        // After the last component start is size + 1, which ends the loop; a trailing '/' gives
        // one more, empty component.
        start = end + 1;
    }
    return result;
}

std::string ResolveAnsiPath(const char* apPath)
{
    return ResolvePath(compat::AnsiToHost(apPath));
}

} // namespace crt
