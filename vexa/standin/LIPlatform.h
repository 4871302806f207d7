// Stand-in until issue 17 brings the platform interface (stdlib/LIPlatform.h);
// delete this file then and include the real header where this one is used.
// It offers only what the input readers ask of the platform: the application
// and the active flag.
#pragma once

class LApp;

class LIPlatform
{
public:
    LIPlatform() = default;
    virtual ~LIPlatform() = default;
    LIPlatform(const LIPlatform&) = delete;
    LIPlatform& operator=(const LIPlatform&) = delete;

    void SetApp(LApp* apApp) { fpApp = apApp; }
    LApp* GetApp() const { return fpApp; }
    bool IsActive() const { return fActive; }
    virtual void Activate() { fActive = true; }
    virtual void Deactivate() { fActive = false; }

private:
    LApp* fpApp = nullptr;
    bool fActive = true;
};
