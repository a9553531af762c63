/*
 * Turns touch events of the UI into one by-name message. Each event handler compares its event
 * with the configured trigger and calls Send on a match; a click must also pass ClickAllowed. Send
 * settles the receiver, asks the derived class for the number and delivers it to one object or a
 * whole subtree.
 */
#include "game/meta/ButtonMessage.h"

#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"

namespace {

// Lists a parent before its children, depth first, so messages reach the root object first.
void Collect(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
    out.push_back(&object);
    for (engine::Transform* child : object.transform().children())
        Collect(child->sceneObject(), out);
}

}  // namespace

void ButtonMessage::Start() { mStarted = true; }

void ButtonMessage::OnEnable() {
    // Re-applies the hover rule with the current highlight when shown again.
    if (!mStarted) return;
    // A button that is not hovered passes false here, so with the OnMouseOut trigger merely
    // showing the object again sends the message.
    if (auto* button = sceneObject().GetComponent<engine::UIButton>()) OnHover(button->hovered());
}

void ButtonMessage::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        Send();
}

void ButtonMessage::OnPress(bool isPressed) {
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))
        Send();
}

void ButtonMessage::OnClick() {
    if (trigger == Trigger::OnClick && ClickAllowed()) Send();
}

void ButtonMessage::OnDoubleClick() {
    if (trigger == Trigger::OnDoubleClick) Send();
}

void ButtonMessage::Send() {
    if (functionName.empty()) return;
    if (!target) target = engine::Handle<engine::SceneObject>(&sceneObject());
    const engine::Msg msg{functionName};
    // Asked once per send, so with includeChildren each receiver gets the same number.
    const int arg = MessageArgument();
    if (!includeChildren) {
        engine::SendMessage(target.Get(), msg, arg);
        return;
    }
    // The list is complete before the first message goes out, so a receiver that adds children
    // does not change who is addressed.
    std::vector<engine::SceneObject*> all;
    Collect(*target, all);
    for (engine::SceneObject* object : all) engine::SendMessage(object, msg, arg);
}

void ButtonMessage::Describe(engine::TypeBuilder<ButtonMessage>& t) {
    t.Field("target", &ButtonMessage::target);
    t.Field("functionName", &ButtonMessage::functionName);
    t.Field("trigger", &ButtonMessage::trigger,
            {{"OnClick", Trigger::OnClick},
             {"OnMouseOver", Trigger::OnMouseOver},
             {"OnMouseOut", Trigger::OnMouseOut},
             {"OnPress", Trigger::OnPress},
             {"OnRelease", Trigger::OnRelease},
             {"OnDoubleClick", Trigger::OnDoubleClick}});
    t.Field("includeChildren", &ButtonMessage::includeChildren);
    t.Field("mStarted", &ButtonMessage::mStarted);
    t.Message("OnHover", &ButtonMessage::OnHover);
    t.Message("OnPress", &ButtonMessage::OnPress);
    t.Message("OnClick", &ButtonMessage::OnClick);
    t.Message("OnDoubleClick", &ButtonMessage::OnDoubleClick);
}
