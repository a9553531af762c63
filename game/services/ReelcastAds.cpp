/*
 * Pays gold and starts free weapon draws for the rewarded-video buttons. In ReelcastAds_Marlowbay2
 * a button asks ADManager for a video and names the message to send back; AdsGold or ADSWeapon
 * then gives the reward. The other two classes pay inside the button handler. Gold goes through
 * PayGold, which saves the record before anything is announced. ReelcastAds_Marlowbay2 and
 * ReelcastAds_Marlowbay share the kReelcastAdsKey preference, so gold paid by one closes the offer
 * in the other.
 */
#include "game/services/ReelcastAds.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/services/ADManager.h"
#include "game/services/MetaRewards.h"
#include "game/services/OutsideAmount.h"
#include "game/services/TrackingManager.h"

namespace {

// The desktop has no rewarded-video service of its own: the host plays the videos. These
// stand for the service's start and its readiness query in the debug log.
void InitVideoService(const std::string& gameId) {
    engine::Log("Rewarded video service: init " + gameId);
}

// An unset handle is skipped, so a scene may leave out the offer objects.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Adds `gold` to the record and saves; false without a record owner or when the save failed
// (the DataManager told the player).
bool PayGold(int gold) {
    DataManager* dm = DataManager::Instance();
    // GiveGold is a scene field that defaults to 0, and 0 is refused here, as is 500001. The owner
    // is tested first, so without one no refusal line is logged.
    if (!dm || !OutsideAmount(gold, kMaxVideoGold, "Rewarded video")) return false;
    dm->gameData.gold += gold;
    return dm->SaveData();
}

const engine::Color kGray{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1};

}  // namespace

void ReelcastAds_Marlowbay2::Start() {
    ADS_ACTIVE = true;
    InitVideoService(AD_ID);
    SetButtons();
}

// The draw button is refreshed on every call, because the free draw does not depend on
// kReelcastAdsKey; the gold button comes back only while free gold is unpaid.
void ReelcastAds_Marlowbay2::SetButtons() {
    StartRoutine(LoadADS_Draw(), "LoadADS_Draw");
    if (engine::Prefs::GetInt(kReelcastAdsKey) != 0) {
        SetShown(FREEGOLDOB, false);
        return;
    }
    SetShown(FREEGOLDOB, true);
    StartRoutine(LoadADS(), "LoadADS");
}

engine::Routine ReelcastAds_Marlowbay2::LoadADS_Draw() {
    if (Sprite_WatchVideo) Sprite_WatchVideo->color = kGray;
    co_await engine::NextFrame();
    // Tested again because a frame has passed since the first test.
    if (Sprite_WatchVideo) Sprite_WatchVideo->color = kWhite;
}

// Puts the grey object in place of the gold button for one frame. The grey one is hidden at the
// end either way, so an offer paid meanwhile leaves neither visible.
engine::Routine ReelcastAds_Marlowbay2::LoadADS() {
    SetShown(FREEGOLDOB, false);
    SetShown(FREEGOLDOB_GRAY, true);
    co_await engine::NextFrame();
    engine::Log("ADS_IS_READY");
    // The payout may have come in while this waited: the offer stays gone then.
    if (engine::Prefs::GetInt(kReelcastAdsKey) == 0) SetShown(FREEGOLDOB, true);
    SetShown(FREEGOLDOB_GRAY, false);
}

void ReelcastAds_Marlowbay2::ViewViedeo() {
    // Nothing is paid here. The last argument names the message that reports the watched video,
    // and the second must match the name of the scene object carrying this component.
    ADManager::Instance().ShowVideo("FreeGold", "REELCASTADS", std::string(kAdsGold.name));
}

void ReelcastAds_Marlowbay2::AdsGold() {
    // Once per run: a second answer (a host that answers twice, a replayed message) pays
    // nothing.
    if (engine::Prefs::GetInt(kReelcastAdsKey) != 0) {
        engine::Log("FREE GOLD already paid in this run");
        SetShown(FREEGOLDOB, false);
        return;
    }
    // The mark is set only after PayGold succeeds; a refused amount or a failed save leaves the
    // mark unset and the button as it was.
    if (!PayGold(GiveGold)) return;
    engine::Prefs::SetInt(kReelcastAdsKey, 1);
    SetShown(FREEGOLDOB, false);
    LogReward(texts::UiFormat(ui_text::kLogFreeGold, {std::to_string(GiveGold)}));
    PlayUiSound(1);
    ShowSystemMessage(texts::InforFormat(infor_text::kGotGold, {std::to_string(GiveGold)}), 1);
    ADS_ACTIVE = true;
}

void ReelcastAds_Marlowbay2::ViewViedeo_WeaponDraw() {
    ADManager::Instance().ShowVideo("Weapon", "REELCASTADS", std::string(kADSWeapon.name));
}

// Free draws have no once-per-run mark, so each watched video can give one.
void ReelcastAds_Marlowbay2::ADSWeapon() {
    const MetaRewards& meta = MetaRewards::Installed();
    // Without an inventoryHasRoom hook the draw is not held back. Room is tested when the video
    // has been watched, just before drawing, and a full inventory ends in a message.
    if (meta.inventoryHasRoom && !meta.inventoryHasRoom()) {
        ShowSystemMessage(texts::Infor(infor_text::kInventoryFull), 2);
        return;
    }
    PlayUiSound(1);
    if (meta.freeWeaponDraw) meta.freeWeaponDraw();
    ADS_ACTIVE = true;
}

