// Stand-in, replaced by the hotspot issue: no hotspot is ever made, so a
// character never calls one back.
#include "scene/QZHotspot.h"

void QZHotspot::OnActionPoint() {}

void QZHotspot::OnActionDone(int) {}

void QZHotspot::OnTurnDone() {}
