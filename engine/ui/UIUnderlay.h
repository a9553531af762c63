#pragma once
// Something a component draws into the UI draw list beneath every widget, such as the
// on-screen touch controls. The UI service asks each live component that implements it, in
// the world's component order, before it draws the widgets; layers above the UI (input)
// implement it, so the UI never needs to know their types. It is a Component itself, so the
// UI finds them each frame with a plain downcast.
#include "engine/core/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIUnderlay : public Component {
public:
    // Draws in window pixels (the list's windowWidth x windowHeight, y down).
    virtual void DrawUnderWidgets(UIDrawList& list) = 0;
};

}  // namespace engine
