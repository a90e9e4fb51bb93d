/*
 * Turns a root component and what it owns into definition text. Write checks the root's class and
 * the component count, then WriteComponent emits a header, the properties and the nested
 * components, calling itself for each child. Nesting follows containers, not ownership: the root's
 * owned list is searched for the children of each component. The text gathers in one string, and
 * an EWriteError discards it, so a caller gets a whole definition or none.
 */
#include "vcl/streaming/Writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "vcl/streaming/Reader.h"
#include "vcl/streaming/Registry.h"

namespace vcl::streaming {

namespace {

// Printable text stays in quotes as it is (UTF-8 included); control
// characters become #nnn codes, as the reader takes them.
std::string QuoteString(const std::string& text) {
    // The loop would yield nothing for an empty text, leaving no value after the equals sign.
    if (text.empty()) return "''";
    std::string out;
    bool quoted = false;
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        // A control character closes an open quote, and the next printable one opens a new one:
        // it's followed by a line feed becomes 'it''s'#10.
        if (u < 0x20 || u == 0x7F) {
            if (quoted) out += '\'';
            quoted = false;
            out += '#' + std::to_string(u);
        } else {
            if (!quoted) out += '\'';
            quoted = true;
            out += ch;
            if (ch == '\'') out += '\'';
        }
    }
    if (quoted) out += '\'';
    return out;
}

// Pads to eight digits, so 128 gives $00000080; a negative number shows its 32-bit pattern, -1
// giving $FFFFFFFF.
std::string Hex8(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(value));
    return buffer;
}

class Writer {
public:
    explicit Writer(TComponent* root) : root_(root) {}

    std::string Write() {
        const ClassInfo* info = Registry::Instance().FindClassOf(root_);
        if (!info) throw EWriteError("the class of " + Label(root_) + " is not registered");
        root_info_ = info;
        if (root_->ComponentCount() > kMaxComponents)
            throw EWriteError(Label(root_) + " owns more components than a definition holds");
        WriteComponent(root_, info, 0);
        return std::move(out_);
    }

private:
    static std::string Label(TComponent* c) { return c->Name().empty() ? "an unnamed component" : c->Name(); }

    void WriteComponent(TComponent* component, const ClassInfo* info, int depth) {
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        out_ += indent + "object ";
        if (!component->Name().empty()) out_ += component->Name() + ": ";
        out_ += info->Name + "\n";
        WriteProperties(component, info, "", indent + "  ", 0);
        for (TComponent* child : ChildrenOf(component)) {
            const ClassInfo* child_info = Registry::Instance().FindClassOf(child);
            if (!child_info) throw EWriteError("the class of " + Label(child) + " is not registered");
            // The root is level 0, so with a limit of 64 the deepest component allowed is at level
            // 63.
            if (depth + 1 >= kMaxNesting) throw EWriteError("components nested deeper than the reader takes");
            WriteComponent(child, child_info, depth + 1);
        }
        out_ += indent + "end\n";
    }

    // The components the root owns whose definitions go inside
    // `component`'s, in the order the root owns them (the order they are
    // read back in). A component held by nothing the root owns goes
    // directly under the root.
    std::vector<TComponent*> ChildrenOf(TComponent* component) const {
        // Scans all the root owns once per component written, so time grows with the square of the
        // count, which Write has bounded.
        std::vector<TComponent*> children;
        for (int i = 0; i < root_->ComponentCount(); ++i) {
            TComponent* c = root_->Components(i);
            if (ContainerInTree(c) == component) children.push_back(c);
        }
        return children;
    }

    // Each component has one container, so following containers from the
    // root reaches each component once.
    TComponent* ContainerInTree(TComponent* c) const {
        const ClassInfo* info = Registry::Instance().FindClassOf(c);
        TComponent* container = info ? info->Container(c) : nullptr;
        // A container outside the tree, such as a panel owned by another form, is not visited, so
        // what it holds would be lost; the root takes it instead. A component of no registered
        // class also goes to the root, where WriteComponent raises for it.
        if (!container || container == c || (container != root_ && container->Owner() != root_)) return root_;
        return container;
    }

    void WriteProperties(TObject* object, const ClassInfo* info, const std::string& prefix, const std::string& indent,
                         int depth) {
        for (const PropertyInfo* p : info->Properties()) {
            if (!p->Stored) continue;
            // Asked before the value is read, so a property held back here is left out even when
            // it differs from its default.
            if (p->IsStored && !p->IsStored(object)) continue;
            const std::string path = prefix + p->Name;
            // Objects are handled ahead of the Writable test, which is false for them. Only the
            // path grows: a Color inside Font is written as Font.Color at the same indent. A null
            // object or one of no registered class is skipped.
            if (p->Kind == PropertyKind::Object) {
                TObject* nested = p->GetObject(object);
                const ClassInfo* nested_info = nested ? Registry::Instance().FindClassOf(nested) : nullptr;
                if (!nested_info) continue;
                if (depth + 1 >= kMaxNesting) throw EWriteError("property path " + path + " too long");
                WriteProperties(nested, nested_info, path + ".", indent, depth + 1);
                continue;
            }
            if (!p->Writable()) continue;
            if (p->Kind == PropertyKind::StringList) {
                WriteList(p->GetList(object), path, indent);
                continue;
            }
            std::string value;
            if (Value(object, *p, path, value)) out_ += indent + path + " = " + value + "\n";
        }
    }

