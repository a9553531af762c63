#include "engine/ui/UIHandler.h"

#include "engine/core/Message.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool UIHandler::Invoke() const {
    if (!target || method.empty()) return false;
    if (arg) return SendMessage(target.Get(), Msg{method}, *arg);
    return SendMessage(target.Get(), Msg{method});
}

void InvokeAll(const std::vector<UIHandler>& handlers) {
    // A handler may change the list's owner (a scene load, a destroyed button): work on a copy.
    const std::vector<UIHandler> copy = handlers;
    for (const UIHandler& h : copy) h.Invoke();
}

void UIHandler::Describe(TypeBuilder<UIHandler>& t) {
    t.Field("target", &UIHandler::target);
    t.Field("method", &UIHandler::method);
    t.Field("arg", &UIHandler::arg);
}

}  // namespace engine
