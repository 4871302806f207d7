/*
 * Builds, keeps and hands out interviews, and owns the one on-screen interface that they borrow in
 * turn. Get creates the single manager, which reads the interview lists and builds the interface
 * from its layout file. GetInterview finds a cached interview or builds one and makes it the
 * current one, and StartInterview then opens that current one, so the calls must come in that
 * order. PreloadInterview builds interviews ahead of time and is what fills the cache. Separately,
 * a plain list of registered interviews, cached or not, lets a departing scene be announced to
 * each of them.
 */
#include "interview/QZInterviewManager.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZTextureRoot.h"
#include "util/QZWholeNumber.h"

#include <algorithm>

namespace {

constexpr float kInterfaceX = 400.0f;
constexpr float kInterfaceY = 150.0f;
constexpr float kMeterX = 117.0f;
constexpr float kMeterY = 150.0f;
// Compared with the second and third characters of an interview id to tell whether it belongs to a
// case.
const char16_t* const kCaseMarks[] = {u"CL", u"ME", u"RE", u"SU", u"Ca"};

// The case number of a case-bound id (its first character), or -1 for an id
// that belongs to no case.
int CaseOf(const LString& aId)
{
    if (aId.GetLength() < 3)
        return -1;
    const LString mark = aId.Substring(1, 2, 0);
    for (const char16_t* caseMark : kCaseMarks) {
        if (mark.Equals(caseMark, false)) {
            // With the mark found, a leading digit is the case number: an id starting "3CL" gives
            // 3. A leading character that is no digit gives 0, which still counts as case-bound,
            // unlike -1.
            const char16_t first = aId.GetChars()[0];
            return first >= u'0' && first <= u'9' ? first - u'0' : 0;
        }
    }
    return -1;
}

} // namespace

QZInterviewManager* QZInterviewManager::sInstance = nullptr;

QZInterviewManager* QZInterviewManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    QZInterviewManager* manager = LNEW QZInterviewManager();
    if (manager == nullptr) {
        LERROR(u"QZInterviewManager creation failure.");
        return nullptr;
    }
    // The instance is published before the lists and the interface are loaded, so a call to Get
    // from inside that work returns this manager instead of starting a second one.
    sInstance = manager;
    manager->LoadLists();
    manager->Setup();
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(manager);
    return manager;
}

QZInterviewManager::QZInterviewManager()
    : fpPocketObjects(nullptr), fpCache(nullptr), fpCurrentInterview(nullptr), fCurrentIsExpert(false),
      fpInterviews(nullptr), fpInterfaceGroup(nullptr), fpModesGroup(nullptr), fpMeter(nullptr),
      fpScrollBar(nullptr)
{
}

QZInterviewManager::~QZInterviewManager()
{
    // Cached interviews go first, while the interface still exists, because an interview's
    // destructor hands back whatever it has borrowed.
    ClearCache();
    // An interview made outside the cache (a phone call's) may still hold
    // the interface: it lets go before the interface goes, so that its owner
    // can delete it later.
    LIDisplayObject* rows = fpInterfaceGroup != nullptr ? fpInterfaceGroup->GetMember(LString(u"interviewTopicArea"))
                                                        : nullptr;
    if (QZInterviewTopicArea* area = dynamic_cast<QZInterviewTopicArea*>(rows)) {
        if (QZInterview* holder = area->GetInterview())
            holder->ReleaseInterface();
    }
    delete fpCache;
    delete fpInterviews;
    delete fpPocketObjects;
    // The scroll bar was never added to the interface group by this class, so it is deleted on its
    // own. The modes group and the meter joined the group as members and are left to it.
    delete fpScrollBar;
    delete fpInterfaceGroup;
    if (sInstance == this)
        sInstance = nullptr;
}

LString QZInterviewManager::ToString() const
{
    return FormatDump("QZInterviewManager", this);
}

LHashKeyList* QZInterviewManager::NewCache() const
{
    return LNEW LHashKeyList(7, false);
}

// Failures are reported but do not stop the manager: a list that could not be read stays in place,
// and lookups in it simply find nothing.
void QZInterviewManager::LoadLists()
{
    fpCache = NewCache();
    fpInterviews = LNEW LPropertyList();
    if (fpInterviews == nullptr || !fpInterviews->LoadFromFile(LString(u"//interviews/interviews.txt"), true))
        LASSERT_FAILURE(u"Could not create proplist.");
    // A missing pocket-object list only leaves the voice lines without
    // pocket objects.
    fpPocketObjects = LNEW LPropertyList();
    if (fpPocketObjects != nullptr)
        fpPocketObjects->LoadFromFile(LString(u"//interviews/pocketobjects.txt"), true);
}

