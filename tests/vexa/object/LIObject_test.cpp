/*
 * Checks the default answers of a plain LIObject and the stream format of its two flags.
 */
#include "object/LIObject.h"

#include "stdlib/LFileStream.h"
#include "stdlib/LMemoryStream.h"

#include <fstream>

#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

TEST(LIObjectTest, DefaultsAreInert)
{
    LIObject object;
    int argument = 0;
    EXPECT_TRUE(object.Initialize(&argument));
    EXPECT_TRUE(object.Initialize(nullptr));
    EXPECT_FALSE(object.IsLoaded());
    EXPECT_FALSE(object.Load());
    EXPECT_FALSE(object.IsUnloadable());
    EXPECT_FALSE(object.Unload());
    EXPECT_EQ(object.GetSize(), 0);
}

TEST(LIObjectTest, FlagsTravelAsTwoBytes)
{
    LIObject object;
    LMemoryStream out(16, -1);
    out.Open();
    ASSERT_TRUE(object.Write(out));
    ASSERT_EQ(out.GetPosition(), 2);

    LMemoryStream in(16, -1);
    in.Open();
    in.WriteBool(true);
    in.WriteBool(false);
    // Writing left the position behind the two flags, so Read needs it back at 0 to find them.
    in.SetPosition(0);
    ASSERT_TRUE(object.Read(in));
    EXPECT_TRUE(object.IsLoaded());
    EXPECT_FALSE(object.IsUnloadable());

    // The temporary stream closes when this statement ends, so the byte is in the file before
    // LFileStream opens it.
    std::ofstream("one-byte.bin", std::ios::binary) << '\0';
    LFileStream file(LString(u"one-byte.bin"), false);
    ASSERT_TRUE(file.Open());
    EXPECT_FALSE(object.Read(file)); // the second flag is missing
    // The earlier Read left this flag true; the failed one must not let it stand.
    EXPECT_FALSE(object.IsLoaded());
}

} // namespace VEXA_FILE_NAMESPACE
