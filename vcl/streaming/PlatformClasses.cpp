// The window layer's classes in form definitions, each with its published
// properties in declaration order.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/streaming/Streaming.h"

namespace vcl::streaming {

namespace {

template <std::size_t N>
bool ToIdent(const std::array<std::pair<std::string_view, std::int64_t>, N>& names, std::int64_t value,
             std::string& ident) {
    for (const auto& [name, v] : names) {
        if (v == value) {
            ident = name;
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool FromIdent(const std::array<std::pair<std::string_view, std::int64_t>, N>& names, std::string_view ident,
               std::int64_t& value) {
    for (const auto& [name, v] : names) {
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    }
    return false;
}

constexpr std::array<std::pair<std::string_view, std::int64_t>, 5> kCursors{{
    {"crDefault", crDefault},
    {"crArrow", crArrow},
    {"crCross", crCross},
    {"crIBeam", crIBeam},
    {"crHandPoint", crHandPoint},
}};

constexpr std::array<std::pair<std::string_view, std::int64_t>, 3> kCharsets{{
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},
}};

const IdentMap kCursorNames{
    [](std::int64_t value, std::string& ident) { return ToIdent(kCursors, value, ident); },
    [](std::string_view ident, std::int64_t& value) { return FromIdent(kCursors, ident, value); }};

const IdentMap kCharsetNames{
    [](std::int64_t value, std::string& ident) { return ToIdent(kCharsets, value, ident); },
    [](std::string_view ident, std::int64_t& value) { return FromIdent(kCharsets, ident, value); }};

// A control read inside a windowed control becomes its child.
bool PlaceControl(TControl* control, TComponent* container) {
    auto* parent = dynamic_cast<TWinControl*>(container);
    if (!parent) return false;
    control->SetParent(parent);
    return true;
}

TComponent* ControlParent(TControl* control) { return control->Parent(); }

// The events each concrete control publishes after its other properties,
// so definitions list them last.
template <class T>
void ControlEvents(ClassBuilder<T>& builder) {
    builder.Event("OnClick", &TControl::OnClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp);
}

void RegisterGraphicsObjects() {
    RegisterClass<TFont>("TFont", "TPersistent")
        .Integer("Charset", &TFont::Charset, &TFont::SetCharset, std::nullopt, &kCharsetNames)
        .Color("Color", &TFont::Color, &TFont::SetColor)
        .Integer("Height", &TFont::Height, &TFont::SetHeight)
        .String("Name", &TFont::Name, &TFont::SetName)
        .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchIdents, fpDefault)
        // Size follows from Height, which is stored.
        .Integer("Size", &TFont::Size, &TFont::SetSize)
        .NotStored()
        .Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleIdents);
    RegisterClass<TPen>("TPen", "TPersistent")
        .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Enum("Mode", &TPen::Mode, &TPen::SetMode, PenModeIdents, pmCopy)
        .Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleIdents, psSolid)
        .Integer("Width", &TPen::Width, &TPen::SetWidth, 1);
    RegisterClass<TBrush>("TBrush", "TPersistent")
        .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleIdents, bsSolid);
}

void RegisterControls() {
    RegisterClass<TPersistent>("TPersistent");
    RegisterClass<TComponent>("TComponent", "TPersistent");
    RegisterClass<TControl>("TControl", "TComponent")
        .Parenting(&PlaceControl, &ControlParent)
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Enum("Align", &TControl::Align, &TControl::SetAlign, AlignIdents, alNone)
        .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
        .StoredWhen([](TControl* c) { return !c->ParentColor(); })
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, &kCursorNames)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", &TControl::Font)
        .StoredWhen([](TControl* c) { return !c->ParentFont(); })
        .String("Hint", &TControl::Hint, &TControl::SetHint, "")
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
    RegisterClass<TWinControl>("TWinControl", "TControl")
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
    RegisterClass<TControlScrollBar>("TControlScrollBar", "TPersistent")
        .Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
        .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
        .Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
        .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
    RegisterClass<TScrollingWinControl>("TScrollingWinControl", "TWinControl")
        .Object("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
        .Object("VertScrollBar", &TScrollingWinControl::VertScrollBar);
    // Setting a Range switches AutoScroll off, so only forms, which store
    // no Range, publish it. A form has no parent to take its colour and
    // font from: both are always stored. It shows only once the program
    // shows it.
    auto form = RegisterClass<TForm>("TForm", "TScrollingWinControl");
    form
        .Boolean("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll, true)
        .String("Caption", &TForm::Caption, &TForm::SetCaption, "")
        .Color("Color", &TForm::Color, &TForm::SetColor)
        .Object("Font", &TForm::Font)
        .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
        .Enum("Position", &TForm::Position, &TForm::SetPosition, PositionIdents, poDesigned)
        .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
        .Boolean("Visible", &TForm::Visible, &TForm::SetVisible, false);
    ControlEvents(form);
}

void RegisterStandardControls() {
    auto button = RegisterClass<TButton>("TButton", "TWinControl");
    button
        .String("Caption", &TButton::Caption, &TButton::SetCaption, "")
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("TabOrder", &TButton::TabOrder, &TButton::SetTabOrder)
        .Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    ControlEvents(button);
    auto edit = RegisterClass<TEdit>("TEdit", "TWinControl");
    edit
        .Integer("TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder)
        .Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
        .String("Text", &TEdit::Text, &TEdit::SetText, "")
        .Event("OnChange", &TEdit::OnChange);
    ControlEvents(edit);
    auto label = RegisterClass<TLabel>("TLabel", "TWinControl");
    label
        .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .String("Caption", &TLabel::Caption, &TLabel::SetCaption, "");
    ControlEvents(label);
    auto panel = RegisterClass<TPanel>("TPanel", "TWinControl");
    panel
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, PanelBevelIdents, bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, PanelBevelIdents, bvRaised)
        .String("Caption", &TPanel::Caption, &TPanel::SetCaption, "")
        .Integer("TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder);
    ControlEvents(panel);
}

}  // namespace

void RegisterPlatformClasses() {
    static const bool registered = [] {
        RegisterGraphicsObjects();
        RegisterControls();
        RegisterStandardControls();
        return true;
    }();
    (void)registered;
}

}  // namespace vcl::streaming
