// Clip-file bytes written by hand from the two clip layouts, and a small
// frame tree to sample clips onto, for the animation tests.
#pragma once

#include "MeshBytes.h"

#include <cmath>
#include <string>
#include <vector>

namespace clipbytes {

using meshbytes::Bytes;

struct Key
{
    float scale[3];
    float rotation[4];
    float position[3];
};

// A turn of aAngle radians about z as the quaternion (x, y, z, w).
inline Key TurnZ(float aAngle, float aX = 0, float aY = 0, float aZ = 0)
{
    return Key{{1, 1, 1}, {0, 0, std::sin(aAngle / 2), std::cos(aAngle / 2)}, {aX, aY, aZ}};
}

// One current-format track: name, hash, key count and the three arrays
// behind their flags (a false flag stores no keys).
inline Bytes CurrentTrack(const std::u16string& aName, const std::vector<Key>& aKeys, bool aScale = true,
                          bool aRotation = true, bool aPosition = true, int aCount = -1)
{
    Bytes b;
    b.Str(aName).U32(meshbytes::NameHash(aName)).I32(aCount != -1 ? aCount : static_cast<int>(aKeys.size()));
    b.Bool(aScale);
    for (const Key& key : aKeys)
        if (aScale)
            b.F32(key.scale[0]).F32(key.scale[1]).F32(key.scale[2]);
    b.Bool(aRotation);
    for (const Key& key : aKeys)
        if (aRotation)
            b.F32(key.rotation[0]).F32(key.rotation[1]).F32(key.rotation[2]).F32(key.rotation[3]);
    b.Bool(aPosition);
    for (const Key& key : aKeys)
        if (aPosition)
            b.F32(key.position[0]).F32(key.position[1]).F32(key.position[2]);
    return b;
}

inline Bytes CurrentClip(const std::u16string& aName, uint32_t aTracks, uint32_t aKeys,
                         const std::vector<Bytes>& aTrackBytes)
{
    Bytes b;
    b.Str(aName).U32(aTracks).U32(aKeys);
    for (const Bytes& track : aTrackBytes)
        b.Append(track);
    return b;
}

// Older format: header, skipped word, counts, then per track a byte name,
// the older value and the keys interleaved.
inline Bytes OlderClip(uint32_t aKeys, const std::vector<std::pair<std::string, std::vector<Key>>>& aTracks)
{
    Bytes b;
    b.Raw("KVA head", 8).U32(7).U32(static_cast<uint32_t>(aTracks.size())).U32(aKeys);
    for (const auto& track : aTracks) {
        b.ByteName(track.first).U32(99);
        for (const Key& key : track.second) {
            b.F32(key.scale[0]).F32(key.scale[1]).F32(key.scale[2]);
            b.F32(key.rotation[0]).F32(key.rotation[1]).F32(key.rotation[2]).F32(key.rotation[3]);
            b.F32(key.position[0]).F32(key.position[1]).F32(key.position[2]);
        }
    }
    return b;
}

// A frame record without mesh; the child and sibling records follow when given.
inline Bytes FrameRecord(const std::u16string& aName, const std::vector<float>& aBind, const Bytes* apChild,
                         const Bytes* apSibling)
{
    Bytes b;
    b.U32(meshbytes::NameHash(aName)).Str(aName).Bool(false).Matrix(aBind).Matrix(aBind);
    b.Bool(apChild != nullptr);
    if (apChild != nullptr)
        b.Append(*apChild);
    b.Bool(apSibling != nullptr);
    if (apSibling != nullptr)
        b.Append(*apSibling);
    return b;
}

// "Biped" at the origin with the child "Spine" at (0, 1, 0), whose sibling
// "Scaled" is scaled by 2 at (3, 0, 0).
inline Bytes SkeletonFile()
{
    const Bytes scaled =
        FrameRecord(u"Scaled", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 0, 0, 1}, nullptr, nullptr);
    const Bytes spine = FrameRecord(u"Spine", meshbytes::Translation(0, 1, 0), nullptr, &scaled);
    const Bytes biped = FrameRecord(u"Biped", meshbytes::Identity(), &spine, nullptr);
    Bytes file;
    file.Bool(true).Append(biped);
    return file;
}

} // namespace clipbytes