// Returns false only when the group itself cannot be made. Any other part that fails is left out
// and its pointer stays null, which GetInterface later reports through its result.
bool QZInterviewManager::Setup()
{
    fpInterfaceGroup = LNEW LDisplayGroup();
    if (fpInterfaceGroup == nullptr)
        return false;
    fpInterfaceGroup->SetId(LString(u"interviewgroup"));
    fpInterfaceGroup->SetPosition(kInterfaceX, kInterfaceY);
    // The interface stays inactive until an interview opens and shows it.
    fpInterfaceGroup->SetActive(false);

    // Declared before anything is built from the layout and kept alive until Setup returns, so the
    // texture root covers every part made below.
    QZTextureRoot root(u"//textures/interview");
    LPropertyList layout;
    if (!layout.LoadFromFile(LString(u"//textures/interview/interview_layout.txt"), true))
        LASSERT_FAILURE(u"Failed to create list from layout file.");

    const LPropertyList* sprites = layout.GetList(LString(u"groups.interface.sprites"));
    if (sprites == nullptr)
        LASSERT_FAILURE(u"'groups.interface.sprites' not found.");
    else if (!LLayoutBuilder::BuildSprites(sprites, fpInterfaceGroup))
        LASSERT_FAILURE(u"Layout failure.");

    const LPropertyList* buttons = layout.GetList(LString(u"groups.interface.buttons"));
    if (buttons == nullptr)
        LASSERT_FAILURE(u"'groups.interface.buttons' not found.");
    else if (!LLayoutBuilder::BuildButtons(buttons, fpInterfaceGroup, nullptr))
        LASSERT_FAILURE(u"Layout failure.");

    const LPropertyList* modes = layout.GetList(LString(u"groups.modes"));
    if (modes == nullptr) {
        LASSERT_FAILURE(u"'groups.modes' not found.");
    } else {
        fpModesGroup = LLayoutBuilder::BuildGroup(modes, true);
        if (fpModesGroup == nullptr)
            LASSERT_FAILURE(u"");
        else if (!fpInterfaceGroup->AddMember(fpModesGroup, true)) {
            // A group that was refused as a member has no owner, so it is deleted here and the
            // pointer cleared; otherwise GetInterface would hand out a dead group. The meter below
            // is treated the same way.
            delete fpModesGroup;
            fpModesGroup = nullptr;
        }
    }

    fpMeter = LNEW QZInterviewMeter();
    if (fpMeter != nullptr) {
        fpMeter->SetId(LString(u"interviewmeter"));
        fpMeter->Create(&layout);
        fpMeter->SetPosition(kMeterX, kMeterY);
        if (!fpInterfaceGroup->AddMember(fpMeter, true)) {
            delete fpMeter;
            fpMeter = nullptr;
        }
    }

    fpScrollBar = LNEW QZInterviewScrollBar();
    if (fpScrollBar != nullptr)
        fpScrollBar->Create(&layout, fpInterfaceGroup);
    return true;
}