void ReelcastAds_Marlowbay2::Describe(engine::TypeBuilder<ReelcastAds_Marlowbay2>& t) {
    t.Field("AD_ID", &ReelcastAds_Marlowbay2::AD_ID);
    t.Field("AD_ID_IOS", &ReelcastAds_Marlowbay2::AD_ID_IOS);
    t.Field("GiveGold", &ReelcastAds_Marlowbay2::GiveGold);
    t.Field("FREEGOLDOB", &ReelcastAds_Marlowbay2::FREEGOLDOB);
    t.Field("FREEGOLDOB_GRAY", &ReelcastAds_Marlowbay2::FREEGOLDOB_GRAY);
    t.Field("Sprite_WatchVideo", &ReelcastAds_Marlowbay2::Sprite_WatchVideo);
    t.Field("ADS_ACTIVE", &ReelcastAds_Marlowbay2::ADS_ACTIVE);
    t.Message("ViewViedeo", &ReelcastAds_Marlowbay2::ViewViedeo);
    // Registered through the same constant that ViewViedeo hands to ShowVideo, so a rename reaches
    // both ends; kADSWeapon works the same way.
    t.Message(kAdsGold.name, &ReelcastAds_Marlowbay2::AdsGold);
    t.Message("ViewViedeo_WeaponDraw", &ReelcastAds_Marlowbay2::ViewViedeo_WeaponDraw);
    t.Message(kADSWeapon.name, &ReelcastAds_Marlowbay2::ADSWeapon);
    t.Routine("LoadADS_Draw", &ReelcastAds_Marlowbay2::LoadADS_Draw);
    t.Routine("LoadADS", &ReelcastAds_Marlowbay2::LoadADS);
}

void ReelcastAds_Marlowbay::Start() {
    ADS_ACTIVE = true;
    InitVideoService(AD_ID);
    // Settled once at the start, with no grey stage: the button stays hidden if free gold has
    // already paid in this run.
    SetShown(FREEGOLDOB, engine::Prefs::GetInt(kReelcastAdsKey) == 0);
}

// Keeps the order of AdsGold: save, mark, hide, announce. Tracking(9) is reached only after a
// successful payment.
void ReelcastAds_Marlowbay::ViewViedeo() {
    if (engine::Prefs::GetInt(kReelcastAdsKey) != 0) return;  // once per run
    if (!PayGold(GiveGold)) return;
    engine::Prefs::SetInt(kReelcastAdsKey, 1);
    SetShown(FREEGOLDOB, false);
    LogReward(texts::UiFormat(ui_text::kLogFreeGold, {std::to_string(GiveGold)}));
    PlayUiSound(1);
    ShowSystemMessage(texts::InforFormat(infor_text::kGotGold, {std::to_string(GiveGold)}), 1);
    TrackingManager::Tracking(9);
    ADS_ACTIVE = true;
}

void ReelcastAds_Marlowbay::Describe(engine::TypeBuilder<ReelcastAds_Marlowbay>& t) {
    t.Field("AD_ID", &ReelcastAds_Marlowbay::AD_ID);
    t.Field("AD_ID_IOS", &ReelcastAds_Marlowbay::AD_ID_IOS);
    t.Field("GiveGold", &ReelcastAds_Marlowbay::GiveGold);
    t.Field("FREEGOLDOB", &ReelcastAds_Marlowbay::FREEGOLDOB);
    t.Field("ADS_ACTIVE", &ReelcastAds_Marlowbay::ADS_ACTIVE);
    t.Message("ViewViedeo", &ReelcastAds_Marlowbay::ViewViedeo);
}

void ReelcastAds_Marlowbay_game::Start() {
    ADS_ACTIVE = true;
    randnum = engine::Random::Range(0, 100);
    // The comparison includes Persent itself: at 30, a roll of 30 shows the button and 31 does
    // not. From 99 up it is shown on every roll.
    const bool shown = randnum <= Persent;
    if (shown) InitVideoService(AD_ID);
    SetShown(FREEGOLDOB, shown);
}

// kReelcastAdsKey is neither read nor set, so this gold is separate from the once-per-run offer; a
// paid press ends the offer by hiding the button.
void ReelcastAds_Marlowbay_game::ViewViedeo() {
    if (!PayGold(GiveGold)) return;
    ShowSystemMessage(texts::InforFormat(infor_text::kGotGold, {std::to_string(GiveGold)}), 0);
    SetShown(FREEGOLDOB, false);
    ADS_ACTIVE = true;
}

void ReelcastAds_Marlowbay_game::Describe(engine::TypeBuilder<ReelcastAds_Marlowbay_game>& t) {
    t.Field("AD_ID", &ReelcastAds_Marlowbay_game::AD_ID);
    t.Field("AD_ID_IOS", &ReelcastAds_Marlowbay_game::AD_ID_IOS);
    t.Field("GiveGold", &ReelcastAds_Marlowbay_game::GiveGold);
    t.Field("FREEGOLDOB", &ReelcastAds_Marlowbay_game::FREEGOLDOB);
    t.Field("Persent", &ReelcastAds_Marlowbay_game::Persent);
    // Start overwrites randnum with a new roll, so a value from scene data has no effect.
    t.Field("randnum", &ReelcastAds_Marlowbay_game::randnum);
    t.Field("ADS_ACTIVE", &ReelcastAds_Marlowbay_game::ADS_ACTIVE);
    t.Message("ViewViedeo", &ReelcastAds_Marlowbay_game::ViewViedeo);
}
