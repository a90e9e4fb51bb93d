#pragma once
// Form definitions, the registry: the classes a definition can name, each
// with its published properties in declaration order (a class inherits its
// base's table), and for forms their published fields and methods.
//
//   RegisterClass<TTurtle>("TTurtle", "TScrollingWinControl")
//       .Enum("align", &TControl::Align, &TControl::SetAlign, AlignIdents, alNone)
//       .Boolean("BeamEnabled", &TTurtle::BeamEnabled, &TTurtle::SetBeamEnabled, false)
//       .Color("BGColor", &TTurtle::BGColor, &TTurtle::SetBGColor)
//       .Object("Pen", &TTurtle::Pen)
//       .Event("OnMouseDown", &TControl::OnMouseDown);
//
// Getters are member functions (of the class or a base), data members or
// callables taking T*; setters are member functions, data members, callables
// taking (T*, value), or nullptr for a property that definitions neither set
// nor store. A property given no default is always stored.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace vcl::streaming {

// The identifiers of an enumeration's values, by ordinal.
using Idents = std::span<const std::string_view>;

// Integer properties whose values also have names (crDefault,
// DEFAULT_CHARSET, clWhite); identifiers are matched without regard to case.
struct IdentMap {
    bool (*ToIdent)(std::int64_t value, std::string& ident);
    bool (*FromIdent)(std::string_view ident, std::int64_t& value);
};

enum class PropertyKind { Integer, Boolean, Enumeration, Set, String, Object, Event, StringList, Component };

// One published property, its accessors erased to work on TObject*.
// Integer, Boolean (0/1), Enumeration (ordinal) and Set (bits) values
// travel as numbers; String values as text; a StringList's as its strings,
// written `( 'a' 'b' )`; a Component's as the name of a component of the
// same form.
struct PropertyInfo {
    std::string Name;
    PropertyKind Kind = PropertyKind::Integer;

    std::int64_t Min = 0;
    std::int64_t Max = 0;
    const IdentMap* Names = nullptr;  // Integer
    bool WriteHex = false;            // Integer without a name, as $00BBGGRR
    Idents Values;                    // Enumeration, Set

    std::optional<std::int64_t> DefaultNumber;
    std::optional<std::string> DefaultText;

    std::function<std::int64_t(TObject*)> GetNumber;
    std::function<void(TObject*, std::int64_t)> SetNumber;
    std::function<std::string(TObject*)> GetText;
    std::function<void(TObject*, const std::string&)> SetText;

    std::function<TObject*(TObject*)> GetObject;  // Object

    std::function<std::vector<std::string>(TObject*)> GetList;  // StringList
    std::function<void(TObject*, const std::vector<std::string>&)> SetList;

    std::function<TComponent*(TObject*)> GetComponent;  // Component
    // False when the component is not of the property's class.
    std::function<bool(TObject*, TComponent*)> SetComponent;

    std::function<void*(TObject*)> EventAddress;  // Event: the TMethodEvent member
    std::function<bool(TObject*)> EventAssigned;
    std::type_index EventType = typeid(void);

    // Empty: stored whenever it differs from its default.
    std::function<bool(TObject*)> IsStored;
    bool Stored = true;

    bool Writable() const {
        switch (Kind) {
            case PropertyKind::String: return static_cast<bool>(SetText);
            case PropertyKind::Object: return false;
            case PropertyKind::Event: return static_cast<bool>(EventAddress);
            case PropertyKind::StringList: return static_cast<bool>(SetList);
            case PropertyKind::Component: return static_cast<bool>(SetComponent);
            default: return static_cast<bool>(SetNumber);
        }
    }
};

// A published field of a form: the component of that name lands in it.
struct FieldInfo {
    std::string Name;
    std::function<TComponent*(TObject* root)> Get;
    // False when the component is not of the field's class.
    std::function<bool(TObject* root, TComponent* component)> Set;
};

// A published method of a form, which events of its type bind to by name.
struct MethodInfo {
    std::string Name;
    std::type_index EventType = typeid(void);
    std::function<void(TObject* root, void* event)> Bind;
    std::function<bool(TObject* root, const void* event)> IsBoundTo;
};

