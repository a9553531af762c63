#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/ui/ColorCodes.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"
#include "support/UiWorld.h"

using engine::Color;
using engine::TextRenderer;
using engine::TextStyle;

TEST(ColorCodes, colour_runs_nest_and_anything_else_in_brackets_is_text) {
    // The alpha of `faint` is the 80 of "[FFFFFF80]" read as hexadecimal, 128 of 255.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, faint{1, 1, 1, 128 / 255.0f};
    struct Case {
        const char* text;
        std::u32string plain;
        std::vector<std::optional<Color>> colors;  // per character
    };
    const std::optional<Color> none;
    // "[-]" returns to the colour that was active before the last code: in the second case "c" is
    // red again after the green run, and "d" has no colour. With nothing open it is still removed,
    // as in the third. A malformed or unclosed code stays in the text, so its own characters count
    // too: "[GG0000]a" gives nine.
    const Case cases[] = {
        {"[FF0000]ab[-]c", U"abc", {red, red, none}},
        {"[ff0000]a[00FF00]b[-]c[-]d", U"abcd", {red, green, red, none}},
        {"[-]a", U"a", {none}},
        {"[FFFFFF80]a", U"a", {faint}},
        {"[GG0000]a", U"[GG0000]a", std::vector<std::optional<Color>>(9, none)},
        {"[b]", U"[b]", {none, none, none}},
        {"x[FF0000", U"x[FF0000", std::vector<std::optional<Color>>(8, none)},
    };
    for (const Case& c : cases) {
        const engine::ColoredText t = engine::ParseColorCodes(c.text);
        EXPECT_EQ(t.chars, c.plain) << c.text;
        // ASSERT, because the loop below indexes both lists by the expected length.
        ASSERT_EQ(t.colors.size(), c.colors.size()) << c.text;
        for (std::size_t i = 0; i < c.colors.size(); ++i) {
            // Both sides must agree on having a colour before either is dereferenced.
            ASSERT_EQ(t.colors[i].has_value(), c.colors[i].has_value()) << c.text << " @" << i;
            if (c.colors[i]) {
                EXPECT_EQ(*t.colors[i], *c.colors[i]) << c.text << " @" << i;
            }
        }
    }
    EXPECT_EQ(engine::StripColorCodes("[FFD700]+120[-] Gold"), "+120 Gold");
    EXPECT_EQ(engine::ParseColorCodes("[FF0000]a", false).chars, U"[FF0000]a");
    // 0xFF cannot start a UTF-8 sequence and 0xC3 needs a second byte that is not there; each
    // becomes one replacement character.
    EXPECT_EQ(engine::DecodeUtf8("a\xFF\xC3"), U"a\uFFFD\uFFFD");  // bad bytes do not stop the text
}

