/*
 * Carries out file and directory operations through the Windows API. Paths first pass through
 * NativePath, which translates symbolic ones and leaves native ones alone; the result goes to the
 * system call, whose failure is turned into false, -1 or 0, in many cases with a log line.
 * ListFiles and ListDirectories share one search loop in List. The current directory kept in
 * fields and the working directory of the process are separate things here.
 */
#include "stdlib/LFileSystemWin.h"

#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include "win32/files.h"
#include "win32/shell.h"

#include <cstring>

namespace {

// Volume record of the drive query.
struct VolumeInfo
{
    // Both name arrays hold 256 units, the size QueryVolume passes as a literal; change them
    // together.
    WCHAR volumeName[256];
    DWORD serialNumber;
    DWORD maxComponentLength;
    DWORD fileSystemFlags;
    WCHAR fileSystemName[256];
};

bool QueryVolume(const char16_t* apRoot, VolumeInfo& aInfo)
{
    return GetVolumeInformationW(apRoot, aInfo.volumeName, 256, &aInfo.serialNumber, &aInfo.maxComponentLength,
                                 &aInfo.fileSystemFlags, aInfo.fileSystemName, 256) != FALSE;
}

bool QueryVolume(const LString& aRoot, VolumeInfo& aInfo)
{
    return QueryVolume(aRoot.GetChars(), aInfo);
}

// A path as the shell's list form: the text, then two zero units.
char16_t* ShellList(const LString& aPath)
{
    int length = aPath.GetLength();
    // Two extra units, one to end the name and one to end the list: a path of 4 units takes 6,
    // with zeros at 4 and 5. The caller frees the array with delete[].
    char16_t* list = LNEW char16_t[length + 2];
    if (list != nullptr) {
        std::memcpy(list, aPath.GetChars(), sizeof(char16_t) * length);
        list[length] = 0;
        list[length + 1] = 0;
    }
    return list;
}

bool IsDotEntry(const WCHAR* apName)
{
    // Tests unit by unit and stops at the first mismatch, so a short name is not read past its
    // zero. A name such as "..a" is no dot entry.
    return (apName[0] == u'.' && apName[1] == 0) || (apName[0] == u'.' && apName[1] == u'.' && apName[2] == 0);
}

} // namespace

LFileSystemWin::LFileSystemWin()
{
    fSeparator = u"/";
}

LFileSystemWin::~LFileSystemWin() = default;

LString LFileSystemWin::ToString() const
{
    return FormatDump("LFileSystemWin", this);
}

bool LFileSystemWin::Initialize(void*)
{
    return true;
}

LString LFileSystemWin::NativePath(const LString& aPath, bool aIsVirtualPath)
{
    if (!aIsVirtualPath)
        return aPath;
    LString native;
    // A failed translation becomes an empty path, which carries the failure on to the caller's
    // system call.
    if (!ToNativePath(aPath, native))
        native.Clear();
    return native;
}

bool LFileSystemWin::CopyDirectory(const LString& aSource, const LString& aDestination, bool aRecursive,
                                   bool aOverwrite, bool aIsVirtualPath)
{
    char16_t* from = ShellList(NativePath(aSource, aIsVirtualPath));
    char16_t* to = ShellList(NativePath(aDestination, aIsVirtualPath));
    // Starts as a failure, so a list that could not be allocated is reported like a failed copy;
    // the shell answers 0 for success.
    int result = 1;
    if (from != nullptr && to != nullptr) {
        SHFILEOPSTRUCTW operation;
        // Fields not set below must be zero, since the shell reads the whole structure.
        std::memset(&operation, 0, sizeof(operation));
        operation.hwnd = nullptr;
        operation.wFunc = FO_COPY;
        operation.pFrom = from;
        operation.pTo = to;
        operation.fFlags = FOF_SILENT | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI | FOF_NOCOPYSECURITYATTRIBS;
        if (!aRecursive)
            operation.fFlags |= FOF_NORECURSION;
        // Without aOverwrite a clash does not end the copy: the shell gives the new item another
        // name.
        if (!aOverwrite)
            operation.fFlags |= FOF_RENAMEONCOLLISION;
        result = SHFileOperationW(&operation);
    }
    delete[] from;
    delete[] to;
    if (result != 0) {
        LERROR(u"Directory copy failure.");
        return false;
    }
    return true;
}