class ClassInfo {
public:
    std::string Name;
    std::string BaseName;
    std::type_index Type = typeid(void);
    std::function<TComponent*(TComponent* owner)> Factory;
    std::function<bool(const TObject*)> IsInstance;
    std::vector<PropertyInfo> OwnProperties;
    std::vector<FieldInfo> OwnFields;
    std::vector<MethodInfo> OwnMethods;
    // Places a component read inside another (false: that cannot hold it),
    // and tells which component holds it, for writing.
    std::function<bool(TComponent* component, TComponent* container)> BindContainer;
    std::function<TComponent*(TComponent* component)> ContainerOf;

    const ClassInfo* Base() const;
    bool InheritsFrom(const ClassInfo* other) const;
    int Depth() const;

    // Own entries first, then the base's; names without regard to case.
    const PropertyInfo* FindProperty(std::string_view name) const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // The whole table in declaration order, the base's first; a property
    // redeclared by a subclass appears once, where the subclass declares it.
    std::vector<const PropertyInfo*> Properties() const;
    std::vector<const MethodInfo*> Methods() const;

    bool Place(TComponent* component, TComponent* container) const;
    TComponent* Container(TComponent* component) const;
};

class Registry {
public:
    static Registry& Instance();

    // Registering a name again starts its table afresh.
    ClassInfo& Add(std::string_view name, std::string_view base, std::type_index type);
    const ClassInfo* Find(std::string_view name) const;
    // The most derived registered class the object is an instance of.
    const ClassInfo* FindClassOf(const TObject* object) const;
    const ClassInfo* FindByType(std::type_index type) const;

private:
    Registry() = default;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// Names are matched as the platform matches them (vcl/SysUtils.h).
using vcl::SameText;

inline const IdentMap* ColorIdentMap() {
    static const IdentMap map{
        [](std::int64_t value, std::string& ident) {
            return ColorToIdent(static_cast<TColor>(value), ident);
        },
        [](std::string_view ident, std::int64_t& value) {
            TColor color = 0;
            if (!IdentToColor(std::string(ident), color)) return false;
            value = color;
            return true;
        }};
    return &map;
}

namespace detail {

template <class T, class G>
auto MakeGetter(G get) {
    return [get](TObject* object) -> decltype(auto) { return std::invoke(get, static_cast<T*>(object)); };
}

template <class T, class V, class S, class Convert>
auto MakeSetter(S set, Convert convert) {
    using Stored = std::function<void(TObject*, V)>;
    if constexpr (std::is_null_pointer_v<S>) {
        return Stored{};
    } else if constexpr (std::is_member_object_pointer_v<S>) {
        return Stored{[set, convert](TObject* object, V value) {
            std::invoke(set, static_cast<T*>(object)) = convert(value);
        }};
    } else {
        return Stored{[set, convert](TObject* object, V value) {
            std::invoke(set, static_cast<T*>(object), convert(value));
        }};
    }
}

template <class T, class G>
using Result = std::remove_cvref_t<std::invoke_result_t<G, T*>>;

template <class E>
struct SetElement;
template <class E>
struct SetElement<TSet<E>> {
    using type = E;
};

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class G, class S>
    ClassBuilder& Integer(std::string_view name, G get, S set, std::optional<std::int64_t> def = std::nullopt,
                          const IdentMap* names = nullptr) {
        using V = detail::Result<T, G>;
        static_assert(std::is_integral_v<V>, "Integer properties read an integral type");
        PropertyInfo& p = Add(name, PropertyKind::Integer);
        p.Min = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        p.Max = static_cast<std::int64_t>(std::min<std::uint64_t>(std::numeric_limits<V>::max(),
                                                                  std::numeric_limits<std::int64_t>::max()));
        p.Names = names;
        p.DefaultNumber = def;
        auto g = detail::MakeGetter<T>(get);
        p.GetNumber = [g](TObject* o) { return static_cast<std::int64_t>(g(o)); };
        p.SetNumber = detail::MakeSetter<T, std::int64_t>(set, [](std::int64_t v) { return static_cast<V>(v); });
        return *this;
    }

    // Colours by identifier (clWhite) or by number ($00FF0000, and the
    // negative numbers older definitions hold for system colours).
    template <class G, class S>
    ClassBuilder& Color(std::string_view name, G get, S set, std::optional<TColor> def = std::nullopt) {
        PropertyInfo& p = Add(name, PropertyKind::Integer);
        p.Min = std::numeric_limits<std::int32_t>::min();
        p.Max = std::numeric_limits<std::uint32_t>::max();
        p.Names = ColorIdentMap();
        p.WriteHex = true;
        if (def) p.DefaultNumber = *def;
        auto g = detail::MakeGetter<T>(get);
        p.GetNumber = [g](TObject* o) { return static_cast<std::int64_t>(static_cast<TColor>(g(o))); };
        p.SetNumber = detail::MakeSetter<T, std::int64_t>(
            set, [](std::int64_t v) { return static_cast<TColor>(static_cast<std::uint32_t>(v)); });
        return *this;
    }

