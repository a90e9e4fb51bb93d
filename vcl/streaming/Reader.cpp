/*
 * Turns the text of a form definition into live components on an existing root, as one step that
 * either completes or is undone. A lexer cuts the text into tokens, and a recursive descent reader
 * with one token of lookahead acts on each construct as it meets it, finding classes, properties,
 * fields and methods in the Registry. Created components, filled fields and component references
 * are recorded along the way. References are resolved after the last 'end', then Loaded runs, and
 * an exception at either stage leads to Undo. Errors in the definition are raised as EReadError
 * with the line they concern.
 */
#include "vcl/streaming/Reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/streaming/Registry.h"

namespace vcl::streaming {

namespace {

// End is a token of its own, so the parser meets the end of the text as one more unexpected token
// and needs no separate test before each read.
enum class TokenKind { End, Identifier, Integer, String, Symbol };

// Line is where the token starts, so a string joined over several lines with '+' reports its first
// line.
struct Token {
    TokenKind Kind = TokenKind::End;
    int Line = 1;
    std::string Text;         // as written; a String's decoded
    std::int64_t Number = 0;  // Integer
};

// The ranges are plain ASCII, so a byte of a multibyte UTF-8 character is not part of a name and
// reaches the parser as a Symbol.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a character that is no digit; callers also compare the result with their base, so
// 'a' (10) ends a decimal number but continues a hexadecimal one.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number of bytes depends on the size of the code: 0xE9 becomes C3 A9, and 0x20AC becomes E2
// 82 AC. The code has to be a valid one already, which ReadCharCode checks by refusing surrogates
// and values above 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Values beyond this are no integer of any property; the cap also keeps
// long digit runs from overflowing.
constexpr std::int64_t kNumberLimit = std::int64_t{1} << 40;

// Hands out one token per call of Next and keeps its place as a byte offset and a line number.
// Those two must move together: code that steps back over line ends has to restore both.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token Next() {
        SkipBlanks();
        Token t;
        t.Line = line_;
        // At the end of the text the default End token is returned, and further calls return it
        // again.
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if (IsIdentStart(c)) {
            t.Kind = TokenKind::Identifier;
            const std::size_t start = pos_;
            while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
            t.Text = std::string(text_.substr(start, pos_ - start));
        } else if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
                                              (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
            // A sign belongs to the number only when a digit or '$' follows directly; a lone '+'
            // or '-' falls through to Symbol.
            t.Kind = TokenKind::Integer;
            const std::size_t start = pos_;
            t.Number = ReadNumber();
            t.Text = std::string(text_.substr(start, pos_ - start));
        } else if (c == '\'' || c == '#') {
            t.Kind = TokenKind::String;
            t.Text = ReadString();
        } else {
            // Unknown bytes are not refused here. They become one-byte symbols, and the parser
            // reports them with what it expected in that place.
            t.Kind = TokenKind::Symbol;
            t.Text = std::string(1, c);
            ++pos_;
        }
        return t;
    }

private:
    // Only '\n' counts as a new line, so a "\r\n" pair advances the count once.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    // Reads an optional sign, an optional '$' and the digits: "-$1F" gives negative, base 16,
    // value 31, and so -31. Next has already seen that a digit or '$' follows the sign.
    std::int64_t ReadNumber() {
        bool negative = false;
        if (text_[pos_] == '-' || text_[pos_] == '+') negative = text_[pos_++] == '-';
        const bool hex = text_[pos_] == '$';
        if (hex) ++pos_;
        const int base = hex ? 16 : 10;
        std::int64_t value = 0;
        std::size_t digits = 0;
        while (pos_ < text_.size()) {
            const int d = HexValue(text_[pos_]);
            if (d < 0 || d >= base) break;
            // Once capped at 2^40, a further hexadecimal digit gives at most 2^40 * 16 + 15 before
            // the next cap, far within 64 bits.
            value = std::min(value * base + d, kNumberLimit);
            ++digits;
            ++pos_;
        }
        // Reached without digits only after a '$', since Next starts a decimal number on a digit.
        if (digits == 0) throw EReadError(line_, "expected digits after '$'");
        // Without this test "12ab" would split into the number 12 and the identifier ab, and the
        // error would appear later in a less clear place.
        if (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            throw EReadError(line_, std::string("expected a number, found '") + text_[pos_] + "' in it");
        return negative ? -value : value;
    }

    // Quoted runs ('it''s') and character codes (#13, #$0D) side by side
    // make one string; '+' between such strings, across lines too, joins
    // them. A quoted run ends on its own line.
    std::string ReadString() {
        std::string out;
        for (;;) {
            if (pos_ < text_.size() && text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                        throw EReadError(line_, "unterminated string, expected a closing quote");
                    const char ch = text_[pos_++];
                    if (ch == '\'') {
                        // A doubled quote stands for one: the second is skipped and the first is
                        // appended below, so 'it''s' gives it's. A single quote ends the run.
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            ++pos_;
                        } else {
                            break;
                        }
                    }
                    out += ch;
                    // Checked after each addition, so an overlong string is refused before the
                    // rest of it is collected.
                    CheckLength(out);
                }
            } else if (pos_ < text_.size() && text_[pos_] == '#') {
                ++pos_;
                AppendUtf8(out, ReadCharCode());
                CheckLength(out);
            } else {
                // Seeing whether a '+' follows means reading past blanks and line ends. If none
                // does, both position and line go back; otherwise the next SkipBlanks would count
                // the same line ends twice.
                const std::size_t mark = pos_;
                const int mark_line = line_;
                SkipBlanks();
                if (pos_ < text_.size() && text_[pos_] == '+') {
                    ++pos_;
                    SkipBlanks();
                    if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
                    throw EReadError(line_, "expected a string after '+'");
                }
                pos_ = mark;
                line_ = mark_line;
                return out;
            }
        }
    }

    std::uint32_t ReadCharCode() {
        const bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex) ++pos_;
        const int base = hex ? 16 : 10;
        std::uint32_t code = 0;
        std::size_t digits = 0;
        while (pos_ < text_.size()) {
            const int d = HexValue(text_[pos_]);
            if (d < 0 || d >= base) break;
            code = code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
            // Testing inside the loop keeps the 32-bit code from overflowing, because a value that
            // is multiplied again is at most 0x10FFFF.
            if (code > 0x10FFFF) throw EReadError(line_, "expected a character code up to 1114111");
            ++digits;
            ++pos_;
        }
        if (digits == 0) throw EReadError(line_, "expected a character code after '#'");
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form, so a character
        // beyond 0xFFFF has to be written as one code.
        if (code >= 0xD800 && code <= 0xDFFF)
            throw EReadError(line_, "expected a character code, found a surrogate");
        return code;
    }

    // The limit counts UTF-8 bytes, not characters.
    void CheckLength(const std::string& s) const {
        if (s.size() > kMaxStringLength) throw EReadError(line_, "string too long");
    }

    // A view, not a copy: the caller's text must stay alive while the lexer is used.
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Words a token for the "found ..." half of a message. A string's content is left out, as it may
// be long or span lines.
std::string Describe(const Token& t) {
    switch (t.Kind) {
        case TokenKind::End: return "end of text";
        case TokenKind::Identifier: return "'" + t.Text + "'";
        case TokenKind::Integer: return "the number " + t.Text;
        case TokenKind::String: return "a string";
        case TokenKind::Symbol: {
            // Messages are UTF-8 text: a stray byte is named by its value.
            const auto byte = static_cast<unsigned char>(t.Text[0]);
            if (byte < 0x20 || byte >= 0x7F) {
                static constexpr char kHex[] = "0123456789ABCDEF";
                // The two halves of the byte index the digits, so byte 0xC3 is reported as "the
                // byte $C3".
                return std::string("the byte $") + kHex[byte >> 4] + kHex[byte & 15];
            }
            return "'" + t.Text + "'";
        }
    }
    return {};
}

