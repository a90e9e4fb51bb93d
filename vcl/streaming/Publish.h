#pragma once
// What a unit uses to publish its classes for form definitions: integer
// identifiers of its own (crDefault) and the events its controls share.
// Each unit registers its classes in a function of its own .cpp, which its
// header runs (see the end of vcl/StdCtrls.h): including a unit's header
// makes its classes known to definitions, as naming a unit does on the
// platform.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/Controls.h"
#include "vcl/streaming/Idents.h"
#include "vcl/streaming/Registry.h"

namespace vcl::streaming {

template <std::size_t N>
using IdentTable = std::array<std::pair<std::string_view, std::int64_t>, N>;

template <std::size_t N>
bool TableToIdent(const IdentTable<N>& names, std::int64_t value, std::string& ident) {
    for (const auto& [name, v] : names) {
        if (v == value) {
            ident = name;
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool TableFromIdent(const IdentTable<N>& names, std::string_view ident, std::int64_t& value) {
    for (const auto& [name, v] : names) {
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    }
    return false;
}

// The IdentMap of a table with static storage:
//   constexpr IdentTable<2> kNames{{{"crDefault", 0}, {"crArrow", -2}}};
//   constexpr IdentMap kCursorNames = MakeIdentMap<kNames>();
template <const auto& Table>
constexpr IdentMap MakeIdentMap() {
    return {[](std::int64_t value, std::string& ident) { return TableToIdent(Table, value, ident); },
            [](std::string_view ident, std::int64_t& value) { return TableFromIdent(Table, ident, value); }};
}

// The mouse events every control publishes after its other properties.
template <class T>
ClassBuilder<T>& MouseEvents(ClassBuilder<T>& builder) {
    return builder.Event("OnClick", &TControl::OnClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp);
}

// The place a component without a window has in the designer, published
// last as the platform stores it: Left and Top, 0 to 65535.
template <class T>
ClassBuilder<T>& DesignPosition(ClassBuilder<T>& builder) {
    return builder
        .Integer(
            "Left", [](T* c) -> std::uint16_t { return c->DesignInfo() & 0xFFFFu; },
            [](T* c, std::uint16_t v) { c->SetDesignInfo((c->DesignInfo() & 0xFFFF0000u) | v); }, 0)
        .Integer(
            "Top", [](T* c) -> std::uint16_t { return c->DesignInfo() >> 16; },
            [](T* c, std::uint16_t v) { c->SetDesignInfo((c->DesignInfo() & 0xFFFFu) | std::uint32_t{v} << 16); }, 0);
}

// The key events of a windowed control that takes the focus.
template <class T>
ClassBuilder<T>& KeyEvents(ClassBuilder<T>& builder) {
    return builder.Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

// The wheel events, which forms and scrolling controls publish.
template <class T>
ClassBuilder<T>& WheelEvents(ClassBuilder<T>& builder) {
    return builder.Event("OnMouseWheel", &TControl::OnMouseWheel)
        .Event("OnMouseWheelDown", &TControl::OnMouseWheelDown)
        .Event("OnMouseWheelUp", &TControl::OnMouseWheelUp);
}

}  // namespace vcl::streaming