    template <class G, class S>
    ClassBuilder& Boolean(std::string_view name, G get, S set, std::optional<bool> def = std::nullopt) {
        PropertyInfo& p = Add(name, PropertyKind::Boolean);
        if (def) p.DefaultNumber = *def ? 1 : 0;
        auto g = detail::MakeGetter<T>(get);
        p.GetNumber = [g](TObject* o) -> std::int64_t { return static_cast<bool>(g(o)) ? 1 : 0; };
        p.SetNumber = detail::MakeSetter<T, std::int64_t>(set, [](std::int64_t v) { return v != 0; });
        return *this;
    }

    template <class G, class S, class E = detail::Result<T, G>>
    ClassBuilder& Enum(std::string_view name, G get, S set, Idents values, std::optional<std::type_identity_t<E>> def = std::nullopt) {
        static_assert(std::is_enum_v<E>, "Enum properties read an enumeration");
        PropertyInfo& p = Add(name, PropertyKind::Enumeration);
        p.Values = values;
        if (def) p.DefaultNumber = static_cast<std::int64_t>(*def);
        auto g = detail::MakeGetter<T>(get);
        p.GetNumber = [g](TObject* o) { return static_cast<std::int64_t>(g(o)); };
        p.SetNumber = detail::MakeSetter<T, std::int64_t>(set, [](std::int64_t v) { return static_cast<E>(v); });
        return *this;
    }

    template <class G, class S, class V = detail::Result<T, G>>
    ClassBuilder& Set(std::string_view name, G get, S set, Idents values, std::optional<std::type_identity_t<V>> def = std::nullopt) {
        using E = typename detail::SetElement<V>::type;
        PropertyInfo& p = Add(name, PropertyKind::Set);
        p.Values = values;
        if (def) p.DefaultNumber = static_cast<std::int64_t>(def->Bits());
        auto g = detail::MakeGetter<T>(get);
        p.GetNumber = [g](TObject* o) { return static_cast<std::int64_t>(V(g(o)).Bits()); };
        p.SetNumber = detail::MakeSetter<T, std::int64_t>(
            set, [](std::int64_t v) { return TSet<E>::FromBits(static_cast<std::uint64_t>(v)); });
        return *this;
    }

    template <class G, class S>
    ClassBuilder& String(std::string_view name, G get, S set, std::optional<std::string_view> def = std::nullopt) {
        PropertyInfo& p = Add(name, PropertyKind::String);
        if (def) p.DefaultText = std::string(*def);
        auto g = detail::MakeGetter<T>(get);
        p.GetText = [g](TObject* o) { return std::string(g(o)); };
        p.SetText = detail::MakeSetter<T, const std::string&>(set, [](const std::string& v) { return v; });
        return *this;
    }

    // A nested persistent object (Font, Pen, HorzScrollBar), reached by
    // dotted paths; its class registers its own table.
    template <class G>
    ClassBuilder& Object(std::string_view name, G get) {
        using P = std::remove_cvref_t<std::remove_pointer_t<detail::Result<T, G>>>;
        static_assert(std::is_base_of_v<TObject, P>, "Object properties lead to a TObject");
        PropertyInfo& p = Add(name, PropertyKind::Object);
        auto g = detail::MakeGetter<T>(get);
        p.GetObject = [g](TObject* o) -> TObject* { return g(o); };
        return *this;
    }

    // The strings of a string list, stored only when there are any.
    template <class G, class S>
    ClassBuilder& StringList(std::string_view name, G get, S set) {
        PropertyInfo& p = Add(name, PropertyKind::StringList);
        auto g = detail::MakeGetter<T>(get);
        p.GetList = [g](TObject* o) { return std::vector<std::string>(g(o)); };
        p.SetList = detail::MakeSetter<T, const std::vector<std::string>&>(
            set, [](const std::vector<std::string>& v) { return v; });
        return *this;
    }

