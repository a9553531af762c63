#pragma once
// The owner of the reference tables. Every scene that reads tables has one; it stores itself
// in the class-wide `Instance` on creation and parses the seven table assets on its first
// frame (Initialize). Screens then read rows through `Instance`: the dictionaries directly,
// or the look-ups of TableSet, which never throw (FindWeapon, FindSkin), and the two text
// look-ups below in the current language.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/data/tables/TableConstants.h"
#include "game/data/tables/TableSet.h"

class DataTableManager : public engine::Component, public TableSet {
public:
    static DataTableManager* Instance;  // the live owner; cleared when it is destroyed

    std::int32_t Max_MissionStage = 50;  // mission stages; "next" is offered below it
    // Draw bounds per category: weapons 1 to Max_Wn - 1 can be drawn.
    std::int32_t Max_W1 = tables::kDefaultMaxW;
    std::int32_t Max_W2 = tables::kDefaultMaxW;
    std::int32_t Max_W3 = tables::kDefaultMaxW;
    std::int32_t Max_W4 = tables::kDefaultMaxW;

    // The table files, set in the scene ("#text:tables/Weapon1.csv"); an unset or unreadable
    // one fails the load at its place in the start-up order.
    std::array<engine::TextAsset, 4> csv_Weapon;  // categories 0 to 3
    engine::TextAsset csv_Skin;
    engine::TextAsset csv_Language;
    engine::TextAsset csv_InforText;

    void Awake() override;
    void Start() override;  // Initialize
    void OnDestroy() override;

    // Parses the seven tables into the dictionaries (weapons, UI texts, information texts,
    // skins). False, with a debug-log line naming the table, line and field, if one fails.
    bool Initialize();

    // The text in the language of the preference "Language" (0 EN to 9 GE); the empty text
    // for any other language, and for an id the table lacks (with a debug-log line).
    std::string GetLanguageData(int l_num) const;
    std::string GetInfortextData(int l_num) const;

    static void Describe(engine::TypeBuilder<DataTableManager>& t);
};
