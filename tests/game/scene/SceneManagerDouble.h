// The scene manager double's screen: what its LoadScene pushes (null: the
// load fails). Deleted with the double when the real scene manager lands.
#pragma once

class QZScreen;

QZScreen*& SceneManagerScreen();
