#pragma once
// A text widget. The text may carry inline colour codes: "[FF0000]red[-] plain" — [RRGGBB]
// (or [RRGGBBAA]) starts a colour, [-] returns to the one before; anything else in brackets
// is shown as typed. Text without codes takes the widget colour; coded runs keep their own
// colour and take the widget's alpha.
//
// Layout happens in the widget's rectangle (for a stretched label the one the layout gives
// it, otherwise `size`): with `overflow` Wrap the text breaks at the rectangle's width where the
// language allows (LineBreaks.h: at spaces, between Thai words, Chinese characters and Japanese
// phrases) and may run past its height;
// Shrink also lowers the font size until the text fits the rectangle; Clamp neither wraps nor
// shrinks and cuts what falls outside; Resize makes the rectangle the size of the text (single line
// unless the text has line breaks). `font` is a font chain of assets/fonts.json ("ui" by default);
// `fontSize` is the em size in reference units (a line is about 1.4 times that). The text is
// rendered into a picture when it changes and that picture is cached (TextRenderer.h); measuring
// works headless, without a window.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIWidget.h"

namespace engine {

struct TextStyle;
class UIImage;

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };
enum class TextOverflow : std::uint8_t { Wrap, Shrink, Clamp, Resize };
enum class TextEffect : std::uint8_t { None, Shadow, Outline };

class UILabel : public UIWidget {
public:
    UILabel() { size = {200, 40}; }

    std::string text;                         // UTF-8, may hold colour codes and "\n"
    FontRef font;                             // "#font:ui"
    int fontSize = 24;                        // reference units per em
    TextAlign alignment = TextAlign::Center;  // horizontal, per line
    TextVAlign verticalAlignment = TextVAlign::Middle;
    TextOverflow overflow = TextOverflow::Wrap;
    bool colorCodes = true;                // interpret [RRGGBB]...[-]
    int maxLines = 0;                      // 0 = no limit
    float lineSpacing = 0;                 // extra reference units between lines
    TextEffect effect = TextEffect::None;  // a shadow or outline keeps text readable
    Color effectColor{0, 0, 0, 1};

    // The size the text takes in reference units with the current settings (after wrapping
    // to the widget's width, before any Clamp cut), as laid out now. Works headless.
    Vec2 PrintedSize() const;
    // The rectangle the text is laid out in, in reference units: `size`, or for a stretched
    // label that wraps or shrinks the one the layout gives it.
    Vec2 LayoutBox() const;
    // What keeps the text from being read in its box, or "" when nothing does: a Shrink label
    // lowered below kReadableShare of its size or below kReadableUnits, or broken onto several
    // lines in a box one line high, or a Shrink or Clamp text that runs past its box. Wrap may
    // run past its height and Resize follows its text.
    std::string Misfit() const;
    static constexpr float kReadableShare = 0.75f;  // of fontSize: the most Shrink may take
    static constexpr int kReadableUnits = 14;       // reference units: 14 px at 1280 x 720
    // The text with its colour codes removed (what the player reads).
    std::string PlainText() const;

    void Draw(UIDrawContext& context) override;
    static void Describe(TypeBuilder<UILabel>& t);

private:
    // Measuring and rendering are dear: the last results, kept while the text and the
    // settings stay the same.
    struct Measured {
        std::string text;
        std::shared_ptr<const TextStyle> style;  // at one pixel per unit; null: nothing yet
        TextOverflow overflow = TextOverflow::Wrap;
        float height = 0;
        int fontSize = 0;  // after Shrink
        Vec2 printed{0, 0};
        int lines = 0;
    };
    const Measured& Measure(Vec2 box) const;  // laid out in `box` reference units
    mutable Measured measured_;
    std::string drawnText_;
    std::shared_ptr<const TextStyle> drawnStyle_;
    std::shared_ptr<const UIImage> drawn_;
};

}  // namespace engine
