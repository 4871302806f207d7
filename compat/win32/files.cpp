/*
 * Implements Win32-style file calls on top of POSIX ones. File names are converted to host text
 * and resolved through crt, and a POSIX failure is turned into a last-error code; the two
 * working-directory calls report through errno instead. Open files and searches share one handle
 * type, a heap object whose kind decides which closing call accepts it: CloseHandle for files,
 * FindClose for searches. A search collects and sorts its matches when it starts, so stepping
 * through it reads no directory.
 */
#include "win32/files.h"

#include "crt/path.h"
#include "win32/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// What a HANDLE of these services points at.
struct FileObject
{
    enum Kind { kFile, kSearch };
    explicit FileObject(Kind aKind) : kind(aKind) {}
    Kind kind;
    // Used by kFile objects alone. CloseHandle closes it before the delete, since the struct has
    // no destructor that would.
    int fd = -1;
    // A search: the matching entries, read at FindFirstFile, and the next one.
    struct Entry
    {
        std::string name;
        struct stat info;
    };
    std::vector<Entry> entries;
    std::size_t next = 0;
};

// Goes by the owner's write bit alone, whoever is asking: mode 0444 is read-only and 0644 is not,
// even for a caller the host would let write to both.
bool IsReadOnly(const struct stat& aInfo)
{
    return (aInfo.st_mode & S_IWUSR) == 0;
}

// Null and the failure value must be ruled out before a handle's kind is read through the pointer.
bool IsHandle(HANDLE aHandle)
{
    return aHandle != nullptr && aHandle != INVALID_HANDLE_VALUE;
}

// Folds ASCII letters only, whatever the locale; other bytes must be equal to match.
char Lower(char aChar)
{
    return aChar >= 'A' && aChar <= 'Z' ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}

