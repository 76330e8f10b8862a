#pragma once

// Colour arithmetic of the custom controls: hover and selection shades, frames and cell boxes.
// All of it works on 8-bit RGB channels; the alpha of the first colour is kept.

#include <QColor>

// Background of selected rows, tiles and list entries: RGB(211, 223, 238).
inline const QColor SelectionColor{211, 223, 238};

// The silver of separating lines, cell boxes, axes and markers: RGB(192, 192, 192).
inline const QColor kSilver{0xC0, 0xC0, 0xC0};

// numerator / denominator rounded to the nearest integer, halves away from zero.
// The denominator must be positive.
int RoundedQuotient(int numerator, int denominator);

// Each channel c becomes c + (255 - c) * percent / 100, rounded; the result is kept in 0..255.
QColor Lighten(const QColor& color, int percent);

// Each channel c becomes c - c * percent / 100, rounded; the result is kept in 0..255.
QColor Darken(const QColor& color, int percent);

// Mixes percent % of b into a: each channel a * (100 - percent) / 100 + b * percent / 100,
// each product rounded on its own, the sum kept in 0..255.
QColor Mix(const QColor& a, const QColor& b, int percent);
