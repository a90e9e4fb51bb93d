#pragma once
// The platform's SysUtils unit: the exception root and text conversions.
#include <exception>
#include <optional>
#include <string>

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

// The folder part of a file name, up to and including its last '/'; empty
// for a name without one.
std::string ExtractFilePath(const std::string& fileName);

}  // namespace vcl
