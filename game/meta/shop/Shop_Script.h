#pragma once
// The shop: tabbed pages, four fixed gold packs bought with gems, and the rewarded gem video.
// The host answers a watched video with the by-name message AdsGem to the object "Shop_Scrpt".
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

inline constexpr engine::Msg kAdsGem{"AdsGem"};

class Shop_Script : public engine::Component {
public:
    std::vector<engine::Ref<engine::UISprite>> SPRITE_BTN;     // tabs
    std::vector<engine::Handle<engine::SceneObject>> UI_SHOP;  // pages, one per tab
    int Shop_State = 0;                                        // the shown page

    void Start() override;
    // Tab button; the tab of the page already shown does nothing.
    void SelectBtn(int i);
    // Gold pack 0 to 3 for gems.
    void GetGold(int gold_num);
    // Gem video button: the rewarded placement "Gem".
    void ShowGemVideo();
    // A watched gem video: 200 gems.
    void AdsGem();

    static void Describe(engine::TypeBuilder<Shop_Script>& t);

private:
    void ShowPage();
};
