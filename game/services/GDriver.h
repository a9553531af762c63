#pragma once
// The start-up screen with the house advertisement and the remote event sheet. It reads the
// promoted apps and the event rows from the sheet, shows one other app's picture, stores this
// app's event numbers and notice, closes the application when the sheet switches it off
// ("FALSE"), and continues to NextScene after 7 s, on the close button or on the back key;
// `waitBar` fills over that wait. Without a sheet address there is nothing to wait for: the
// events are cleared and NextScene starts loading at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "game/services/GoSheets.h"

class GDriver : public engine::Component {
public:
    // One event row of the sheet.
    struct EventClass {
        std::string APP_ID_ = "NULL";
        std::string EVENT1 = "NULL", EVENT2 = "NULL", EVENT3 = "NULL";
        std::string ACTIVE = "TRUE";
    };
    static constexpr int kApps = 5;
    static constexpr int kEvents = 100;

    std::shared_ptr<engine::SceneLoadOperation> async;  // the background load of NextScene
    bool Portrait = false;
    std::string APPID;           // this app's id as the sheet writes it
    std::string URL_GSHEET;      // the sheet's document id (the "GSheetDocID" setting wins)
    std::string URL_GSHEET_IOS;  // not used
    engine::Handle<engine::SceneObject> AD_OB;  // the advertisement panel
    engine::Ref<GoSheets> sheets;
    engine::Ref<engine::UITexture> Img_Texture;
    std::string NextScene;
    engine::Ref<engine::UIProgressBar> waitBar;  // the time waited of the longest wait
    std::vector<std::string> APP_ID, URL_IMG_P, URL_IMG_L, URL_STORE;  // kApps each
    std::vector<EventClass> EVENT;                                     // kEvents
    int randnum = 0;
    int MoveNumber = 20;

    GDriver();
    void Start() override;
    void Update() override;

    void OnCheck(const std::string& url, int column, int row, const std::string& value);
    void ToX();      // the close button and the back key
    void OpenURL();  // a tap on the advertisement
    void SelectAds();
    void CheckEvent();

    engine::Routine NextGo(float t);
    engine::Routine NextSceneGo();
    engine::Routine LoadTexture(std::string value);

    static void Describe(engine::TypeBuilder<GDriver>& t);

private:
    void Request(int column, int row);
    void ContinueWithin(float seconds);  // the wait now ends this many seconds from now
    std::string sheetUrl_;
    float waited_ = 0;         // s of game time on this screen
    float waitTotal_ = 0;      // s from the start to the load of NextScene, as it stands now
    bool shown_ = false;       // an advertisement was chosen and its picture asked for
    bool continuing_ = false;  // NextSceneGo has started: the next scene loads once
};
