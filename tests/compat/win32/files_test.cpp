/*
 * Checks the Win32 file calls against a real folder of the host: each test makes its files with
 * the standard library or the calls themselves, then compares results, last-error codes and the
 * state on disk. Names are relative to the working directory, so a test that changes it has to
 * change it back. Many names are written in another letter case than on disk, since lookups must
 * ignore case on a host that may not. The error code is read straight after the failing call,
 * before another call can replace it.
 */
#include "win32/files.h"
#include "win32/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next call looks at the file. An existing file is replaced.
void WriteBytes(const std::string& aPath, const std::string& aBytes)
{
    std::ofstream(aPath, std::ios::binary) << aBytes;
}

// Collects the names in the order the search gives them; a search that can't start gives an empty
// list. The end of the listing must be reported as ERROR_NO_MORE_FILES, which is read before
// FindClose so that closing can't disturb it.
std::vector<std::u16string> Search(const char16_t* apPattern)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(apPattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(search);
    return names;
}

TEST(Win32FilesTest, SearchesListEntriesWithWildcardsIgnoringCase)
{
    std::filesystem::create_directories("dir/Sub");
    WriteBytes("dir/A.txt", "12345");
    WriteBytes("dir/b.dat", "");
    // The whole list is compared, so order counts: the two dot entries, then names by character
    // code, capitals before small letters. That is why Sub stands before b.dat.
    EXPECT_EQ(Search(u"dir/*"), (std::vector<std::u16string>{u".", u"..", u"A.txt", u"Sub", u"b.dat"}));
    EXPECT_EQ(Search(u"DIR/*.TXT"), (std::vector<std::u16string>{u"A.txt"}));
    // The question mark takes exactly one character and the star may take none: ".." fits as a
    // dot, a dot and nothing. "." is too short, and Sub has no dot in second place.
    EXPECT_EQ(Search(u"dir/?.*"), (std::vector<std::u16string>{u"..", u"A.txt", u"b.dat"}));
    EXPECT_EQ(Search(u"dir/sub"), (std::vector<std::u16string>{u"Sub"}));

    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("dir/a.TXT", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "A.txt");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    FindClose(search);
}

