/*
 * Runs the start-up wait: it asks the sheet for cells one by one, picks another app to advertise,
 * stores this app's event values and then loads the next scene. Start requests a single cell and
 * starts the time limit; OnCheck files each answer, requests the rest after the first one, and
 * calls SelectAds and CheckEvent when the last cell of each block arrives. The timer, the close
 * button and the back key all end in NextSceneGo, where `continuing_` lets one load through.
 * `waited_` and `waitTotal_` drive the progress bar alongside.
 */
#include "game/services/GDriver.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/services/OnlineSettings.h"
#include "game/services/SheetCells.h"

namespace {
// The row ranges must match the array sizes: rows 3 to 7 are the 5 entries of kApps, rows 9 to 108
// the 100 of kEvents.
constexpr int kFirstAppRow = 3, kLastAppRow = 7;
constexpr int kFirstEventRow = 9, kLastEventRow = 108;
constexpr float kSheetWaitSeconds = 7.0f;  // the sheet and its picture get this long at most
constexpr float kNoAdsSeconds = 2.5f;      // the wait when no other app can be shown
constexpr float kClosingSeconds = 1.0f;    // from the decision to continue to the load
}  // namespace

GDriver::GDriver()
    : APP_ID(kApps), URL_IMG_P(kApps), URL_IMG_L(kApps), URL_STORE(kApps), EVENT(kEvents) {}

void GDriver::Start() {
    // The editor may have set arrays of another length; every index below stays inside them.
    for (auto* list : {&APP_ID, &URL_IMG_P, &URL_IMG_L, &URL_STORE}) list->resize(kApps);
    EVENT.resize(kEvents);
    MoveNumber = 20;
    // A stored document id takes precedence; the editor's URL_GSHEET is used when that setting is
    // empty.
    std::string docId = engine::Prefs::GetString(kSheetDocIdKey);
    if (docId.empty()) docId = URL_GSHEET;
    sheetUrl_ = SheetAddress(ServiceBase(kSheetBaseUrlKey), docId);
    if (sheetUrl_.empty()) {
        // Offline: nothing to read and nothing to show; NextSceneGo clears the events.
        engine::Log("GDriver: no sheet address; offline");
        if (sheets) sheets->ERROR_BOOL = true;
        if (AD_OB) AD_OB->SetActive(false);
        if (waitBar) waitBar->sceneObject().SetActive(false);
        StartRoutine("NextSceneGo");
        return;
    }
    // 7 s for the sheet plus 1 s of closing gives the bar a full length of 8 s.
    waitTotal_ = kSheetWaitSeconds + kClosingSeconds;
    // Just one cell is asked for at first. Its answer releases the other requests in OnCheck, so a
    // sheet that does not answer costs one request, and the timer below continues regardless.
    Request(2, kFirstAppRow);
    StartRoutine("NextGo", kSheetWaitSeconds);
}

void GDriver::Update() {
    waited_ += engine::Time::deltaTime;
    // Offline `waitTotal_` stays 0, and the check avoids dividing by it. The cap at 1 holds the
    // bar full if the frame time runs past the total.
    if (waitBar && waitTotal_ > 0) waitBar->value = std::min(1.0f, waited_ / waitTotal_);
    if (sheets && sheets->ERROR_BOOL && AD_OB) AD_OB->SetActive(false);
    if (engine::Input::GetKeyDown(engine::Key::Escape)) ToX();
}

void GDriver::Request(int column, int row) {
    if (!sheets) return;
    // An answer can come after this component is gone, so the callback holds an engine reference
    // and tests it before the call instead of capturing `this`.
    engine::Ref<GDriver> self(this);
    sheets->GetCell(sheetUrl_, column, row,
                    [self](const std::string& url, int c, int r, const std::string& value) {
                        if (self) self->OnCheck(url, c, r, value);
                    });
}

