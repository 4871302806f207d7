// QZHotspotMediaLists: a hotspot's four voice-line or cut-scene lists, by
// index 0 look, 1 use, 2 satisfied, 3 unsatisfied. Each list is owned and
// may be absent (null).
#pragma once

class LVectorString;

class QZHotspotMediaLists
{
public:
    static constexpr int kLook = 0;
    static constexpr int kUse = 1;
    static constexpr int kSatisfied = 2;
    static constexpr int kUnsatisfied = 3;
    static constexpr int kCount = 4;

    QZHotspotMediaLists();
    ~QZHotspotMediaLists();
    QZHotspotMediaLists(const QZHotspotMediaLists&) = delete;
    QZHotspotMediaLists& operator=(const QZHotspotMediaLists&) = delete;

    // The list of that index, null when absent or the index is outside 0..3.
    const LVectorString* Get(int aIndex) const { return aIndex >= 0 && aIndex < kCount ? fpLists[aIndex] : nullptr; }

    LVectorString* fpLists[kCount];
};
