/*
 * Turns touch messages into a button's look and its clicks. Press and hover messages set flags,
 * from which ApplyLook picks one look and writes tint, scale and frame to the object's widget and
 * transform. Clicks run the onClick list, from which RefuseSelfCalls has removed entries that
 * would come straight back to this button.
 */
#include "engine/ui/UIButton.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

UIWidget* UIButton::widget() const { return sceneObject().GetComponent<UIWidget>(); }

void UIButton::Awake() {
    if (UIWidget* w = widget()) w->raycastTarget = true;
}

void UIButton::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    ApplyLook();
}

void UIButton::OnPress(bool down) {
    // A release clears the flag even on a disabled button; a press sets it only when both switches
    // are on.
    pressed_ = down && isEnabled && enabled;
    ApplyLook();
}

void UIButton::OnHover(bool over) {
    hovered_ = over;
    ApplyLook();
}

void UIButton::OnClick() {
    if (!isEnabled || !enabled || clicking_) return;
    const Ref<UIButton> self(this);  // a handler may destroy the button at once
    clicking_ = true;
    InvokeAll(onClick);
    // Once the button is destroyed, self tests false and the member must not be written.
    if (self) clicking_ = false;
}

void UIButton::RefuseSelfCalls(FieldReader& r) {
    for (std::size_t i = 0; i < onClick.size();) {
        const UIHandler& h = onClick[i];
        // Only messages registered in Describe count, so other methods on the same object stay
        // allowed.
        if (h.target.Get() != &sceneObject() || !type().FindMessage(HashName(h.method))) {
            ++i;
            continue;
        }
        FieldReader::Scope scope(r, ".onClick[" + std::to_string(i) + "]");
        r.Error("the button \"" + sceneObject().Path() + "\" sends \"" + h.method +
                "\" to its own object, where its UIButton answers it itself (a click would "
                "call itself for ever); binding refused");
        // This ends the life of h, so the error is built first; i stays put because the next entry
        // moves into this slot.
        onClick.erase(onClick.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// isEnabled is a plain field that game code can flip without a call, so the look is checked again
// here.
void UIButton::LateUpdate() { ApplyLook(); }

// The look follows the state. Its tint lies over the widget's colour when drawn, so a colour
// the game sets while the button is held or hovered (a tab lit as chosen) stays; the scale
// and frame the object had in the normal state come back when it returns to it.
void UIButton::ApplyLook() {
    UIWidget* w = widget();
    const Look look = !isEnabled ? Look::Disabled
                      : pressed_ ? Look::Pressed
                      : hovered_ ? Look::Hovered
                                 : Look::Normal;
    if (!w || look == look_) return;
    auto* sprite = dynamic_cast<UISprite*>(w);
    // Saved only on leaving Normal: saving again while pressed would compound the shrink, 0.95
    // then 0.9025.
    if (look_ == Look::Normal) baseScale_ = transform().localScale;
    look_ = look;
    const bool down = look == Look::Pressed;
    const Color tint = look == Look::Normal     ? Color(1)
                       : look == Look::Disabled ? disabledColor
                       : down                   ? pressedColor
                                                : hoverColor;
    w->lookTint = Vec3(tint);
    transform().localScale = down ? baseScale_ * pressedScale : baseScale_;
    if (!sprite) return;
    const SpriteName& frame = down && !pressedSprite.empty() ? pressedSprite : normalSprite;
    if (!frame.empty()) sprite->spriteName = frame;
}

void UIButton::Describe(TypeBuilder<UIButton>& t) {
    t.Field("onClick", &UIButton::onClick);
    t.Field("isEnabled", &UIButton::isEnabled);
    t.Field("hoverColor", &UIButton::hoverColor);
    t.Field("pressedColor", &UIButton::pressedColor);
    t.Field("disabledColor", &UIButton::disabledColor);
    t.Field("normalSprite", &UIButton::normalSprite);
    t.Field("pressedSprite", &UIButton::pressedSprite);
    t.Field("pressedScale", &UIButton::pressedScale);
    t.Message("OnPress", &UIButton::OnPress);
    t.Message("OnHover", &UIButton::OnHover);
    t.Message("OnClick", &UIButton::OnClick);
    t.CheckFields(&UIButton::RefuseSelfCalls);
}

}  // namespace engine
