// The typed vertex array: strides by format, item addressing and the stream
// record.
#include "Render/LVertexBuffer.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"

#include "SampleData.h"
#include "TestLog.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Checks the vertex buffer from its format tables to its stream record. A format number gives the
// stride, the bytes per vertex, and stride times count gives the size of the data Create takes. A
// record is four ints, format, stride, count and byte size, followed by the data; Write makes it
// and Read takes it back. Read refuses a record whose stream is too short, keeping the four fields
// but no data. The sample files go through the same Read.
const char* kCreateFailure = "ERROR: vexa/Render/LVertexBuffer.cpp, [0-9]+: Create failure\\. Invalid arg\\.";

class VertexBufferTest : public LogTest {};

TEST_F(VertexBufferTest, StridesAndItems)
{
    // Indexed by format; 0 and 8 are the ends without a layout. The two tables agree bit by bit:
    // 0x002 stands for 12 bytes, 0x010 for 12, 0x040 for 16 and 0x100 for 8, so layout 0x152 gives
    // 12 + 12 + 16 + 8 = 48.
    const int strides[] = {0, 12, 28, 20, 40, 32, 48, 24, 0};
    const unsigned int layouts[] = {0, 0x002, 0x042, 0x102, 0x052, 0x112, 0x152, 0x012, 0};
    for (int format = 0; format <= 8; ++format)
    {
        EXPECT_EQ(LVertexBuffer::StrideOf(format), strides[format]) << format;
        EXPECT_EQ(LVertexBuffer::LayoutOf(format), layouts[format]) << format;
    }
    EXPECT_EQ(LVertexBuffer::LayoutOf(-1), 0u);

    float data[20];
    for (int i = 0; i < 20; ++i)
        data[i] = static_cast<float>(i);
    LVertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(3, data, 4));
    EXPECT_EQ(buffer.GetStride(), 20);
    EXPECT_EQ(buffer.GetByteSize(), 80);
    EXPECT_EQ(static_cast<char*>(buffer.GetItem(2)) - static_cast<char*>(buffer.GetBuffer()), 40);
    // Item 2 starts at byte 40, and 40 / 4 is float number 10, whose value is its index.
    EXPECT_EQ(*static_cast<float*>(buffer.GetItem(2)), 10.0f);
    EXPECT_TRUE(LogLines().empty());

    // Bad arguments keep the contents.
    EXPECT_FALSE(buffer.Create(3, data, 0));
    // 8 is the first number past the valid formats.
    EXPECT_FALSE(buffer.Create(8, data, 1));
    EXPECT_FALSE(buffer.Create(1, nullptr, 1));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(kCreateFailure), MatchesRegex(kCreateFailure),
                                        MatchesRegex(kCreateFailure)));
    EXPECT_EQ(buffer.GetCount(), 4);
    EXPECT_EQ(buffer.GetFormat(), 3);

    // A smaller count leaves the byte size.
    buffer.SetCount(2);
    EXPECT_EQ(buffer.GetByteSize(), 80);
}

TEST_F(VertexBufferTest, RecordRoundTrip)
{
    const float data[6] = {1, 2, 3, 4, 5, 6};
    LVertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(1, data, 2));
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(buffer.Write(stream));
    EXPECT_EQ(stream.GetPosition(), 16 + 24);
    stream.SetPosition(0);
    LVertexBuffer copy;
    ASSERT_TRUE(copy.Read(stream));
    EXPECT_EQ(copy.GetFormat(), 1);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(std::memcmp(copy.GetBuffer(), data, 24), 0);

    LVertexBuffer empty;
    LMemoryStream record(4, -1);
    ASSERT_TRUE(empty.Write(record));
    EXPECT_EQ(record.GetPosition(), 16);
    record.SetPosition(0);
    // Reads into the buffer that already holds two vertices, so an empty record must also let go
    // of the old data.
    ASSERT_TRUE(copy.Read(record));
    EXPECT_EQ(copy.GetByteSize(), 0);
    EXPECT_EQ(copy.GetBuffer(), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex("ERROR: vexa/Render/LVertexBuffer.cpp, [0-9]+: GetBuffer failure\\. Empty\\.")));
}

TEST_F(VertexBufferTest, ARecordPromisingMoreThanItsStreamHoldsIsRefusedBeforeAllocating)
{
    struct Case
    {
        int count;
        int byteSize;
        int bytesPresent;
    } cases[] = {
        {178956970, 2147483640, 0}, // 2 GB from a 16-byte record
        {4, 80, 79},
    };
    for (const Case& c : cases) {
        LMemoryStream record(4, -1);
        for (int field : {3, 20, c.count, c.byteSize})
            record.WriteInt(field);
        for (int i = 0; i < c.bytesPresent; ++i)
            record.WriteByte(static_cast<char>(i));
        // A stream exactly as long as the record.
        LMemoryStream stream(4, -1);
        stream.CreateFromBuffer(record.GetPosition(), record.GetData());
        LVertexBuffer buffer;
        const int peak = LMemoryManager::GetCurrentHeap()->GetPeakBytes();
        EXPECT_FALSE(buffer.Read(stream));
        // A read that reserved the promised 2147483640 bytes first would raise the peak by far
        // more than this 1 MiB.
        EXPECT_LT(LMemoryManager::GetCurrentHeap()->GetPeakBytes() - peak, 1 << 20);
        // The fields hold what was read; there is no data.
        EXPECT_EQ(buffer.GetCount(), c.count);
        EXPECT_EQ(buffer.GetByteSize(), c.byteSize);
        // The four ints were consumed and none of the data: 4 * 4 = 16.
        EXPECT_EQ(stream.GetPosition(), 16);
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(VertexBufferTest, SampleRecordsReadAsTheirNamesSay)
{
    struct Case
    {
        const char* file;
        bool reads;
        int format;
        int count;
    } cases[] = {
        {"quad_uv.vb", true, 3, 4},
        {"triangle_normals.vb", true, 7, 3},
        {"empty.vb", true, 1, 0},
        {"damaged/promises_2gb.vb", false, 1, 178956970},
        {"damaged/cut_data.vb", false, 3, 4},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::fopen((sampledata::FixtureFolder() + "/meshes/test/" + c.file).c_str(), "rb");
        ASSERT_NE(file, nullptr) << c.file;
        std::vector<char> bytes;
        // fgetc returns an int, so a 0xFF byte is not taken for EOF, as it could be if ch were a
        // char.
        for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file))
            bytes.push_back(static_cast<char>(ch));
        std::fclose(file);
        LMemoryStream stream(4, -1);
        stream.CreateFromBuffer(static_cast<int>(bytes.size()), bytes.data());
        LVertexBuffer buffer;
        EXPECT_EQ(buffer.Read(stream), c.reads) << c.file;
        // Format and count are compared for refused files too, since Read keeps the fields it has
        // read.
        EXPECT_EQ(buffer.GetFormat(), c.format) << c.file;
        EXPECT_EQ(buffer.GetCount(), c.count) << c.file;
        if (c.reads) {
            // Checked where the data was read: quad_uv.vb gives 4 * 20 = 80 bytes,
            // triangle_normals.vb 3 * 24 = 72.
            EXPECT_EQ(buffer.GetByteSize(), c.count * LVertexBuffer::StrideOf(c.format)) << c.file;
        }
    }
}

} // namespace VEXA_FILE_NAMESPACE
