// LIFileSystem: the file-system service. Code and data name files by
// symbolic paths ("//textures/menu/credits.txt": "//", a mounted root name,
// then "/" and the rest); this service is the one place where such a path
// becomes a native path, and it offers the few disk operations the engine
// needs. It holds what does not depend on the operating system (the mount
// table, the current directory, the translation); the disk operations are
// implemented by the platform back end.
//
// Every operation that takes a path has a trailing flag: true when the path
// is symbolic (translated with ToNativePath first), false when it is native.
// Failures answer false (null, or -1 for sizes) after one log line.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LTableString;
class LVectorString;

class LIFileSystem : public LIObject
{
public:
    // The service, made on first use by the creator "filesystem" and handed
    // to the cleaner. Null (after "LIFileSystem creation failure.") when it
    // cannot be made, and null for the rest of the run once it was destroyed.
    static LIFileSystem* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    LIFileSystem();
    ~LIFileSystem() override;

    LIFileSystem(const LIFileSystem&) = delete;
    LIFileSystem& operator=(const LIFileSystem&) = delete;

    // Translates a symbolic path: "//root/rest" through the mount table
    // (root names compare case-sensitively), "/rest" and "./rest" against the
    // current directory, "../rest" against its parent; every "/" of the
    // result becomes the separator. On failure logs "Invalid symbolic path: "
    // (aOut untouched) or "Mount undefined: " (aOut emptied) and answers false;
    // aOut must then not be used as a path.
    bool ToNativePath(const LString& aPath, LString& aOut);
    // Maps "//name" to a native directory, stored as given, replacing any
    // earlier mapping of the root.
    bool Mount(const LString& aSymName, const LString& aNativeDir);
    // False, without a line, when the root was not mounted.
    bool Unmount(const LString& aSymName);
    // Sets the current directory to an absolute symbolic path under a
    // mounted root (a trailing "/" is dropped).
    bool SetCurrentDir(const LString& aPath);
    // Mounts aNativeDir under the next free root "//1", "//2", ... and hands
    // the root out.
    bool MountTemp(const LString& aNativeDir, LString& aRoot);

    virtual bool CopyDirectory(const LString& aSource, const LString& aDestination, bool aRecursive,
                               bool aOverwrite, bool aIsVirtualPath) = 0;
    virtual bool CreateDirectory(const LString& aPath, bool aIsVirtualPath) = 0;
    virtual bool DeleteDirectory(const LString& aPath, bool aIsVirtualPath) = 0;
    virtual bool DirectoryExists(const LString& aPath, bool aIsVirtualPath) = 0;
    virtual bool CopyFile(const LString& aSource, const LString& aDestination, bool aOverwrite,
                          bool aIsVirtualPath) = 0;
    // Creates the file empty, or cuts an existing one to length 0.
    virtual bool CreateFile(const LString& aPath, bool aIsVirtualPath) = 0;
    // A read-only file is refused.
    virtual bool DeleteFile(const LString& aPath, bool aIsVirtualPath) = 0;
    virtual bool FileExists(const LString& aPath, bool aIsVirtualPath) = 0;
    // The current directory in symbolic form; "/" while none is set.
    virtual bool GetCurrentDir(LString& aOut) = 0;
    // aOut is emptied, then receives the bare names of the subfolders (or
    // files) in the order the system lists them.
    virtual bool ListDirectories(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath) = 0;
    virtual bool ListFiles(const LString& aDirectory, LVectorString& aOut, bool aIsVirtualPath) = 0;
    // The size in bytes; -1 for a missing file or one of 4 GiB or more.
    virtual int GetFileSize(const LString& aPath, bool aIsVirtualPath) = 0;
    virtual void Reserved(void* apArgument) = 0;
    // *oppDrives must be null; receives a new[] array of the drive roots
    // (released by the caller with delete[]); answers their number.
    virtual int GetDrives(LString** oppDrives) = 0;
    virtual const LString& GetSeparator() = 0;
    // The process's working directory, without a trailing separator.
    virtual bool GetWorkingDirectory(LString& aOut) = 0;
    virtual bool SetWorkingDirectory(const LString& aPath, bool aIsVirtualPath) = 0;

protected:
    // The native separator that every "/" of a translated path becomes; set
    // by the back end.
    LString fSeparator;
    // Current directory: root (the symbolic root, "//name"), relative part
    // (without leading or trailing "/") and the relative part of its parent.
    LString fCurrentRoot;
    LString fCurrentRelative;

private:
    // Appends the native directory of a mounted root; false with "Mount
    // undefined: " when the root is unknown.
    bool AppendMountedRoot(const LString& aRoot, LString& aOut);
    // The directory text of a root, or null.
    LString* FindMount(const LString& aRoot);

    LTableString* fpMounts;
    LString fParentRelative;

    static LIFileSystem* sInstance;
    static bool sDestroyed;
};
