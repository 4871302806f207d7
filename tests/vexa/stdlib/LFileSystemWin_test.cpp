/*
 * Exercises the file-system service in two layers: translation of symbolic paths through a mount
 * table, and disk operations on the resulting native paths. Mounted names such as //textures stand
 * for native folders, while paths starting with a dot are resolved against a current directory
 * that is itself symbolic. The disk operations take a final flag that tells whether their paths
 * are symbolic or native. Most tests use their own service object, so mounts do not carry over;
 * the last one goes through the shared accessor. Failures are checked by result and by log line,
 * including the error code in the message.
 */
#include "stdlib/LFileSystemWin.h"

#include "container/LString.h"
#include "container/LVectorString.h"

#include "ServiceTest.h"
#include "TestText.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

// Messages name the source file they come from: mount and translation errors come from the
// interface, disk errors from the back end.
const char* kInterface = "vexa/stdlib/LIFileSystem.cpp";
const char* kBackEnd = "vexa/stdlib/LFileSystemWin.cpp";

void WriteBytes(const std::string& aPath, const std::string& aBytes)
{
    std::ofstream out(aPath, std::ios::binary);
    out << aBytes;
}

std::string Error(const char* aFile, const std::string& aMessage)
{
    return testlog::LinePattern("ERROR: ", aFile, aMessage);
}

// A new service object is built for each test, so the mount table and current directory start
// fresh.
class FileSystemTest : public LogTest
{
protected:
    LFileSystemWin fs;
};

TEST_F(FileSystemTest, MountedRootsTranslate)
{
    // The mounts the program entry makes.
    const char16_t* roots[] = {u"textures", u"meshes", u"animations", u"interviews",
                               u"sounds",   u"scenes", u"characters", u"gestures"};
    // Translation swaps the mounted name for its native folder and keeps the rest, so
    // //gameroot/game.exe becomes /g/game.exe.
    ASSERT_TRUE(fs.Mount(LString(u"//gameroot"), LString(u"/g")));
    ASSERT_TRUE(fs.Mount(LString(u"//dataroot"), LString(u"/g/data")));
    for (const char16_t* root : roots)
        ASSERT_TRUE(fs.Mount(LString(u"//") + root, LString(u"/g/data/") + root));

    LString out;
    ASSERT_TRUE(fs.ToNativePath(LString(u"//gameroot/game.exe"), out));
    EXPECT_EQ(Narrow(out), "/g/game.exe");
    ASSERT_TRUE(fs.ToNativePath(LString(u"//dataroot/movies/cutscenes.txt"), out));
    EXPECT_EQ(Narrow(out), "/g/data/movies/cutscenes.txt");
    for (const char16_t* root : roots) {
        ASSERT_TRUE(fs.ToNativePath(LString(u"//") + root + u"/menu/credits.txt", out));
        EXPECT_EQ(Narrow(out), "/g/data/" + Narrow(LString(root)) + "/menu/credits.txt");
    }
    // The rest is copied as written.
    ASSERT_TRUE(fs.ToNativePath(LString(u"//textures/a//../b"), out));
    EXPECT_EQ(Narrow(out), "/g/data/textures/a//../b");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileSystemTest, RelativeFormsUseTheEmptyCurrentDirectory)
{
    LString out;
    // With the current directory at its starting value, the three forms give the same result. The
    // one with two dots has no parent to climb to and stays at the root.
    for (const char16_t* path : {u"/a/b", u"./a/b", u"../a/b"}) {
        ASSERT_TRUE(fs.ToNativePath(LString(path), out));
        EXPECT_EQ(Narrow(out), "/a/b");
    }
    LString current;
    ASSERT_TRUE(fs.GetCurrentDir(current));
    EXPECT_EQ(Narrow(current), "/");
}

TEST_F(FileSystemTest, InvalidPathsLeaveTheOutputAlone)
{
    fs.Mount(LString(u"//textures"), LString(u"/t"));
    // These lack the leading slashes, are empty, are bare dots, or name a mount with nothing after
    // it. They are rejected before any lookup, so even the mounted //textures fails without a
    // further part.
    for (const char16_t* path : {u"textures/white.bmp", u"", u".", u"..", u"//textures", u"//", u"x"}) {
        SCOPED_TRACE(Narrow(LString(path)));
        // Clearing the log for each path lets the count of one line below apply to that path
        // alone.
        testlog::Clear();
        LString out(u"previous");
        EXPECT_FALSE(fs.ToNativePath(LString(path), out));
        EXPECT_EQ(Narrow(out), "previous");
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], MatchesRegex(Error(kInterface, "Invalid symbolic path: " + Narrow(LString(path)))));
    }
}