std::string JoinIdents(Idents values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += values[i];
    }
    return out;
}

// Parses and builds in the same pass, so a definition that fails late has already changed the
// root. What Undo needs is therefore recorded as it happens: created_, fields_ and old_root_name_.
// The order of calls is Read, then Finish, with Undo if either throws.
class Reader {
public:
    Reader(TComponent* root, std::string_view text) : lexer_(text), root_(root), old_root_name_(root->Name()) {}

    void Read() {
        Advance();
        const Registry& registry = Registry::Instance();
        // Taken from the root object itself, not from the text. Properties, fields and event
        // methods are looked up in this class even when the definition names another class the
        // root is an instance of.
        root_info_ = registry.FindClassOf(root_);
        if (!root_info_) throw EReadError(current_.Line, "the form's class is not registered");

        ExpectKeyword("object");
        const int line = current_.Line;
        auto [name, class_name] = ReadHeader();
        const ClassInfo* named = registry.Find(class_name);
        if (!named) throw EReadError(line, "unknown class '" + class_name + "'");
        if (!named->IsInstance || !named->IsInstance(root_))
            throw EReadError(line, "expected class " + root_info_->Name + ", found '" + class_name + "'");

        root_->SetLoading(true);
        // The root goes into loaded_ but not into created_: it gets its Loaded call, while Undo
        // leaves it to its owner.
        loaded_.push_back(root_);
        if (!name.empty()) Rename(root_, name, line);
        ReadBody(root_, root_info_, 1, line);
        if (current_.Kind != TokenKind::End) Fail("end of text after the last 'end'");
        ResolveReferences();
    }