    // A reference to another component of the form (a form's Menu), by
    // name; the component may come later in the definition.
    template <class G, class S>
    ClassBuilder& Component(std::string_view name, G get, S set) {
        using C = std::remove_cvref_t<std::remove_pointer_t<detail::Result<T, G>>>;
        static_assert(std::is_base_of_v<TComponent, C>, "Component properties lead to a TComponent");
        PropertyInfo& p = Add(name, PropertyKind::Component);
        auto g = detail::MakeGetter<T>(get);
        p.GetComponent = [g](TObject* o) -> TComponent* { return g(o); };
        p.SetComponent = [set](TObject* o, TComponent* component) {
            C* typed = dynamic_cast<C*>(component);
            if (component && !typed) return false;
            std::invoke(set, static_cast<T*>(o), typed);
            return true;
        };
        return *this;
    }

    // An event data member (TMethodEvent<...>), bound by method name.
    template <class C, class... Args>
    ClassBuilder& Event(std::string_view name, TMethodEvent<Args...> C::*member) {
        PropertyInfo& p = Add(name, PropertyKind::Event);
        p.EventType = typeid(TMethodEvent<Args...>);
        p.EventAddress = [member](TObject* o) -> void* { return &(static_cast<T*>(o)->*member); };
        p.EventAssigned = [member](TObject* o) { return static_cast<bool>(static_cast<T*>(o)->*member); };
        return *this;
    }

    // The last declared property is stored only where `stored(T*)` holds
    // (as the font of a control that takes its parent's font).
    template <class P>
    ClassBuilder& StoredWhen(P stored) {
        info_.OwnProperties.back().IsStored = [stored](TObject* o) {
            return static_cast<bool>(std::invoke(stored, static_cast<T*>(o)));
        };
        return *this;
    }

    // The last declared property is read but never written (it follows
    // from others that are, as ClientWidth from Width).
    ClassBuilder& NotStored() {
        info_.OwnProperties.back().Stored = false;
        return *this;
    }

    template <class C, class U>
    ClassBuilder& Field(std::string_view name, U* C::*field) {
        static_assert(std::is_base_of_v<TComponent, U>, "published fields hold components");
        FieldInfo f;
        f.Name = std::string(name);
        f.Get = [field](TObject* root) -> TComponent* { return static_cast<T*>(root)->*field; };
        f.Set = [field](TObject* root, TComponent* component) {
            U* typed = dynamic_cast<U*>(component);
            if (component && !typed) return false;
            static_cast<T*>(root)->*field = typed;
            return true;
        };
        info_.OwnFields.push_back(std::move(f));
        return *this;
    }

    template <class C, class... Args>
    ClassBuilder& Method(std::string_view name, void (C::*method)(Args...)) {
        using E = TMethodEvent<Args...>;
        MethodInfo m;
        m.Name = std::string(name);
        m.EventType = typeid(E);
        m.Bind = [method](TObject* root, void* event) {
            *static_cast<E*>(event) = E(static_cast<C*>(static_cast<T*>(root)), method);
        };
        m.IsBoundTo = [method](TObject* root, const void* event) {
            return *static_cast<const E*>(event) == E(static_cast<C*>(static_cast<T*>(root)), method);
        };
        info_.OwnMethods.push_back(std::move(m));
        return *this;
    }

    // How a component of this class is placed in the component whose
    // definition encloses it, and how the writer finds that component again.
    template <class B, class G>
    ClassBuilder& Parenting(B bind, G container_of) {
        info_.BindContainer = [bind](TComponent* c, TComponent* container) {
            return static_cast<bool>(std::invoke(bind, static_cast<T*>(c), container));
        };
        info_.ContainerOf = [container_of](TComponent* c) -> TComponent* {
            return std::invoke(container_of, static_cast<T*>(c));
        };
        return *this;
    }

private:
    PropertyInfo& Add(std::string_view name, PropertyKind kind) {
        PropertyInfo& p = info_.OwnProperties.emplace_back();
        p.Name = std::string(name);
        p.Kind = kind;
        return p;
    }

    ClassInfo& info_;
};

// Registers T under `name` (again: afresh), inheriting the table of the
// class registered as `base`. Components constructible from an owner get a
// factory, so definitions can create them.
template <class T>
ClassBuilder<T> RegisterClass(std::string_view name, std::string_view base = {}) {
    static_assert(std::is_base_of_v<TObject, T>, "registered classes derive from TObject");
    ClassInfo& info = Registry::Instance().Add(name, base, typeid(T));
    info.IsInstance = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_abstract_v<T>) {
        info.Factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    }
    return ClassBuilder<T>(info);
}

}  // namespace vcl::streaming
