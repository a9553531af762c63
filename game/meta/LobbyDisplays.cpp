/*
 * Copies figures from the DataManager's save record into labels and starts a panel's animation
 * clip. The currency bar polls the record every frame, so no other code has to tell it about a
 * change; the statistics and equipment figures are read once in Start and stay as they were until
 * the component is created again. Without a DataManager these displays leave their labels alone.
 * Label lists are filled by position, so the order of the texts built here must match the order of
 * the labels in the scene.
 */
#include "game/meta/LobbyDisplays.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/LV_Manager.h"
#include "game/meta/PlainNumber.h"
#include "game/services/SocialManager.h"

namespace {

// An empty reference is skipped, so a scene may bind only the labels it has.
void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void UI_TOPFORM::Update() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const GameData& g = dm->gameData;
    SetText(LABEL_GOLD, PlainNumber(g.gold));
    SetText(LABEL_GEM, PlainNumber(g.gem));
    if (InShop) {
        // The list may be shorter than two entries; a missing count shows as 0.
        SetText(LABEL_T1, std::to_string(g.scroll.size() > 0 ? g.scroll[0] : 0));
        SetText(LABEL_T2, std::to_string(g.scroll.size() > 1 ? g.scroll[1] : 0));
    }
    if (WithBlock) {
        SetText(LABEL_B1, PlainNumber(g.block_gold));
        SetText(LABEL_B2, PlainNumber(g.block_gray));
    }
    if (WithKey) SetText(LABEL_KEY_1, PlainNumber(g.key));
}

void UI_TOPFORM::Describe(engine::TypeBuilder<UI_TOPFORM>& t) {
    t.Field("InShop", &UI_TOPFORM::InShop);
    t.Field("WithBlock", &UI_TOPFORM::WithBlock);
    t.Field("WithKey", &UI_TOPFORM::WithKey);
    t.Field("LABEL_GOLD", &UI_TOPFORM::LABEL_GOLD);
    t.Field("LABEL_GEM", &UI_TOPFORM::LABEL_GEM);
    t.Field("LABEL_T1", &UI_TOPFORM::LABEL_T1);
    t.Field("LABEL_T2", &UI_TOPFORM::LABEL_T2);
    t.Field("LABEL_B1", &UI_TOPFORM::LABEL_B1);
    t.Field("LABEL_B2", &UI_TOPFORM::LABEL_B2);
    t.Field("LABEL_KEY_1", &UI_TOPFORM::LABEL_KEY_1);
}

void Lobby_Player_Infor::Start() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const GameData& g = dm->gameData;
    // The level is the experience's, as the level card shows it: the record's copy of it is
    // written only where a screen stores it, so a new record still holds 0 there.
    const std::string texts[7] = {DataBaseScript::SecondToTime(g.Infor_PlayTime),
                                  std::to_string(g.Infor_KillMonster),
                                  std::to_string(g.Infor_GetWeapons),
                                  std::to_string(LV_Manager::lv_Cal(g.playerExp)),
                                  PlainNumber(g.playerExp),
                                  std::to_string(g.Maxstageclear),
                                  std::to_string(g.Infro_HeadShot)};
    // Stops at the shorter of the two lists: with five labels only the first five figures appear,
    // and labels beyond the seventh keep their text.
    for (std::size_t i = 0; i < Label_Information.size() && i < 7; ++i)
        SetText(Label_Information[i], texts[i]);
}

void Lobby_Player_Infor::Describe(engine::TypeBuilder<Lobby_Player_Infor>& t) {
    t.Field("Label_Information", &Lobby_Player_Infor::Label_Information);
}