TEST_F(FileSystemTest, UnknownRootsAreCaseSensitive)
{
    fs.Mount(LString(u"//textures"), LString(u"/t"));
    LString out(u"previous");
    EXPECT_FALSE(fs.ToNativePath(LString(u"//Textures/white.bmp"), out));
    // An unknown mount empties the output, whereas a malformed path leaves the previous value in
    // place. Callers must go by the result, not by the text.
    EXPECT_EQ(out.GetLength(), 0);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kInterface, "Mount undefined: //Textures")));
}

TEST_F(FileSystemTest, MountReplacesRefusesAndUnmounts)
{
    ASSERT_TRUE(fs.Mount(LString(u"//textures"), LString(u"/first")));
    // Mounting a name again succeeds and replaces its folder, with no need to unmount first.
    ASSERT_TRUE(fs.Mount(LString(u"//textures"), LString(u"/second")));
    LString out;
    ASSERT_TRUE(fs.ToNativePath(LString(u"//textures/x"), out));
    EXPECT_EQ(Narrow(out), "/second/x");

    EXPECT_FALSE(fs.Mount(LString(u"textures"), LString(u"/t")));
    // A mount name is a single part after the two slashes, so a further slash is refused.
    EXPECT_FALSE(fs.Mount(LString(u"//data/textures"), LString(u"/t")));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kInterface,
                                             "Invalid arg. Symbolic name should start with '//'. aSymName:textures")));
    EXPECT_THAT(lines[1], MatchesRegex(Error(kInterface, "Invalid arg. aSymName://data/textures")));

    EXPECT_TRUE(fs.Unmount(LString(u"//textures")));
    // The name is already gone, so the second call returns false.
    EXPECT_FALSE(fs.Unmount(LString(u"//textures")));
}

TEST_F(FileSystemTest, CurrentDirectoryAndTemporaryMounts)
{
    fs.Mount(LString(u"//dataroot"), LString(u"/g/data"));
    // A current directory must begin with a mounted name: the first path lacks the slashes and the
    // second names an unknown mount.
    EXPECT_FALSE(fs.SetCurrentDir(LString(u"dataroot/x")));
    EXPECT_FALSE(fs.SetCurrentDir(LString(u"//nothere/x")));
    ASSERT_TRUE(fs.SetCurrentDir(LString(u"//dataroot/scenes/s1/")));
    LString out;
    fs.GetCurrentDir(out);
    // The trailing slash is dropped when the directory is stored.
    EXPECT_EQ(Narrow(out), "//dataroot/scenes/s1");
    ASSERT_TRUE(fs.ToNativePath(LString(u"./a.txt"), out));
    EXPECT_EQ(Narrow(out), "/g/data/scenes/s1/a.txt");
    // The parent step removes s1 from the symbolic directory, so //dataroot/scenes/a.txt is what
    // gets translated.
    ASSERT_TRUE(fs.ToNativePath(LString(u"../a.txt"), out));
    EXPECT_EQ(Narrow(out), "/g/data/scenes/a.txt");

    LString root;
    // The service chooses the mount name and returns it through root, which then works as the
    // prefix of a symbolic path.
    ASSERT_TRUE(fs.MountTemp(LString(u"/tmp/x"), root));
    ASSERT_TRUE(fs.ToNativePath(root + u"/y", out));
    EXPECT_EQ(Narrow(out), "/tmp/x/y");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kInterface,
                                             "Invalid path. Absolute paths should start with '//': dataroot/x")));
    EXPECT_THAT(lines[1], MatchesRegex(Error(kInterface, "Mount undefined: //nothere")));
}

TEST_F(FileSystemTest, ExistenceTests)
{
    WriteBytes("file.txt", "abc");
    EXPECT_TRUE(fs.FileExists(LString(u"file.txt"), false));
    // A plain file also gives true here, so the result says that the path exists, not that it is a
    // folder.
    EXPECT_TRUE(fs.DirectoryExists(LString(u"file.txt"), false));
    EXPECT_TRUE(LogLines().empty());

    // For a missing path this query stays silent, while FileExists logs an error.
    EXPECT_FALSE(fs.DirectoryExists(LString(u"missing.txt"), false));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(fs.FileExists(LString(u"missing.txt"), false));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "FileExists failure. Error:2")));
}

