#include "game/data/localization/TipText.h"

#include "engine/core/Random.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"

// Does nothing when the label reference is unset or no table owner is live.
void TipText::Start() {
    if (!Label_TipText || !DataTableManager::Instance) return;
    // Range leaves out its upper bound, so the + 1 keeps the last tip, 110, in the draw.
    const int tip = engine::Random::Range(infor_text::kTipFirst, infor_text::kTipLast + 1);
    Label_TipText->text = DataTableManager::Instance->GetInfortextData(tip);
}

void TipText::Describe(engine::TypeBuilder<TipText>& t) {
    t.Field("Label_TipText", &TipText::Label_TipText);
}
