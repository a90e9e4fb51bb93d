#pragma once
// Fonts and text on Qt: the platform's font description as a QFont, and
// the text renderer that Graphics draws TextOut with.
#include <QFont>

#include "vcl/Graphics.h"

namespace vcl::qt {

// A family the machine lacks (such as "MS Sans Serif") becomes the
// machine's sans-serif face; a negative Height is the character height in
// pixels, a positive one the cell height.
QFont ToQFont(const TFont& font);

// TColor to QColor, system colours resolved.
QColor ToQColor(TColor color);

class QtTextRenderer : public TTextRenderer {
public:
    raster::Rect DrawText(raster::Surface& surface, int x, int y, const std::string& text, const TFont& font,
                          TColor background) override;
    TPoint TextExtent(const std::string& text, const TFont& font) override;
};

}  // namespace vcl::qt
