#pragma once
// Something a component draws into the UI draw list beneath every widget, such as the
// on-screen touch controls. The UI service asks each live component that implements it, in
// the world's component order, before it draws the widgets; layers above the UI (input)
// implement it, so the UI never needs to know their types.
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIUnderlay {
public:
    virtual ~UIUnderlay() = default;
    // Draws in window pixels (the list's windowWidth x windowHeight, y down).
    virtual void DrawUnderWidgets(UIDrawList& list) = 0;
};

}  // namespace engine
