/*
 * Groups the ambient movies of a viewpoint into two layers and passes drawing on to their items.
 * CreateForViewpoint decides whether there is anything to play and fills the new player through
 * Read, which builds both layers with ReadLayer. The layers hold pointers that are cast back to
 * QZAmbientAnimItem wherever they are used, so nothing of another type may be added to them.
 */
#include "scene/QZAmbientAnimPlayer.h"

#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "scene/QZAmbientAnimItem.h"
#include "util/QZOptions.h"

namespace {

constexpr int kNoAmbientOption = 2;

} // namespace

// The new player is not kept here, so the caller has to delete it. An id of "hall" looks up
// "viewpoints.hall". Without an options object the movies count as allowed.
QZAmbientAnimPlayer* QZAmbientAnimPlayer::CreateForViewpoint(const LPropertyList* apList,
                                                             const LString& aViewpointId)
{
    if (apList == nullptr)
        return nullptr;
    QZOptions* options = QZOptions::Get();
    if (options != nullptr && options->GetOption(kNoAmbientOption) != 0)
        return nullptr;
    const LPropertyList* entry = apList->GetList(LString(u"viewpoints.") + aViewpointId);
    if (entry == nullptr)
        return nullptr;
    QZAmbientAnimPlayer* player = LNEW QZAmbientAnimPlayer();
    if (player != nullptr)
        player->Read(*entry);
    return player;
}

QZAmbientAnimPlayer::QZAmbientAnimPlayer() : fForeground(4, 4), fBackground(4, 4) {}

QZAmbientAnimPlayer::~QZAmbientAnimPlayer()
{
    DeleteLayer(fForeground);
    DeleteLayer(fBackground);
}

bool QZAmbientAnimPlayer::Read(const LPropertyList& aViewpointEntry)
{
    // A missing list leaves its layer empty, which is no failure.
    ReadLayer(aViewpointEntry.GetList(LString(u"background")), fBackground);
    ReadLayer(aViewpointEntry.GetList(LString(u"foreground")), fForeground);
    return true;
}

bool QZAmbientAnimPlayer::RenderBackground(LRenderer* apRenderer)
{
    return RenderLayer(fBackground, apRenderer);
}

bool QZAmbientAnimPlayer::RenderForeground(LRenderer* apRenderer)
{
    return RenderLayer(fForeground, apRenderer);
}

LString QZAmbientAnimPlayer::ToString() const
{
    return FormatDump("QZAmbientAnimPlayer", this);
}

QZAmbientAnimItem* QZAmbientAnimPlayer::GetBackgroundItem(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fBackground.GetCount())
        return nullptr;
    return static_cast<QZAmbientAnimItem*>(fBackground[aIndex]);
}

QZAmbientAnimItem* QZAmbientAnimPlayer::GetForegroundItem(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fForeground.GetCount())
        return nullptr;
    return static_cast<QZAmbientAnimItem*>(fForeground[aIndex]);
}

// Entries that are no list are skipped, so item indices can differ from entry indices: with three
// entries and the middle one null, item 1 comes from entry 2.
void QZAmbientAnimPlayer::ReadLayer(const LPropertyList* apLayer, LVector& aItems)
{
    if (apLayer == nullptr)
        return;
    const int count = apLayer->GetCount();
    for (int i = 0; i < count; ++i) {
        const LPropertyList* entry = apLayer->GetListAt(i);
        if (entry == nullptr)
            continue;
        QZAmbientAnimItem* item = LNEW QZAmbientAnimItem();
        if (item == nullptr)
            continue;
        // A looping item already starts its movie in here, before it joins the layer.
        item->Read(*entry);
        aItems.Add(item);
    }
}

bool QZAmbientAnimPlayer::RenderLayer(const LVector& aItems, LRenderer* apRenderer)
{
    bool result = true;
    const int count = aItems.GetCount();
    for (int i = 0; i < count; ++i)
        result = static_cast<QZAmbientAnimItem*>(aItems[i])->Render(apRenderer) && result;
    return result;
}

void QZAmbientAnimPlayer::DeleteLayer(LVector& aItems)
{
    const int count = aItems.GetCount();
    for (int i = 0; i < count; ++i)
        delete static_cast<QZAmbientAnimItem*>(aItems[i]);
    // Empties the layer so that no pointer to a deleted item stays behind.
    aItems.Clear();
}
