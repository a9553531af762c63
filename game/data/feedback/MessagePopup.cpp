/*
 * Start records the popup's height and alpha, and Update recomputes both from those values and the
 * total age, so rounding errors don't build up from frame to frame.
 */
#include "game/data/feedback/MessagePopup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

void MessagePopup::Start() {
    startY_ = transform().localPosition.y;
    if (auto* widget = GetComponent<engine::UIWidget>()) startAlpha_ = widget->alpha();
}

void MessagePopup::Update() {
    age_ += engine::Time::unscaledDeltaTime;
    if (age_ >= holdSeconds + fadeSeconds) {
        world().Destroy(&sceneObject());
        return;
    }
    // t is 0 while holding, then climbs towards 1: with the defaults, age 1.1 gives 0.3 / 0.6 =
    // 0.5, so 20 units up at half the starting alpha. A zero fadeSeconds must not reach the
    // division.
    const float t = fadeSeconds > 0 ? std::max(0.0f, age_ - holdSeconds) / fadeSeconds : 0.0f;
    transform().localPosition.y = startY_ - riseUnits * t;
    if (auto* widget = GetComponent<engine::UIWidget>()) widget->SetAlpha(startAlpha_ * (1 - t));
}

void MessagePopup::Describe(engine::TypeBuilder<MessagePopup>& t) {
    t.Field("holdSeconds", &MessagePopup::holdSeconds);
    t.Field("fadeSeconds", &MessagePopup::fadeSeconds);
    t.Field("riseUnits", &MessagePopup::riseUnits);
}

std::vector<std::string> ShownSystemMessages(const engine::World& world) {
    std::vector<std::string> texts;
    // Roots without a label beneath them add no entry.
    for (engine::SceneObject* o : world.Roots())
        if (o->name.starts_with("SystemMessage"))
            if (auto* label = o->GetComponentInChildren<engine::UILabel>())
                texts.push_back(label->text);
    return texts;
}