// Returns the interview for the id and makes it current, or returns null and leaves no current
// interview. A newly built one is not put in the cache here: the caller has to keep and delete it,
// as PreloadInterview does by inserting it.
QZInterview* QZInterviewManager::GetInterview(const LString& aInterviewId)
{
    if (fpInterviews == nullptr)
        return nullptr;
    // Overwritten even when nothing is cached, so a failure further down cannot leave the previous
    // interview as the one StartInterview would open.
    fpCurrentInterview = FindCached(aInterviewId);
    if (fpCurrentInterview != nullptr) {
        // The flag must always describe the current interview, since StartInterview casts by it.
        fCurrentIsExpert = fpCurrentInterview->GetTypeName().Equals(u"expert", false);
        return fpCurrentInterview;
    }

    bool found = false;
    const LString dataFile = fpInterviews->GetString(aInterviewId + u".data", &found);
    if (!found)
        LASSERT_FAILURE(u"Could not find interview data.");
    const LString subtitlesFile = fpInterviews->GetString(aInterviewId + u".subtitles", &found);
    if (!found)
        LASSERT_FAILURE(u"Could not find subtitles data.");
    LString witness = fpInterviews->GetString(aInterviewId + u".witness", &found);
    // An entry without a witness is allowed and gets this name, whereas missing data or subtitles
    // entries are reported.
    if (!found)
        witness = LString(u"none");

    LPropertyList* data = LNEW LPropertyList();
    if (data == nullptr || !data->LoadFromFile(LString(u"//interviews/") + dataFile, true)) {
        LERROR(LString(u"Data list creation failure:") + dataFile);
        delete data;
        return nullptr;
    }
    fCurrentIsExpert = data->GetString(LString(u"type"), &found).Equals(u"expert", true);

    // Create is not virtual: each class builds itself.
    QZExpertInterview* expert = fCurrentIsExpert ? LNEW QZExpertInterview() : nullptr;
    QZInterview* interview = fCurrentIsExpert ? expert : LNEW QZInterview();
    if (interview == nullptr) {
        delete data;
        return nullptr;
    }
    // Create takes over the data list, so from here on it is not deleted in this method, not even
    // when building fails.
    const bool made = expert != nullptr ? expert->Create(dataFile, data, subtitlesFile)
                                        : interview->Create(dataFile, data, subtitlesFile);
    if (!made) {
        // Building stopped before the fonts, topics and topic area: such an
        // interview could not run, so none is handed out.
        LASSERT_FAILURE(LString(u"Interview creation failure:") + dataFile);
        delete interview;
        return nullptr;
    }
    interview->SetWitness(witness);
    fpCurrentInterview = interview;
    return interview;
}

// Answers without building an interview or changing the current one. A cached interview is asked
// directly, which also counts a talk whose topics have all had their good answer. For any other id
// only the saved state decides, and it must exist, be boolean and be true.
bool QZInterviewManager::IsInterviewOver(const LString& aInterviewId) const
{
    if (fpInterviews == nullptr)
        return false;
    if (QZInterview* cached = FindCached(aInterviewId))
        return cached->IsTalkOver();
    bool found = false;
    const LString dataFile = fpInterviews->GetString(aInterviewId + u".data", &found);
    LStateManager* states = LStateManager::Get();
    const LIState* state = found && states != nullptr ? states->GetState(QZInterview::NoInfoStateOf(dataFile)) : nullptr;
    return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && state->GetValue() != nullptr
           && *static_cast<const bool*>(state->GetValue());
}

bool QZInterviewManager::StartInterview()
{
    if (fpCurrentInterview == nullptr)
        return false;
    // The event goes out before the interview opens, whatever Start then returns. An interview
    // named "abc" gives "evt_interviewabc_started".
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(u"evt_interview") + fpCurrentInterview->GetName() + u"_started", 0, true);
    // Start is not virtual either, so a call through the base pointer would run the regular
    // version for an expert interview.
    if (fCurrentIsExpert)
        return static_cast<QZExpertInterview*>(fpCurrentInterview)->Start() != 0;
    return fpCurrentInterview->Start();
}

// False means that building failed. True does not promise a cached interview: an id of another
// case is skipped and still counts as success.
bool QZInterviewManager::PreloadInterview(const LString& aInterviewId)
{
    const int caseNumber = CaseOf(aInterviewId);
    LStateManager* states = LStateManager::Get();
    if (caseNumber >= 0 && states != nullptr && states->HasState(LString(u"sta_selectedcase"))) {
        const LIState* selected = states->GetState(LString(u"sta_selectedcase"));
        const float* value = selected != nullptr && selected->GetType() == LIState::TYPE_NUMBER
                                 ? static_cast<const float*>(selected->GetValue())
                                 : nullptr;
        // A number no int can hold counts as no state: the id is loaded.
        int selectedCase = 0;
        // With case 3 selected, an id starting "2ME" returns here without loading, and one
        // starting "3ME" goes on. Ids without a case mark never get this far and are loaded
        // whatever case is selected.
        if (value != nullptr && QZWholeNumber(*value, selectedCase) && caseNumber != selectedCase)
            return true;
    }
    if (FindCached(aInterviewId) == nullptr) {
        QZInterview* interview = GetInterview(aInterviewId);
        if (interview == nullptr)
            return false;
        if (fpCache == nullptr || !fpCache->Insert(aInterviewId, interview))
            delete interview;
        // GetInterview made the new interview current. Preloading must not choose what
        // StartInterview opens, so that is undone; an id that was already cached leaves the
        // current interview alone.
        fpCurrentInterview = nullptr;
    }
    return true;
}

