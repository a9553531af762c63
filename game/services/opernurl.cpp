/*
 * Runs the start-up panel as two routines side by side: Main downloads the manifest and then one
 * picture, while AUTO_NEXT counts the seconds. Both of them and the close button leave through
 * Next, which loads the following scene once. A failed download leaves at once, but an unusable
 * manifest entry or picture keeps the panel up until the timer or the button ends it.
 */
#include "game/services/opernurl.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScreen.h"
#include "game/services/OnlineSettings.h"
#include "game/services/PromoManifest.h"

void opernurl::Start() { StartRoutine(Main(), "Main"); }

void opernurl::CheckLanguage() {
    const std::string name = engine::App::SystemLanguageName();
    // Korean and Japanese must match whole, Chinese only at the start, so a name such as
    // "ChineseSimplified" also gives 3.
    if (name == "Korean")
        lang = 1;
    else if (name == "Japanese")
        lang = 2;
    else if (name.rfind("Chinese", 0) == 0)
        lang = 3;
    else
        lang = 0;  // English and every other language
    // A new installation starts in Chinese; a language the player has chosen since is kept.
    if (!engine::Prefs::HasKey("Language")) engine::Prefs::SetInt("Language", 3);
}

void opernurl::Next() {
    if (leaving_) return;
    // Set before the load, so a timer that runs out after a press of the close button does not
    // load the scene again.
    leaving_ = true;
    engine::Scenes::Load(NEXTSCENE);
}

engine::Routine opernurl::Main() {
    CheckLanguage();
    // Started ahead of the downloads, so a slow server cannot hold the player past the limit. The
    // name must match the one registered in Describe.
    StartRoutine("AUTO_NEXT");
    const std::string base = ServiceBase(kPromoBaseUrlKey);
    // An id stored in the preferences wins over the two scene fields, which serve when none is
    // stored.
    std::string file = engine::Prefs::GetString(kPromoManifestIdKey);
    if (file.empty()) file = Android_Game ? server_get : server_get_ios;
    if (base.empty() || !IsPlainId(file)) {
        engine::Log("opernurl: no manifest address; continuing");
        Next();
        co_return;
    }
    severin = base + "/" + file;
    auto manifest = engine::Http::Send(severin, StartupDownload(kManifestMaxBytes));
    engine::Until manifestArrived = engine::Http::Wait(manifest);
    co_await manifestArrived;
    if (!manifest->result().Succeeded()) {
        // An empty error text means that the server answered with a failing status, logged for
        // example as "HTTP 404".
        engine::Log("opernurl: " + (manifest->result().error.empty()
                                        ? "HTTP " + std::to_string(manifest->result().code)
                                        : manifest->result().error));
        Next();
        co_return;
    }
    // The upper bound is excluded: the draw gives 1 to 6.
    const int k = engine::Random::Range(1, 7);
    const std::optional<PromoEntry> entry = PromoManifestEntry(manifest->result().body, k);
    // An unreadable manifest shows nothing; the 15 s timer still moves on. A picture id goes
    // into the address, so it must be a plain id.
    if (!entry || !IsPlainId(entry->imageId)) {
        engine::Log("opernurl: the manifest has no usable entry " + std::to_string(k));
        co_return;
    }
    uuid_img = entry->imageId;
    // From here on a tap opens the page, even while the picture is still loading.
    url_game = entry->pageUrl;
    auto picture =
        engine::Http::Send(base + "/" + uuid_img + "/data", StartupDownload(kImageMaxBytes));
    engine::Until pictureArrived = engine::Http::Wait(picture);
    co_await pictureArrived;
    if (!picture->result().Succeeded()) {
        Next();
        co_return;
    }
    if (!uitexture || !uitexture->SetEncoded(picture->result().body))
        engine::Log("opernurl: the picture does not decode");
    FitPicture();
}

void opernurl::FitPicture() {
    if (!uitexture || !uitexture->image()) return;
    const engine::UIImage& picture = *uitexture->image();
    if (picture.width() <= 0 || picture.height() <= 0) return;
    const engine::Transform* parent = uitexture->transform().parent();
    const engine::UIWidget* frame =
        parent ? parent->sceneObject().GetComponent<engine::UIWidget>() : nullptr;
    const engine::UIRect room = frame ? frame->ScreenRect() : engine::UIScreen::RectInUnits();
    // The smaller ratio wins, so neither side overflows. A 1280x720 picture in a 2340x1080 room
    // has ratios 1.83 and 1.5; 1.5 gives 1920x1080 and leaves 210 units free on the left and on
    // the right.
    const float scale = std::min(room.width / static_cast<float>(picture.width()),
                                 room.height / static_cast<float>(picture.height()));
    uitexture->stretch = false;
    uitexture->anchor = {0.5f, 0.5f};
    uitexture->pivot = {0.5f, 0.5f};
    uitexture->size = {static_cast<float>(picture.width()) * scale,
                       static_cast<float>(picture.height()) * scale};
}

engine::Routine opernurl::AUTO_NEXT() {
    co_await engine::Seconds(15.0f);
    Next();
}

void opernurl::intoad() {
    // Empty until the manifest is read, so an early tap does nothing.
    if (url_game.empty()) return;
    engine::App::OpenURL(url_game);  // refuses anything but http(s)
}

void opernurl::exitbtn() { Next(); }

void opernurl::Describe(engine::TypeBuilder<opernurl>& t) {
    t.Field("lang", &opernurl::lang);
    t.Field("Android_Game", &opernurl::Android_Game);
    t.Field("server_get", &opernurl::server_get);
    t.Field("server_get_ios", &opernurl::server_get_ios);
    t.Field("uuid_img", &opernurl::uuid_img);
    t.Field("url_game", &opernurl::url_game);
    t.Field("severin", &opernurl::severin);
    t.Field("uitexture", &opernurl::uitexture);
    t.Field("NEXTSCENE", &opernurl::NEXTSCENE);
    t.Message("intoad", &opernurl::intoad);
    t.Message("exitbtn", &opernurl::exitbtn);
    t.Routine("AUTO_NEXT", &opernurl::AUTO_NEXT);
}
