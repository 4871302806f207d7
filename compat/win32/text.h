// Conversions between the platform's texts (UTF-16 wide, Latin-1 8-bit) and
// the host's UTF-8 paths. Internal to compat/.
#pragma once

#include "win32/basetypes.h"

#include <string>

namespace compat {

std::string WideToHost(const WCHAR* apText);
std::string AnsiToHost(const char* apText);
std::u16string HostToWide(const std::string& aText);
// Units outside 0..255 become '?'.
std::string HostToAnsi(const std::string& aText);

} // namespace compat
