/*
 * Turns offerwall callbacks into gems. For service A the listener checks quantity and reward key,
 * then sends GetGold to the object in SENDGETGOLDOB, which OfferA_Script can answer; service B's
 * points go to OfferB_Script without passing the listener. Both scripts end in PayGems, which
 * checks the amount, saves the record and tells the player. The mark that a key was paid is kept
 * in the preference store, apart from the gem record.
 */
#include "game/services/OfferA.h"

#include <imgui.h>

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/services/MetaRewards.h"
#include "game/services/OutsideAmount.h"
#include "game/services/TrackingManager.h"

namespace {

// Reward keys come from the offerwall service: each is kept under a prefix of its own so
// that no key the service sends can overwrite the save record or a setting.
std::string PaidKey(const std::string& rewardkey) { return "OfferA.reward." + rewardkey; }

// Adds gems from an offerwall to the record and tells the player.
void PayGems(int getpoint, std::string_view service) {
    // The range is checked here too because service B's points have passed no earlier check: -5 or
    // 10001 gives nullopt and the record stays untouched.
    const std::optional<int> paid = OutsideAmount(getpoint, kMaxServiceGems, service);
    DataManager* dm = DataManager::Instance();
    if (!paid || !dm) return;
    const int amount = *paid;
    dm->gameData.gem += amount;
    if (!dm->SaveData()) return;  // not stored: the DataManager told the player
    const std::string gems = std::to_string(amount);
    const std::string text = texts::UiFormat(ui_text::kLogFreeGems, {gems});
    WriteRewardLog(text);
    engine::Log("FREE GEM : +" + gems);
    PlayUiSound(1);
    ShowSystemMessage(texts::InforFormat(infor_text::kGotGems, {gems}), 1);
}

}  // namespace

void OfferA_Listener::mOnGetRewardInfo(const std::string& /*campaignkey*/,
                                       const std::string& /*campaignname*/,
                                       const std::string& quantity, const std::string& /*cv*/,
                                       const std::string& rewardkey) {
    // The quantity arrives as text: "50" gives 50, while "50.5", "+50" and "10001" give nullopt.
    const std::optional<int> gems = OutsideAmount(quantity, kMaxServiceGems, "OfferA");
    // A reward without a key could not be marked as paid, so a repeat of it would go unnoticed; it
    // is refused.
    if (!gems || rewardkey.empty()) {
        engine::Log("OfferA: a reward without a usable quantity or key is not paid");
        return;
    }
    const int amount = *gems;
    // Raised before the paid check, so the overlay total also counts repeats of a key that pay
    // nothing.
    GetGoldTest += amount;
    const std::string key = PaidKey(rewardkey);
    // The mark is 1 once a key has been handled. It is a stored preference, so a repeat is
    // recognised after a restart as well.
    if (engine::Prefs::GetInt(key) != 0) {
        engine::Log("OfferA: reward " + rewardkey + " was already paid");
        return;
    }
    engine::SendMessage(SENDGETGOLDOB.Get(), kOfferGetGold, amount, engine::Delivery::Required);
    engine::Prefs::SetInt(key, 1);
}

// Only logs. Payment belongs to mOnGetRewardInfo, so a result of "not delivered" changes neither
// the gems nor the paid mark.
void OfferA_Listener::mOnDidGiveRewardItemRequestResult(bool isSuccess,
                                                        const std::string& rewardkey) {
    engine::Log("OfferA: reward " + rewardkey + (isSuccess ? " delivered" : " not delivered"));
}

void OfferA_Listener::mOnClosedOfferwallPage() { engine::Log("OfferA: offerwall closed"); }

void OfferA_Listener::OnGUI() {
    if (!TestMode) return;
    // OfferA_Script places its own test window at y 40, below this one.
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::Begin("OfferA", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar);
    ImGui::Text("%d", GetGoldTest);
    ImGui::End();
}

void OfferA_Listener::Describe(engine::TypeBuilder<OfferA_Listener>& t) {
    t.Field("SENDGETGOLDOB", &OfferA_Listener::SENDGETGOLDOB);
    t.Field("GetGoldTest", &OfferA_Listener::GetGoldTest);
    t.Field("TestMode", &OfferA_Listener::TestMode);
    t.Message("mOnClosedOfferwallPage", &OfferA_Listener::mOnClosedOfferwallPage);
}

void OfferA_Main::Start() {
    UserID = engine::Prefs::GetString(pref::kUSERID);
    if (UserID.empty()) {
        // The upper bound is exclusive, so the number is at most 999999; a roll of 4821 gives
        // "4821Player". Storing it makes later starts reuse the same id.
        UserID = std::to_string(engine::Random::Range(0, 1000000)) + "Player";
        engine::Prefs::SetString(pref::kUSERID, UserID);
    }
    // InitOfferADS logs UserID, so the id has to be settled before the routine starts.
    StartRoutine(InitOfferADS(), "InitOfferADS");
}

engine::Routine OfferA_Main::InitOfferADS() {
    co_await engine::Seconds(0.5f);
    engine::Log("OfferA: service started for " + UserID);
}

void OfferA_Main::Describe(engine::TypeBuilder<OfferA_Main>& t) {
    t.Field("UserID", &OfferA_Main::UserID);
    t.Field("SdkName", &OfferA_Main::SdkName);
    t.Field("PlacementName", &OfferA_Main::PlacementName);
    t.Routine("InitOfferADS", &OfferA_Main::InitOfferADS);
}

void OfferA_Script::GetGold(int getgoldint) {
    PayGems(getgoldint, "OfferA");
    // PayGems returns no result, so this call follows whether or not the gems were paid.
    TrackingManager::Tracking(11);
}

void OfferA_Script::OnGUI() {
    if (!TestMode) return;
    ImGui::SetNextWindowPos(ImVec2(10, 40));
    ImGui::Begin("OfferA_Script", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar);
    ImGui::Button("AD");  // no action
    ImGui::End();
}

void OfferA_Script::Describe(engine::TypeBuilder<OfferA_Script>& t) {
    t.Field("TestMode", &OfferA_Script::TestMode);
    t.Message(kOfferGetGold.name, &OfferA_Script::GetGold);
}

void OfferB_Script::GetGold(int getpoint) {
    // Zero leaves before OutsideAmount and so writes no refusal line; a negative count goes on to
    // PayGems and is logged there.
    if (getpoint == 0) return;  // nothing to pay; negative points take nothing away either
    PayGems(getpoint, "OfferB");
}

engine::Routine OfferB_Script::InitOfferADS() {
    co_await engine::Seconds(0.2f);
    engine::Log("OfferB: service started");
}

void OfferB_Script::Describe(engine::TypeBuilder<OfferB_Script>& t) {
    t.Field("SdkName", &OfferB_Script::SdkName);
    t.Field("PlacementName", &OfferB_Script::PlacementName);
    // Same message name as in OfferA_Script, so a sender need not know which of the two receives
    // it. They differ in that only OfferA_Script calls Tracking.
    t.Message(kOfferGetGold.name, &OfferB_Script::GetGold);
    t.Message("ShowOfferB", &OfferB_Script::ShowOfferB);
    t.Message("GetAvailGem", &OfferB_Script::GetAvailGem);
    t.Routine("InitOfferADS", &OfferB_Script::InitOfferADS);
}