    // Runs Loaded on each component read, in reading order, root first;
    // what a failing Loaded leaves is undone like a bad definition.
    void Finish() {
        for (TComponent* c : loaded_) {
            c->Loaded();
            c->SetLoading(false);
        }
        // Cleared only after the last Loaded has returned; until then a throwing Loaded still
        // finds the full record for Undo.
        created_.clear();
        fields_.clear();
    }

    // Releases everything the definition created and empties the fields
    // that held it.
    void Undo() {
        // Fields are emptied before the components are deleted, so none of them is left pointing
        // at a released object.
        for (const FieldInfo* f : fields_) f->Set(root_, nullptr);
        // Deletion runs backwards. ReadChild records a container before reading what is inside it,
        // so the inner components go first.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
        created_.clear();
        root_->SetLoading(false);
        // Reading gave no other component of the root's owner a name, so
        // the old one is still free.
        root_->SetName(old_root_name_);
    }

private:
    void Advance() { current_ = lexer_.Next(); }

    // Describes the current token, so it has to be called before Advance moves past the offending
    // one.
    [[noreturn]] void Fail(const std::string& expected) const {
        throw EReadError(current_.Line, "expected " + expected + ", found " + Describe(current_));
    }

    // Keywords are ordinary identifiers to the lexer and get their meaning here, by the place they
    // stand in; case does not matter.
    bool AtKeyword(std::string_view word) const {
        return current_.Kind == TokenKind::Identifier && SameText(current_.Text, word);
    }
    bool AtSymbol(char c) const { return current_.Kind == TokenKind::Symbol && current_.Text[0] == c; }

    void ExpectKeyword(std::string_view word) {
        if (!AtKeyword(word)) Fail("'" + std::string(word) + "'");
        Advance();
    }
    void ExpectSymbol(char c) {
        if (!AtSymbol(c)) Fail(std::string("'") + c + "'");
        Advance();
    }
    std::string ExpectIdentifier(const std::string& what) {
        if (current_.Kind != TokenKind::Identifier) Fail(what);
        // The text can be moved out because Advance replaces the whole token right after.
        std::string text = std::move(current_.Text);
        Advance();
        return text;
    }

    // `Name: TClass`, or `TClass` alone for a component without a name.
    std::pair<std::string, std::string> ReadHeader() {
        std::string first = ExpectIdentifier("a component name");
        // One token decides: "Label1: TLabel" gives both parts, while in "TLabel" the first
        // identifier turns out to be the class and the name stays empty.
        if (!AtSymbol(':')) return {std::string(), std::move(first)};
        Advance();
        return {std::move(first), ExpectIdentifier("a class name")};
    }

    // An exception from SetName carries no position, so it is raised again as an error of the line
    // that gave the name.
    void Rename(TComponent* component, const std::string& name, int line) {
        try {
            component->SetName(name);
        } catch (const Exception& e) {
            throw EReadError(line, e.Message());
        }
    }

