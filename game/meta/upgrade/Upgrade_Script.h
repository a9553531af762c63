#pragma once
// The upgrade screen's page controller: one page (and its green tab) at a time; the page to
// open on arrival is handed over in "UPGRADE".
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

class Upgrade_Script : public engine::Component {
public:
    int Upgrade_State = 0;                                        // the shown page
    std::vector<engine::Handle<engine::SceneObject>> UI_UPGRADE;  // page panels
    std::vector<engine::Ref<engine::UISprite>> Sprite_Upside;     // one tab per page

    void Start() override;
    // Tab button: placement ShowYS, then page s_num. No sound.
    void SelectUpgrade(int s_num);
    // Hides every page and whitens every tab, then shows page Upgrade_State with a green tab.
    void Refresh();

    static void Describe(engine::TypeBuilder<Upgrade_Script>& t);
};