TEST_F(FileSystemTest, FileSizes)
{
    WriteBytes("empty.txt", "");
    WriteBytes("ten.txt", "0123456789");
    EXPECT_EQ(fs.GetFileSize(LString(u"empty.txt"), false), 0);
    EXPECT_EQ(fs.GetFileSize(LString(u"ten.txt"), false), 10);
    // A failed query gives -1, which keeps it apart from the valid size 0 of an empty file.
    EXPECT_EQ(fs.GetFileSize(LString(u"missing.txt"), false), -1);
    { std::ofstream create("big.bin"); }
    // The length becomes 4294967297 bytes, one more than 4 GiB. Cut to 32 bits it would read as 1,
    // so the service has to report it as out of range.
    std::filesystem::resize_file("big.bin", (4ull << 30) + 1);
    EXPECT_EQ(fs.GetFileSize(LString(u"big.bin"), false), -1);
    std::filesystem::remove("big.bin");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "GetFileSize failure. Error:2 for native path:missing.txt")));
    EXPECT_THAT(lines[1], MatchesRegex(Error(kBackEnd, "File size out of range.")));
}

TEST_F(FileSystemTest, ADataPathInAnotherLetterCaseIsFound)
{
    std::filesystem::create_directories("Data/Textures");
    WriteBytes("Data/Textures/White.BMP", "12345");
    fs.Mount(LString(u"//textures"), LString(u"data/textures"));
    // The mount target and the file name both differ in case from the disk, and the size of 5
    // proves that the real file was reached.
    EXPECT_EQ(fs.GetFileSize(LString(u"//textures/white.bmp"), true), 5);
    EXPECT_TRUE(fs.FileExists(LString(u"//textures/WHITE.bmp"), true));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileSystemTest, CreateAndDeleteFiles)
{
    WriteBytes("f.txt", "content");
    // Creating over an existing file succeeds and cuts it to zero length.
    ASSERT_TRUE(fs.CreateFile(LString(u"f.txt"), false));
    EXPECT_EQ(std::filesystem::file_size("f.txt"), 0u);
    ASSERT_TRUE(fs.CreateFile(LString(u"new.txt"), false));
    EXPECT_TRUE(std::filesystem::exists("new.txt"));
    ASSERT_TRUE(fs.DeleteFile(LString(u"new.txt"), false));
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
    EXPECT_TRUE(LogLines().empty());

    // Read-only: the owner-write bit is clear.
    chmod("f.txt", 0444);
    // POSIX decides deletion by the folder's permissions, not the file's, so this refusal has to
    // come from the service checking the write bit.
    EXPECT_FALSE(fs.DeleteFile(LString(u"f.txt"), false));
    EXPECT_FALSE(fs.CreateFile(LString(u"f.txt"), false));
    EXPECT_TRUE(std::filesystem::exists("f.txt"));
    // The codes follow the Win32 numbering even on this POSIX host: 2 for a missing file, 3 for a
    // missing folder, 5 for denied access.
    EXPECT_FALSE(fs.DeleteFile(LString(u"gone.txt"), false));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "Attempt to delete read-only file.")));
    EXPECT_THAT(lines[1], MatchesRegex(Error(kBackEnd, "Could not create file:f.txt, error code:5")));
    EXPECT_THAT(lines[2], MatchesRegex(Error(kBackEnd, "File delete failure. Error code: 2")));
    chmod("f.txt", 0644);
}

TEST_F(FileSystemTest, ListingsSeparateFoldersFromFiles)
{
    std::filesystem::create_directories("dir/a");
    std::filesystem::create_directories("dir/b");
    WriteBytes("dir/c.txt", "");
    LVectorString names;
    // A listing replaces the vector's content: the counts below would be one higher if this entry
    // survived.
    names.Add(LString(u"stale"));
    ASSERT_TRUE(fs.ListDirectories(LString(u"dir"), names, false));
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(Narrow(names[0]), "a");
    EXPECT_EQ(Narrow(names[1]), "b");
    ASSERT_TRUE(fs.ListFiles(LString(u"dir"), names, false));
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(Narrow(names[0]), "c.txt");
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(fs.ListFiles(LString(u"nodir"), names, false));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "Invalid file handle. Error: 3")));
}

TEST_F(FileSystemTest, ListingsOfAnUntranslatablePathFail)
{
    // The empty native path left by a failed translation names no folder;
    // its search must not list the root of the disk instead.
    LVectorString names;
    EXPECT_FALSE(fs.ListDirectories(LString(u"//nowhere/dir"), names, true));
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_FALSE(fs.ListFiles(LString(u""), names, false));
    EXPECT_EQ(names.GetCount(), 0);
    auto lines = LogLines();
    // The first call logs twice, once for the failed translation and once for the search on the
    // empty path; the second call logs once.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kInterface, "Mount undefined: //nowhere")));
    EXPECT_THAT(lines[1], MatchesRegex(Error(kBackEnd, "Invalid file handle. Error: 2")));
    EXPECT_THAT(lines[2], MatchesRegex(Error(kBackEnd, "Invalid file handle. Error: 2")));
}

