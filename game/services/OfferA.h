#pragma once
// Offerwall service A: its start (OfferA_Main, with the player id), its reward callbacks
// (OfferA_Listener, which pays each reward key at most once on this device) and the gem
// receiver (OfferA_Script). Offerwall service B delivers points to OfferB_Script.GetGold.
#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

inline constexpr engine::Msg kOfferGetGold{"GetGold"};

class OfferA_Listener : public engine::Component {
public:
    engine::Handle<engine::SceneObject> SENDGETGOLDOB;  // receives GetGold with the quantity
    int GetGoldTest = 0;                                // running total for the overlay
    bool TestMode = false;

    void mOnGetRewardInfo(const std::string& campaignkey, const std::string& campaignname,
                          const std::string& quantity, const std::string& cv,
                          const std::string& rewardkey);
    void mOnDidGiveRewardItemRequestResult(bool isSuccess, const std::string& rewardkey);
    void mOnClosedOfferwallPage();
    void OnGUI() override;

    static void Describe(engine::TypeBuilder<OfferA_Listener>& t);
};

class OfferA_Main : public engine::Component {
public:
    std::string UserID, SdkName, PlacementName;

    void Start() override;
    engine::Routine InitOfferADS();

    static void Describe(engine::TypeBuilder<OfferA_Main>& t);
};

class OfferA_Script : public engine::Component {
public:
    bool TestMode = false;

    void GetGold(int getgoldint);
    void OnGUI() override;

    static void Describe(engine::TypeBuilder<OfferA_Script>& t);
};

class OfferB_Script : public engine::Component {
public:
    std::string SdkName, PlacementName;

    void GetGold(int getpoint);
    engine::Routine InitOfferADS();
    void ShowOfferB() {}   // button hook
    void GetAvailGem() {}  // button hook

    static void Describe(engine::TypeBuilder<OfferB_Script>& t);
};