    // Reads up to and including the matching 'end', and recurses through ReadChild for nested
    // objects. 'end' and 'object' are tested before properties because they are identifiers too.
    // `opened` serves only the message for a missing 'end'.
    void ReadBody(TComponent* component, const ClassInfo* info, int depth, int opened) {
        for (;;) {
            if (AtKeyword("end")) {
                Advance();
                return;
            }
            if (current_.Kind == TokenKind::End)
                Fail("'end' of the object opened on line " + std::to_string(opened));
            if (AtKeyword("object")) {
                Advance();
                ReadChild(component, depth + 1);
            } else if (current_.Kind == TokenKind::Identifier) {
                ReadProperty(component, info);
            } else {
                Fail("a property, 'object' or 'end'");
            }
        }
    }

    // Creates one component, then names it, places it in its container, assigns it to the root's
    // field of the same name and reads its body. The root has depth 1, so its direct children
    // arrive here with 2.
    void ReadChild(TComponent* container, int depth) {
        const int line = current_.Line;
        if (depth > kMaxNesting)
            throw EReadError(line, "objects nested deeper than " + std::to_string(kMaxNesting));
        auto [name, class_name] = ReadHeader();
        const ClassInfo* info = Registry::Instance().Find(class_name);
        if (!info) throw EReadError(line, "unknown class '" + class_name + "'");
        if (!info->Factory) throw EReadError(line, "class " + info->Name + " cannot be created by a definition");
        // The count leaves out the root. It is tested before Factory, so nothing is created beyond
        // the limit.
        if (static_cast<int>(created_.size()) >= kMaxComponents)
            throw EReadError(line, "more than " + std::to_string(kMaxComponents) + " components");

        TComponent* component = info->Factory(root_);
        // Recorded straight after creation, so that an error in the name, the placing or the body
        // lets Undo delete it.
        created_.push_back(component);
        component->SetLoading(true);
        loaded_.push_back(component);
        if (!name.empty()) Rename(component, name, line);
        bool placed = false;
        try {
            placed = info->Place(component, container);
        } catch (const Exception& e) {
            throw EReadError(line, e.Message());
        }
        if (!placed) {
            const ClassInfo* outer = Registry::Instance().FindClassOf(container);
            throw EReadError(line, "expected a component that can hold a " + info->Name + ", found " +
                                       (outer ? outer->Name : std::string("another component")));
        }
        if (!name.empty()) {
            // A name without a matching field is accepted; the component then simply has no field
            // on the root.
            if (const FieldInfo* field = root_info_->FindField(name)) {
                if (!field->Set(root_, component))
                    throw EReadError(line, "expected a component that fits the field " + field->Name + ", found class " +
                                               info->Name);
                fields_.push_back(field);
            }
        }
        ReadBody(component, info, depth, line);
    }

    // Follows a dotted path to the object that holds the last property. For "Font.Style =
    // [fsBold]", Font is looked up in the component's class, GetObject gives the font, and Style
    // is looked up in the font's own class.
    void ReadProperty(TComponent* component, const ClassInfo* info) {
        const int line = current_.Line;
        TObject* target = component;
        const ClassInfo* target_info = info;
        const PropertyInfo* property = Lookup(target_info, ExpectIdentifier("a property name"), line);
        std::string path = property->Name;
        int segments = 1;
        while (AtSymbol('.')) {
            Advance();
            if (property->Kind != PropertyKind::Object)
                throw EReadError(line, "expected '=' after " + path + ", which holds no properties");
            if (++segments > kMaxNesting) throw EReadError(line, "property path too long");
            target = property->GetObject(target);
            // Uses the actual object's class, and treats a missing object and an unregistered
            // class alike.
            target_info = target ? Registry::Instance().FindClassOf(target) : nullptr;
            if (!target_info) throw EReadError(line, "property " + path + " holds no object");
            property = Lookup(target_info, ExpectIdentifier("a property name after '.'"), line);
            path += "." + property->Name;
        }
        ExpectSymbol('=');
        SetValue(target, *property, path);
    }

    const PropertyInfo* Lookup(const ClassInfo* info, const std::string& name, int line) const {
        const PropertyInfo* p = info->FindProperty(name);
        if (!p) throw EReadError(line, "unknown property '" + name + "' of class " + info->Name);
        return p;
    }

