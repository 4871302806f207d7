// QZBuildVersion: the developer overlay's two text areas, the build number and
// the name of the viewpoint shown. Their texts are kept current but they are
// never added to the display tree, so nothing of the overlay is drawn.
#pragma once

#include "object/LBase.h"

class LTextArea;

class QZBuildVersion : public LBase
{
public:
    // Created and built on first call, then owned by QZCleaner.
    static QZBuildVersion* Get();

    ~QZBuildVersion() override;

    // Makes both text areas in "tahoma10sys" and sets their places and texts.
    void Build();
    // The view text area shows aText (a viewpoint's name, empty on leaving).
    void SetViewDescription(const LString& aText);

    LTextArea* GetBuildText() const { return fpBuildText; }
    LTextArea* GetViewText() const { return fpViewText; }

    LString ToString() const override;

private:
    QZBuildVersion();

    static QZBuildVersion* sInstance;

    LTextArea* fpBuildText;
    LTextArea* fpViewText;
};
