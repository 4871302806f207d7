// The platform's file, folder and drive services over POSIX, as the file
// system back end and the attribute utility call them.
//
// Semantics kept from the platform:
// - Wide texts are UTF-16; 8-bit texts are bytes of the Latin-1 range.
// - '/' is the separator. A path that does not exist as written is resolved
//   ignoring letter case (crt::ResolvePath), a path to be created under its
//   resolved folders.
// - The read-only attribute is the owner-write bit: DeleteFileW, and
//   CreateFileW for writing or truncating, refuse such a file with code 5.
// - Failures answer FALSE, INVALID_HANDLE_VALUE or the stated value and set
//   GetLastError (see win32/lasterror.h).
#pragma once

#include "win32/basetypes.h"
#include "win32/lasterror.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#ifndef COMPAT_SECURITY_ATTRIBUTES_DEFINED
#define COMPAT_SECURITY_ATTRIBUTES_DEFINED
struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#endif

#ifndef COMPAT_FILETIME_DEFINED
#define COMPAT_FILETIME_DEFINED
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
#endif

struct WIN32_FIND_DATAW
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};

struct WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};

// Files. A handle of CreateFileW is released with CloseHandle.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL CloseHandle(HANDLE hObject);
BOOL DeleteFileW(LPCWSTR lpFileName);
// Fails with 80 when bFailIfExists is set and the destination exists.
BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
DWORD GetFileAttributesW(LPCWSTR lpFileName);
DWORD GetFileAttributesA(LPCSTR lpFileName);
// Only FILE_ATTRIBUTE_READONLY has an effect: it clears the owner-write bit,
// its absence sets it; the other mode bits are kept. Attributes the file
// already has are left alone and succeed, whoever owns the file.
BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes);
BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes);

// Folders: one level; the parent must exist.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// Searches: the last component may hold the wildcards '*' and '?', matched
// ignoring case; "." and ".." are listed like the platform lists them.
// Entries come in name order. A missing folder gives 3, no match 2, the end
// of the listing 18.
HANDLE FindFirstFileW(LPCWSTR lpFileName, WIN32_FIND_DATAW* lpFindFileData);
HANDLE FindFirstFileA(LPCSTR lpFileName, WIN32_FIND_DATAA* lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, WIN32_FIND_DATAW* lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// Drives: the one root "/" of the host.
DWORD GetLogicalDriveStringsW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL GetVolumeInformationW(LPCWSTR lpRootPathName, LPWSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                           DWORD* lpVolumeSerialNumber, DWORD* lpMaximumComponentLength,
                           DWORD* lpFileSystemFlags, LPWSTR lpFileSystemNameBuffer,
                           DWORD nFileSystemNameSize);

// The C runtime's working folder: 8-bit text, 0 on success for _wchdir.
char* _getcwd(char* buffer, int maxlen);
int _wchdir(const WCHAR* dirname);
