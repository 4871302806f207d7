/*
 * Checks the text an object gives for itself, by default and when LString overrides it, and that
 * deleting through a base pointer reaches the derived destructor.
 */
#include "object/LBase.h"

#include "container/LString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// ToAnsi leaves the caller a new[] buffer, so the text is copied out before delete[] releases it.
std::string Narrow(const LString& s)
{
    char* bytes = nullptr;
    s.ToAnsi(&bytes);
    std::string text(bytes);
    delete[] bytes;
    return text;
}

TEST(LBaseTest, DumpTextIsClassNameAndLowerCaseAddress)
{
    LBase object;
    char expected[64];
    // %llx writes neither a 0x prefix nor leading zeros: an object at 0x7f10 must give "[LBase
    // <7f10>]".
    std::snprintf(expected, sizeof(expected), "[LBase <%llx>]",
                  (unsigned long long)reinterpret_cast<uintptr_t>(&object));
    std::string dump = Narrow(object.ToString());
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(dump.find("0x"), std::string::npos);
}

TEST(LBaseTest, StringDescribesItselfByItsText)
{
    LString s(u"hello");
    const LBase& asBase = s;
    EXPECT_EQ(Narrow(asBase.ToString()), "hello");
}

struct Tracker : LBase
{
    explicit Tracker(std::string* apTrace) : fpTrace(apTrace) {}
    ~Tracker() override { *fpTrace += "derived;"; }
    std::string* fpTrace;
};

TEST(LBaseTest, DeletingThroughBaseRunsDerivedDestructor)
{
    std::string trace;
    LBase* object = new Tracker(&trace);
    delete object;
    EXPECT_EQ(trace, "derived;");
}

} // namespace VEXA_FILE_NAMESPACE
