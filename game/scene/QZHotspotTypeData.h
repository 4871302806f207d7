// QZHotspotTypeData: base of the data that a hotspot kind reads from its
// "typedata" list. Owns the script built from the kind's "enabled" key,
// which is checked when built and never evaluated.
#pragma once

class LScript;

class QZHotspotTypeData
{
public:
    QZHotspotTypeData();
    virtual ~QZHotspotTypeData();
    QZHotspotTypeData(const QZHotspotTypeData&) = delete;
    QZHotspotTypeData& operator=(const QZHotspotTypeData&) = delete;

    LScript* fpEnabled;
};
