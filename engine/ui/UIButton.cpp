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
    if (self) clicking_ = false;
}

void UIButton::RefuseSelfCalls(FieldReader& r) {
    for (std::size_t i = 0; i < onClick.size();) {
        const UIHandler& h = onClick[i];
        if (h.target.Get() != &sceneObject() || !type().FindMessage(HashName(h.method))) {
            ++i;
            continue;
        }
        FieldReader::Scope scope(r, ".onClick[" + std::to_string(i) + "]");
        r.Error("the button \"" + sceneObject().Path() + "\" sends \"" + h.method +
                "\" to its own object, where its UIButton answers it itself (a click would "
                "call itself for ever); binding refused");
        onClick.erase(onClick.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void UIButton::LateUpdate() { ApplyLook(); }

// The look follows the state; the colour, frame and scale the object had while in the
// normal state come back when it returns to it.
void UIButton::ApplyLook() {
    UIWidget* w = widget();
    const Look look = !isEnabled ? Look::Disabled
                      : pressed_ ? Look::Pressed
                      : hovered_ ? Look::Hovered
                                 : Look::Normal;
    if (!w || look == look_) return;
    auto* sprite = dynamic_cast<UISprite*>(w);
    if (look_ == Look::Normal) {
        baseColor_ = w->color;
        baseScale_ = transform().localScale;
    }
    look_ = look;
    if (look == Look::Normal) {
        w->color = Color(Vec3(baseColor_), w->color.a);
        transform().localScale = baseScale_;
        if (sprite && !normalSprite.empty()) sprite->spriteName = normalSprite;
        return;
    }
    const Color tint = look == Look::Disabled  ? disabledColor
                       : look == Look::Pressed ? pressedColor
                                               : hoverColor;
    w->color = Color(Vec3(baseColor_) * Vec3(tint), w->color.a);
    const bool down = look == Look::Pressed;
    transform().localScale = down ? baseScale_ * pressedScale : baseScale_;
    if (sprite) {
        const SpriteName& frame = down && !pressedSprite.empty() ? pressedSprite : normalSprite;
        if (!frame.empty()) sprite->spriteName = frame;
    }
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
