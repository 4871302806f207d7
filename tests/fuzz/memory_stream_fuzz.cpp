// Memory streams and the typed readers: the first bytes choose a sequence of
// reads, moves and writes over a stream holding the rest.
#include "FuzzSupport.h"

#include "container/LString.h"
#include "stdlib/LMemoryStream.h"

namespace {

// Drives one LMemoryStream through at most 16 operations, one per leading input byte. The low
// three bits of a byte pick the operation and the upper five set its amount. Position and contents
// carry over between operations, so byte order matters.
void Step(const std::uint8_t* apData, std::size_t aSize)
{
    // A 20-byte input gives 16 operations over 4 bytes; 16 bytes or fewer leave the stream empty.
    const std::size_t programSize = aSize < 16 ? aSize : 16;
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize - programSize), apData + programSize);
    for (std::size_t i = 0; i < programSize; ++i) {
        const std::uint8_t op = apData[i];
        // Ranges from -40 to 177: byte 0x2C gives 5 * 7 - 40 = -5 and operation 4, a skip
        // backwards.
        const int amount = (op >> 3) * 7 - 40; // small moves both ways
        switch (op & 7) {
        case 0: {
            LString text;
            stream.ReadString(text);
            break;
        }
        case 1: {
            char* chars = nullptr;
            // A successful read hands over the array, so it is freed here.
            if (stream.ReadChars(amount < 0 ? -amount : amount, &chars))
                delete[] chars;
            break;
        }
        case 2: {
            char16_t* units = nullptr;
            if (stream.ReadWideCharString(&units))
                delete[] units;
            char* chars = nullptr;
            if (stream.ReadCharString(&chars))
                delete[] chars;
            break;
        }
        case 3: {
            int i32 = 0;
            unsigned int u32 = 0;
            float f = 0;
            unsigned short u16 = 0;
            bool b = false;
            char c = 0;
            stream.ReadInt(i32);
            stream.ReadUInt(u32);
            stream.ReadFloat(f);
            stream.ReadUShort(u16);
            stream.ReadBool(b);
            stream.ReadByte(c);
            break;
        }
        case 4:
            stream.Skip(amount);
            break;
        case 5:
            stream.SetPosition(amount);
            break;
        case 6:
            // Asks about sizes from -40000120 to 177000531, far outside the stream.
            stream.CanRead(static_cast<long long>(amount) * 1000003);
            break;
        default: {
            LString text;
            // The only case that writes, so later operations may meet changed data.
            if (stream.ReadString(text))
                stream.WriteString(text);
            else
                stream.WriteInt(amount);
            break;
        }
        }
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
