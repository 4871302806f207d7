/*
 * Narrows UTF-16 text to single bytes and appends it as one line to the log file. Both builders of
 * failure lines end in Log: one joins the parts in an LString and goes through Report, the other
 * fills a stack buffer and calls Log directly. The folder is the only state kept between calls,
 * and Log looks it up each time. Log answers nothing, so a line whose file cannot be opened is
 * dropped.
 */
#include "stdlib/LLog.h"

#include "container/LString.h"

#include <cstdio>
#include <cstring>

namespace {

// The log folder: set once, read on every line.
LString& LogDirectory()
{
    // A local static is constructed on first use, so a line logged during static initialisation
    // still finds a valid folder string.
    static LString folder;
    return folder;
}

// A byte widened with its sign comes back unchanged: 0xE9 became 0xFFE9, and its low byte is 0xE9
// again.
char NarrowUnit(char16_t aUnit)
{
    if (aUnit <= 0xFF)
        return static_cast<char>(aUnit);
    if (aUnit >= 0xFF80)
        return static_cast<char>(aUnit & 0xFF);
    return '?';
}

} // namespace

void Log(const char16_t* apText)
{
    if (apText == nullptr)
        return;

    // The path is built in a fixed buffer: Log must work while memory is short.
    char path[4096];
    const LString& folder = LogDirectory();
    int folderLength = folder.GetLength();
    static const char kName[] = "log.txt";
    if (folderLength == 0) {
        std::memcpy(path, kName, sizeof(kName));
    } else {
        // The name takes 8 bytes with its zero and the slash one more, so a folder of up to 4087
        // units fits the 4096 bytes.
        if (folderLength + 1 + static_cast<int>(sizeof(kName)) > static_cast<int>(sizeof(path)))
            return;
        const char16_t* units = folder.GetChars();
        for (int i = 0; i < folderLength; ++i)
            path[i] = NarrowUnit(units[i]);
        path[folderLength] = '/';
        std::memcpy(path + folderLength + 1, kName, sizeof(kName));
    }

    FILE* file = std::fopen(path, "ab");
    if (file == nullptr)
        return;
    char chunk[512];
    int used = 0;
    for (const char16_t* p = apText; *p != 0; ++p) {
        chunk[used++] = NarrowUnit(*p);
        // Emptying the chunk as soon as it is full keeps used below 512, which leaves room for the
        // line feed after the loop.
        if (used == static_cast<int>(sizeof(chunk))) {
            std::fwrite(chunk, 1, used, file);
            used = 0;
        }
    }
    chunk[used++] = '\n';
    std::fwrite(chunk, 1, used, file);
    std::fclose(file);
}

void Report(const LString& aText)
{
    Log(aText.GetChars());
}

void SetLogDirectory(const LString& aFolder)
{
    LogDirectory() = aFolder;
}

void LReportFailure(const char16_t* apSeverity, const char* apFile, int aLine, const LString& aMessage)
{
    LString line(apSeverity);
    line += apFile;
    line += ", ";
    line += aLine;
    line += ": ";
    line += aMessage;
    Report(line);
}

void LReportFailureRaw(const char16_t* apSeverity, const char* apFile, int aLine, const char16_t* apMessage)
{
    char16_t line[1024];
    int used = 0;
    // The last element is reserved for the zero, so a longer line is cut after 1023 units.
    const int last = static_cast<int>(sizeof(line) / sizeof(line[0])) - 1;
    auto put16 = [&](const char16_t* text) {
        for (; text != nullptr && *text != 0 && used < last; ++text)
            line[used++] = *text;
    };
    auto put8 = [&](const char* text) {
        // Widening with the sign puts bytes from 0x80 up into the range that NarrowUnit turns back
        // into the same byte.
        for (; text != nullptr && *text != 0 && used < last; ++text)
            line[used++] = static_cast<char16_t>(static_cast<signed char>(*text));
    };
    char number[16];
    std::snprintf(number, sizeof(number), "%d", aLine);
    put16(apSeverity);
    put8(apFile);
    put8(", ");
    put8(number);
    put8(": ");
    put16(apMessage);
    line[used] = 0;
    Log(line);
}
