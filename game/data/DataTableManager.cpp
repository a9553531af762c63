/*
 * Supplies the text of each table asset to the inherited LoadFrom, and answers text look-ups in
 * the language set at the time of the call. Awake publishes `Instance` before Start fills the
 * tables, so a non-null `Instance` does not yet mean that there are rows to read. The language
 * preference is read anew on every look-up, so changing it needs no reload.
 */
#include "game/data/DataTableManager.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

using tables::TableId;

DataTableManager* DataTableManager::Instance = nullptr;

void DataTableManager::Awake() { Instance = this; }

void DataTableManager::Start() { Initialize(); }

void DataTableManager::OnDestroy() {
    // A newer owner may already have taken over `Instance`; clearing it then would hide a live
    // object.
    if (Instance == this) Instance = nullptr;
}

bool DataTableManager::Initialize() {
    return LoadFrom([this](TableId id) -> std::optional<std::string> {
        auto index = static_cast<std::size_t>(id);  // Weapon1 to Weapon4 come first, 0 to 3
        // The first test relies on the enumerator order: the third weapon table has index 2, below
        // 4, and takes csv_Weapon[2]. The last branch takes whatever id is left.
        const engine::TextAsset& asset = index < csv_Weapon.size()  ? csv_Weapon[index]
                                         : id == TableId::Language  ? csv_Language
                                         : id == TableId::InforText ? csv_InforText
                                                                    : csv_Skin;
        std::optional<std::string> text = asset.Text();
        if (!text)
            engine::Log("DataTableManager: the " + std::string(tables::TableName(id)) + " table " +
                        (asset ? "cannot be read from " + asset.path : std::string("is not set")) +
                        "; the tables from it on stay empty");
        return text;
    });
}

std::string DataTableManager::GetLanguageData(int l_num) const {
    // An absent preference reads as 0, so the text is then English.
    return LanguageText(l_num, engine::Prefs::GetInt(pref::kLanguage));
}

std::string DataTableManager::GetInfortextData(int l_num) const {
    return InforText(l_num, engine::Prefs::GetInt(pref::kLanguage));
}

void DataTableManager::Describe(engine::TypeBuilder<DataTableManager>& t) {
    t.Field("Max_MissionStage", &DataTableManager::Max_MissionStage);
    t.Field("Max_W1", &DataTableManager::Max_W1);
    t.Field("Max_W2", &DataTableManager::Max_W2);
    t.Field("Max_W3", &DataTableManager::Max_W3);
    t.Field("Max_W4", &DataTableManager::Max_W4);
    t.Field("csv_Weapon", &DataTableManager::csv_Weapon);
    t.Field("csv_Skin", &DataTableManager::csv_Skin);
    t.Field("csv_Language", &DataTableManager::csv_Language);
    t.Field("csv_InforText", &DataTableManager::csv_InforText);
}
