/*
 * Lints the reference tables in two passes and returns the problems as text lines. LintOne picks
 * the row type for a table; LintRows first checks the header and the format of the lines and keeps
 * the rows that converted, and LintWeapons, LintSkins or LintTexts then checks what those rows
 * say. All of them report through one Problems object that appends to the caller's vector, so
 * messages come out in table order, format before content. A row that fails conversion never
 * reaches the second pass and can therefore also be reported there as missing.
 */
#include "game/data/TableLint.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/crypto/Crypto.h"
#include "game/data/TextIds.h"
#include "game/data/tables/MADUtils.h"
#include "game/data/tables/TableConstants.h"
#include "game/data/tables/TableFields.h"

using tables::TableId;

namespace {

// Builds the message prefix in one place, so that the checks pass just the table, the line and the
// text. It holds a reference to the vector, which must outlive it; both entry points declare the
// vector first for that reason.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}

    void At(TableId id, int line, std::string_view field, const std::string& what) {
        out_.push_back(tables::TableFilePath(id) + ":" + std::to_string(line) + ": " +
                       std::string(field) + ": " + what);
    }
    void At(TableId id, int line, const std::string& what) {
        out_.push_back(tables::TableFilePath(id) + ":" + std::to_string(line) + ": " + what);
    }
    // For problems that belong to no line, such as an absent id or an unreadable file.
    void In(TableId id, const std::string& what) {
        out_.push_back(tables::TableFilePath(id) + ": " + what);
    }

private:
    std::vector<std::string>& out_;
};

// A converted row together with its line number, which the content checks need long after the text
// has been split.
template <class Row>
struct ParsedRow {
    int line = 0;
    std::int32_t key = 0;
    Row row;
};

// Texts are shown as they are: a field that is not UTF-8 would draw replacement marks.
template <class Row>
void LintUtf8(TableId id, int line, const std::vector<std::string_view>& fields, Problems& p) {
    // Decodes and re-encodes each field: a sound one comes back byte for byte, so any difference
    // means that something was replaced. This runs before conversion, so a row that fails to
    // convert still has its encoding checked.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const std::string valid = engine::crypto::DecodeUtf8Lossy(field);
        if (valid == field) continue;
        std::size_t at = 0;  // the first byte that the repair changed
        while (at < field.size() && at < valid.size() && field[at] == valid[at]) ++at;
        // Layout columns leave out the id, so field i is column i - 1: field 0 is "ID", field 1 is
        // columns[0]. Fields past the layout have no column and are named by their position from
        // 1; without the range test a row with too many fields would index beyond the array.
        const std::string name = i == 0 ? "ID"
                                 : i <= tables::Layout<Row>::columns.size()
                                     ? std::string(tables::Layout<Row>::columns[i - 1].name)
                                     : "field " + std::to_string(i + 1);
        p.At(id, line, name, "not valid UTF-8 (byte " + std::to_string(at + 1) + " of the field)");
    }
}

// Format checks every loader would make, for every row; returns the rows that converted,
// each id once (the first row with it).
template <class Row>
std::map<std::int32_t, ParsedRow<Row>> LintRows(TableId id, std::string_view text, Problems& p) {
    // With no newline, find gives npos and substr takes the whole text, so an empty file has an
    // empty header and is reported as a mismatch. A wrong header does not end the lint; the rows
    // are still checked.
    std::string_view header = text.substr(0, text.find('\n'));
    if (header != tables::HeaderLine<Row>())
        p.At(id, 1,
             "header is \"" + std::string(header) + "\", expected \"" + tables::HeaderLine<Row>() +
                 "\"");

    std::map<std::int32_t, ParsedRow<Row>> rows;
    MADUtils::CSVLoad(text, [&](const std::vector<std::string_view>& str, int line) {
        if (str.size() == 1 && str[0].empty()) {
            p.At(id, line, "empty line: the loader stops here");
            return true;
        }
        // Such a line is still converted below, so a CR can bring a second message if the last
        // field is a number.
        if (!str.back().empty() && str.back().back() == '\r')
            p.At(id, line, "line ends with a CR, which would stay in the last field");
        if (str.size() > tables::kRowFields<Row>)
            p.At(id, line,
                 "has " + std::to_string(str.size()) + " fields, the layout " +
                     std::to_string(tables::kRowFields<Row>) + " (a comma inside a field?)");
        LintUtf8<Row>(id, line, str, p);
        ParsedRow<Row> parsed{line, 0, Row{}};
        std::vector<tables::FieldError> errors = tables::ConvertRow(str, parsed.key, parsed.row);
        for (const auto& e : errors) p.At(id, line, e.field, e.reason);
        if (!errors.empty()) return true;
        // emplace leaves an existing entry alone, so for a duplicate `it` points to the earlier
        // row and its line can be named. The message reads from `it` because `parsed` may have
        // been moved from even when nothing was added.
        auto [it, added] = rows.emplace(parsed.key, std::move(parsed));
        if (!added)
            p.At(id, line, "ID",
                 "id " + std::to_string(it->first) + " is already on line " +
                     std::to_string(it->second.line));
        return true;
    });
    return rows;
}

