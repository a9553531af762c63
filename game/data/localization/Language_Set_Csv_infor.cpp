/*
 * Follows the path of Language_Set_Csv without the affixes: TableTextLabel sets the font and
 * vouches for the table owner, then the information text replaces the label's text.
 */
#include "game/data/localization/Language_Set_Csv_infor.h"

#include "engine/ui/UILabel.h"
#include "game/data/DataTableManager.h"
#include "game/data/localization/TableTextLabel.h"

void Language_Set_Csv_infor::Start() {
    if (engine::UILabel* label = TableTextLabel(*this))
        label->text = DataTableManager::Instance->GetInfortextData(CSVNUM);
}

void Language_Set_Csv_infor::Describe(engine::TypeBuilder<Language_Set_Csv_infor>& t) {
    t.Field("CSVNUM", &Language_Set_Csv_infor::CSVNUM);
}
