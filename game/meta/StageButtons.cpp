/*
 * Decides from the cleared progress which maps and stages can be entered, and shows the result on
 * their buttons. Refresh works out the lock flag and redraws; ClickAllowed only reads that flag
 * and explains a refusal. New progress therefore counts after the next Refresh, which runs in
 * Start and on later enables. Maps look at the first difficulty alone, stages at the selected one.
 */
#include "game/meta/StageButtons.h"

#include "game/data/DataManager.h"
#include "game/data/RecordCheck.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/meta/Map_Manager.h"
#include "game/meta/Select_Script.h"

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A locked button's refusal: the sound and what opens it, "Clear stage 10 on EASY to open".
void SayWhatOpens(int stage, int difficult) {
    PlayUiSound(2);
    const int row = Select_Script::DifficultyTextRow(difficult);
    ShowSystemMessage(texts::InforFormat(infor_text::kLockedUntil,
                                         {std::to_string(stage), row ? texts::Ui(row) : ""}),
                      2);
}

}  // namespace

void BTN_Worldmap::Start() {
    ButtonMessage::Start();
    FirstRun = true;
    Refresh();
}

void BTN_Worldmap::OnEnable() {
    ButtonMessage::OnEnable();
    if (FirstRun) Refresh();
}

void BTN_Worldmap::Refresh() {
    DataManager* dm = DataManager::Instance();
    // Maps count from 0. With ten stages a map, 23 cleared gives 2: maps 0 and 1 are finished, 2
    // is in play and 3 is locked. Clearing stage 20 opens map 2; 19 isn't enough. With all 50
    // cleared the result is 5, so every map is finished and none is in play.
    const int c = dm ? dm->gameData.Maxstageclear / kStagesPerMap : 0;
    const bool playing = num == c, finished = num < c;
    if (Sprite_Circle)
        Sprite_Circle->color = playing    ? engine::Color{0, 1, 0, 1}
                               : finished ? engine::Color{1, 1, 1, 1}
                                          : engine::Color{1, 0, 0, 1};
    SetShown(UnLockOb, playing || finished);
    SetShown(NameOb, playing || finished);
    SetShown(LockOb, !playing && !finished);
    SetShown(LineOb, finished);
    SetShown(Rippleob, playing);
    ACTIVE_BUTTON = playing || finished;
    if (ACTIVE_BUTTON && Label_MapName) Label_MapName->text = Map_Manager::MapName(num);
}

bool BTN_Worldmap::ClickAllowed() {
    // A map opens with the last stage of the map before it on the first difficulty.
    if (!ACTIVE_BUTTON) SayWhatOpens(num * kStagesPerMap, 0);
    return ACTIVE_BUTTON;
}

void BTN_Worldmap::Describe(engine::TypeBuilder<BTN_Worldmap>& t) {
    t.Inherit<ButtonMessage>();
    t.Field("num", &BTN_Worldmap::num);
    t.Field("UnLockOb", &BTN_Worldmap::UnLockOb);
    t.Field("LockOb", &BTN_Worldmap::LockOb);
    t.Field("NameOb", &BTN_Worldmap::NameOb);
    t.Field("LineOb", &BTN_Worldmap::LineOb);
    t.Field("Rippleob", &BTN_Worldmap::Rippleob);
    t.Field("Sprite_Circle", &BTN_Worldmap::Sprite_Circle);
    t.Field("Label_MapName", &BTN_Worldmap::Label_MapName);
    t.Field("ACTIVE_BUTTON", &BTN_Worldmap::ACTIVE_BUTTON);
    t.Field("FirstRun", &BTN_Worldmap::FirstRun);
}

void UIButtonMessageStage::Start() {
    ButtonMessage::Start();
    Refresh();
}

void UIButtonMessageStage::OnEnable() {
    ButtonMessage::OnEnable();
    if (mStarted) Refresh();
}

void UIButtonMessageStage::Refresh() {
    if (Label_Stage) Label_Stage->text = std::to_string(Stage_Num);
    DataManager* dm = DataManager::Instance();
    const int p = dm ? Select_Script::ProgressOf(dm->gameData, Select_Script::Difficult_Int) : 0;
    // A stage opens once the one before it is cleared: with 4 cleared, stage 5 is open and 6
    // locked. Stage 1 needs 0, so it is open even without a data holder.
    ActiveStage = p >= Stage_Num - 1;
    SetShown(BTN_GO, ActiveStage);
    SetShown(BTN_LOCK, !ActiveStage);
}

bool UIButtonMessageStage::ClickAllowed() {
    // The flag dates from the last Refresh, while the message names the current difficulty. They
    // agree because SetDifficult shows the panel again after changing it.
    if (!ActiveStage) SayWhatOpens(Stage_Num - 1, Select_Script::Difficult_Int);
    return ActiveStage;
}

void UIButtonMessageStage::Describe(engine::TypeBuilder<UIButtonMessageStage>& t) {
    t.Inherit<ButtonMessage>();
    t.Field("Stage_Num", &UIButtonMessageStage::Stage_Num);
    t.Field("Label_Stage", &UIButtonMessageStage::Label_Stage);
    t.Field("BTN_GO", &UIButtonMessageStage::BTN_GO);
    t.Field("BTN_LOCK", &UIButtonMessageStage::BTN_LOCK);
    t.Field("ActiveStage", &UIButtonMessageStage::ActiveStage);
}