// Without a DataManager the result is empty and `scoreOut` is not written, so the caller has to
// initialise it.
std::vector<std::string> Lobby_Information::Texts(int* scoreOut) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return {};
    const GameData& g = dm->gameData;
    // Entry 0 is taken as the equipped weapon. An empty inventory gives a default entry, which
    // goes through the same look-up.
    const WeaponInvenData_ equipped =
        g.WeaponInven_1.empty() ? WeaponInvenData_{} : g.WeaponInven_1[0];
    const std::array<float, 10> row = DataBaseScript::DataGet_Weapon(0, equipped.WeaponNum);
    const float D = row[4], S = row[5], C = row[6];
    const float lv = static_cast<float>(equipped.Lv);
    // Each level adds a tenth of the base damage. With D 50, level 3 and S 0.5 the bonus is 15 and
    // the score (50 + 15) / 0.5 = 130.
    const float bonus = lv * (D * 0.1f);
    // A weapon the table lacks has no attack speed: its score is 0, not a division by zero.
    const int score = S > 0 ? static_cast<int>((D + bonus) / S) : 0;
    if (scoreOut) *scoreOut = score;
    const std::array<int, 3> skin = DataBaseScript::DataGet_SkinAbil();
    // Damage and bonus are truncated separately here, while the score uses their unrounded sum: D
    // 25 at level 1 shows 25 + 2 = 27, but the score is based on 27.5.
    return {std::to_string(score),
            std::to_string(static_cast<int>(D) + static_cast<int>(bonus)),
            PlainNumber(S),
            std::to_string(static_cast<int>(C)),
            std::to_string(skin[0]),
            std::to_string(skin[1]),
            std::to_string(skin[2]) + "%",
            std::to_string(DataBaseScript::DataGet_Upgrade_Data(4)) + "%",
            std::to_string(DataBaseScript::DataGet_Upgrade_Data(6)) + "%"};
}

void Lobby_Information::Start() {
    int score = 0;
    const std::vector<std::string> texts = Texts(&score);
    for (std::size_t i = 0; i < Label_Information.size() && i < texts.size(); ++i)
        SetText(Label_Information[i], texts[i]);
    // The check on `texts` keeps a missing DataManager from posting the initial 0 to the
    // leaderboard.
    if (INLOBBY && !texts.empty()) SocialManager::RankEnd(3, score);
}

void Lobby_Information::Describe(engine::TypeBuilder<Lobby_Information>& t) {
    t.Field("Label_Information", &Lobby_Information::Label_Information);
    t.Field("INLOBBY", &Lobby_Information::INLOBBY);
}

void Lobby_Event::Start() { SetText(Label_Event, ""); }

void Lobby_Event::Describe(engine::TypeBuilder<Lobby_Event>& t) {
    t.Field("Label_Event", &Lobby_Event::Label_Event);
    t.Field("EventNum", &Lobby_Event::EventNum);
}

// Does nothing until Start has run, which plays the clip itself; this keeps the first enabling
// from playing it twice. Every later enabling replays it from here.
void UI_MOVE::OnEnable() {
    if (started_) Play();
}

void UI_MOVE::Start() {
    started_ = true;
    Play();
}

void UI_MOVE::Play() {
    // The field itself is changed, so a speed of 0, which would freeze the clip, reads as 1 from
    // now on.
    if (Animation_Speed == 0) Animation_Speed = 1;
    // Overwritten on each play, so a value set in Animation_Name beforehand has no effect.
    Animation_Name = Animation_Move;
    auto* animation = sceneObject().GetComponent<engine::Animation>();
    if (!animation || Animation_Name.empty()) return;
    // The speed is written into the clip before it is played and stays there afterwards.
    for (engine::AnimationClip& clip : animation->clips)
        if (clip.name == Animation_Name) clip.speed = Animation_Speed;
    animation->Play(Animation_Name, engine::Animation::PlayMode::StopAll);
}

void UI_MOVE::Describe(engine::TypeBuilder<UI_MOVE>& t) {
    t.Field("Animation_Move", &UI_MOVE::Animation_Move);
    t.Field("Animation_Name", &UI_MOVE::Animation_Name);
    t.Field("Animation_Speed", &UI_MOVE::Animation_Speed);
}