// Stream formatting drops trailing zeros: 0.25 reads "0.25", where std::to_string would give
// "0.250000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Checks each weapon by itself, then the table as a whole: the numbering and the rarities on
// offer. The set of rarities is filled during the row loop from weapons 1 to kDefaultMaxW - 1, the
// range the draw picks from, so a rarity found just on a later weapon does not count.
void LintWeapons(TableId id, const std::map<std::int32_t, ParsedRow<RefWeapon>>& rows,
                 Problems& p) {
    const bool grenades = id == TableId::Weapon4;  // thrown by skill 2, never fired
    std::set<int> rarities;
    for (const auto& [key, r] : rows) {
        const RefWeapon& w = r.row;
        if (key < 1) p.At(id, r.line, "ID", "weapon numbers start at 1 (0 is an empty slot)");
        if (w.ITEM_RARITY < 1 || w.ITEM_RARITY > tables::kRarities)
            p.At(id, r.line, "ITEM_RARITY", "rarity must be 1 to 5");
        else if (key >= 1 && key < tables::kDefaultMaxW)
            rarities.insert(w.ITEM_RARITY);
        if (w.ITEM_GTYPE2 > 5) p.At(id, r.line, "ITEM_GTYPE2", "fire modes are 0 to 5");
        if (w.ITEM_GTYPE2 == 4 && w.ITEM_BTYPE1 == 0)
            p.At(id, r.line, "ITEM_BTYPE1", "a pellet spread needs at least one pellet");
        if (w.ITEM_DAMAGE < 1) p.At(id, r.line, "ITEM_DAMAGE", "damage must be positive");
        // Written as a negation so that NaN, which fails every comparison, is refused along with
        // zero and negative values.
        if (!(w.ITEM_ATSPEED > 0)) {
            p.At(id, r.line, "ITEM_ATSPEED", "the time between shots must be positive");
        } else {
            // The gun fires on a physics step, so any other interval fires slower than shown.
            const double steps = std::ceil(w.ITEM_ATSPEED / tables::kFireStep - 1e-3);
            // The 1e-3 absorbs float rounding in the division. A ratio of 5.0004 gives
            // ceil(4.9994) = 5, which is within the tolerance and passes; a ratio of 5.3 gives
            // ceil(5.299) = 6, is 0.7 away, and the message shows the interval of 6 steps.
            if (std::abs(w.ITEM_ATSPEED / tables::kFireStep - steps) > 1e-3)
                p.At(id, r.line, "ITEM_ATSPEED",
                     Number(w.ITEM_ATSPEED) + " s is not a multiple of the physics step " +
                         Number(tables::kFireStep) + " s: the gun would fire every " +
                         Number(static_cast<float>(steps * tables::kFireStep)) +
                         " s, slower than the weapon panel says");
        }
        if (w.ITEM_CLIP < 1)
            p.At(id, r.line, "ITEM_CLIP", "a slot needs at least one round to attack");
        if (!grenades && w.ITEM_DPS < 1) p.At(id, r.line, "ITEM_DPS", "the range must be positive");
        if (w.ITEM_SP_NUM > 1) p.At(id, r.line, "ITEM_SP_NUM", "the scope flag is 0 or 1");
        if (w.ITEM_SP_NUM == 1 && (w.ITEM_SP_VALUE < 1 || w.ITEM_SP_VALUE > 179))
            p.At(id, r.line, "ITEM_SP_VALUE", "a scope needs a field of view of 1 to 179 degrees");
    }
    // The map is ordered, so its last key is the highest weapon number. Taking the larger of that
    // and the draw's upper end finds gaps above the draw range as well as a table that stops short
    // of it; an empty table has each number of the draw range reported.
    std::int32_t last = rows.empty() ? 0 : rows.rbegin()->first;
    for (std::int32_t n = 1; n <= std::max(last, tables::kDefaultMaxW - 1); ++n)
        if (!rows.count(n))
            p.In(id, "weapon " + std::to_string(n) +
                         " is missing: weapon numbers run from 1 without gaps and the draw picks "
                         "1 to " +
                         std::to_string(tables::kDefaultMaxW - 1));
    for (int rarity = 1; rarity <= tables::kRarities; ++rarity)
        if (!rarities.count(rarity))
            p.In(id, "no weapon of rarity " + std::to_string(rarity) + " among weapons 1 to " +
                         std::to_string(tables::kDefaultMaxW - 1) +
                         ": a draw of that rarity would fail");
}

