#pragma once
// The stage select's buttons. A map button (BTN_Worldmap) is open for the map being played
// and every finished one, by the best stage cleared on difficulty 0 (Maxstageclear /
// kStagesPerMap); a stage button (UIButtonMessageStage) is open once the stage before it has been
// cleared on the chosen difficulty. Both re-check whenever they are enabled. A tap on a locked
// one plays the refusal sound and says which stage on which difficulty opens it.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/meta/ButtonMessage.h"

class BTN_Worldmap : public ButtonMessage {
public:
    int num = 0;  // map index
    engine::Handle<engine::SceneObject> UnLockOb, LockOb, NameOb, LineOb, Rippleob;
    engine::Ref<engine::UISprite> Sprite_Circle;  // green: playing, white: finished, red: locked
    engine::Ref<engine::UILabel> Label_MapName;
    bool ACTIVE_BUTTON = false;
    bool FirstRun = false;

    void Start() override;
    void OnEnable() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<BTN_Worldmap>& t);

protected:
    int MessageArgument() const override { return num; }
    bool ClickAllowed() override;
};

class UIButtonMessageStage : public ButtonMessage {
public:
    int Stage_Num = 1;  // 1 to 50
    engine::Ref<engine::UILabel> Label_Stage;
    engine::Handle<engine::SceneObject> BTN_GO, BTN_LOCK;  // the open and the locked look
    bool ActiveStage = false;

    void Start() override;
    void OnEnable() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<UIButtonMessageStage>& t);

protected:
    int MessageArgument() const override { return Stage_Num; }
    bool ClickAllowed() override;
};
