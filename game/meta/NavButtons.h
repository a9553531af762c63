#pragma once
// The small navigation components the screens share: a button that loads a scene, the shop
// and upgrade buttons that also say which page opens, and the back key of a screen.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Button_ToScene : public engine::Component {
public:
    std::string NEXTSCENE;

    // Placement ShowYS, click sound, load NEXTSCENE.
    void OnClick();

    static void Describe(engine::TypeBuilder<Button_ToScene>& t);
};

class Button_ToShop : public engine::Component {
public:
    int STATE_IGAWDA = 0;  // which shop page opens

    // 0 to 3: placement ShowYS and "SHOP" = the page; 4: "SHOP" = 5 and no placement; any
    // other value writes nothing. Then the click sound and "4_Shop".
    void OnClick();

    static void Describe(engine::TypeBuilder<Button_ToShop>& t);
};

class Button_ToUpgrade : public engine::Component {
public:
    int STATE_IGAWDA = 0;  // which upgrade page opens, 0 to 3

    // "UPGRADE" = the page for 0 to 3 (else nothing written), the click sound, "11_Upgrade".
    void OnClick();

    static void Describe(engine::TypeBuilder<Button_ToUpgrade>& t);
};

// Polls the back key every frame: click sound and BackScene.
class ToBackBtn : public engine::Component {
public:
    std::string BackScene;

    void Update() override;

    static void Describe(engine::TypeBuilder<ToBackBtn>& t);
};
