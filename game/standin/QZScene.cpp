// Stand-in, replaced by the scene issue: never made, since the scene manager
// stand-in holds no scene.
#include "scene/QZScene.h"

// The pointers set to null here are not assigned by any method below, which is why the destructor
// can stay empty: there is nothing to free.
QZScene::QZScene()
    : fpDepthMesh(nullptr), fpDescription(nullptr), fpCamera(nullptr), fpHotspots(nullptr), fpEvidence(nullptr),
      fpCloseUps(nullptr), fpCloseUpFile(nullptr), fpHotspotFile(nullptr), fpCurrentCloseUp(nullptr),
      fpCharacters(nullptr), fpDisplayMembers(nullptr), fKeepAudio(false)
{
}
QZScene::~QZScene() {}
LString QZScene::ToString() const
{
    return FormatDump("QZScene", this);
}
void QZScene::SetInputEnabled(bool) {}
void QZScene::GoToViewpoint(const LString&) {}
// Gives 1 whatever the id, without looking it up, so the result does not tell a caller that the
// viewpoint exists.
int QZScene::SetViewpoint(const LString&)
{
    return 1;
}
void QZScene::StopAudio() {}
void QZScene::StartAudio() {}
void QZScene::SetHotspotsEnabled(bool) {}
// The argument is dropped, so fKeepAudio keeps the false it got in the constructor.
void QZScene::SetKeepAudio(bool) {}
void QZScene::Deactivate() {}
void QZScene::Exit() {}
void QZScene::Enter() {}
void QZScene::OnDoubleClick(int) {}
void QZScene::OnButtonDown(int) {}
void QZScene::OnMouseMove(const LVector2&) {}
void QZScene::OnButtonUp(int) {}
void QZScene::OnWheel(float) {}
void QZScene::OnWalkDone(const LString&) {}
void QZScene::OnWalkNear(const LString&) {}
void QZScene::OnFade(int) {}
void QZScene::OnPDAEvent(int) {}
void QZScene::OnInterviewEvent(int) {}
