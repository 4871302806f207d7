/*
 * Keeps a table from root names to heap-allocated native directory texts, and builds a native path
 * by joining such a text with the rest of a symbolic path. The current directory is stored as a
 * root name plus relative text, not as a native path, so each relative translation looks the root
 * up again: remounting that root redirects relative paths, and unmounting it makes them fail. Get
 * caches the service until its destructor runs, which also bars a second creation.
 */
#include "stdlib/LIFileSystem.h"

#include "container/LTableString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LIFileSystem* LIFileSystem::sInstance = nullptr;
bool LIFileSystem::sDestroyed = false;

namespace {

// Temporary roots are numbered from 1; this many are available.
const int kMaxTempMounts = 1000;

bool StartsWithTwoSlashes(const LString& aText)
{
    return aText.GetLength() >= 2 && aText.GetChars()[0] == u'/' && aText.GetChars()[1] == u'/';
}

} // namespace

LIFileSystem* LIFileSystem::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    if (sDestroyed)
        return nullptr;
    LIFileSystem* service = dynamic_cast<LIFileSystem*>(LCreateService(u"filesystem", true));
    if (service == nullptr) {
        LERROR(u"LIFileSystem creation failure.");
        return nullptr;
    }
    sInstance = service;
    return service;
}

LIFileSystem::LIFileSystem() : fpMounts(LNEW LTableString(8)) {}

LIFileSystem::~LIFileSystem()
{
    if (fpMounts != nullptr) {
        // The table holds bare pointers to the texts allocated in Mount, so they are deleted one
        // by one before the table goes. The array filled here is a separate allocation and needs
        // its own delete[].
        void** directories = nullptr;
        int count = fpMounts->GetCount();
        if (count > 0 && fpMounts->GetArrayOfData(&directories)) {
            for (int i = 0; i < count; ++i)
                delete static_cast<LString*>(directories[i]);
            delete[] directories;
        }
        delete fpMounts;
    }
    // Only the service itself marks the end: an object that failed its
    // creation, or one made outside the accessor, leaves the accessor able
    // to try again.
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}

LString* LIFileSystem::FindMount(const LString& aRoot)
{
    void* directory = nullptr;
    if (fpMounts == nullptr || !fpMounts->Get(aRoot, &directory))
        return nullptr;
    return static_cast<LString*>(directory);
}

bool LIFileSystem::AppendMountedRoot(const LString& aRoot, LString& aOut)
{
    LString* directory = FindMount(aRoot);
    if (directory == nullptr) {
        LERROR(LString(u"Mount undefined: ") + aRoot);
        return false;
    }
    aOut += *directory;
    return true;
}

bool LIFileSystem::ToNativePath(const LString& aPath, LString& aOut)
{
    // aPath may be aOut itself: work on a copy.
    const LString path(aPath);
    const char16_t* units = path.GetChars();
    int length = path.GetLength();

    enum { kMounted, kCurrent, kParent } form;
    LString root;
    int restStart = 0;
    if (length >= 2 && units[0] == u'/' && units[1] == u'/') {
        // "//name" alone has no rest to resolve: refused like any other
        // malformed path rather than read past its end.
        restStart = path.Find(u"/", 2);
        if (restStart < 0) {
            LERROR(LString(u"Invalid symbolic path: ") + path);
            return false;
        }
        form = kMounted;
        // For "//textures/menu/credits.txt" the slash is found at index 10, which gives the root
        // "//textures" and leaves "/menu/credits.txt" as the rest.
        root = path.Substring(0, restStart, 0);
    } else if (length >= 1 && units[0] == u'/') {
        form = kCurrent;
    } else if (length >= 2 && units[0] == u'.' && units[1] == u'/') {
        form = kCurrent;
        // The rest starts at the slash, not after it, so all forms hand on a rest with a leading
        // "/" that joins it to the directory.
        restStart = 1;
    } else if (length >= 3 && units[0] == u'.' && units[1] == u'.' && units[2] == u'/') {
        form = kParent;
        restStart = 2;
    } else {
        LERROR(LString(u"Invalid symbolic path: ") + path);
        return false;
    }

    aOut.Clear();
    if (form == kMounted) {
        if (!AppendMountedRoot(root, aOut))
            return false;
    } else if (fCurrentRoot.GetLength() > 0) {
        if (!AppendMountedRoot(fCurrentRoot, aOut))
            return false;
        // Only the first step up is resolved here: "../../a" keeps "/../a" as its rest. Directly
        // at a root the parent is empty too, so "../a" then gives the same result as "./a".
        const LString& relative = form == kParent ? fParentRelative : fCurrentRelative;
        if (relative.GetLength() > 0) {
            aOut += u"/";
            aOut += relative;
        }
    }
    // No slash is added or dropped at the joint, so a directory mounted with a trailing "/" yields
    // a double one.
    aOut += path.Substring(restStart, length - restStart, 0);
    // Runs over the whole result, so slashes inside the mounted directory text are converted too.
    aOut.Replace(LString(u"/"), fSeparator, true);
    return true;
}