// The platform's wildcard match: '*' any run, '?' one character, ignoring
// case; "*.*" matches every name, with or without a dot.
bool Matches(const char* apPattern, const char* apName)
{
    if (std::strcmp(apPattern, "*.*") == 0)
        return true;
    // star is the latest '*' seen and resume the place in the name where its run ends for now.
    // With "*.txt" on "a.b.txt" the first dot fits but 't' fails on 'b', so the run grows one
    // character at a time until the second dot, where the rest matches.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*apName != 0) {
        // The star is tested before equality, or a '*' in the name itself would use it up as an
        // ordinary character.
        if (*apPattern == '*') {
            star = apPattern++;
            resume = apName;
        } else if (*apPattern == '?' || (*apPattern != 0 && Lower(*apPattern) == Lower(*apName))) {
            ++apPattern;
            ++apName;
        } else if (star != nullptr) {
            // Going back to the latest star is enough: whatever an earlier one could take in, the
            // latest can take in too.
            apPattern = star + 1;
            apName = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "ab*" matches "ab".
    while (*apPattern == '*')
        ++apPattern;
    return *apPattern == 0;
}

DWORD AttributesOf(const struct stat& aInfo)
{
    DWORD attributes = 0;
    if (S_ISDIR(aInfo.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsReadOnly(aInfo))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // NORMAL is given only by itself: a writable plain file gets it, while a read-only directory
    // gets DIRECTORY and READONLY together.
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool StatEntry(const std::string& aPath, struct stat& aInfo)
{
    // A link is described by what it points at; a broken one by itself.
    return stat(aPath.c_str(), &aInfo) == 0 || lstat(aPath.c_str(), &aInfo) == 0;
}

// Runs a search for a host path pattern; null with the last error set when
// nothing matches.
FileObject* Search(const std::string& aPattern)
{
    std::size_t slash = aPattern.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : aPattern.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? aPattern : aPattern.substr(slash + 1);
    std::string resolvedFolder = folder.empty() ? "" : crt::ResolvePath(folder);

    auto* search = new FileObject(FileObject::kSearch);
    if (name.find_first_of("*?") == std::string::npos) {
        // A plain name: the entry itself, found in any letter case.
        std::string path = crt::ResolvePath(aPattern);
        FileObject::Entry entry;
        if (name.empty() || !StatEntry(path, entry.info)) {
            // An empty name, as from a pattern ending in a slash, never reaches StatEntry and so
            // has no errno of its own; ENOENT takes its place.
            compat::SetLastErrorFromErrno(name.empty() ? ENOENT : errno, path.c_str());
            delete search;
            return nullptr;
        }
        std::size_t last = path.find_last_of('/');
        // Taken from the resolved path, not from the pattern, so the caller sees the spelling that
        // resolution settled on.
        entry.name = last == std::string::npos ? path : path.substr(last + 1);
        search->entries.push_back(entry);
        return search;
    }

    // A pattern without a folder searches the current directory; opendir would fail on an empty
    // name.
    DIR* dir = opendir(resolvedFolder.empty() ? "." : resolvedFolder.c_str());
    if (dir == nullptr) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        delete search;
        return nullptr;
    }
    // readdir also gives "." and "..", which "*" and "*.*" let through, so they appear among the
    // results.
    while (dirent* found = readdir(dir)) {
        if (!Matches(name.c_str(), found->d_name))
            continue;
        FileObject::Entry entry;
        entry.name = found->d_name;
        // An entry that vanished since readdir named it is left out; the search goes on.
        if (StatEntry(resolvedFolder + entry.name, entry.info))
            search->entries.push_back(entry);
    }
    closedir(dir);
    // readdir promises no order. Names sort by byte value, so "B" comes before "a".
    std::sort(search->entries.begin(), search->entries.end(),
              [](const FileObject::Entry& a, const FileObject::Entry& b) { return a.name < b.name; });
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        delete search;
        return nullptr;
    }
    return search;
}

template <typename Data>
void FillCommon(const FileObject::Entry& aEntry, Data* apData)
{
    // The name's terminating zero comes from here: the Fill functions copy at most MAX_PATH - 1
    // units and write no zero themselves. Fields that are not filled in stay zero.
    std::memset(apData, 0, sizeof(Data));
    apData->dwFileAttributes = AttributesOf(aEntry.info);
    // Directories report size 0. The size is split into halves: 5 GiB, 0x140000000, gives high 1
    // and low 0x40000000.
    unsigned long long size = S_ISDIR(aEntry.info.st_mode) ? 0 : static_cast<unsigned long long>(aEntry.info.st_size);
    apData->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    apData->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
}

void Fill(const FileObject::Entry& aEntry, WIN32_FIND_DATAW* apData)
{
    FillCommon(aEntry, apData);
    std::u16string name = compat::HostToWide(aEntry.name);
    std::size_t count = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(apData->cFileName, name.data(), count * sizeof(WCHAR));
}

void Fill(const FileObject::Entry& aEntry, WIN32_FIND_DATAA* apData)
{
    FillCommon(aEntry, apData);
    std::string name = compat::HostToAnsi(aEntry.name);
    std::size_t count = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(apData->cFileName, name.data(), count);
}

template <typename Data>
HANDLE FirstFile(const std::string& aPattern, Data* apData)
{
    FileObject* search = Search(aPattern);
    if (search == nullptr)
        return INVALID_HANDLE_VALUE;
    // Search returns null rather than an empty list, so entry 0 exists here.
    if (apData != nullptr)
        Fill(search->entries[0], apData);
    // Entry 0 counts as delivered even when the caller passed no data block; FindNextFileW goes on
    // from 1.
    search->next = 1;
    return search;
}

// Expects the caller to have made sure that the two paths are different files, because opening the
// target empties it.
bool CopyContent(const std::string& aFrom, const std::string& aTo, mode_t aMode)
{
    int in = open(aFrom.c_str(), O_RDONLY);
    if (in < 0) {
        compat::SetLastErrorFromErrno(errno, aFrom.c_str());
        return false;
    }
    int out = open(aTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) {
        compat::SetLastErrorFromErrno(errno, aTo.c_str());
        close(in);
        return false;
    }
    char block[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, block, sizeof(block));
        // A signal interrupted the call before any data moved, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero is the end of the file and means success; a negative count is a read error.
            ok = got == 0;
            break;
        }
        // write may take less than it was offered: if 40000 of 65536 bytes go out, the next turn
        // offers the other 25536.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, block + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    if (!ok)
        compat::SetLastErrorFromErrno(errno, aTo.c_str());
    close(in);
    close(out);
    // The copy keeps the source's attributes, read-only included.
    if (ok)
        chmod(aTo.c_str(), aMode & 07777);
    return ok;
}

} // namespace

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD, HANDLE)
{
    std::string path = crt::ResolvePath(compat::WideToHost(lpFileName));
    int flags = 0;
    switch (dwCreationDisposition) {
    // O_EXCL makes open itself fail when the name exists, so no other process can slip in between
    // a check and the creation.
    case CREATE_NEW: flags = O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags = O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: flags = 0; break;
    case OPEN_ALWAYS: flags = O_CREAT; break;
    case TRUNCATE_EXISTING: flags = O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    bool reads = (dwDesiredAccess & GENERIC_READ) != 0;
    // POSIX defines O_TRUNC only for a file opened for writing, so CREATE_ALWAYS and
    // TRUNCATE_EXISTING count as writing even if just GENERIC_READ was asked for; that case opens
    // with O_RDWR.
    bool writes = (dwDesiredAccess & GENERIC_WRITE) != 0 || (flags & O_TRUNC) != 0;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;

    struct stat info;
    // open would accept a directory for reading, and a privileged user could write to a read-only
    // file; both are refused here. If stat fails, the file may just not exist yet, and open
    // decides.
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || (writes && IsReadOnly(info))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
    }
    // O_CLOEXEC keeps the descriptor out of programs started with exec. The process's umask
    // narrows 0666 for a new file.
    int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        compat::SetLastErrorFromErrno(errno, path.c_str());
        return INVALID_HANDLE_VALUE;
    }
    auto* file = new FileObject(FileObject::kFile);
    file->fd = fd;
    // A caller that reads the last error after a successful open finds ERROR_SUCCESS, not a
    // leftover from an earlier call.
    SetLastError(ERROR_SUCCESS);
    return file;
}