bool LFileSystemWin::CreateDirectory(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    // Makes the last directory of the path only. Missing parents are a failure, and so is a
    // directory that already exists.
    if (!CreateDirectoryW(native.GetChars(), nullptr)) {
        LERROR(LString(u"Could not create directory from path: ") + native);
        return false;
    }
    return true;
}

bool LFileSystemWin::DeleteDirectory(const LString&, bool)
{
    LASSERT_FAILURE(u"NYI.");
    return false;
}

bool LFileSystemWin::DirectoryExists(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(native.GetChars(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool LFileSystemWin::CopyFile(const LString& aSource, const LString& aDestination, bool aOverwrite,
                              bool aIsVirtualPath)
{
    LString from = NativePath(aSource, aIsVirtualPath);
    LString to = NativePath(aDestination, aIsVirtualPath);
    // The system's flag means "fail if the target exists", the reverse of aOverwrite.
    if (!CopyFileW(from.GetChars(), to.GetChars(), aOverwrite ? FALSE : TRUE)) {
        LERROR(LString(u"File copy failure. src: ") + from + u", dst: " + to);
        return false;
    }
    return true;
}

bool LFileSystemWin::CreateFile(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    // CREATE_ALWAYS empties a file that is already there. Share mode 0 keeps others from opening
    // it while the handle lives, so the handle must be closed before a stream can open the file,
    // as LFileStream::WriteToFile does next.
    HANDLE file = CreateFileW(native.GetChars(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LERROR(LString(u"Could not create file:") + native + u", error code:" +
               static_cast<unsigned int>(GetLastError()));
        return false;
    }
    CloseHandle(file);
    return true;
}

bool LFileSystemWin::DeleteFile(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    if (DeleteFileW(native.GetChars()))
        return true;
    // Read at once, before the logging below can make system calls that change it.
    DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED)
        LERROR(u"Attempt to delete read-only file.");
    else
        LERROR(LString(u"File delete failure. Error code: ") + static_cast<unsigned int>(code));
    return false;
}

bool LFileSystemWin::FileExists(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(native.GetChars(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        // A file that is not found is logged as an error, so a plain test for absence leaves a
        // line in the log.
        LERROR(LString(u"FileExists failure. Error:") + static_cast<unsigned int>(GetLastError()));
        return false;
    }
    FindClose(search);
    return true;
}

bool LFileSystemWin::GetCurrentDir(LString& aOut)
{
    // Joins two fields without asking the system: "C:" and "data/maps" give "C:/data/maps".
    aOut = fCurrentRoot + u"/" + fCurrentRelative;
    return true;
}

bool LFileSystemWin::List(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath, bool aDirectories)
{
    // The pattern is built with a fixed "/" (not the separator field). An
    // empty native path (a failed translation) gets no pattern, so that the
    // search fails on it instead of listing the root of the disk.
    LString pattern = NativePath(aDirectory, aIsVirtualPath);
    if (pattern.GetLength() > 0)
        pattern += u"/*";
    // Emptied before the search, so old entries do not survive a failure. After an error midway
    // the names found so far remain.
    aOut.Clear();
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.GetChars(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        LERROR(LString(u"Invalid file handle. Error: ") + static_cast<unsigned int>(GetLastError()));
        return false;
    }
    for (;;) {
        // FindFirstFileW has already filled in the first entry, so it is examined before
        // FindNextFileW is called. With aDirectories set, a directory "maps" is added and a file
        // "a.txt" passed over. The names are added bare, without the directory's path.
        bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDirectory == aDirectories && !IsDotEntry(data.cFileName))
            aOut.Add(LString(data.cFileName));
        if (!FindNextFileW(search, &data))
            break;
    }
    // FindNextFileW fails both at the end and on an error, and only the code tells them apart. It
    // is read before FindClose, which may change it.
    DWORD code = GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        LERROR(LString(u"FindNextFile failure. Error:") + static_cast<unsigned int>(code));
        FindClose(search);
        return false;
    }
    FindClose(search);
    return true;
}

bool LFileSystemWin::ListDirectories(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath)
{
    return List(aDirectory, aOut, aIsVirtualPath, true);
}

bool LFileSystemWin::ListFiles(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath)
{
    return List(aDirectory, aOut, aIsVirtualPath, false);
}

int LFileSystemWin::GetFileSize(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    char* narrow = nullptr;
    native.ToAnsi(&narrow);
    WIN32_FIND_DATAA data;
    // The size comes from the directory entry, without opening the file. If no narrow path was
    // made, the empty string makes the search fail.
    HANDLE search = FindFirstFileA(narrow != nullptr ? narrow : "", &data);
    delete[] narrow;
    if (search == INVALID_HANDLE_VALUE) {
        LERROR(LString(u"GetFileSize failure. Error:") + static_cast<unsigned int>(GetLastError()) +
               u" for native path:" + native);
        return -1;
    }
    FindClose(search);
    // The high half is nonzero from 4294967296 bytes up; such a file is answered with -1.
    if (data.nFileSizeHigh != 0) {
        LERROR(u"File size out of range.");
        return -1;
    }
    return static_cast<int>(data.nFileSizeLow);
}

void LFileSystemWin::Reserved(void*)
{
    LASSERT_FAILURE(u"NYI.");
}

int LFileSystemWin::GetDrives(LString** oppDrives)
{
    // The caller must pass the address of a null pointer, so that no earlier array is overwritten
    // and lost. On a nonzero answer it owns the new array and frees it with delete[]; on 0 the
    // pointer is unchanged.
    if (oppDrives == nullptr || *oppDrives != nullptr) {
        LERROR(u"Invalid argument.");
        return 0;
    }
    WCHAR roots[256];
    std::memset(roots, 0, sizeof(roots));
    DWORD length = GetLogicalDriveStringsW(256, roots);
    // 0 is a failure, and 256 or more means the buffer was too small. Twenty-six roots of 4 units
    // with the closing zero take 105, so they fit.
    if (length == 0 || length >= 256)
        return 0;

    LString kept[26];
    int count = 0;
    // The roots stand one after another, each ended by a zero, with an empty one at the end. "C:\"
    // has length 3, so the next root begins 4 units on.
    for (const WCHAR* root = roots; *root != 0 && count < 26; root += LString(root).GetLength() + 1) {
        VolumeInfo info;
        // A query that fills in nothing, as for a drive without a disk, thus leaves the serial
        // number 0 and the drive is left out.
        std::memset(&info, 0, sizeof(info));
        QueryVolume(LString(root), info);
        if (info.serialNumber != 0)
            kept[count++] = LString(root);
    }
    if (count == 0)
        return 0;
    LString* drives = LNEW LString[count];
    if (drives == nullptr)
        return 0;
    for (int i = 0; i < count; ++i)
        drives[i] = kept[i];
    *oppDrives = drives;
    return count;
}

const LString& LFileSystemWin::GetSeparator()
{
    return fSeparator;
}

bool LFileSystemWin::GetWorkingDirectory(LString& aOut)
{
    char buffer[512];
    // Asks for the directory of the process; a path that does not fit in 512 bytes with its zero
    // gives false.
    if (_getcwd(buffer, sizeof(buffer)) == nullptr)
        return false;
    aOut = LString(buffer);
    return true;
}

bool LFileSystemWin::SetWorkingDirectory(const LString& aPath, bool aIsVirtualPath)
{
    LString native = NativePath(aPath, aIsVirtualPath);
    // Answers 0 on success. It moves the directory of the whole process and leaves the fields that
    // GetCurrentDir joins as they are.
    return _wchdir(native.GetChars()) == 0;
}
