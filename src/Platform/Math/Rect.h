/*
 * Integer insets grow or shrink a float rectangle, which answers edge, containment and overlap
 * queries. Those queries go through the min and max accessors, so a negative width or height
 * describes the same area measured from the opposite corner.
 */
#pragma once
#include "Platform/Math/Vector2.h"

namespace Platform {

// Axis-aligned rectangle by its minimum corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    // With a negative width, x is the right edge: x = 10, width = -4 gives XMin 6 and XMax 10.
    float XMin() const { return width >= 0 ? x : x + width; }
    float XMax() const { return width >= 0 ? x + width : x; }
    float YMin() const { return height >= 0 ? y : y + height; }
    float YMax() const { return height >= 0 ? y + height : y; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Minimum edges count as inside and maximum edges do not, so a rectangle of zero width or
    // height contains no point.
    bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Insets on the four sides of a rectangle (padding, margins, borders).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    Rect Add(const Rect& r) const {
        return {r.x - static_cast<float>(left), r.y - static_cast<float>(top),
                r.width + static_cast<float>(Horizontal()), r.height + static_cast<float>(Vertical())};
    }
    // The result is not clamped: insets of 5 in total on a width of 4 leave a width of -1.
    Rect Remove(const Rect& r) const {
        return {r.x + static_cast<float>(left), r.y + static_cast<float>(top),
                r.width - static_cast<float>(Horizontal()), r.height - static_cast<float>(Vertical())};
    }
    bool operator==(const RectOffset& o) const = default;
};

} // namespace Platform
