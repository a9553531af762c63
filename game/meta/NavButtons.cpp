/*
 * Moves the player between screens: a button click or the back key plays the click sound and loads
 * a scene by name. The shop and upgrade buttons also choose a page, passed through a preference
 * rather than directly. That preference is written before the load, so the new scene can read it
 * as it opens. A page number outside the known range still changes the scene and leaves the stored
 * page as it was.
 */
#include "game/meta/NavButtons.h"

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/meta/SceneNames.h"
#include "game/services/ADManager.h"

void Button_ToScene::OnClick() {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    engine::Scenes::Load(NEXTSCENE);
}

void Button_ToScene::Describe(engine::TypeBuilder<Button_ToScene>& t) {
    t.Field("NEXTSCENE", &Button_ToScene::NEXTSCENE);
    t.Message("OnClick", &Button_ToScene::OnClick);
}

void Button_ToShop::OnClick() {
    // The stored page equals the field for 0 to 3, but field value 4 is stored as 5, so code
    // reading the preference can't assume the two numberings match.
    if (STATE_IGAWDA >= 0 && STATE_IGAWDA <= 3) {
        ADManager::Instance().ShowYS();
        engine::Prefs::SetInt(pref::kSHOP, STATE_IGAWDA);
    } else if (STATE_IGAWDA == 4) {
        engine::Prefs::SetInt(pref::kSHOP, 5);
    }
    PlayUiSound(0);
    engine::Scenes::Load(scene::kShop);
}

void Button_ToShop::Describe(engine::TypeBuilder<Button_ToShop>& t) {
    t.Field("STATE_IGAWDA", &Button_ToShop::STATE_IGAWDA);
    t.Message("OnClick", &Button_ToShop::OnClick);
}

void Button_ToUpgrade::OnClick() {
    if (STATE_IGAWDA >= 0 && STATE_IGAWDA <= 3) engine::Prefs::SetInt(pref::kUPGRADE, STATE_IGAWDA);
    PlayUiSound(0);
    engine::Scenes::Load(scene::kUpgrade);
}

void Button_ToUpgrade::Describe(engine::TypeBuilder<Button_ToUpgrade>& t) {
    t.Field("STATE_IGAWDA", &Button_ToUpgrade::STATE_IGAWDA);
    t.Message("OnClick", &Button_ToUpgrade::OnClick);
}

void ToBackBtn::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    PlayUiSound(0);
    engine::Scenes::Load(BackScene);
}

void ToBackBtn::Describe(engine::TypeBuilder<ToBackBtn>& t) {
    t.Field("BackScene", &ToBackBtn::BackScene);
}
