// The stream records of the value types: byte layouts, round trips and the
// rule that every field is transferred even after one transfer failed.
#include "GeometryTestUtil.h"
#include "LBox2.h"
#include "LBox3.h"
#include "LLine2.h"
#include "LLine3.h"
#include "LMatrix.h"
#include "LVector4.h"
#include "stdlib/LIStream.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// A byte buffer as a stream. The transfer numbered fFailAt (0-based, reads
// and writes counted together) fails without moving the position.
class BufferStream : public LIStream
{
public:
    std::vector<unsigned char> fBytes;
    int fPosition = 0;
    // Counts attempts, failed ones included, so a test can tell whether a record went on after a
    // failure.
    int fTransfers = 0;
    // The counter starts at 0, so -1 matches no transfer and nothing is made to fail.
    int fFailAt = -1;

    bool Close() override { return true; }
    bool Flush() override { return true; }
    int GetPosition() override { return fPosition; }
    void Skip(int aCount) override { fPosition += aCount; }
    bool Open() override { return true; }
    bool Read(int aSize, void* apBuffer) override
    {
        // The counter is compared before it is incremented, which makes the numbering 0-based. A
        // read past the end fails as a whole: neither the target nor the position changes.
        if (fTransfers++ == fFailAt || fPosition + aSize > static_cast<int>(fBytes.size()))
            return false;
        std::memcpy(apBuffer, fBytes.data() + fPosition, aSize);
        fPosition += aSize;
        return true;
    }
    void Reserved() override {}
    void SetPosition(int aPosition) override { fPosition = aPosition; }
    bool Write(int aSize, const void* apData) override
    {
        if (fTransfers++ == fFailAt)
            return false;
        // The buffer only grows. Writing over existing bytes after moving back keeps whatever
        // follows them.
        if (fPosition + aSize > static_cast<int>(fBytes.size()))
            fBytes.resize(fPosition + aSize);
        std::memcpy(fBytes.data() + fPosition, apData, aSize);
        fPosition += aSize;
        return true;
    }

    // Keeps the bytes and fFailAt. Because the count restarts, fFailAt then refers to the
    // transfers made after the rewind.
    void Rewind()
    {
        fPosition = 0;
        fTransfers = 0;
    }
};

// Little-endian bytes of 32-bit values.
std::vector<unsigned char> Bytes(std::initializer_list<std::uint32_t> aWords)
{
    std::vector<unsigned char> bytes;
    // Lowest byte first: the word 1 becomes 1, 0, 0, 0.
    for (std::uint32_t word : aWords)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(word >> shift));
    return bytes;
}

class StreamTest : public MatrixLogTest
{
};