void GDriver::OnCheck(const std::string& /*url*/, int column, int row, const std::string& value) {
    if (row >= kFirstAppRow && row <= kLastAppRow) {
        // Sheet rows become indices by subtracting the first row: row 3 is app 0, row 7 is app 4.
        const int app = row - kFirstAppRow;
        switch (column) {
            case 2:
                APP_ID[app] = value;
                break;
            case 3:
                URL_IMG_P[app] = value;
                break;
            case 4:
                URL_IMG_L[app] = value;
                break;
            case 5:
                URL_STORE[app] = value;
                break;
            default:
                break;
        }
        // The first cell's answer proves the sheet can be read and releases the rest: 4 more ids,
        // 15 picture and store cells and 500 event cells. Later answers fail this test, so the
        // batch is requested once.
        if (column == 2 && row == kFirstAppRow) {
            for (int r = kFirstAppRow + 1; r <= kLastAppRow; ++r) Request(2, r);
            for (int c = 3; c <= 5; ++c)
                for (int r = kFirstAppRow; r <= kLastAppRow; ++r) Request(c, r);
            for (int r = kFirstEventRow; r <= kLastEventRow; ++r)
                for (int c = 2; c <= 6; ++c) Request(c, r);
        }
        // This is the last app cell requested, and its arrival is taken as the sign that the app
        // list can be used.
        if (column == 5 && row == kLastAppRow) SelectAds();
        return;
    }
    if (row < kFirstEventRow || row > kLastEventRow) return;
    // Row 9 is event 0 and row 108 is event 99; the range check above keeps the index inside
    // EVENT.
    EventClass& e = EVENT[row - kFirstEventRow];
    switch (column) {
        case 2:
            e.APP_ID_ = value;
            break;
        case 3:
            e.EVENT1 = value;
            break;
        case 4:
            e.EVENT2 = value;
            break;
        case 5:
            e.EVENT3 = value;
            break;
        case 6:
            e.ACTIVE = value;
            break;
        default:
            break;
    }
    if (column == 6 && row == kLastEventRow) CheckEvent();
}

// Draws at random until the entry is not this app. MoveNumber allows 20 redraws, 21 draws at most,
// so the loop ends even if every entry is this app.
void GDriver::SelectAds() {
    for (;;) {
        randnum = engine::Random::Range(0, kApps);
        if (APP_ID[randnum] != APPID || MoveNumber == 0) break;
        --MoveNumber;
    }
    // Still true only when the redraws ran out, which means there is nothing else to promote and
    // the wait is cut short.
    if (APP_ID[randnum] == APPID) {
        engine::Log("ERROR NOT HAVE ADS");
        StartRoutine("NextGo", kNoAdsSeconds);
        return;
    }
    engine::Log("SHOW ADS");
    // Set before the picture arrives, so a tap already opens the chosen app's store page.
    shown_ = true;
    StartRoutine(LoadTexture(Portrait ? URL_IMG_P[randnum] : URL_IMG_L[randnum]), "LoadTexture");
}

engine::Routine GDriver::LoadTexture(std::string value) {
    if (!engine::Http::IsFetchable(value)) {
        engine::Log("GDriver: the advertisement picture is not an http(s) address");
        if (AD_OB) AD_OB->SetActive(false);
        co_return;
    }
    std::shared_ptr<engine::HttpRequest> request =
        engine::Http::Send(value, StartupDownload(kImageMaxBytes));
    engine::Until arrived = engine::Http::Wait(request);
    co_await arrived;
    // Without a picture the panel would be an empty frame: it goes, the screen stays.
    if (!request->result().Succeeded() || !Img_Texture ||
        !Img_Texture->SetEncoded(request->result().body)) {
        engine::Log("GDriver: the advertisement picture did not arrive");
        if (AD_OB) AD_OB->SetActive(false);
        co_return;
    }
    engine::Log("SHOW ADS_IMG");
}

