#pragma once
// The start-up cross-promotion panel: one of six other apps, picked at random from a manifest
// on a file-storage service, shown full screen. A tap opens the app's page; the close button,
// any download error or 15 s continue to NEXTSCENE. The service's base address (host, account
// and application) is the "PromoBaseURL" setting; without one the panel moves on at once.
// The picture keeps its shape on every screen: as large as fits, centred, with the scene's
// dark back in the bars beside or above it (a 16:9 picture on a 19.5:9 phone is not pulled
// wide, and nothing of it is cut off).
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UITexture.h"

class opernurl : public engine::Component {
public:
    int lang = 0;                            // the device's language group (working value)
    bool Android_Game = true;                // use server_get, else server_get_ios
    std::string server_get, server_get_ios;  // file id of the manifest
    std::string uuid_img;                    // file id of the chosen picture (from the manifest)
    std::string url_game;                    // page of the chosen app (from the manifest)
    std::string severin;                     // the manifest's address (working value)
    engine::Ref<engine::UITexture> uitexture;
    std::string NEXTSCENE;

    void Start() override;
    void Update() override { FitPicture(); }  // the window may change size

    engine::Routine Main();
    engine::Routine AUTO_NEXT();
    void intoad();   // a tap on the picture
    void exitbtn();  // the close button
    void CheckLanguage();
    void FitPicture();  // sizes the picture to fit its parent with its own aspect

    static void Describe(engine::TypeBuilder<opernurl>& t);

private:
    void Next();
    bool leaving_ = false;  // the first continuation ends the scene; later ones do nothing
};
