/*
 * Translates the scene's setting into the "bgm" key, whose numbers run the other way round: 0
 * becomes 1 and 1 becomes 0.
 */
#include "game/data/music/BGM_SET.h"

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/music/BGM_MANAGER.h"

void BGM_SET::Start() {
    if (STATE_BGM_ == 0)
        engine::Prefs::SetInt(pref::kbgm, 1);
    else if (STATE_BGM_ == 1)
        engine::Prefs::SetInt(pref::kbgm, 0);
    else
        return;
    // The key has to be written first, because SetBgm reads it.
    if (BGM_MANAGER::instance) BGM_MANAGER::instance->SetBgm();
}

void BGM_SET::Describe(engine::TypeBuilder<BGM_SET>& t) {
    t.Field("STATE_BGM_", &BGM_SET::STATE_BGM_);
}
