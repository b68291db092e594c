// How a list shows its rows on screen, read back from a grab of the view:
// the contrast of colours as the eye weighs their lightness, a row's face
// and the contrast of its text.
#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>

// The contrast ratio of two colours as the eye weighs their lightness
// (1 for equal colours, 21 for black on white).
inline double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The most contrast any pixel of the rectangle has against a colour.
inline double MostContrast(const QImage& image, const QRect& r, const QColor& against)
{
    double most = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) most = qMax(most, Contrast(image.pixelColor(x, y), against));
    return most;
}

// The most contrast between the pixels of two images of one size.
inline double MostContrastBetween(const QImage& a, const QImage& b)
{
    double most = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) most = qMax(most, Contrast(a.pixelColor(x, y), b.pixelColor(x, y)));
    return most;
}

// What a list shows of its rows: the face of a row, away from its text
// and check box, and its text colour.
struct TRowLook {
    QColor Face;
    double TextContrast = 1;
};

// A row's rectangle on a grab of the whole view.
inline QRect RowRect(QAbstractItemView* view, const QModelIndex& index)
{
    return view->visualRect(index).translated(view->viewport()->pos()) & view->viewport()->geometry();
}

inline TRowLook RowLook(QAbstractItemView* view, const QModelIndex& index)
{
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r = RowRect(view, index);
    TRowLook look;
    look.Face = image.pixelColor(r.right() - 2, r.center().y());
    look.TextContrast = MostContrast(image, r.adjusted(2, 2, -2, -2), look.Face);
    return look;
}

// A grab of one row of a list.
inline QImage RowImage(QAbstractItemView* view, const QModelIndex& index)
{
    return view->grab(RowRect(view, index)).toImage().convertToFormat(QImage::Format_RGB32);
}