    void WriteList(const std::vector<std::string>& list, const std::string& path, const std::string& indent) {
        if (list.empty()) return;
        out_ += indent + path + " = (";
        for (const std::string& s : list) {
            // Measured in bytes before quoting, so added quotes and #nnn codes do not count.
            if (s.size() > kMaxStringLength) throw EWriteError(path + " holds a longer text than a definition holds");
            out_ += "\n" + indent + "  " + QuoteString(s);
        }
        out_ += ")\n";
    }

    // A reference is written as the name of a component of the form.
    bool ComponentValue(TObject* object, const PropertyInfo& p, const std::string& path, std::string& value) const {
        TComponent* component = p.GetComponent(object);
        if (!component) return false;
        if ((component != root_ && component->Owner() != root_) || component->Name().empty())
            throw EWriteError(path + " refers to a component without a name in " + Label(root_));
        value = component->Name();
        return true;
    }

    // False when the property holds its default.
    bool Value(TObject* object, const PropertyInfo& p, const std::string& path, std::string& value) const {
        if (p.Kind == PropertyKind::String) {
            const std::string text = p.GetText(object);
            // A string with no registered default is written even when empty, as ''.
            if (p.DefaultText && *p.DefaultText == text) return false;
            if (text.size() > kMaxStringLength) throw EWriteError(path + " holds a longer text than a definition holds");
            value = QuoteString(text);
            return true;
        }
        if (p.Kind == PropertyKind::Event) return EventValue(object, p, path, value);
        if (p.Kind == PropertyKind::Component) return ComponentValue(object, p, path, value);

        // The kinds handled above leave GetNumber empty, and calling an empty std::function
        // throws, so they must return before this.
        const std::int64_t number = p.GetNumber(object);
        if (p.DefaultNumber && *p.DefaultNumber == number) return false;
        switch (p.Kind) {
            case PropertyKind::Integer:
                if (p.Names && p.Names->ToIdent(number, value)) return true;
                value = p.WriteHex ? Hex8(static_cast<std::uint32_t>(number)) : std::to_string(number);
                return true;
            case PropertyKind::Boolean: value = number ? "True" : "False"; return true;
            case PropertyKind::Enumeration:
                // Ordinals index the names, so with three names only 0 to 2 pass.
                if (number < 0 || static_cast<std::uint64_t>(number) >= p.Values.size())
                    throw EWriteError(path + " holds a value without a name");
                value = std::string(p.Values[static_cast<std::size_t>(number)]);
                return true;
            case PropertyKind::Set: {
                const auto bits = static_cast<std::uint64_t>(number);
                value = "[";
                // Bit i selects name i: the number 5 with names a, b, c gives [a, c], and an empty
                // set gives []. The size test adds a comma once something follows the bracket.
                for (std::size_t i = 0; i < 64; ++i) {
                    if (!(bits & (std::uint64_t{1} << i))) continue;
                    if (i >= p.Values.size()) throw EWriteError(path + " holds a member without a name");
                    if (value.size() > 1) value += ", ";
                    value += p.Values[i];
                }
                value += "]";
                return true;
            }
            default: return false;
        }
    }

    // An event is written as the name of the root's published method it
    // is bound to; one bound elsewhere cannot be read back.
    bool EventValue(TObject* object, const PropertyInfo& p, const std::string& path, std::string& value) const {
        if (!p.EventAssigned(object)) return false;
        const void* event = p.EventAddress(object);
        for (const MethodInfo* m : root_info_->Methods()) {
            // IsBoundTo casts the address to its own event type, so the types must match before it
            // is called. Methods lists the nearest class first, so its name wins when two names
            // bind the same method.
            if (m->EventType != p.EventType) continue;
            if (m->IsBoundTo(root_, event)) {
                value = m->Name;
                return true;
            }
        }
        throw EWriteError(path + " is bound to no published method of " + root_info_->Name);
    }

    TComponent* root_;
    // Set by Write before any property is written; EventValue dereferences it without a check.
    const ClassInfo* root_info_ = nullptr;
    std::string out_;
};

}  // namespace

std::string SaveComponent(TComponent* root) { return Writer(root).Write(); }

}  // namespace vcl::streaming