// What a skin costs, in gold: gems at the shop's rate; a souls-only outfit's soul count is on
// the scale of the outfits' gem prices (one number is both); a starting skin is free.
double GoldValue(const RefSkin& s) {
    if (s.PRICE_TYPE == 0) return s.BUY_PRICE;
    // Converted before multiplying, so that a large price cannot overflow 32-bit arithmetic.
    return static_cast<double>(s.BUY_PRICE) * tables::kGoldPerGem;
}

std::string PriceText(const RefSkin& s) {
    switch (s.PRICE_TYPE) {
        case 0:
            return std::to_string(s.BUY_PRICE) + " gold";
        case 1:
            return std::to_string(s.BUY_PRICE) + " gems";
        // Type 2 lands here, where a price of 0 marks a free skin. Unknown types land here too,
        // since LintSkins reports them but keeps the row.
        default:
            return s.BUY_PRICE > 0 ? std::to_string(s.BUY_PRICE) + " souls" : "free";
    }
}

// A skin that a cheaper one of its part matches or beats on health, shield and move speed
// is one nobody should buy.
void LintDominatedSkins(const std::map<std::int32_t, ParsedRow<RefSkin>>& rows, Problems& p) {
    // Compares each skin with all the others and keeps the cheapest that beats it, so a skin gets
    // at most one message however many are better. For example, 400 gold for 50 health is beaten
    // by 300 gold for 50 health when shield and speed are equal.
    for (const auto& [key, a] : rows) {
        const RefSkin& s = a.row;
        const double cost = GoldValue(s);
        const ParsedRow<RefSkin>* beater = nullptr;
        for (const auto& [otherKey, b] : rows) {
            const RefSkin& o = b.row;
            // The part comes from the id: 101 to 200 all give 1. Skins of different parts are worn
            // together, so they do not compete.
            if (otherKey == key || (otherKey - 1) / 100 != (key - 1) / 100) continue;
            const double otherCost = GoldValue(o);
            if (otherCost > cost || o.ITEM_HP < s.ITEM_HP || o.ITEM_SHIELD < s.ITEM_SHIELD ||
                o.ITEM_MOVESPEED < s.ITEM_MOVESPEED)
                continue;
            // Equal cost alone is not enough to skip: at the same price, one higher figure makes
            // the other skin the better buy. Without this test, two identical skins would each be
            // reported as beaten by the other.
            if (otherCost == cost && o.ITEM_HP == s.ITEM_HP && o.ITEM_SHIELD == s.ITEM_SHIELD &&
                o.ITEM_MOVESPEED == s.ITEM_MOVESPEED)
                continue;  // twins: neither beats the other
            // The strict comparison keeps the lowest id among beaters of equal cost.
            if (!beater || otherCost < GoldValue(beater->row)) beater = &b;
        }
        if (beater)
            p.At(TableId::Skin, a.line, "BUY_PRICE",
                 s.ITEM_NAME + " (" + PriceText(s) + ") is beaten by " + beater->row.ITEM_NAME +
                     " (" + PriceText(beater->row) +
                     "): no dearer, and as good or better on health, shield and move speed");
    }
}

