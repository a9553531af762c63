#pragma once
// Anything with an opacity that tweens and clips can drive: every UI widget (UIWidget) is
// one, and a widget's alpha fades the widgets under it too. A TweenAlpha or an Animation alpha
// curve acts on the first component of its object that implements it.
//
// It is a Component itself (widgets derive from it alone), so finding one is a plain downcast
// along a single chain of bases: the UI looks its widgets up every frame.
#include "engine/core/Component.h"

namespace engine {

class AlphaTarget : public Component {
public:
    virtual float GetAlpha() const = 0;  // 0 (clear) .. 1 (opaque)
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
