#include "game/meta/StartupOnce.h"

#include "engine/core/FrameRate.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

void Main_DataReset::Start() {
    engine::Prefs::SetInt(pref::kREELCASTADS, 0);
    engine::Prefs::SetInt(pref::kFIRSTCAM, 0);
    // A new installation starts in Chinese; a language the player has chosen since is kept.
    if (!engine::Prefs::HasKey(pref::kLanguage)) engine::Prefs::SetInt(pref::kLanguage, 3);
}

void Main_DontDes::Start() { sceneObject().KeepAcrossScenes(); }

void fps60::Start() { engine::FrameRate::targetFrameRate = 60; }

void FPS60::Start() {
    engine::FrameRate::vSync = false;
    engine::FrameRate::targetFrameRate = FrameRate;
}

void FPS60::Describe(engine::TypeBuilder<FPS60>& t) { t.Field("FrameRate", &FPS60::FrameRate); }
