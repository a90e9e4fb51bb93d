// StrToInt against a reference that follows the rules word by word, on
// strings rather than arithmetic: any difference in value, in success, or
// in the message aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/SysUtils.h"

namespace {

// Compares plain ranges, so neither the locale nor a negative char matters.
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Empty fails, which is why a bare "$" or "-" is no number.
bool AllOf(const std::string& s, bool (*pred)(char)) {
    if (s.empty()) return false;
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}

// "007" becomes "7"; "000" keeps one digit and becomes "0".
std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// a <= b for digit strings without leading zeros.
bool NotGreater(const std::string& a, const std::string& b) {
    // The longer string is the greater number; at equal length, text order is numeric order.
    return a.size() < b.size() || (a.size() == b.size() && a <= b);
}

std::optional<int> Reference(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    const std::string rest = text.substr(start);

    // No sign, a hexadecimal prefix, hexadecimal digits fitting 32 bits.
    for (const std::string prefix : {"$", "x", "X", "0x", "0X"}) {
        if (rest.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = rest.substr(prefix.size());
        // Falls through to the decimal rule, which refuses the prefix letter or "$" as well.
        if (!AllOf(digits, IsHexDigit)) continue;
        const std::string significant = WithoutLeadingZeros(digits);
        // Eight digits fill 32 bits. Leading zeros are already gone, so "$0000000FF" still passes.
        if (significant.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : significant) {
            const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
            value = value * 16 + static_cast<std::uint32_t>(std::string_view("0123456789abcdef").find(lower));
        }
        // The 32 bits are taken as signed: "$FFFFFFFF" is -1.
        return static_cast<std::int32_t>(value);
    }

    // An optional sign and decimal digits from -2147483648 to 2147483647.
    std::string digits = rest;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (!AllOf(digits, IsDecimalDigit)) return std::nullopt;
    const std::string significant = WithoutLeadingZeros(digits);
    // The negative side reaches one further, so "-2147483648" passes and "2147483648" does not.
    if (!NotGreater(significant, negative ? "2147483648" : "2147483647")) return std::nullopt;
    // Wider than int, because 2147483648 must exist as a positive number before it is negated.
    const long long magnitude = std::stoll(significant);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with the length, so zero bytes stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> expected = Reference(text);
    std::optional<int> actual;
    std::string message;
    try {
        actual = vcl::StrToInt(text);
    } catch (const vcl::EConvertError& e) {
        message = e.Message();
    }
    // Equal means both failed or both gave the same value.
    if (actual != expected) std::abort();
    // The message must quote the whole text, leading spaces included.
    if (!actual && message != "'" + text + "' ist kein g\u00fcltiger Integerwert") std::abort();
    if (vcl::TryStrToInt(text) != expected) std::abort();
    return 0;
}
