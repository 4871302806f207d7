/*
 * Reads log.txt in the current folder afresh on every query, and builds the text or regular
 * expression for one entry.
 */
#include "TestLog.h"

#include <cstdio>
#include <fstream>

namespace testlog {

std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    // Binary mode leaves line ends untranslated; a file that can't be opened yields an empty list.
    std::ifstream in("log.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool AnyLineContains(const std::string& text)
{
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void Clear()
{
    std::remove("log.txt");
}

// The severity must bring its own separator: "E: ", "a.cpp", 7, "x" gives "E: a.cpp, 7: x".
std::string Line(const char* severity, const char* file, int line, const std::string& message)
{
    return std::string(severity) + file + ", " + std::to_string(line) + ": " + message;
}

std::string LinePattern(const char* severity, const char* file, const std::string& message)
{
    // Makes "a.cpp" into "a\.cpp", so the dot matches only a dot.
    auto escape = [](const std::string& aText) {
        std::string out;
        for (char c : aText) {
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
                out += '\\';
            out += c;
        }
        return out;
    };
    return escape(severity) + escape(file) + ", [0-9]+: " + escape(message);
}

} // namespace testlog
