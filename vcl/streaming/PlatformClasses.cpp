// The classes of the platform's Classes and Graphics units in form
// definitions, each with its published properties in declaration order.
// The units with controls register their own classes (Publish.h).
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/streaming/Publish.h"
#include "vcl/streaming/Streaming.h"

namespace vcl::streaming {

namespace {

constexpr IdentTable<3> kCharsets{{
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},
}};
constexpr IdentMap kCharsetNames = MakeIdentMap<kCharsets>();

std::vector<std::string> StringsOf(TStrings* strings) {
    std::vector<std::string> list;
    for (int i = 0; i < strings->Count(); ++i) list.push_back(strings->Strings(i));
    return list;
}

// A definition's list replaces what the strings held, as one change.
void SetStringsOf(TStrings* strings, const std::vector<std::string>& list) {
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (const std::string& s : list) strings->Add(s);
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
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

}  // namespace

void RegisterPlatformClasses() {
    static const bool registered = [] {
        RegisterClass<TPersistent>("TPersistent");
        RegisterClass<TComponent>("TComponent", "TPersistent");
        RegisterClass<TStrings>("TStrings", "TPersistent").StringList("Strings", &StringsOf, &SetStringsOf);
        RegisterGraphicsObjects();
        return true;
    }();
    (void)registered;
}

}  // namespace vcl::streaming
