#pragma once
// A test overlay for checking table rows in place: three 100 x 100 buttons in the top-left
// corner of the debug overlay. "ITEM NAME" logs the name of weapon `idid` from `refWeapon`
// (that dictionary is never filled, so it reports the weapon as missing), "result" does
// nothing, and "Language" logs the EN, KO, RU and JP texts of UI text `idid`, in that order.
// Each button is also a by-name message, so a scene button or a headless test can press it.
#include <cstdint>
#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// The buttons as messages.
inline constexpr engine::Msg kItemNameButton{"ItemNameButton"};
inline constexpr engine::Msg kResultButton{"ResultButton"};
inline constexpr engine::Msg kLanguageButton{"LanguageButton"};

class Test : public engine::Component {
public:
    std::int32_t idid = 0;  // the weapon number or UI text id the buttons look up
    std::string Name;       // set in the editor; a note for whoever placed the overlay

    void OnGUI() override;

    void ItemNameButton();
    void ResultButton() {}
    void LanguageButton();

    static void Describe(engine::TypeBuilder<Test>& t);
};
