#pragma once
// Anything with an opacity that tweens and clips can drive: every UI widget (UIWidget) is
// one, and a widget's alpha fades the widgets under it too. A TweenAlpha or an Animation alpha
// curve acts on the first component of its object that implements it.
namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;  // 0 (clear) .. 1 (opaque)
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