    // Each value is read in full before its setter is called, so a malformed value leaves that
    // property as it was. Setter errors are reported on the line where the value starts, kept here
    // because reading moves current_ on.
    void SetValue(TObject* target, const PropertyInfo& p, const std::string& path) {
        const int line = current_.Line;
        if (p.Kind == PropertyKind::Object)
            throw EReadError(line, "expected a property of " + path + " ('" + path + ".Name = ...')");
        if (!p.Writable()) throw EReadError(line, "property " + path + " cannot be set");
        try {
            switch (p.Kind) {
                case PropertyKind::Integer: p.SetNumber(target, ReadInteger(p, path)); break;
                case PropertyKind::Boolean: p.SetNumber(target, ReadBoolean(path)); break;
                case PropertyKind::Enumeration: p.SetNumber(target, ReadEnumeration(p, path)); break;
                case PropertyKind::Set: p.SetNumber(target, ReadSet(p, path)); break;
                case PropertyKind::String: p.SetText(target, ReadText(path)); break;
                case PropertyKind::Event: BindEvent(target, p, path); break;
                case PropertyKind::StringList: p.SetList(target, ReadList(path)); break;
                case PropertyKind::Component: ReadReference(target, p, path); break;
                case PropertyKind::Object: break;
            }
        } catch (const EReadError&) {
            // Already has its line and wording, so it must not be wrapped again by the handlers
            // below.
            throw;
        } catch (const Exception& e) {
            throw EReadError(line, path + ": " + e.Message());
        } catch (const std::exception& e) {
            // Such as running out of memory: still the error of this line.
            throw EReadError(line, path + ": " + e.what());
        }
    }

    std::int64_t ReadInteger(const PropertyInfo& p, const std::string& path) {
        std::int64_t value = 0;
        if (current_.Kind == TokenKind::Integer) {
            value = current_.Number;
        } else if (current_.Kind == TokenKind::Identifier && p.Names) {
            // A named value is turned into its number first and then passes the same range check
            // as a written one.
            if (!p.Names->FromIdent(current_.Text, value)) Fail("a number or a named value for " + path);
        } else {
            Fail(p.Names ? "a number or a named value for " + path : "an integer for " + path);
        }
        // Checked before Advance, so the message can quote the number as written; a long one has
        // been capped in Number and would read differently.
        if (value < p.Min || value > p.Max)
            throw EReadError(current_.Line, "expected an integer from " + std::to_string(p.Min) + " to " +
                                                std::to_string(p.Max) + " for " + path + ", found " +
                                                (current_.Kind == TokenKind::Integer ? current_.Text : std::to_string(value)));
        Advance();
        return value;
    }

    std::int64_t ReadBoolean(const std::string& path) {
        if (AtKeyword("True") || AtKeyword("False")) {
            const bool value = AtKeyword("True");
            Advance();
            return value ? 1 : 0;
        }
        Fail("True or False for " + path);
    }

    // The result is the position in Values, which is the ordinal: with AlignIdents, alTop gives 1.
    // A number in place of an identifier is refused.
    std::int64_t ReadEnumeration(const PropertyInfo& p, const std::string& path) {
        if (current_.Kind == TokenKind::Identifier) {
            for (std::size_t i = 0; i < p.Values.size(); ++i) {
                if (SameText(p.Values[i], current_.Text)) {
                    Advance();
                    return static_cast<std::int64_t>(i);
                }
            }
        }
        Fail("one of " + JoinIdents(p.Values) + " for " + path);
    }

    // Each element sets the bit of its ordinal: with FontStyleIdents, [fsBold, fsUnderline] gives
    // 1 | 4 = 5. Repeating an element changes nothing.
    std::int64_t ReadSet(const PropertyInfo& p, const std::string& path) {
        if (!AtSymbol('[')) Fail("a set in brackets for " + path);
        Advance();
        std::uint64_t bits = 0;
        // The empty set is handled apart because the loop demands an element each time round,
        // which also makes "[fsBold,]" an error.
        if (AtSymbol(']')) {
            Advance();
            return 0;
        }
        for (;;) {
            const std::size_t ordinal = static_cast<std::size_t>(ReadEnumeration(p, path));
            if (ordinal < 64) bits |= std::uint64_t{1} << ordinal;
            if (AtSymbol(']')) {
                Advance();
                return static_cast<std::int64_t>(bits);
            }
            if (!AtSymbol(',')) Fail("',' or ']' in the set for " + path);
            Advance();
        }
    }

