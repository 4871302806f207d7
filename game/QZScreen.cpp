#include "QZScreen.h"

#include "QZScreenManager.h"

QZScreen::~QZScreen()
{
    // At shut-down the manager may be gone already: then nothing knows this
    // screen any more.
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->Forget(this);
}