// Goes over the skins twice: first from the rows, for ids and values out of range, then from the
// list of offered skins, for those the table lacks. The comparison of skins comes last and uses
// the same rows.
void LintSkins(const std::map<std::int32_t, ParsedRow<RefSkin>>& rows, Problems& p) {
    const TableId id = TableId::Skin;
    for (const auto& [key, r] : rows) {
        const RefSkin& s = r.row;
        // Id 203 gives part 2, index 2, and id 100 gives part 0, index 99. Id 0 would give part 0
        // with index -1, because division truncates toward zero, so the test below checks `key <
        // 1` by itself. That test must also come before kSkinsOffered[part] is read, as it keeps
        // `part` inside the array.
        int part = (key - 1) / 100, index = (key - 1) % 100;
        if (key < 1 || part >= tables::kArmorParts)
            p.At(id, r.line, "ID", "skin ids are 100 x part + 1 + index for parts 0 to 4");
        else if (index >= tables::kSkinsOffered[part])
            p.At(id, r.line, "ID",
                 "skin index " + std::to_string(index) + " of part " + std::to_string(part) +
                     " is beyond the " + std::to_string(tables::kSkinsOffered[part]) +
                     " skins the equipment screen offers");
        if (s.ITEM_HP < 0 || s.ITEM_SHIELD < 0 || s.ITEM_MOVESPEED < 0)
            p.At(id, r.line, "ITEM_HP", "health, shield and move speed must not be negative");
        if (s.PRICE_TYPE > 2) p.At(id, r.line, "PRICE_TYPE", "0 gold, 1 gems or 2 not for sale");
        // Types 0 and 1 are sold and need a price of at least 1; type 2 may have 0.
        if (s.PRICE_TYPE < 2 && s.BUY_PRICE < 1)
            p.At(id, r.line, "BUY_PRICE", "a skin for sale needs a positive price");
        if (s.BUY_PRICE < 0) p.At(id, r.line, "BUY_PRICE", "the price must not be negative");
        if (s.UPGRADE_PRICE < 0)
            p.At(id, r.line, "UPGRADE_PRICE", "the upgrade price must not be negative");
    }
    // Summed over all parts, so a single starting skin may give 0 health as long as another makes
    // up for it. A missing starting skin adds nothing.
    std::int32_t startingHealth = 0;
    for (int part = 0; part < tables::kArmorParts; ++part) {
        for (int index = 0; index < tables::kSkinsOffered[part]; ++index) {
            std::int32_t skinId = tables::SkinId(part, index);
            auto it = rows.find(skinId);
            if (it == rows.end())
                p.In(id, "part " + std::to_string(part) + " lacks skin index " +
                             std::to_string(index) + " (id " + std::to_string(skinId) + ")");
            else if (index == 0)
                startingHealth += it->second.row.ITEM_HP;
        }
    }
    if (startingHealth <= 0)
        p.In(id,
             "the starting skins (index 0 of every part) give no health: a new player "
             "would enter battle with 0 health");
    LintDominatedSkins(rows, p);
}

// What asks for one text: the places, and how many placeholders its format must hold.
struct TextNeed {
    // Stays 0 for ids that come just from the content or the tips, which means that the text is
    // shown as it stands.
    int placeholders = 0;
    std::vector<std::string> askedBy;
};
using TextNeeds = std::map<int, TextNeed>;

// Merges the sources that can ask for a text into one entry per id, so a missing text gives one
// message that names its users. `infor` selects the table: information texts when true, UI texts
// when false. It also decides whether the loading tips are added.
template <std::size_t N>
TextNeeds NeedsOf(const std::array<text_ids::TextUse, N>& code, bool infor,
                  const std::vector<ContentTextUse>& content) {
    TextNeeds needs;
    for (const text_ids::TextUse& use : code) {
        // The code's list goes first because it sets the placeholder count. Tips and content uses
        // then add their place to the entry without touching the count, so a label that shares an
        // id with a format text keeps that text's requirement.
        TextNeed& need = needs[use.id];
        need.placeholders = use.placeholders;
        need.askedBy.push_back("the code (game/data/TextIds.h)");
    }
    if (infor)
        for (int tip = infor_text::kTipFirst; tip <= infor_text::kTipLast; ++tip)
            needs[tip].askedBy.push_back("the loading tips (TipText)");
    for (const ContentTextUse& use : content)
        if (use.infor == infor) needs[use.id].askedBy.push_back(use.where);
    return needs;
}

// Names at most three places, so a widely used text does not swamp the report: five places read
// "a; b; c and 2 more".
std::string AskedBy(const TextNeed& need) {
    std::string list;
    const std::size_t shown = std::min<std::size_t>(need.askedBy.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) list += (i ? "; " : "") + need.askedBy[i];
    if (need.askedBy.size() > shown)
        list += " and " + std::to_string(need.askedBy.size() - shown) + " more";
    return list;
}

