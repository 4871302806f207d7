// LFileSystemWin: the file-system service over the platform's file, shell
// and C run-time services; the only implementation of LIFileSystem. Made by
// the creator "filesystem". The native separator is "/".
#pragma once

#include "stdlib/LIFileSystem.h"

class LFileSystemWin : public LIFileSystem
{
public:
    LFileSystemWin();
    ~LFileSystemWin() override;

    // "[LFileSystemWin <address>]"
    LString ToString() const override;
    bool Initialize(void* apArgument) override;

    bool CopyDirectory(const LString& aSource, const LString& aDestination, bool aRecursive, bool aOverwrite,
                       bool aIsVirtualPath) override;
    bool CreateDirectory(const LString& aPath, bool aIsVirtualPath) override;
    // Not implemented: always false.
    bool DeleteDirectory(const LString& aPath, bool aIsVirtualPath) override;
    // Silent; any match counts, an existing file too.
    bool DirectoryExists(const LString& aPath, bool aIsVirtualPath) override;
    bool CopyFile(const LString& aSource, const LString& aDestination, bool aOverwrite,
                  bool aIsVirtualPath) override;
    bool CreateFile(const LString& aPath, bool aIsVirtualPath) override;
    bool DeleteFile(const LString& aPath, bool aIsVirtualPath) override;
    // Logs "FileExists failure. Error:" for every missing file.
    bool FileExists(const LString& aPath, bool aIsVirtualPath) override;
    bool GetCurrentDir(LString& aOut) override;
    bool ListDirectories(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath) override;
    bool ListFiles(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath) override;
    int GetFileSize(const LString& aPath, bool aIsVirtualPath) override;
    // Not implemented.
    void Reserved(void* apArgument) override;
    int GetDrives(LString** oppDrives) override;
    const LString& GetSeparator() override;
    bool GetWorkingDirectory(LString& aOut) override;
    bool SetWorkingDirectory(const LString& aPath, bool aIsVirtualPath) override;

private:
    // The path handed to the system: translated when symbolic (empty when
    // the translation fails, so that the system call fails on it).
    LString NativePath(const LString& aPath, bool aIsVirtualPath);
    bool List(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath, bool aDirectories);
};
