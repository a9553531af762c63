#pragma once
// The touch events the UI sends, as by-name messages to every component of the object whose
// widget was touched (the topmost visible widget with `raycastTarget` under the finger):
//   "OnPress"  (bool)  true when a finger goes down on it, false when that finger comes up;
//   "OnClick"          the finger came up over the same object;
//   "OnDoubleClick"    a second click on the same object within kDoubleClickSeconds;
//   "OnHover"  (bool)  the mouse pointer came over (true) or left (false) it;
//   "OnDrag"   (Vec2)  the finger moved, by this many reference units (x right, y down).
// All are optional messages: objects without such a method ignore them. During a dispatch,
// UIEvents::Point() is the finger's position in reference units.
#include "engine/core/Hash.h"
#include "engine/core/Math.h"

namespace engine {

inline constexpr Msg kOnPress{"OnPress"};
inline constexpr Msg kOnClick{"OnClick"};
inline constexpr Msg kOnDoubleClick{"OnDoubleClick"};
inline constexpr Msg kOnHover{"OnHover"};
inline constexpr Msg kOnDrag{"OnDrag"};

class UIEvents {
public:
    static constexpr float kDoubleClickSeconds = 0.35f;  // real time between the two clicks

    static Vec2 Point() { return point_; }  // reference units, during a dispatch

private:
    friend class UIService;
    static inline Vec2 point_{0, 0};
};

}  // namespace engine
