#pragma once
// Fonts and text on Qt: the platform's font description as a QFont, and
// the text renderer that Graphics draws TextOut with.
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <initializer_list>

#include "vcl/Graphics.h"

namespace vcl::qt {

// A family the machine lacks (such as "MS Sans Serif") becomes the
// machine's sans-serif face; a negative Height is the character height in
// pixels, a positive one the cell height.
QFont ToQFont(const TFont& font);

// TColor to QColor, system colours resolved.
QColor ToQColor(TColor color);

// The colours a widget draws its text in, always with the background the
// text lies on, so that no style's own colours (a dark one's) meet the
// platform's: `text` in the `text_roles` on `background` in the
// `background_roles` while enabled; the platform's grey text (clGrayText)
// on the same background while disabled.
void SetTextColours(QWidget* widget, TColor text, std::initializer_list<QPalette::ColorRole> text_roles,
                    TColor background, std::initializer_list<QPalette::ColorRole> background_roles);

class QtTextRenderer : public TTextRenderer {
public:
    raster::Rect DrawText(raster::Surface& surface, int x, int y, const std::string& text, const TFont& font,
                          TColor background) override;
    TPoint TextExtent(const std::string& text, const TFont& font) override;
};

}  // namespace vcl::qt
