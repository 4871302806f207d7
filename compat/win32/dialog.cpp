/*
 * Turns a system error code into a line of wide text, taken from a small fixed table or, for a
 * code not listed there, made up as a generic sentence holding the number.
 */
#include "win32/dialog.h"

#include "win32/lasterror.h"

#include <cstdio>
#include <string>

namespace {

struct Text
{
    DWORD fCode;
    const char* fText;
};

const Text kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
};

} // namespace

DWORD FormatMessageW(DWORD aFlags, const void*, DWORD aMessageId, DWORD, LPWSTR apBuffer, DWORD aSize, va_list*)
{
    if ((aFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || apBuffer == nullptr)
        return 0;
    std::string text = "Unknown error " + std::to_string(aMessageId) + ".";
    for (const Text& entry : kTexts)
        if (entry.fCode == aMessageId)
            text = entry.fText;
    text += "\r\n";
    // The extra unit is the terminating zero: "Access is denied." and its line break are 19
    // characters and need aSize 20. A short buffer is left untouched.
    if (text.size() + 1 > aSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The texts are plain ASCII, so one byte becomes exactly one UTF-16 unit.
    for (std::size_t i = 0; i < text.size(); ++i)
        apBuffer[i] = WCHAR(static_cast<unsigned char>(text[i]));
    apBuffer[text.size()] = 0;
    return DWORD(text.size());
}
