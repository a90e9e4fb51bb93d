#include "vcl/qt/QtText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "vcl/SysUtils.h"

namespace vcl::qt {

namespace {

struct Generic {
    const char* family;
    QFont::StyleHint hint;
};

// The generic family standing in for one of the platform's fonts where the
// font itself is not installed: fontconfig's "monospace", "serif" and
// "sans-serif", each the system's choice of that kind, so that text meant
// to line up in columns still does.
Generic GenericFor(const std::string& name) {
    static constexpr std::pair<const char*, Generic> kKnown[] = {
        {"Courier New", {"monospace", QFont::Monospace}},  {"Courier", {"monospace", QFont::Monospace}},
        {"Lucida Console", {"monospace", QFont::Monospace}}, {"Consolas", {"monospace", QFont::Monospace}},
        {"Fixedsys", {"monospace", QFont::Monospace}},     {"Terminal", {"monospace", QFont::Monospace}},
        {"Times New Roman", {"serif", QFont::Serif}},      {"Times", {"serif", QFont::Serif}},
        {"Georgia", {"serif", QFont::Serif}},              {"Garamond", {"serif", QFont::Serif}},
    };
    for (const auto& [platform, generic] : kKnown)
        if (SameText(name, platform)) return generic;
    // "Arial", "MS Sans Serif", "Tahoma" and every name not known.
    return {"sans-serif", QFont::SansSerif};
}

QFont BuildFont(const TFont& font) {
    QFont q;
    // Qt takes the first family it knows (aliases such as "monospace"
    // included), then the style hint's: the font's own where it is
    // installed, else the generic family of its kind.
    const Generic generic = GenericFor(font.Name());
    q.setFamilies({QString::fromStdString(font.Name()), QString::fromLatin1(generic.family)});
    q.setStyleHint(generic.hint);
    const TFontStyles style = font.Style();
    q.setBold(style.Contains(fsBold));
    q.setItalic(style.Contains(fsItalic));
    q.setUnderline(style.Contains(fsUnderline));
    q.setStrikeOut(style.Contains(fsStrikeOut));
    // Any int is a height. Qt's font metrics overflow above some 16384
    // pixels (heights come out negative) and ignore sizes from 65536 on:
    // larger heights get the largest size they hold.
    constexpr long long kLargestPixels = 16384;
    const long long height = std::clamp<long long>(font.Height(), -kLargestPixels, kLargestPixels);
    if (height < 0) {
        q.setPixelSize(static_cast<int>(-height));
    } else if (height > 0) {
        // The cell holds the internal leading too: shrink until it fits.
        q.setPixelSize(static_cast<int>(height));
        const int cell = QFontMetrics(q).height();
        if (cell > height) q.setPixelSize(static_cast<int>(std::max<long long>(1, height * height / cell)));
    }
    return q;
}

}  // namespace

QFont ToQFont(const TFont& font) {
    // Widgets and text output ask for the same few fonts over and over.
    struct Key {
        std::string name;
        int height;
        std::uint64_t style;
        bool operator==(const Key&) const = default;
    };
    static Key last_key{"", 0, ~std::uint64_t{0}};
    static QFont last_font;
    const Key key{font.Name(), font.Height(), font.Style().Bits()};
    if (!(key == last_key)) {
        last_font = BuildFont(font);
        last_key = key;
    }
    return last_font;
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

void SetTextColours(QWidget* widget, TColor text, std::initializer_list<QPalette::ColorRole> text_roles,
                    TColor background, std::initializer_list<QPalette::ColorRole> background_roles) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : text_roles) {
        palette.setColor(QPalette::Active, role, ToQColor(text));
        palette.setColor(QPalette::Inactive, role, ToQColor(text));
        palette.setColor(QPalette::Disabled, role, ToQColor(clGrayText));
    }
    for (const QPalette::ColorRole role : background_roles) palette.setColor(role, ToQColor(background));
    widget->setPalette(palette);
}

raster::Rect QtTextRenderer::DrawText(raster::Surface& surface, int x, int y, const std::string& text, const TFont& font,
                                      TColor background) {
    if (text.empty()) return {};
    QFont q = ToQFont(font);
    // Pixels of the pen's colour only, as the platform's bitmap fonts give.
    q.setStyleStrategy(QFont::NoAntialias);
    const QString string = QString::fromStdString(text);
    const QFontMetrics metrics(q);
    // Far outside the surface nothing is drawn, and nothing may overflow.
    const long long right = static_cast<long long>(x) + metrics.horizontalAdvance(string);
    const long long bottom = static_cast<long long>(y) + metrics.height();
    if (right <= 0 || bottom <= 0 || x >= surface.width() || y >= surface.height()) return {};
    const raster::Rect cell{x, y, static_cast<int>(right), static_cast<int>(bottom)};
    const raster::Rect touched = cell.intersected(surface.rect());
    if (touched.empty()) return {};
    // The surface's bytes are R, G, B, X: Qt's RGBX8888 layout.
    QImage image(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(), surface.width() * 4,
                 QImage::Format_RGBX8888);
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(touched.left, touched.top, touched.width(), touched.height()));
        if (background != clNone) painter.fillRect(QRect(cell.left, cell.top, cell.width(), cell.height()), ToQColor(background));
        painter.setFont(q);
        painter.setPen(ToQColor(font.Color()));
        painter.drawText(QPoint(x, y + metrics.ascent()), string);
    }
    // Qt sets the unused byte; the surface keeps it zero.
    for (int row = touched.top; row < touched.bottom; ++row) {
        raster::Color* line = surface.scanline(row);
        for (int col = touched.left; col < touched.right; ++col) line[col] &= 0x00FFFFFFu;
    }
    return touched;
}

TPoint QtTextRenderer::TextExtent(const std::string& text, const TFont& font) {
    QFont q = ToQFont(font);
    q.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(q);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

}  // namespace vcl::qt