BOOL CloseHandle(HANDLE hObject)
{
    auto* object = static_cast<FileObject*>(hObject);
    // IsHandle must stand first, so that the kind is not read through null or
    // INVALID_HANDLE_VALUE. A search handle is refused and stays open.
    if (!IsHandle(hObject) || object->kind != FileObject::kFile) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    close(object->fd);
    delete object;
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
    std::string path = crt::ResolvePath(compat::WideToHost(lpFileName));
    struct stat info;
    // lstat looks at a link itself, so a broken link can be deleted too, and deleting a link
    // leaves its target alone.
    if (lstat(path.c_str(), &info) != 0) {
        compat::SetLastErrorFromErrno(errno, path.c_str());
        return FALSE;
    }
    // unlink asks for write permission on the folder, not on the file, so read-only files have to
    // be refused here. A link is exempt, as its own mode says nothing about its target.
    if (S_ISDIR(info.st_mode) || (!S_ISLNK(info.st_mode) && IsReadOnly(info))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) {
        compat::SetLastErrorFromErrno(errno, path.c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists)
{
    std::string from = crt::ResolvePath(compat::WideToHost(lpExistingFileName));
    std::string to = crt::ResolvePath(compat::WideToHost(lpNewFileName));
    struct stat source;
    if (stat(from.c_str(), &source) != 0) {
        compat::SetLastErrorFromErrno(errno, from.c_str());
        return FALSE;
    }
    if (S_ISDIR(source.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat target;
    // When stat fails there is normally no target yet, and CopyContent creates it or reports why
    // it cannot.
    if (stat(to.c_str(), &target) == 0) {
        if (bFailIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        if (S_ISDIR(target.st_mode) || IsReadOnly(target)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Two different paths can lead to one file through links; device and inode together
        // identify it. Without this test, opening the target with O_TRUNC would empty the source
        // before a byte was read.
        if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
            SetLastError(ERROR_ACCESS_DENIED); // copying a file onto itself
            return FALSE;
        }
    }
    return CopyContent(from, to, source.st_mode) ? TRUE : FALSE;
}

namespace {

DWORD AttributesOfPath(const std::string& aPath)
{
    struct stat info;
    if (stat(aPath.c_str(), &info) != 0) {
        compat::SetLastErrorFromErrno(errno, aPath.c_str());
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(info);
}

// Only the owner-write bit changes; every other mode bit is kept. Attributes
// that leave the mode as it is change nothing and succeed, even on a file
// whose mode the caller may not change.
BOOL SetAttributesOfPath(const std::string& aPath, DWORD aAttributes)
{
    struct stat info;
    if (stat(aPath.c_str(), &info) != 0) {
        compat::SetLastErrorFromErrno(errno, aPath.c_str());
        return FALSE;
    }
    mode_t old = info.st_mode & 07777;
    // With the read-only attribute 0644 becomes 0444, and without it 0444 becomes 0644 again.
    // Other attribute bits are ignored.
    mode_t mode = (aAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? (old & ~S_IWUSR) : (old | S_IWUSR);
    if (mode != old && chmod(aPath.c_str(), mode) != 0) {
        compat::SetLastErrorFromErrno(errno, aPath.c_str());
        return FALSE;
    }
    return TRUE;
}

} // namespace

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
    return AttributesOfPath(crt::ResolvePath(compat::WideToHost(lpFileName)));
}

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    return AttributesOfPath(crt::ResolveAnsiPath(lpFileName));
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes)
{
    return SetAttributesOfPath(crt::ResolvePath(compat::WideToHost(lpFileName)), dwFileAttributes);
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    return SetAttributesOfPath(crt::ResolveAnsiPath(lpFileName), dwFileAttributes);
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    std::string path = crt::ResolvePath(compat::WideToHost(lpPathName));
    // Makes one level only: a missing parent or an existing entry of that name is an error.
    if (mkdir(path.c_str(), 0777) != 0) {
        compat::SetLastErrorFromErrno(errno, path.c_str());
        return FALSE;
    }
    return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR lpFileName, WIN32_FIND_DATAW* lpFindFileData)
{
    // The pattern is passed on unresolved, because Search must first see whether its last part
    // holds wildcards; if so, only the folder is resolved.
    return FirstFile(compat::WideToHost(lpFileName), lpFindFileData);
}

HANDLE FindFirstFileA(LPCSTR lpFileName, WIN32_FIND_DATAA* lpFindFileData)
{
    return FirstFile(compat::AnsiToHost(lpFileName), lpFindFileData);
}

BOOL FindNextFileW(HANDLE hFindFile, WIN32_FIND_DATAW* lpFindFileData)
{
    auto* search = static_cast<FileObject*>(hFindFile);
    if (!IsHandle(hFindFile) || search->kind != FileObject::kSearch) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // With three matches FindFirstFile gives the first, two calls here give the others, and the
    // third call ends with ERROR_NO_MORE_FILES, as do later ones.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    if (lpFindFileData != nullptr)
        Fill(search->entries[search->next], lpFindFileData);
    ++search->next;
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    auto* search = static_cast<FileObject*>(hFindFile);
    if (!IsHandle(hFindFile) || search->kind != FileObject::kSearch) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete search;
    return TRUE;
}

DWORD GetLogicalDriveStringsW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    // "/", its zero, and the zero that ends the list: 3 units, of which the
    // platform counts all but the last.
    if (lpBuffer == nullptr || nBufferLength < 3)
        return 3;
    lpBuffer[0] = u'/';
    lpBuffer[1] = 0;
    lpBuffer[2] = 0;
    return 2;
}

BOOL GetVolumeInformationW(LPCWSTR lpRootPathName, LPWSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                           DWORD* lpVolumeSerialNumber, DWORD* lpMaximumComponentLength,
                           DWORD* lpFileSystemFlags, LPWSTR lpFileSystemNameBuffer,
                           DWORD nFileSystemNameSize)
{
    std::string root = compat::WideToHost(lpRootPathName);
    struct statvfs info;
    if (statvfs(root.empty() ? "/" : root.c_str(), &info) != 0) {
        compat::SetLastErrorFromErrno(errno, root.c_str());
        return FALSE;
    }
    if (lpVolumeNameBuffer != nullptr && nVolumeNameSize > 0)
        lpVolumeNameBuffer[0] = 0;
    if (lpVolumeSerialNumber != nullptr) {
        unsigned long long id = info.f_fsid;
        // Folds a 64-bit id into 32 bits so that both halves count: 0x100000003 gives 3 ^ 1 = 2.
        DWORD serial = static_cast<DWORD>(id ^ (id >> 32));
        // A mounted volume always has a serial number on the platform.
        *lpVolumeSerialNumber = serial != 0 ? serial : 1;
    }
    if (lpMaximumComponentLength != nullptr)
        *lpMaximumComponentLength = static_cast<DWORD>(info.f_namemax);
    if (lpFileSystemFlags != nullptr)
        *lpFileSystemFlags = 0;
    if (lpFileSystemNameBuffer != nullptr && nFileSystemNameSize > 0) {
        const char16_t name[] = u"POSIX";
        // 5 is the length of "POSIX". A shorter buffer gets a cut name that is still terminated:
        // room for 4 units gives "POS".
        DWORD count = std::min<DWORD>(nFileSystemNameSize - 1, 5);
        std::memcpy(lpFileSystemNameBuffer, name, count * sizeof(WCHAR));
        lpFileSystemNameBuffer[count] = 0;
    }
    return TRUE;
}

char* _getcwd(char* buffer, int maxlen)
{
    std::vector<char> host(4096);
    // ERANGE means the buffer was too small, so it doubles until the path fits; other errors, such
    // as a removed directory, end the call with getcwd's errno.
    while (getcwd(host.data(), host.size()) == nullptr) {
        if (errno != ERANGE)
            return nullptr;
        host.resize(host.size() * 2);
    }
    std::string text = compat::HostToAnsi(host.data());
    // The size is checked after conversion, since the 8-bit text can differ in length from the
    // host's. A null buffer is an error too; none is allocated for the caller.
    if (buffer == nullptr || maxlen <= 0 || text.size() + 1 > static_cast<std::size_t>(maxlen)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

int _wchdir(const WCHAR* dirname)
{
    std::string path = crt::ResolvePath(compat::WideToHost(dirname));
    // The change holds for the whole process, so relative names given to the calls above start
    // from the new folder. On failure chdir's errno is the only report; the last error is not set
    // from it.
    return chdir(path.c_str()) == 0 ? 0 : -1;
}
