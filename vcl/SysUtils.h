#pragma once
// The platform's SysUtils unit: the exception root and text conversions.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// The root of the platform's exceptions; the message is UTF-8 text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The whole text as a 32-bit signed integer: leading spaces, then either
// an optional sign and decimal digits from -2147483648 to 2147483647, or,
// without a sign, `$`, `x`, `X`, `0x` or `0X` and hexadecimal digits of at
// most 32 bits, read as two's complement. Anything else raises
// EConvertError with "'<text>' ist kein gültiger Integerwert".
int StrToInt(const std::string& text);
// StrToInt without the exception.
std::optional<int> TryStrToInt(const std::string& text);

std::string IntToStr(long long value);

// Letters compared and changed in ASCII only, whatever the C library's
// locale (which the window system sets to the user's): identifiers,
// property and colour names, keywords and shortcut texts compare alike
// under every locale, "I" and "i" one letter also under a Turkish one.
// CompareText orders as the lower-case forms do.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// A letter or '_', then letters, digits and '_', all ASCII.
bool IsValidIdent(std::string_view name);

// The folder part of a file name, up to and including its last '/'; empty
// for a name without one.
std::string ExtractFilePath(const std::string& fileName);

}  // namespace vcl