void GDriver::CheckEvent() {
    // The pointer refers into EVENT, which is not resized in this method, so it stays valid down
    // to the last use.
    const EventClass* mine = nullptr;
    for (const EventClass& e : EVENT)
        if (e.APP_ID_ == APPID) mine = &e;  // the last row of this app wins
    if (!mine) {
        engine::Prefs::SetInt("EVENT1", 0);
        engine::Prefs::SetInt("EVENT2", 0);
        engine::Prefs::SetInt("EVENT3", 0);
        engine::Prefs::SetString("NOTICE1", "");
        engine::Log("EVENT ERROR 1,2,3 : 0,0,0");
        engine::Log("Internet Error(EVENT)");
        return;
    }
    engine::Prefs::SetInt("EVENT1", SheetEventNumber(mine->EVENT1));
    engine::Prefs::SetInt("EVENT2", SheetEventNumber(mine->EVENT2));
    engine::Prefs::SetInt("EVENT3", SheetEventNumber(mine->EVENT3));
    engine::Prefs::SetString("NOTICE1", mine->ACTIVE);
    // Only the exact text \"FALSE\" quits. A row whose ACTIVE cell has not arrived keeps the
    // default \"TRUE\" and the game goes on.
    if (mine->ACTIVE == "FALSE") {
        engine::Log("end game");
        engine::App::Quit();
    }
}

void GDriver::ToX() {
    if (AD_OB) AD_OB->SetActive(false);
    StartRoutine("NextSceneGo");
}

void GDriver::OpenURL() {
    if (!shown_ || randnum < 0 || randnum >= kApps) return;
    engine::App::OpenURL(URL_STORE[randnum]);  // refuses anything but http(s)
}

void GDriver::ContinueWithin(float seconds) {
    // The minimum means a wait can shrink but not grow. After 1 s of waiting, NextGo(2.5) asks for
    // 3.5 s more, so the total drops from 8 to 4.5; asking for more than is left changes nothing.
    // Once `continuing_` is set the total is fixed.
    if (!continuing_) waitTotal_ = std::min(waitTotal_, waited_ + seconds);
}

// Several of these timers can run together, the 7 s limit and the 2.5 s one; the first to finish
// continues and the other finds `continuing_` set.
engine::Routine GDriver::NextGo(float t) {
    ContinueWithin(t + kClosingSeconds);
    co_await engine::Seconds(t);
    StartRoutine("NextSceneGo");
}

engine::Routine GDriver::NextSceneGo() {
    // The timer, the close button and the back key may all get here: one load.
    if (continuing_) co_return;
    // This must come before `continuing_` is set, because ContinueWithin does nothing afterwards.
    // The flag in turn must be set before the co_await, or a second call during the closing second
    // would load the scene again.
    ContinueWithin(kClosingSeconds);
    continuing_ = true;
    // Runs here as well as in OnCheck, so the stored event values are settled from whatever rows
    // have arrived, even when the last cell never came.
    CheckEvent();
    // The closing moment belongs to the advertisement; offline there was none.
    if (!sheetUrl_.empty()) co_await engine::Seconds(kClosingSeconds);
    async = engine::Scenes::LoadInBackground(NextScene);
}

// NextGo and NextSceneGo are registered because StartRoutine is given their names as strings;
// LoadTexture is started from its routine object and needs no entry.
void GDriver::Describe(engine::TypeBuilder<GDriver>& t) {
    t.Field("Portrait", &GDriver::Portrait);
    t.Field("APPID", &GDriver::APPID);
    t.Field("URL_GSHEET", &GDriver::URL_GSHEET);
    t.Field("URL_GSHEET_IOS", &GDriver::URL_GSHEET_IOS);
    t.Field("AD_OB", &GDriver::AD_OB);
    t.Field("sheets", &GDriver::sheets);
    t.Field("Img_Texture", &GDriver::Img_Texture);
    t.Field("NextScene", &GDriver::NextScene);
    t.Field("waitBar", &GDriver::waitBar);
    t.Field("randnum", &GDriver::randnum);
    t.Field("MoveNumber", &GDriver::MoveNumber);
    t.Message("ToX", &GDriver::ToX);
    t.Message("OpenURL", &GDriver::OpenURL);
    t.Routine("NextGo", &GDriver::NextGo);
    t.Routine("NextSceneGo", &GDriver::NextSceneGo);
}
