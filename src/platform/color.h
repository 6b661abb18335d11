#pragma once
// Colours as 0x00BBGGRR, with the system colours 0x800000nn.

#include <QColor>
#include <cstdint>

namespace kvs {

using Color = uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

namespace sys {
constexpr Color ScrollBars = 0x80000000;
constexpr Color Desktop = 0x80000001;
constexpr Color WindowBackground = 0x80000005;
constexpr Color WindowText = 0x80000008;
constexpr Color ButtonFace = 0x8000000F;
constexpr Color ButtonShadow = 0x80000010;
constexpr Color ButtonHighlight = 0x80000014;
constexpr Color ButtonText = 0x80000012;
constexpr Color Highlight = 0x8000000D;
constexpr Color HighlightText = 0x8000000E;
constexpr Color ApplicationWorkspace = 0x8000000C;
}  // namespace sys

QColor toQColor(Color c);
Color fromQColor(const QColor& c);
// A colour written as a number: 0 to 0x00FFFFFF, or a system colour 0x800000nn;
// any other number raises the invalid property value error.
Color colorFromNumber(int32_t value);

}  // namespace kvs
