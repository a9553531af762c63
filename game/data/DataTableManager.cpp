#include "game/data/DataTableManager.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

using tables::TableId;

DataTableManager* DataTableManager::Instance = nullptr;

void DataTableManager::Awake() { Instance = this; }

void DataTableManager::Start() { Initialize(); }

void DataTableManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool DataTableManager::Initialize() {
    return LoadFrom([this](TableId id) -> std::optional<std::string> {
        const engine::TextAsset* asset = nullptr;
        std::string field;
        switch (id) {
            case TableId::Weapon1:
            case TableId::Weapon2:
            case TableId::Weapon3:
            case TableId::Weapon4: {
                auto category = static_cast<std::size_t>(id) - static_cast<std::size_t>(TableId::Weapon1);
                asset = &csv_Weapon[category];
                field = "csv_Weapon[" + std::to_string(category) + "]";
                break;
            }
            case TableId::Language: asset = &csv_Language, field = "csv_Language"; break;
            case TableId::InforText: asset = &csv_InforText, field = "csv_InforText"; break;
            case TableId::Skin: asset = &csv_Skin, field = "csv_Skin"; break;
        }
        std::optional<std::string> text = *asset ? asset->Text() : std::nullopt;
        if (!text)
            engine::Log("DataTableManager: " + field +
                        (*asset ? " cannot be read from " + asset->path : std::string(" is not set")) +
                        "; the tables from " + std::string(tables::TableName(id)) + " on stay empty");
        return text;
    });
}

std::string DataTableManager::GetLanguageData(int l_num) const {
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