// A placeholder "{n}" (one or two digits) in `text`, or npos.
std::size_t FindPlaceholder(const std::string& text) {
    // Restarts at the next brace after a failed match, so in "{{0}" the second brace is found, at
    // index 1.
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        // The scan stops after two digits, so "{12}" matches while in "{123}" it stops on the 3,
        // which is not a closing brace. "{}" fails because `end` has not moved past at + 1.
        std::size_t end = at + 1;
        while (end < text.size() && end < at + 3 && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > at + 1 && end < text.size() && text[end] == '}') return at;
    }
    return std::string::npos;
}

// Starts from the texts that are asked for, not from the rows, so a row that nobody asks for is
// not examined. Shared by both text tables, with `what` as the word for their texts in messages.
template <class Row>
void LintTexts(TableId id, const std::map<std::int32_t, ParsedRow<Row>>& rows,
               const TextNeeds& needs, std::string_view what, Problems& p) {
    for (const auto& [textId, need] : needs) {
        const std::string name = std::string(what) + " " + std::to_string(textId);
        auto it = rows.find(textId);
        if (it == rows.end()) {
            p.In(id, name + " is missing: " + AskedBy(need) + " asks for it");
            continue;
        }
        // The language number is used directly as a column index, which relies on the language
        // columns coming first in the layout, in the order of the language numbers.
        const auto& columns = tables::Layout<Row>::columns;
        for (int language = 0; language < tables::kLanguages; ++language) {
            const std::string& text = tables::TextOf(it->second.row, language);
            const std::string_view column = columns[language].name;
            // Spaces alone count as empty. So does a lone CR, which is what an empty last field
            // holds when the line ends in CR LF.
            if (text.find_first_not_of(" \r") == std::string::npos) {
                p.At(id, it->second.line, column, name + " is empty");
                continue;
            }
            if (need.placeholders == 0 && FindPlaceholder(text) != std::string::npos)
                p.At(id, it->second.line, column,
                     name + " is shown as it stands, so its placeholder would be read as typed");
            // Placeholders are numbered from 0, so a need of 2 looks for "{0}" and "{1}". Their
            // order in the text is free, as languages may arrange them differently.
            for (int k = 0; k < need.placeholders; ++k)
                if (text.find("{" + std::to_string(k) + "}") == std::string::npos)
                    p.At(id, it->second.line, column,
                         name + " lacks the placeholder {" + std::to_string(k) +
                             "}: that value would not show in this language");
        }
    }
}

// LintRows is called as an argument, so it has reported its format problems before the content
// check begins. A new table needs a case here, or it would pass without any check.
void LintOne(TableId id, std::string_view text, const std::vector<ContentTextUse>& content,
             Problems& p) {
    switch (id) {
        case TableId::Weapon1:
        case TableId::Weapon2:
        case TableId::Weapon3:
        case TableId::Weapon4:
            LintWeapons(id, LintRows<RefWeapon>(id, text, p), p);
            break;
        case TableId::Skin:
            LintSkins(LintRows<RefSkin>(id, text, p), p);
            break;
        case TableId::Language:
            LintTexts(id, LintRows<RefLanguage>(id, text, p),
                      NeedsOf(text_ids::kUiTextsOfCode, false, content), "UI text", p);
            break;
        case TableId::InforText:
            LintTexts(id, LintRows<RefInforText>(id, text, p),
                      NeedsOf(text_ids::kInforTextsOfCode, true, content), "information text", p);
            break;
    }
}

}  // namespace

// The texts are indexed by the numeric value of TableId, so the array must follow the order of
// that enum.
std::vector<std::string> LintTableTexts(const tables::TableTexts& texts,
                                        const std::vector<ContentTextUse>& content) {
    std::vector<std::string> out;
    Problems problems(out);
    for (TableId id : tables::kAllTables)
        LintOne(id, texts[static_cast<std::size_t>(id)], content, problems);
    return out;
}

std::vector<std::string> LintTables(const std::string& contentDir,
                                    const std::vector<ContentTextUse>& content) {
    std::vector<std::string> out;
    Problems problems(out);
    for (TableId id : tables::kAllTables) {
        std::optional<std::string> text = tables::ReadTableFile(contentDir, id);
        // An unreadable file gives one problem and the loop goes on, so the other tables are still
        // checked. The content checks are skipped for it, which avoids a message for each row it
        // should hold. A file that reads as empty is still linted.
        if (!text)
            problems.In(id, "cannot be read from " + contentDir);
        else
            LintOne(id, *text, content, problems);
    }
    return out;
}