bool LIFileSystem::Mount(const LString& aSymName, const LString& aNativeDir)
{
    if (!StartsWithTwoSlashes(aSymName)) {
        LERROR(LString(u"Invalid arg. Symbolic name should start with '//'. aSymName:") + aSymName);
        return false;
    }
    if (aSymName.Find(u"/", 2) >= 0) {
        LERROR(LString(u"Invalid arg. aSymName:") + aSymName);
        return false;
    }
    if (fpMounts == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    // A root is remounted by removing the old entry and deleting its text, so a pointer obtained
    // earlier from FindMount for this root must not be kept across a Mount.
    if (fpMounts->Contains(aSymName)) {
        void* old = nullptr;
        if (fpMounts->Remove(aSymName, &old))
            delete static_cast<LString*>(old);
        else
            LASSERT_FAILURE(u"");
    }
    LString* directory = LNEW LString(aNativeDir);
    if (directory == nullptr || !fpMounts->Add(aSymName, directory)) {
        delete directory;
        LASSERT_FAILURE(u"");
    }
    return true;
}

bool LIFileSystem::Unmount(const LString& aSymName)
{
    void* old = nullptr;
    if (fpMounts == nullptr || !fpMounts->Remove(aSymName, &old))
        return false;
    delete static_cast<LString*>(old);
    return true;
}

bool LIFileSystem::SetCurrentDir(const LString& aPath)
{
    if (!StartsWithTwoSlashes(aPath)) {
        LERROR(LString(u"Invalid path. Absolute paths should start with '//': ") + aPath);
        return false;
    }
    LString path(aPath);
    // The length check preserves the two leading slashes, whatever number of trailing ones is cut.
    while (path.GetLength() > 2 && path.GetChars()[path.GetLength() - 1] == u'/')
        path = path.Substring(0, path.GetLength() - 1, 0);
    int slash = path.Find(u"/", 2);
    LString root = slash < 0 ? path : path.Substring(0, slash, 0);
    if (FindMount(root) == nullptr) {
        LERROR(LString(u"Mount undefined: ") + root);
        return false;
    }
    // The fields change only after the root has been found, so a refused path leaves the previous
    // current directory intact. "//data/maps/town/" gives the root "//data", the relative part
    // "maps/town" and the parent "maps".
    fCurrentRoot = root;
    fCurrentRelative = slash < 0 ? LString() : path.Substring(slash + 1, path.GetLength() - slash - 1, 0);
    int last = fCurrentRelative.FindLast(u"/");
    // An index below 0 or past the end counts as no slash, so a single level such as "maps", or an
    // empty relative part, gets an empty parent.
    fParentRelative = last < 0 || last >= fCurrentRelative.GetLength() ? LString()
                                                                       : fCurrentRelative.Substring(0, last, 0);
    return true;
}

bool LIFileSystem::MountTemp(const LString& aNativeDir, LString& aRoot)
{
    // Shared by all instances and never turned back: a number is used up even when its root is
    // taken, and unmounting does not release it.
    static int sNextTemp = 1;
    while (sNextTemp <= kMaxTempMounts) {
        LString root = LString(u"//") + sNextTemp++;
        // The lookup comes first because Mount would silently replace an existing mapping of that
        // root.
        if (FindMount(root) == nullptr && Mount(root, aNativeDir)) {
            aRoot = root;
            return true;
        }
    }
    LERROR(u"No temp mounts left. Max index reached.");
    return false;
}
