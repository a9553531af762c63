/*
 * Turns the text fields of a table row into a typed record. ConvertRow walks the columns of
 * Layout<Row>, and ConvertField picks the parser from the type of the member each column points
 * to. The parsers return false without touching their output, and ConvertRow collects the failures
 * with a reason instead of stopping at the first bad value.
 */
#include "game/data/tables/TableFields.h"

#include <charconv>
#include <type_traits>

namespace tables {
namespace {

// Strips one leading '+' (std::from_chars takes only '-'); false for "+-1" and for "+".
bool StripPlus(std::string_view& text) {
    // Empty text passes here, so the callers test for it themselves.
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    return !text.empty() && text.front() != '-';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    q += text;
    q += '"';
    return q;
}

// The member's type selects one branch at compile time. `reason` is filled only on failure, and
// the row's field then keeps its earlier value.
template <class Row, class F>
bool ConvertField(std::string_view text, F Row::*member, Row& row, std::string& reason) {
    F& target = row.*member;
    if constexpr (std::is_same_v<F, std::string>) {
        target.assign(text);
        return true;
    } else if constexpr (std::is_same_v<F, std::uint8_t>) {
        if (ParseByte(text, target)) return true;
        reason = Quoted(text) + " is not a byte (a decimal integer from 0 to 255)";
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        if (ParseInt32(text, target)) return true;
        reason = Quoted(text) + " is not a decimal 32-bit integer";
    } else {
        // A column of a further type stops the build here until it gets a branch of its own.
        static_assert(std::is_same_v<F, float>);
        if (ParseFloat(text, target)) return true;
        reason = Quoted(text) + " is not a decimal number with \".\" as its point";
    }
    return false;
}

}  // namespace

// Accepts "+7", "-7" and "007"; refuses "", "+", " 7" and "7x".
bool ParseInt32(std::string_view text, std::int32_t& out) {
    if (!StripPlus(text) || text.empty()) return false;
    if (!IsDigit(text.front()) && text.front() != '-') return false;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches a lone "-" and values out of range such as 2147483648; the end test
    // catches trailing characters, as in "12x" or a CR left at the end of the line.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Parsing at 32 bits first lets 256 and -1 be refused rather than wrapped into the byte.
bool ParseByte(std::string_view text, std::uint8_t& out) {
    std::int32_t value = 0;
    if (!ParseInt32(text, value) || value < 0 || value > 255) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

// The characters are checked before the conversion because std::from_chars would also accept words
// such as "inf" and "nan".
bool ParseFloat(std::string_view text, float& out) {
    if (!StripPlus(text) || text.empty()) return false;
    // Grammar: [-] digits [. digits], with at least one digit on either side of the point.
    std::string_view body = text.front() == '-' ? text.substr(1) : text;
    bool seenPoint = false, seenDigit = false;
    for (char c : body) {
        if (IsDigit(c)) {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    // Refuses "-" and ".", while "5." and ".5" pass.
    if (!seenDigit) return false;
    float value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // A number can fit the grammar and still fail here, for example one too large for a float.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// After a failure `key` and `row` may be partly filled, so callers must use them only when the
// returned list is empty. The errors own their reasons and their field names are constants, so
// they can outlive the row's text.
template <class Row>
std::vector<FieldError> ConvertRow(const std::vector<std::string_view>& str, std::int32_t& key,
                                   Row& row) {
    std::vector<FieldError> errors;
    const auto& columns = Layout<Row>::columns;
    auto missing = [&](std::string_view field) {
        errors.push_back({field, "missing: the row has " + std::to_string(str.size()) +
                                     " fields, the layout " + std::to_string(kRowFields<Row>)});
    };
    if (str.empty()) {
        missing("ID");
        return errors;
    }
    // A bad id does not end the conversion, so the bad columns of the same row are reported too.
    if (!ParseInt32(str[0], key))
        errors.push_back({"ID", Quoted(str[0]) + " is not a decimal 32-bit integer"});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Column i sits in field i + 1, after the id. A text row "5,Hi" has 2 fields of 11: EN is
        // filled, KO is reported missing, and the break keeps the other eight languages from being
        // reported as well.
        if (i + 1 >= str.size()) {
            missing(columns[i].name);
            break;
        }
        std::string reason;
        // The visit unpacks the member pointer held in the column's variant, which gives
        // ConvertField its concrete type.
        bool ok =
            std::visit([&](auto member) { return ConvertField(str[i + 1], member, row, reason); },
                       columns[i].target);
        if (!ok) errors.push_back({columns[i].name, std::move(reason)});
    }
    return errors;
}

// The template's body is visible only in this source file, so each record type needs an
// instantiation here; a new one without it fails to link.
template std::vector<FieldError> ConvertRow(const std::vector<std::string_view>&, std::int32_t&,
                                            RefWeapon&);
template std::vector<FieldError> ConvertRow(const std::vector<std::string_view>&, std::int32_t&,
                                            RefSkin&);
template std::vector<FieldError> ConvertRow(const std::vector<std::string_view>&, std::int32_t&,
                                            RefLanguage&);
template std::vector<FieldError> ConvertRow(const std::vector<std::string_view>&, std::int32_t&,
                                            RefInforText&);

}  // namespace tables