TEST(Win32FilesTest, MissingEntriesGiveFileOrPathCodes)
{
    std::filesystem::create_directories("dir");
    struct Case
    {
        const char16_t* path;
        DWORD code;
    };
    // Code 2 means the folder is there but nothing in it matches; code 3 means the folder itself
    // is missing. A wildcard pattern follows the same split.
    const Case cases[] = {{u"dir/missing.txt", 2}, {u"nodir/file.txt", 3}, {u"nodir/*", 3}, {u"dir/*.none", 2}};
    for (const Case& c : cases) {
        WIN32_FIND_DATAW data;
        EXPECT_EQ(FindFirstFileW(c.path, &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.code);
    }
    EXPECT_FALSE(DeleteFileW(u"dir/missing.txt"));
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_EQ(GetFileAttributesW(u"nodir/x"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), 3u);
}

TEST(Win32FilesTest, ReadOnlyIsTheOwnerWriteBit)
{
    WriteBytes("locked.txt", "keep");
    ASSERT_TRUE(SetFileAttributesW(u"LOCKED.txt", FILE_ATTRIBUTE_READONLY));
    struct stat info;
    stat("locked.txt", &info);
    EXPECT_EQ(info.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(GetFileAttributesW(u"locked.txt"), FILE_ATTRIBUTE_READONLY);

    // POSIX lets a file be deleted when its folder is writable, whatever the file's own mode, so
    // the refusal (5, access denied) has to come from the call's own check of the write bit.
    EXPECT_FALSE(DeleteFileW(u"locked.txt"));
    EXPECT_EQ(GetLastError(), 5u);
    EXPECT_EQ(CreateFileW(u"locked.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 5u);
    // Reading stays allowed.
    HANDLE reader = CreateFileW(u"locked.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(reader));
    // CREATE_ALWAYS would have emptied the file; the 4 bytes of "keep" show that the refused open
    // left it untouched.
    EXPECT_EQ(std::filesystem::file_size("locked.txt"), 4u);

    ASSERT_TRUE(SetFileAttributesW(u"locked.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(u"locked.txt"));
}

TEST(Win32FilesTest, EightBitAttributeCallsChangeOnlyTheOwnerWriteBit)
{
    struct Case
    {
        mode_t before;
        DWORD attributes;
        mode_t after;
    };
    // Octal modes. Clearing read-only adds just 0200 (0444 becomes 0644, not 0666), and setting it
    // takes just 0200 away (0755 becomes 0555). The sticky bit in 01500 survives, and attributes
    // of 0 count as not read-only.
    const Case cases[] = {
        {0444, FILE_ATTRIBUTE_NORMAL, 0644},
        {0404, 0, 0604},
        {01500, 0, 01700},
        {0755, FILE_ATTRIBUTE_READONLY, 0555},
        {0640, FILE_ATTRIBUTE_NORMAL, 0640},
    };
    // "caf\xE9" is Latin-1 for the host's UTF-8 "café".
    for (const Case& c : cases) {
        // The file is made anew each round and removed at the end of it, so no mode from the round
        // before, such as a missing write bit, can get in the way of the write.
        WriteBytes("caf\xC3\xA9.txt", "x");
        chmod("caf\xC3\xA9.txt", c.before);
        EXPECT_EQ(GetFileAttributesA("CAF\xE9.txt"), (c.before & S_IWUSR) != 0 ? FILE_ATTRIBUTE_NORMAL
                                                                              : FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(SetFileAttributesA("caf\xE9.txt", c.attributes)) << std::oct << c.before;
        struct stat info;
        stat("caf\xC3\xA9.txt", &info);
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
        std::filesystem::remove("caf\xC3\xA9.txt");
    }

    EXPECT_EQ(GetFileAttributesA("nodir/x"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), 3u);
    EXPECT_EQ(GetFileAttributesA(""), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(SetFileAttributesA("missing.txt", 0));
    EXPECT_EQ(GetLastError(), 2u);
}

TEST(Win32FilesTest, AttributesAFileAlreadyHasAreLeftAlone)
{
    // Writing the mode back would change the status time (and fail on a file
    // of another owner): an unchanged mode is not written at all.
    WriteBytes("open.txt", "x");
    chmod("open.txt", 0664);
    struct stat before;
    stat("open.txt", &before);
    // File times advance in coarse steps; the pause makes sure that a needless write of the mode
    // would show as a later status time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(SetFileAttributesA("open.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(SetFileAttributesW(u"open.txt", 0));
    struct stat after;
    stat("open.txt", &after);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST(Win32FilesTest, CreateFileDispositions)
{
    HANDLE file = CreateFileW(u"new.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // CREATE_NEW insists on making the file, so the second call fails with 80, file exists.
    EXPECT_EQ(CreateFileW(u"new.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 80u);
    EXPECT_EQ(CreateFileW(u"absent.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 2u);
    // A new file in an existing folder written in another case.
    std::filesystem::create_directories("Folder");
    // The file doesn't exist yet, so only its folder can be matched: "folder" must resolve to
    // Folder and not create a second one beside it.
    file = CreateFileW(u"folder/made.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(std::filesystem::exists("Folder/made.txt"));
}

TEST(Win32FilesTest, CopiesFilesAndFolders)
{
    WriteBytes("a.txt", "A");
    WriteBytes("b.txt", "B");
    // TRUE means fail if the target exists; FALSE overwrites it.
    EXPECT_FALSE(CopyFileW(u"a.txt", u"b.txt", TRUE));
    EXPECT_EQ(GetLastError(), 80u);
    EXPECT_TRUE(CopyFileW(u"a.txt", u"b.txt", FALSE));
    EXPECT_EQ(std::filesystem::file_size("b.txt"), 1u);

    std::filesystem::create_directories("src/inner");
    WriteBytes("src/x.txt", "x");
    WriteBytes("src/inner/y.txt", "y");
    // Shell operations take lists of paths closed by an empty string, so each needs two nulls: the
    // written one and the literal's own.
    WCHAR from[] = u"src\0";
    WCHAR to[] = u"dst\0";
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_COPY;
    op.pFrom = from;
    op.pTo = to;
    op.fFlags = FOF_SILENT | FOF_RENAMEONCOLLISION;
    EXPECT_EQ(SHFileOperationW(&op), 0);
    EXPECT_TRUE(std::filesystem::exists("dst/inner/y.txt"));
    // dst now exists: the copy lands inside it.
    EXPECT_EQ(SHFileOperationW(&op), 0);
    EXPECT_TRUE(std::filesystem::exists("dst/src/x.txt"));
    // The third run finds dst/src taken, and FOF_RENAMEONCOLLISION makes it choose a new name
    // instead of merging.
    EXPECT_EQ(SHFileOperationW(&op), 0);
    EXPECT_TRUE(std::filesystem::exists("dst/src - Copy/x.txt"));
    // Into itself is refused.
    WCHAR self[] = u"src/inner\0";
    op.pTo = self;
    EXPECT_NE(SHFileOperationW(&op), 0);
}

TEST(Win32FilesTest, WorkingDirectoryAndDrives)
{
    std::filesystem::create_directories("Work");
    char before[512];
    ASSERT_NE(_getcwd(before, sizeof(before)), nullptr);
    EXPECT_EQ(std::string(before), std::filesystem::current_path().string());
    // Two bytes hold one character and the null, too little for this path, so the call gives null
    // rather than a cut path.
    char tiny[2];
    EXPECT_EQ(_getcwd(tiny, sizeof(tiny)), nullptr);
    EXPECT_EQ(_wchdir(u"work"), 0);
    EXPECT_EQ(std::filesystem::current_path().filename(), "Work");
    EXPECT_EQ(_wchdir(u"nowhere"), -1);
    // Widened for the wide call that returns to the starting folder, which relative names depend
    // on.
    std::u16string back(before, before + std::strlen(before));
    EXPECT_EQ(_wchdir(back.c_str()), 0);

    WCHAR roots[8] = {};
    // The count covers "/" and its null, but not the extra null that closes the list. Read as a
    // plain string, the list is its first root, which the volume call below takes.
    EXPECT_EQ(GetLogicalDriveStringsW(8, roots), 2u);
    EXPECT_EQ(std::u16string(roots), u"/");
    DWORD serial = 0;
    EXPECT_TRUE(GetVolumeInformationW(roots, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    EXPECT_NE(serial, 0u);
}

} // namespace VEXA_FILE_NAMESPACE
