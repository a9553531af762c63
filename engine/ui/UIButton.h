#pragma once
// A button: a touch that goes down and comes up on it is a click, which calls every entry of
// `onClick` by name. It takes touches through the widget on its own object (a UISprite
// background, usually), gives that widget a pressed look while held and a hover look under
// the mouse, and ignores touches while `isEnabled` is false (drawn in `disabledColor`). A
// look tints the widget as it is drawn (UIWidget::lookTint) and leaves its `color` to the
// game, so a tab the game lights while the finger or the mouse is on it stays lit.
//
// The touch events themselves reach every component of the button's object as by-name
// messages (UIEvents.h), so screen components can react without a UIButton too:
//   "OnHover" (bool over), "OnPress" (bool down), "OnClick", "OnDoubleClick",
//   "OnDrag" (Vec2 delta in reference units).
// So a screen component on the button's object hears the click without any `onClick` entry.
// An entry that sends the button's own object a message the button itself answers (its
// "OnClick") would make every click call itself for ever: such an entry is refused when the
// scene or template is built, with a line naming the file and the object, and a click that
// comes back to a button while its own list runs (a loop through other buttons) is ignored.
#include <vector>

#include "engine/ui/UIHandler.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIButton : public Component {
public:
    std::vector<UIHandler> onClick;  // called in order on every click
    bool isEnabled = true;           // false: no clicks, drawn in disabledColor
    Color hoverColor{0.88f, 0.88f, 0.88f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    SpriteName normalSprite;     // frames for the looks of a UISprite on this object; empty:
    SpriteName pressedSprite;    //   keep the sprite and only tint it
    float pressedScale = 0.95f;  // the object shrinks a little while pressed (1: no change)

    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }

    // Messages from the UI's touch handling.
    void OnPress(bool down);
    void OnHover(bool over);
    void OnClick();

    void Awake() override;
    void LateUpdate() override;  // applies the look of the current state
    void OnDisable() override;
    static void Describe(TypeBuilder<UIButton>& t);
    void RefuseSelfCalls(FieldReader& r);  // drops (and reports) entries that reach the button

private:
    enum class Look { Normal, Hovered, Pressed, Disabled };
    void ApplyLook();
    UIWidget* widget() const;
    bool pressed_ = false;
    bool hovered_ = false;
    bool clicking_ = false;  // the onClick list is running
    Look look_ = Look::Normal;
    Vec3 baseScale_{1, 1, 1};  // the object's scale in the normal look
};

}  // namespace engine