    std::string ReadText(const std::string& path) {
        if (current_.Kind != TokenKind::String) Fail("a string in quotes for " + path);
        std::string text = std::move(current_.Text);
        Advance();
        return text;
    }

    // `( 'one' 'two' )`, across lines.
    std::vector<std::string> ReadList(const std::string& path) {
        if (!AtSymbol('(')) Fail("a list of strings in parentheses for " + path);
        Advance();
        std::vector<std::string> list;
        // Blanks alone separate the items: 'one' 'two' are two, while 'one' + 'two' was already
        // joined by the lexer into one. A missing ')' ends in an error, as the end of the text is
        // no string.
        while (!AtSymbol(')')) {
            if (current_.Kind != TokenKind::String) Fail("a string or ')' in the list for " + path);
            list.push_back(std::move(current_.Text));
            Advance();
        }
        Advance();
        return list;
    }

    // The component named may be read later: the reference is kept and
    // resolved once the whole definition is read.
    void ReadReference(TObject* target, const PropertyInfo& p, const std::string& path) {
        if (current_.Kind != TokenKind::Identifier) Fail("a component name for " + path);
        // Path and line are stored too, since by the time the name is resolved the reader stands
        // at the end of the text.
        references_.push_back({target, &p, path, current_.Text, current_.Line});
        Advance();
    }

    // Sets the references in the order they were read, after the other properties of the
    // definition. The root is compared by name first, under the name the definition gave it, so a
    // component can refer to the form itself.
    void ResolveReferences() {
        for (const Reference& r : references_) {
            TComponent* component = SameText(r.name, root_->Name()) ? root_ : root_->FindComponent(r.name);
            if (!component)
                throw EReadError(r.line, "expected the name of a component of " + root_->Name() + " for " + r.path +
                                             ", found '" + r.name + "'");
            bool fits = false;
            try {
                fits = r.property->SetComponent(r.target, component);
            } catch (const Exception& e) {
                throw EReadError(r.line, r.path + ": " + e.Message());
            }
            if (!fits) {
                const ClassInfo* info = Registry::Instance().FindClassOf(component);
                throw EReadError(r.line, "expected a component that fits " + r.path + ", found " + r.name +
                                             " of class " + (info ? info->Name : std::string("unknown")));
            }
        }
        references_.clear();
    }

    // The method comes from the root's class and is bound to the root, also when the event belongs
    // to a nested component.
    void BindEvent(TObject* target, const PropertyInfo& p, const std::string& path) {
        if (current_.Kind != TokenKind::Identifier) Fail("a method name for " + path);
        const MethodInfo* method = root_info_->FindMethod(current_.Text);
        if (!method) Fail("a published method of " + root_info_->Name + " for " + path);
        // The kinds have to match before Bind, which is handed only the root and the address of
        // the event.
        if (method->EventType != p.EventType)
            throw EReadError(current_.Line,
                             "expected a method that fits " + path + ", found " + method->Name + " of another kind");
        method->Bind(root_, p.EventAddress(target));
        Advance();
    }

    struct Reference {
        TObject* target;
        const PropertyInfo* property;
        std::string path;
        std::string name;
        int line;
    };

    Lexer lexer_;
    Token current_;
    std::vector<Reference> references_;
    TComponent* root_;
    const ClassInfo* root_info_ = nullptr;
    std::string old_root_name_;
    std::vector<TComponent*> created_;
    std::vector<TComponent*> loaded_;
    // Holds only fields that accepted their component, so Undo empties exactly those this
    // definition filled.
    std::vector<const FieldInfo*> fields_;
};

}  // namespace

// On failure the root gets its old name back, what was created is deleted, and the same exception
// goes on to the caller. Property values already set on the root itself are not restored. Catching
// everything matters because Loaded may throw something other than EReadError.
void LoadComponent(TComponent* root, std::string_view text) {
    Reader reader(root, text);
    try {
        reader.Read();
        reader.Finish();
    } catch (...) {
        reader.Undo();
        throw;
    }
}

}  // namespace vcl::streaming
