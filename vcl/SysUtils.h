#pragma once
// The platform's SysUtils unit: the exception root and text conversions.
#include <exception>
#include <string>

namespace vcl {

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

// The whole text as a 32-bit signed integer; EConvertError with
// "'<text>' ist kein gültiger Integerwert" otherwise.
int StrToInt(const std::string& text);
std::string IntToStr(long long value);

}  // namespace vcl
