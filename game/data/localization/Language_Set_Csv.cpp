/*
 * Start takes a label whose font TableTextLabel has already set and joins the prefix, the table
 * text and the suffix on it. A null label also covers a missing table owner, so Instance needs no
 * second check.
 */
#include "game/data/localization/Language_Set_Csv.h"

#include "engine/ui/UILabel.h"
#include "game/data/DataTableManager.h"
#include "game/data/localization/TableTextLabel.h"

void Language_Set_Csv::Start() {
    if (engine::UILabel* label = TableTextLabel(*this))
        label->text =
            PRI_STRING + DataTableManager::Instance->GetLanguageData(CSVNUM) + BACK_STRING;
}

void Language_Set_Csv::Describe(engine::TypeBuilder<Language_Set_Csv>& t) {
    t.Field("CSVNUM", &Language_Set_Csv::CSVNUM);
    t.Field("PRI_STRING", &Language_Set_Csv::PRI_STRING);
    t.Field("BACK_STRING", &Language_Set_Csv::BACK_STRING);
}
