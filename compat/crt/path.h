// Native paths as the platform's file services see them: names are found
// whatever their letter case. The data's file names need not match the case
// of the files on disk, so a path that does not exist as written is resolved
// component by component, ignoring ASCII case.
#pragma once

#include <string>

namespace crt {

// aPath as written when it exists; otherwise each existing folder or file
// along it replaced by the entry of that name in any letter case. The first
// component that matches nothing, and everything after it, stays as written,
// so a path to be created keeps its new name under its resolved folders.
// '/' is the separator; empty, "." and ".." components are kept unchanged.
std::string ResolvePath(const std::string& aPath);

// A path as the C runtime's narrow file functions take it: 8-bit text whose
// bytes are characters of the Latin-1 range, as the platform's 8-bit file
// services read them. Answers the host path, resolved as ResolvePath does.
std::string ResolveAnsiPath(const char* apPath);

} // namespace crt