TEST_F(StreamTest, VectorRecordsAreConsecutiveFloats)
{
    BufferStream stream;
    ASSERT_TRUE(LVector2(1.5f, -2.0f).Write(stream));
    ASSERT_TRUE(LVector3(1, 2, 3).Write(stream));
    ASSERT_TRUE(LVector4(0.5f, 0, -1, 2).Write(stream));
    ASSERT_TRUE(LVector4(4, 3, 2, 1).WriteQuaternion(stream));
    // The records carry no tag, length or padding: 2 + 3 + 4 + 4 floats give 13 words. A reader
    // must therefore ask for the same types in the same order.
    EXPECT_EQ(stream.fBytes, Bytes({Bits(1.5f), Bits(-2.0f), Bits(1), Bits(2), Bits(3), Bits(0.5f), Bits(0), Bits(-1),
                                    Bits(2), Bits(4), Bits(3), Bits(2), Bits(1)}));

    stream.Rewind();
    LVector2 v2;
    LVector3 v3;
    LVector4 v4;
    LVector4 q;
    ASSERT_TRUE(v2.Read(stream));
    ASSERT_TRUE(v3.Read(stream));
    ASSERT_TRUE(v4.Read(stream));
    ASSERT_TRUE(q.ReadQuaternion(stream));
    EXPECT_EQ(v2, LVector2(1.5f, -2.0f));
    EXPECT_EQ(v3, LVector3(1, 2, 3));
    EXPECT_EQ(v4.z, -1.0f);
    EXPECT_EQ(q.x, 4.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST_F(StreamTest, EveryComponentIsTransferredAfterAFailure)
{
    BufferStream stream;
    stream.fFailAt = 1;
    EXPECT_FALSE(LVector3(1, 2, 3).Write(stream));
    // The failed y took no room: x and z follow one another.
    EXPECT_EQ(stream.fBytes, Bytes({Bits(1), Bits(3)}));
    EXPECT_EQ(stream.fTransfers, 3);

    // The read of x fails without moving the position, so y takes the first float, 7, and z the
    // second, 8. x keeps its -1 and the 9 stays unread.
    stream.fBytes = Bytes({Bits(7), Bits(8), Bits(9)});
    stream.Rewind();
    stream.fFailAt = 0;
    LVector3 v(-1, -1, -1);
    EXPECT_FALSE(v.Read(stream));
    EXPECT_EQ(v, LVector3(-1, 7, 8));
    EXPECT_EQ(stream.fTransfers, 3);

    LMatrix m;
    MatrixIdentity(&m);
    // A fresh stream clears the bytes, the position, the count and the old fFailAt together.
    stream = BufferStream();
    stream.fFailAt = 5;
    EXPECT_FALSE(m.Write(stream));
    // One transfer per float: the ten after the failed sixth are still attempted.
    EXPECT_EQ(stream.fTransfers, 16);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StreamTest, MatrixRecordIsSixteenFloatsInMemoryOrder)
{
    // The last element is -0.0f because it equals 0 in a float comparison; only the byte
    // comparisons below notice a lost sign bit.
    LMatrix m(1.25f, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -0.0f);
    BufferStream stream;
    ASSERT_TRUE(m.Write(stream));
    ASSERT_EQ(stream.fBytes.size(), 64u);
    EXPECT_EQ(std::vector<unsigned char>(stream.fBytes.begin(), stream.fBytes.begin() + 8),
              Bytes({Bits(1.25f), Bits(2)}));
    EXPECT_EQ(std::vector<unsigned char>(stream.fBytes.end() - 8, stream.fBytes.end()), Bytes({Bits(15), Bits(-0.0f)}));
    stream.Rewind();
    LMatrix back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(std::memcmp(&back, &m, sizeof(m)), 0);
    // A short record fails.
    stream.Rewind();
    // 60 bytes hold 15 floats, so the last of the 16 reads finds too little data.
    stream.fBytes.resize(60);
    EXPECT_FALSE(back.Read(stream));
}

TEST_F(StreamTest, LineRecordIsTypeThenPoints)
{
    LLine2 line(LVector2(1, 2), LVector2(3, 4), LLine2::kRay);
    BufferStream stream;
    // Writing through the base reference checks that the call reaches the line's own Write.
    LISerializable& serializable = line;
    ASSERT_TRUE(serializable.Write(stream));
    // The type is a 32-bit word, 1 for a ray, followed by start and end: 4 + 4 * 4 = 20 bytes.
    EXPECT_EQ(stream.fBytes, Bytes({1u, Bits(1), Bits(2), Bits(3), Bits(4)}));
    stream.Rewind();
    LLine2 back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back.fType, LLine2::kRay);
    EXPECT_EQ(back.fStart, LVector2(1, 2));
    EXPECT_EQ(back.fEnd, LVector2(3, 4));

    LLine3 line3;
    EXPECT_FALSE(line3.Write(stream));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LLine3.cpp", "NYI."));
    testlog::Clear();
    stream.Rewind();
    EXPECT_FALSE(line3.Read(stream));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LLine3.cpp", "NYI."));
    EXPECT_EQ(stream.fTransfers, 0);
}

TEST_F(StreamTest, BoxRecordsAreMinimumThenMaximum)
{
    BufferStream stream;
    ASSERT_TRUE(LBox2(1, 2, 3, 4).Write(stream));
    ASSERT_TRUE(LBox3(-1, -2, -3, 1, 2, 3).Write(stream));
    // Four floats of the flat box are followed directly by six of the solid one, each with all of
    // its minimum before its maximum.
    EXPECT_EQ(stream.fBytes, Bytes({Bits(1), Bits(2), Bits(3), Bits(4), Bits(-1), Bits(-2), Bits(-3), Bits(1),
                                    Bits(2), Bits(3)}));
    stream.Rewind();
    LBox2 box2;
    LBox3 box3;
    ASSERT_TRUE(box2.Read(stream));
    ASSERT_TRUE(box3.Read(stream));
    EXPECT_EQ(box2.fMax, LVector2(3, 4));
    EXPECT_EQ(box3.fMin, LVector3(-1, -2, -3));
    EXPECT_EQ(box3.fMax, LVector3(1, 2, 3));
}

} // namespace VEXA_FILE_NAMESPACE