TEST(LabelText, colour_codes_paint_their_runs_and_the_rest_takes_the_label_colour) {
    test::UiWorld ui;
    auto* label = ui.Add<engine::UILabel>("Msg", 0, 0, 600, 60);
    label->text = "[FF0000]RRRR[-]BBBB";
    label->color = {0, 0, 1, 1};
    label->fontSize = 40;
    const engine::UIDrawList& list = ui.ui->BuildDrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    const engine::UIImage& img = *list.batches[0].texture;
    int red = 0, blue = 0, other = 0;
    for (std::size_t i = 0; i < img.pixels().size(); i += 4) {
        const auto* p = &img.pixels()[i];
        if (p[3] < 200) continue;
        if (p[0] > 200 && p[2] < 50)
            ++red;
        else if (p[2] > 200 && p[0] < 50)
            ++blue;
        else
            ++other;
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_LT(other, (red + blue) / 10);
    EXPECT_EQ(label->PlainText(), "RRRRBBBB");
    // Once the renderer has it in a texture the picture drops its pixels; asked again (a 3D
    // text, another window) it paints the same ones.
    const std::vector<std::uint8_t> painted = img.pixels();
    ASSERT_TRUE(img.canDropPixels());
    img.DropPixels();
    EXPECT_EQ(img.pixels(), painted);
}

TEST(LabelText, wraps_at_spaces_between_ideographs_and_never_inside_a_thai_cluster) {
    TextStyle style;
    style.pixelSize = 20;
    const float one = TextRenderer::Measure("Gold", style).size.x;
    // One word fits in 1.6 word widths and two do not, so three words take three lines.
    style.wrapWidth = one * 1.6f;
    EXPECT_EQ(TextRenderer::Measure("Gold Gold Gold", style).lines, 3);
    TextStyle cjk = style;
    // Two and a half characters wide: two fit and a third does not, so ten ideographs without a
    // space make five lines.
    cjk.wrapWidth = TextRenderer::Measure("钻", TextStyle{{}, 20}).size.x * 2.5f;
    EXPECT_EQ(TextRenderer::Measure("钻石钻石钻石钻石钻石", cjk).lines, 5);  // two to a line
    style.maxLines = 2;
    EXPECT_EQ(TextRenderer::Measure("Gold Gold Gold", style).lines, 2);
    // Lifts the limit again. With the cap of 2 still in force, the two lines expected for the Thai
    // text would prove nothing.
    style.maxLines = 0;
    // "กำ" is a consonant with a vowel on it: however narrow the line, the two stay together.
    style.wrapWidth = 1;
    EXPECT_EQ(TextRenderer::Measure("กำกำ", style).lines, 2);
    // The empty line between the two breaks counts, whereas an empty text has no lines at all.
    EXPECT_EQ(TextRenderer::Measure("a\n\nb", TextStyle{}).lines, 3);
    EXPECT_EQ(TextRenderer::Measure("", style).lines, 0);
}

TEST(LabelText, shrink_lowers_the_size_until_the_text_fits_and_resize_follows_the_text) {
    test::UiWorld ui;
    auto* label = ui.Add<engine::UILabel>("Title", 0, 0, 200, 40);
    label->text = "A rather long title for such a small box";
    label->fontSize = 40;
    const engine::Vec2 wrapped = label->PrintedSize();
    // With no overflow mode chosen yet, the text keeps its font size and grows taller than the 40
    // of the box.
    EXPECT_GT(wrapped.y, 40);
    label->overflow = engine::TextOverflow::Shrink;
    const engine::Vec2 shrunk = label->PrintedSize();
    EXPECT_LE(shrunk.x, 200.5f);
    EXPECT_LE(shrunk.y, 40.5f);
    label->overflow = engine::TextOverflow::Resize;
    label->text = "short";
    // The label's own size is compared only after a draw list has been built for the new text.
    ui.ui->BuildDrawList();
    EXPECT_EQ(label->size, label->PrintedSize());
    EXPECT_LT(label->size.x, 200);
}

TEST(LabelText, a_stretched_label_wraps_and_shrinks_in_the_rectangle_the_layout_gives_it) {
    using engine::TextOverflow;
    // The labels below keep their default font size, so the fullSize cases hold only while that
    // default matches the 24 measured here.
    const TextStyle at24{{}, 24};
    const std::string text = "Gold Gold Gold Gold";
    const float line = TextRenderer::Measure(text, at24).size.x;  // one line, in units
    // A phone screen 2340 x 1080 px is 1560 x 720 units: wider than the 1280 of 16:9.
    std::string strip = text;
    while (TextRenderer::Measure(strip, at24).size.x < 1350) strip += " Gold";
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        float barWidth;  // 0: a strip stretched across the whole screen, with `strip` on it
        TextOverflow overflow;
        float ownWidth;  // the label's own width, which a stretched label ignores, per bar
        bool fullSize;   // one line at the full font size
    };
    // The own widths are misleading on purpose. At half the bar's width, a label that used its own
    // width would have to wrap or shrink; at twice a bar of 0.6 lines, it would wrongly fit at
    // full size. The strip is at least 1350 units wide, which exceeds a 1280 screen but fits in
    // 1560 less the insets.
    const Case cases[] = {
        {"wrapping in a wide bar", 1280, 720, line + 40, TextOverflow::Wrap, 0.5f, true},
        {"shrinking in a wide bar", 1280, 720, line + 40, TextOverflow::Shrink, 0.5f, true},
        {"shrinking in a narrow bar", 1280, 720, line * 0.6f, TextOverflow::Shrink, 2, false},
        {"wrapping across a phone screen", 2340, 1080, 0, TextOverflow::Wrap, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiWorld ui;
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        auto* bar = ui.Add<engine::UIWidget>("Bar", 20, 300, c.barWidth, 60);
        bar->stretch = c.barWidth == 0;
        // Taken from the layout, because a stretched bar gets its width from the screen and not
        // from the 0 it was created with.
        const float barWidth = bar->ScreenRect().width;
        auto* label =
            ui.Add<engine::UILabel>("Label", 0, 0, barWidth * c.ownWidth, 40, &bar->transform());
        label->stretch = true;
        // Four units on each side: a bar 60 high leaves the label 52, and a bar of line + 40
        // leaves it line + 32.
        label->insets = {4, 4, 4, 4};
        label->text = c.barWidth == 0 ? strip : text;
        label->overflow = c.overflow;
        const engine::UIRect rect = label->ScreenRect();
        const engine::Vec2 printed = label->PrintedSize();
        EXPECT_LE(printed.x, rect.width + 0.5f);
        EXPECT_LE(printed.y, rect.height + 0.5f);
        if (c.fullSize) {
            EXPECT_GE(printed.x, TextRenderer::Measure(label->text, at24).size.x - 1);
            // Less than two font sizes high means that the text stayed on one line.
            EXPECT_LT(printed.y, 2 * 24);
        }
        // What is drawn is what was measured, in window pixels.
        const engine::UIDrawList& list = ui.ui->BuildDrawList();
        ASSERT_EQ(list.batches.size(), 1u);
        const float scale = engine::UIScreen::Scale();
        // The texture is in pixels and the printed size in units. At scale 1.5 a width of 1400
        // should give about 2100 pixels, give or take 2 + 28 = 30.
        EXPECT_NEAR(list.batches[0].texture->width(), printed.x * scale, 2 + 0.02f * printed.x);
        EXPECT_NEAR(list.batches[0].texture->height(), printed.y * scale, 2 + 0.02f * printed.y);
    }
}

namespace {

// The texts of a table, by language column: rows of "ID,EN,KO,...,GE".
std::vector<std::vector<std::string>> TableColumns(const std::string& file) {
    // One list per column, the ID first and then ten languages. A cell's position in its list
    // serves as the row number, which requires every row to have all eleven cells. Lines are split
    // at each comma, with no quoting.
    std::vector<std::vector<std::string>> columns(11);
    const auto text = engine::ReadContentFile("tables/" + file);
    // Returns no columns at all, so the caller's check for eleven fails instead of looping over
    // nothing.
    if (!text) return {};
    std::istringstream lines(*text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::size_t start = 0;
        for (int col = 0; col < 11; ++col) {
            const std::size_t comma = line.find(',', start);
            // In the last cell `comma` is npos; the length is then far too large, and substr cuts
            // it at the end of the line.
            columns[col].push_back(line.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return columns;
}

}  // namespace

TEST(GlyphCoverage, every_table_text_has_every_glyph_in_its_language_font_and_the_default_font) {
    // The font the game gives each language (FontManager.Font_UI), in the order EN, KO, JP,
    // CN, TI, IN, RU, VI, PO, GE.
    const char* languageFont[10] = {"ui", "ui_ko", "ui_jp", "ui_cn", "ui_th",
                                    "ui", "ui",    "ui",    "ui",    "ui"};
    int texts = 0;
    for (const char* file : {"Language.csv", "InforText.csv"}) {
        const auto columns = TableColumns(file);
        ASSERT_EQ(columns.size(), 11u) << file;
        for (int lang = 0; lang < 10; ++lang)
            for (std::size_t row = 0; row < columns[lang + 1].size(); ++row) {
                // Column 0 holds the IDs, so language `lang` is found one column further on.
                const std::string& text = columns[lang + 1][row];
                for (const char* font : {languageFont[lang], "ui"}) {
                    const auto missing = TextRenderer::MissingGlyphs(text, {font});
                    EXPECT_TRUE(missing.empty())
                        << file << " id " << columns[0][row] << " language " << lang << " font "
                        << font << ": U+" << std::hex
                        << (missing.empty() ? 0 : static_cast<unsigned>(missing[0]));
                }
                ++texts;
            }
    }
    // Guards against passing with almost nothing checked, for instance when the tables hold only a
    // header.
    EXPECT_GT(texts, 1000);
}

// The screen crawler measures labels in forked processes side by side. Faces opened before the
// fork load their glyphs later in each process; the widths must be the ones one process alone
// measures, whatever the other reads at the same time.
TEST(TextMeasure, faces_opened_before_a_fork_measure_alike_in_both_processes_at_once) {
    const std::vector<std::string> texts = {
        "Плавающий джойстик", "Senjata sekunder", "ВЫБРАНО",          "Tốc độ di chuyển",
        "森林哨站 沙漠遗迹",  "ฐานหน้าด่านป่า",      "Qwertyuiop ЁЩЪЭЮЯ"};
    auto widths = [&](int firstSize) {
        std::vector<float> out;
        for (int size = firstSize; size < firstSize + 20; ++size)
            for (const std::string& t : texts) {
                TextStyle style;
                style.pixelSize = size;
                out.push_back(TextRenderer::Measure(t, style).size.x);
            }
        return out;
    };
    for (int round = 0; round < 4; ++round) {
        const int firstSize = 10 + round * 20;
        // Opens the faces at these sizes with a glyph or two of each, so that the glyphs of the
        // texts are read after the fork.
        for (int size = firstSize; size < firstSize + 20; ++size) {
            TextStyle style;
            style.pixelSize = size;
            TextRenderer::Measure("a Ж 森 ฐ", style);
        }
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        const std::vector<float> measured = widths(firstSize);
        if (child == 0) {
            ::write(pipeEnds[1], measured.data(), measured.size() * sizeof(float));
            ::_exit(0);
        }
        std::vector<float> childs(measured.size());
        std::size_t got = 0;
        const std::size_t bytes = childs.size() * sizeof(float);
        while (got < bytes) {
            const ssize_t n =
                ::read(pipeEnds[0], reinterpret_cast<char*>(childs.data()) + got, bytes - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(got, bytes) << "the child died: status " << status;
        EXPECT_EQ(childs, measured) << "sizes " << firstSize << " to " << firstSize + 19;
    }
}
