#pragma once
// The button-message behaviour the map and stage buttons share: on the chosen touch event
// the button sends the by-name message `functionName` with its number to `target` (its own
// object when empty), or with `includeChildren` to the target and every object under it.
// Messages are optional: nobody having the method is no error. The UI delivers the touch
// events as the messages OnHover(bool), OnPress(bool), OnClick and OnDoubleClick.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class ButtonMessage : public engine::Component {
public:
    enum class Trigger {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5
    };

    engine::Handle<engine::SceneObject> target;  // empty: this object (remembered)
    std::string functionName;                    // empty: nothing is sent
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
    bool mStarted = false;  // set on the first frame

    void Start() override;
    void OnEnable() override;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();

    static void Describe(engine::TypeBuilder<ButtonMessage>& t);

protected:
    virtual int MessageArgument() const = 0;
    // Whether a click sends; a refused click may give its own feedback.
    virtual bool ClickAllowed() { return true; }
    void Send();
};
