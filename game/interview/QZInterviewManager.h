// QZInterviewManager: hands out the interviews. Reads the interview list
// "//interviews/interviews.txt" and the pocket-object list once, builds the
// one interview interface all interviews share (exit and drag buttons, the
// five mode buttons, the meter and the topic scroll bar), creates interviews
// from their data files and remembers the one asked for last (the current
// interview). Only PreloadInterview caches: the scene clears the cache and
// preloads its interviews at every viewpoint; GetInterview of an uncached id
// makes a new interview each time, which the caller then owns.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

#include <vector>

class LDisplayGroup;
class LHashKeyList;
class LPropertyList;
class QZInterview;
class QZInterviewMeter;
class QZInterviewScrollBar;
class QZScene;

class QZInterviewManager : public LBase
{
public:
    // Made on first call and handed to QZCleaner; null after
    // "QZInterviewManager creation failure.".
    static QZInterviewManager* Get();
    // The manager if made and not yet deleted; makes nothing.
    static QZInterviewManager* GetExisting() { return sInstance; }
    // Deletes the cached interviews, the lists and the shared interface.
    ~QZInterviewManager() override;
    QZInterviewManager(const QZInterviewManager&) = delete;
    QZInterviewManager& operator=(const QZInterviewManager&) = delete;

    // "[QZInterviewManager <address>]"
    LString ToString() const override;

    // The interview of that id: the cached one, or a new one made from its
    // data file. It becomes the current interview. Null (and no current
    // interview) when it cannot be made, or when its building stopped early
    // (the new interview is then deleted).
    QZInterview* GetInterview(const LString& aInterviewId);
    QZInterview* GetCurrentInterview() const { return fpCurrentInterview; }
    // Whether the current interview is an expert's.
    bool IsCurrentExpert() const { return fpCurrentInterview != nullptr && fCurrentIsExpert; }
    // Raises "evt_interview<name>_started" and starts the current
    // interview; false when there is none.
    bool StartInterview();
    // Makes and caches the interview unless it is cached already or belongs
    // to another case than "sta_selectedcase" (ids whose second and third
    // characters are "CL", "ME", "RE", "SU" or "Ca" start with their case
    // number). Leaves no current interview. False only when it cannot be
    // made.
    bool PreloadInterview(const LString& aInterviewId);
    // Whether the interview's talk is over: its witness has nothing left to
    // tell (QZInterview::IsTalkOver) when it is cached; otherwise its
    // "noinfo_" state is true. False for an id the list does not hold.
    // Makes and changes nothing.
    bool IsInterviewOver(const LString& aInterviewId) const;
    // Deletes every cached interview (the current one too, when cached).
    void ClearCache();
    // The cached interview of the id, or null; changes nothing.
    QZInterview* FindCached(const LString& aInterviewId) const;
    int GetCacheCount() const;
    LPropertyList* GetPocketObjects() const { return fpPocketObjects; }
    // Called by every interview when it is made and when it is deleted: the
    // manager knows each one in between, cached or not (a phone call's), and
    // no longer hands one out once it is deleted, whoever deleted it.
    void AddInterview(QZInterview* apInterview);
    void ForgetInterview(QZInterview* apInterview);
    // The scene is going: every interview lets go of it
    // (QZInterview::LetGoOfScene), so none plays on or ends on the scene's
    // characters after they are deleted. Called before the scene is deleted.
    void LetGoOfScene(QZScene* apScene);
    // Fills every output that exists (null for a missing one); false when
    // any is missing.
    bool GetInterface(LDisplayGroup** oppInterface, LDisplayGroup** oppModes, QZInterviewMeter** oppMeter,
                      QZInterviewScrollBar** oppScrollBar);

private:
    QZInterviewManager();
    void LoadLists();
    bool Setup();
    LHashKeyList* NewCache() const;

    LPropertyList* fpPocketObjects;
    LHashKeyList* fpCache;
    QZInterview* fpCurrentInterview;
    bool fCurrentIsExpert;
    LPropertyList* fpInterviews;
    LDisplayGroup* fpInterfaceGroup;
    LDisplayGroup* fpModesGroup;
    QZInterviewMeter* fpMeter;
    QZInterviewScrollBar* fpScrollBar;
    // Every interview alive, in the order made (not owned).
    std::vector<QZInterview*> fInterviews;

    static QZInterviewManager* sInstance;
};