TEST_F(FileSystemTest, Copies)
{
    WriteBytes("src.txt", "source");
    WriteBytes("dst.txt", "destination");
    // The third argument allows overwriting. Without it an existing destination makes the copy
    // fail.
    EXPECT_FALSE(fs.CopyFile(LString(u"src.txt"), LString(u"dst.txt"), false, false));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "File copy failure. src: src.txt, dst: dst.txt")));
    ASSERT_TRUE(fs.CopyFile(LString(u"src.txt"), LString(u"dst.txt"), true, false));
    std::ifstream in("dst.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "source");

    std::filesystem::create_directories("tree/sub");
    WriteBytes("tree/top.txt", "t");
    WriteBytes("tree/sub/deep.txt", "d");
    // The third argument includes subfolders. The destination does not exist yet, so it becomes
    // the copy itself and the file lands in copy/sub.
    ASSERT_TRUE(fs.CopyDirectory(LString(u"tree"), LString(u"copy"), true, false, false));
    EXPECT_TRUE(std::filesystem::exists("copy/sub/deep.txt"));
    // Onto an existing destination without overwriting: a new name.
    std::filesystem::create_directories("into/tree");
    // An existing destination receives the source as a child. The name tree is taken inside it, so
    // the copy is called "tree - Copy", and sub is left out because the third argument is false.
    ASSERT_TRUE(fs.CopyDirectory(LString(u"tree"), LString(u"into"), false, false, false));
    EXPECT_TRUE(std::filesystem::exists("into/tree - Copy/top.txt"));
    EXPECT_FALSE(std::filesystem::exists("into/tree - Copy/sub"));
    EXPECT_FALSE(fs.CopyDirectory(LString(u"notree"), LString(u"x"), true, true, false));
    lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], MatchesRegex(Error(kBackEnd, "Directory copy failure.")));
}

TEST_F(FileSystemTest, FoldersDrivesAndWorkingDirectory)
{
    ASSERT_TRUE(fs.CreateDirectory(LString(u"made"), false));
    // One level is created per call; a path whose parents are missing fails.
    EXPECT_FALSE(fs.CreateDirectory(LString(u"no/such/parent"), false));
    EXPECT_FALSE(fs.DeleteDirectory(LString(u"made"), false));

    LString* drives = nullptr;
    // The argument must point to a null pointer. A null argument, or a pointer that already holds
    // an array, is refused with 0, so the caller's existing array is not replaced.
    EXPECT_EQ(fs.GetDrives(nullptr), 0);
    LString existing[1];
    LString* filled = existing;
    EXPECT_EQ(fs.GetDrives(&filled), 0);
    // On success the service allocates the array and the caller releases it with delete[].
    ASSERT_EQ(fs.GetDrives(&drives), 1);
    EXPECT_EQ(Narrow(drives[0]), "/");
    delete[] drives;

    LString cwd;
    ASSERT_TRUE(fs.GetWorkingDirectory(cwd));
    EXPECT_EQ(Narrow(cwd), std::filesystem::current_path().string());
    // The folder was created as "made", so working-directory changes also match names without
    // regard to case.
    ASSERT_TRUE(fs.SetWorkingDirectory(LString(u"MADE"), false));
    EXPECT_EQ(std::filesystem::current_path().filename(), "made");
    // This failure logs nothing: the four lines below belong to earlier calls.
    EXPECT_FALSE(fs.SetWorkingDirectory(LString(u"nowhere"), false));
    // The working directory belongs to the whole process, so it is put back before the test ends.
    ASSERT_TRUE(fs.SetWorkingDirectory(cwd, false));
    EXPECT_EQ(Narrow(fs.GetSeparator()), "/");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], MatchesRegex(Error(kBackEnd, "Could not create directory from path: no/such/parent")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kBackEnd, "NYI.")));
    EXPECT_THAT(lines[2], MatchesRegex(Error(kBackEnd, "Invalid argument.")));
    EXPECT_THAT(lines[3], MatchesRegex(Error(kBackEnd, "Invalid argument.")));
}

class FileSystemServiceTest : public ServiceTest {};

TEST_F(FileSystemServiceTest, AccessorMakesOneServiceUntilShutDown)
{
    LIFileSystem* service = LIFileSystem::Get();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(LIFileSystem::Get(), service);
    EXPECT_NE(dynamic_cast<LFileSystemWin*>(service), nullptr);
    EXPECT_THAT(Narrow(service->ToString()), MatchesRegex("\\[LFileSystemWin <[0-9a-f]+>\\]"));
    // After shutdown the accessor returns null instead of making a new service, so callers that
    // run this late must be ready for null.
    ShutDown();
    EXPECT_EQ(LIFileSystem::Get(), nullptr);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
