/*
 * Turns text into a signed 32-bit integer by hand, character by character, with a throwing form on
 * top. StrToInt passes its text to TryStrToInt and, on failure, throws an EConvertError whose
 * message quotes that text unaltered, leading spaces included.
 */
#include "common/IntegerText.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// value is written only on success, so a caller's default survives a failed conversion.
bool TryStrToInt(std::string_view text, int32_t& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string_view s = text.substr(i);
    if (s.empty()) return false;

    // Hexadecimal: "$", "x", "X", "0x" or "0X", one to eight significant digits.
    size_t prefix = 0;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') prefix = 1;
    else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) prefix = 2;
    if (prefix) {
        std::string_view digits = s.substr(prefix);
        if (digits.empty()) return false;
        uint64_t v = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | uint64_t(d);
            // Checked after each digit, so v never needs more than 36 bits however long the text;
            // leading zeros do not count, and $0000000001 gives 1.
            if (v > 0xFFFFFFFFull) return false;
        }
        value = int32_t(uint32_t(v));
        return true;
    }

    bool negative = false;
    size_t p = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        p = 1;
    }
    if (p == s.size()) return false;
    int64_t v = 0;
    for (; p < s.size(); ++p) {
        char c = s[p];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // One above the largest positive value, so that -2147483648 can be collected before its
        // sign is applied; a bare 2147483648 passes here and fails the range check below.
        if (v > 2147483648ll) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647ll || v < -2147483648ll) return false;
    value = int32_t(v);
    return true;
}

std::string InvalidIntegerMessage(std::string_view text)
{
    std::string m = "'";
    m += text;
    m += "' is not a valid integer value";
    return m;
}

EConvertError::EConvertError(std::string_view text) : std::runtime_error(InvalidIntegerMessage(text)) {}

int32_t StrToInt(std::string_view text)
{
    int32_t v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError(text);
    return v;
}