void QZInterviewManager::ClearCache()
{
    if (fpCache == nullptr || fpCache->GetCount() == 0)
        return;
    // The cache is swapped out first, so the interviews' own goodbyes find
    // nothing to remove.
    LHashKeyList* cache = fpCache;
    fpCache = NewCache();
    // The count and indexes stay steady during the loop because removals triggered by the
    // deletions look in the new cache, not in this one.
    for (int i = 0; i < cache->GetCount(); ++i) {
        QZInterview* interview = static_cast<QZInterview*>(cache->GetAt(i));
        // Compared before the deletion, so the current pointer never outlives its interview. A
        // current interview from outside the cache is kept.
        if (interview == fpCurrentInterview)
            fpCurrentInterview = nullptr;
        delete interview;
    }
    delete cache;
}

// Registers an interview without owning it. Null and repeated calls are ignored, so LetGoOfScene
// asks each one once.
void QZInterviewManager::AddInterview(QZInterview* apInterview)
{
    if (apInterview != nullptr && std::find(fInterviews.begin(), fInterviews.end(), apInterview) == fInterviews.end())
        fInterviews.push_back(apInterview);
}

void QZInterviewManager::LetGoOfScene(QZScene* apScene)
{
    // A listener told that its talk ended may delete an interview (the
    // phone drops the one it made for its call): each is asked only while
    // it is still alive.
    const std::vector<QZInterview*> interviews = fInterviews;
    // The loop runs over a copy because ForgetInterview erases from the member list, which would
    // invalidate the iterators of a loop over it.
    for (QZInterview* interview : interviews) {
        if (std::find(fInterviews.begin(), fInterviews.end(), interview) != fInterviews.end())
            interview->LetGoOfScene(apScene);
    }
}

// Drops every reference the manager has to the interview without deleting it. The pointer is only
// compared, never followed, so this can be called while the interview is being destroyed.
void QZInterviewManager::ForgetInterview(QZInterview* apInterview)
{
    if (apInterview == nullptr)
        return;
    fInterviews.erase(std::remove(fInterviews.begin(), fInterviews.end(), apInterview), fInterviews.end());
    if (fpCurrentInterview == apInterview)
        fpCurrentInterview = nullptr;
    // The interview does not bring its cache key, so the entry is searched by pointer. Removal
    // ends the search at once, as the indexes may have shifted.
    for (int i = 0; fpCache != nullptr && i < fpCache->GetCount(); ++i) {
        LString key;
        if (fpCache->GetAt(i) == apInterview && fpCache->GetKeyAt(i, key)) {
            fpCache->Remove(key, nullptr);
            return;
        }
    }
}

QZInterview* QZInterviewManager::FindCached(const LString& aInterviewId) const
{
    // The cast holds because PreloadInterview is the one place that inserts, and it stores
    // QZInterview pointers.
    return fpCache != nullptr ? static_cast<QZInterview*>(fpCache->Find(aInterviewId)) : nullptr;
}

int QZInterviewManager::GetCacheCount() const
{
    return fpCache != nullptr ? fpCache->GetCount() : 0;
}

// Lends the parts out; the manager goes on owning them. A null argument skips that part. The
// result is true only when all four exist, so after false the caller must check each pointer it
// received.
bool QZInterviewManager::GetInterface(LDisplayGroup** oppInterface, LDisplayGroup** oppModes,
                                      QZInterviewMeter** oppMeter, QZInterviewScrollBar** oppScrollBar)
{
    // Every part that exists is handed out, so an interface without its
    // modes group still brings its meter and scroll bar.
    if (oppInterface != nullptr)
        *oppInterface = fpInterfaceGroup;
    if (oppModes != nullptr)
        *oppModes = fpModesGroup;
    if (oppMeter != nullptr)
        *oppMeter = fpMeter;
    if (oppScrollBar != nullptr)
        *oppScrollBar = fpScrollBar;
    return fpInterfaceGroup != nullptr && fpModesGroup != nullptr && fpMeter != nullptr && fpScrollBar != nullptr;
}
