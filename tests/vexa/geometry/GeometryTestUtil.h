// Shared checks of the geometry tests.
#pragma once

#include "Math/LMatrixUtilDX9Creator.h"
#include "ServiceTest.h"
#include "TestLog.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::uint32_t Bits(float aValue)
{
    std::uint32_t bits;
    std::memcpy(&bits, &aValue, sizeof(bits));
    return bits;
}

// aText is aPrefix, then one or more characters of aClass, then aSuffix.
inline bool MatchesAround(const std::string& aText, const std::string& aPrefix, int (*aClass)(int),
                          const std::string& aSuffix)
{
    if (aText.size() < aPrefix.size() + aSuffix.size() + 1)
        return false;
    if (aText.compare(0, aPrefix.size(), aPrefix) != 0)
        return false;
    if (aText.compare(aText.size() - aSuffix.size(), aSuffix.size(), aSuffix) != 0)
        return false;
    for (std::size_t i = aPrefix.size(); i < aText.size() - aSuffix.size(); ++i)
        if (!aClass(static_cast<unsigned char>(aText[i])))
            return false;
    return true;
}

inline int IsLowerHex(int aChar)
{
    return std::isdigit(aChar) || (aChar >= 'a' && aChar <= 'f');
}

inline int IsDigit(int aChar)
{
    return std::isdigit(aChar);
}

// The log holds exactly one line: the failure line of that severity, source
// file and message (any line number).
inline ::testing::AssertionResult LoggedOnce(const std::vector<std::string>& aLines, const std::string& aSeverity,
                                             const std::string& aFile, const std::string& aMessage)
{
    if (aLines.size() != 1)
        return ::testing::AssertionFailure() << aLines.size() << " log lines";
    if (!MatchesAround(aLines[0], aSeverity + ": " + aFile + ", ", IsDigit, ": " + aMessage))
        return ::testing::AssertionFailure() << "log line: " << aLines[0];
    return ::testing::AssertionSuccess();
}

// Registers the creator "matrixutil", as the program entry does at start-up,
// so the matrix functions can make their service. The registry ends with
// each test, so the next test of the same process registers it again.
inline void RegisterMatrixUtilCreator()
{
    RegisterIfAbsent(LNEW LMatrixUtilDX9Creator());
}

// Fixture of tests that compute with matrices.
class MatrixLogTest : public LogTest
{
protected:
    void SetUp() override
    {
        RegisterMatrixUtilCreator();
        LogTest::SetUp();
    }
};
