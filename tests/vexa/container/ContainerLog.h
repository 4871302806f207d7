// Log lines of the container tests without their line numbers:
// "ERROR: vexa/container/LVector.cpp, 42: text" reads
// "ERROR: vexa/container/LVector.cpp | text", so tables of expected lines
// stay readable while file and message are checked exactly.
#pragma once

#include "TestLog.h"

#include <cctype>
#include <string>
#include <vector>

inline std::string WithoutLineNumber(const std::string& aLine)
{
    std::size_t file = aLine.find(": vexa/");
    std::size_t comma = file == std::string::npos ? file : aLine.find(", ", file);
    if (comma == std::string::npos)
        return aLine;
    std::size_t digits = comma + 2;
    while (digits < aLine.size() && std::isdigit(static_cast<unsigned char>(aLine[digits])))
        ++digits;
    if (digits == comma + 2 || aLine.compare(digits, 2, ": ") != 0)
        return aLine;
    return aLine.substr(0, comma) + " | " + aLine.substr(digits + 2);
}

inline std::vector<std::string> FailureLines()
{
    std::vector<std::string> lines;
    for (const std::string& line : testlog::Lines())
        lines.push_back(WithoutLineNumber(line));
    return lines;
}

using Lines = std::vector<std::string>;
