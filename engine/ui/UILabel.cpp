#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ColorCodes.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {

constexpr int kSmallestShrunkSize = 6;  // reference units

// `box` is the rectangle the text is laid out in, in reference units.
TextStyle StyleOf(const UILabel& l, int sizeUnits, float scale, bool wrap, Vec2 box) {
    TextStyle s;
    s.font = l.font;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(sizeUnits * scale)));
    s.color = l.DrawnColor(1);  // the widget alpha fades the picture as a whole
    s.alignment = l.alignment;
    s.wrapWidth = wrap ? std::max(1.0f, box.x * scale) : 0;
    s.maxLines = l.maxLines;
    s.lineSpacing = l.lineSpacing * scale;
    s.colorCodes = l.colorCodes;
    s.effect = l.effect;
    s.effectColor = l.effectColor;
    return s;
}

bool Wraps(TextOverflow o) { return o == TextOverflow::Wrap || o == TextOverflow::Shrink; }

// The font size that fits the box (Shrink), in reference units.
int FittingSize(const UILabel& l, Vec2 box) {
    int size = l.fontSize;
    for (; size > kSmallestShrunkSize; --size) {
        const Vec2 s = TextRenderer::Measure(l.text, StyleOf(l, size, 1, true, box)).size;
        if (s.x <= box.x + 0.5f && s.y <= box.y + 0.5f) break;
    }
    return size;
}

}  // namespace

const UILabel::Measured& UILabel::Measure(Vec2 box) const {
    const bool wraps = Wraps(overflow);
    const TextStyle style = StyleOf(*this, fontSize, 1, wraps, box);
    Measured& m = measured_;
    const bool same = m.style && *m.style == style && m.overflow == overflow && m.text == text &&
                      (overflow != TextOverflow::Shrink || m.height == box.y);
    if (!same) {
        m.style = std::make_shared<const TextStyle>(style);
        m.overflow = overflow;
        m.text = text;
        m.height = box.y;
        m.fontSize = overflow == TextOverflow::Shrink ? FittingSize(*this, box) : fontSize;
        const TextMetrics metrics =
            text.empty() ? TextMetrics{}
                         : TextRenderer::Measure(text, StyleOf(*this, m.fontSize, 1, wraps, box));
        m.printed = metrics.size;
        m.lines = metrics.lines;
    }
    return m;
}

Vec2 UILabel::LayoutBox() const {
    // Only wrapping and shrinking look at the box, and only a stretched label's box differs
    // from its size: the layout is walked just then.
    if (!stretch || !Wraps(overflow)) return size;
    const UIRect r = ScreenRect();
    return {r.width, r.height};
}

Vec2 UILabel::PrintedSize() const { return Measure(LayoutBox()).printed; }

std::string UILabel::Misfit() const {
    if (text.empty() || overflow == TextOverflow::Resize || overflow == TextOverflow::Wrap)
        return "";
    const Vec2 box = LayoutBox();
    const Measured& m = Measure(box);
    const float floor = std::max<float>(kReadableUnits, kReadableShare * fontSize);
    if (overflow == TextOverflow::Shrink && m.fontSize < floor)
        return "shrinks to " + std::to_string(m.fontSize) + " of " + std::to_string(fontSize);
    // A box that holds one line at the label's size is a button or a title: breaking its
    // words apart makes them small and hard to read.
    const float lineHeight =
        TextRenderer::Measure("Ag", StyleOf(*this, fontSize, 1, false, box)).size.y;
    if (overflow == TextOverflow::Shrink && m.lines > 1 && text.find('\n') == std::string::npos &&
        box.y < 2 * lineHeight)
        return "breaks onto " + std::to_string(m.lines) + " lines in a box of one";
    if (m.printed.x > box.x + 0.5f || m.printed.y > box.y + 0.5f) return "runs out of its box";
    return "";
}

std::string UILabel::PlainText() const { return colorCodes ? StripColorCodes(text) : text; }

void UILabel::Draw(UIDrawContext& context) {
    if (text.empty()) return;
    if (overflow == TextOverflow::Resize) {
        size = PrintedSize();
        context.rect.width = size.x * context.scale;
        context.rect.height = size.y * context.scale;
    }
    // A stretched label takes the rectangle it was laid out in; any other keeps its size, so a
    // scale tween moves and grows its rectangle without wrapping the text anew every frame.
    const Vec2 box = stretch ? Vec2(context.rect.width, context.rect.height) / context.scale : size;
    const TextStyle style =
        StyleOf(*this, Measure(box).fontSize, context.scale, Wraps(overflow), box);
    if (!drawnStyle_ || !(*drawnStyle_ == style) || drawnText_ != text) {
        drawn_ = TextRenderer::Render(text, style);
        drawnStyle_ = std::make_shared<const TextStyle>(style);
        drawnText_ = text;
    }
    const std::shared_ptr<const UIImage>& image = drawn_;
    if (!image) return;
    const UIRect& r = context.rect;
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    const float ax = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? 0.5f : 1;
    const float ay = verticalAlignment == TextVAlign::Top      ? 0
                     : verticalAlignment == TextVAlign::Middle ? 0.5f
                                                               : 1;
    // Whole pixels keep the text sharp.
    const UIRect at{std::round(r.x + (r.width - w) * ax), std::round(r.y + (r.height - h) * ay), w,
                    h};
    const UIRect outer = context.list.clip();
    if (overflow == TextOverflow::Clamp) context.list.SetClip(outer.Intersect(r));
    context.list.AddQuad(image, at, {0, 0}, {1, 1}, {1, 1, 1, context.alpha});
    context.list.SetClip(outer);
}

void UILabel::Describe(TypeBuilder<UILabel>& t) {
    t.Inherit<UIWidget>();
    t.Field("text", &UILabel::text);
    t.Field("font", &UILabel::font);
    t.Field("fontSize", &UILabel::fontSize);
    t.Field(
        "alignment", &UILabel::alignment,
        {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    t.Field(
        "verticalAlignment", &UILabel::verticalAlignment,
        {{"Top", TextVAlign::Top}, {"Middle", TextVAlign::Middle}, {"Bottom", TextVAlign::Bottom}});
    t.Field("overflow", &UILabel::overflow,
            {{"Wrap", TextOverflow::Wrap},
             {"Shrink", TextOverflow::Shrink},
             {"Clamp", TextOverflow::Clamp},
             {"Resize", TextOverflow::Resize}});
    t.Field("colorCodes", &UILabel::colorCodes);
    t.Field("maxLines", &UILabel::maxLines);
    t.Field("lineSpacing", &UILabel::lineSpacing);
    t.Field("effect", &UILabel::effect,
            {{"None", TextEffect::None},
             {"Shadow", TextEffect::Shadow},
             {"Outline", TextEffect::Outline}});
    t.Field("effectColor", &UILabel::effectColor);
}

}  // namespace engine
