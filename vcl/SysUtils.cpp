/*
 * Converts text to integers and back, cuts the folder from a file name, and compares, re-cases and
 * checks text by ASCII rules. Number parsing takes one path: StrToInt turns a failed TryStrToInt
 * into an exception, TryStrToInt picks base and limit from the prefix and sign, and ReadDigits
 * checks each digit. SameText rests on CompareText, so equality and ordering agree. The functions
 * share no state.
 */
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vcl {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits of `base` only, at least one; nullopt once the value passes
// `limit`, so arbitrarily long texts cannot overflow.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d < 0 || d >= base) return std::nullopt;
        // Cannot wrap: value is at most limit before each step, and the limits passed here fit in
        // 32 bits, so even times 16 plus 15 stays well within 64 bits.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> TryStrToInt(const std::string& text) {
    std::string_view rest(text);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;

    std::string_view hex;
    bool is_hex = false;
    // The prefix is looked for before any sign, so "-$10" ends up in the decimal branch and fails
    // on '$'. A prefix with nothing after it fails in ReadDigits.
    if (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X') {
        hex = rest.substr(1);
        is_hex = true;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex = rest.substr(2);
        is_hex = true;
    }
    if (is_hex) {
        const auto value = ReadDigits(hex, 16, 0xFFFFFFFFu);
        if (!value) return std::nullopt;
        // The 32 bits are reinterpreted as signed: "$7FFFFFFF" is 2147483647, "$FFFFFFFF" is -1.
        return static_cast<int>(static_cast<std::uint32_t>(*value));
    }

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // The negative range reaches one further. The magnitude 2147483648 does not fit an int, so it
    // is negated in 64 bits before the cast.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto value = ReadDigits(rest, 10, limit);
    if (!value) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(*value);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int StrToInt(const std::string& text) {
    if (const auto value = TryStrToInt(text)) return *value;
    // The text is joined in as it is: it may hold anything, and is never
    // read as a format.
    throw EConvertError("'" + text + "' ist kein g\u00fcltiger Integerwert");
}

std::string ExtractFilePath(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string IntToStr(long long value) { return std::to_string(value); }

namespace {

// Bytes outside A to Z pass unchanged, which keeps multi-byte UTF-8 characters intact.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool AsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

// Bytes compare unsigned, so those above 127 sort after ASCII instead of before it. If one text is
// the start of the other, the shorter comes first.
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiLower(c);
    return result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

bool IsValidIdent(std::string_view name) {
    // The empty test comes first because front() and begin() + 1 need at least one character.
    if (name.empty() || !(AsciiLetter(name.front()) || name.front() == '_')) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return AsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace vcl
