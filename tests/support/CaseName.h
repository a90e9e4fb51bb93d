#pragma once
// Names of the cases of parameterised suites, made from the text a case is
// about: stable from build to build, short, and only ASCII letters, digits
// and underscores, so that test listings stay plain text. Letters and
// digits stay as they are, a blank becomes an underscore, and any other
// byte is spelled out.
#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

inline std::string CaseName(std::string_view text, std::size_t limit = 48) {
    static constexpr std::string_view kSpelled[][2] = {
        {"+", "Plus"},     {"-", "Minus"},    {"$", "Dollar"}, {"%", "Percent"}, {"'", "Quote"},  {"\"", "DQuote"},
        {"<", "Lt"},       {">", "Gt"},       {"/", "Slash"},  {"\\", "Bslash"}, {"=", "Eq"},     {".", "Dot"},
        {",", "Comma"},    {":", "Colon"},    {";", "Semi"},   {"&", "Amp"},     {"#", "Hash"},   {"(", "LParen"},
        {")", "RParen"},   {"[", "LBracket"}, {"]", "RBracket"}, {"{", "LBrace"}, {"}", "RBrace"}, {"*", "Star"},
        {"!", "Bang"},     {"?", "Query"},    {"@", "At"},     {"^", "Caret"},   {"|", "Bar"},    {"~", "Tilde"},
        {"`", "Backtick"}, {"\t", "Tab"},     {"\n", "Newline"}, {"\r", "Return"}, {"_", "_"},
    };
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (text.empty()) return "Empty";
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += static_cast<char>(c);
            continue;
        }
        if (c == ' ') {
            name += '_';
            continue;
        }
        std::string_view spelled;
        for (const auto& entry : kSpelled)
            if (entry[0][0] == static_cast<char>(c)) spelled = entry[1];
        if (spelled.empty()) {
            name += 'x';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        } else {
            name += spelled;
        }
    }
    if (name.size() > limit) name = name.substr(0, limit) + "_" + std::to_string(text.size()) + "Bytes";
    return name;
}

}  // namespace test_support
