// The 8 x 16 and 16 x 16 bitmap glyphs baked into the program at build time.
#pragma once

#include <cstdint>

namespace qv {

// 16 rows of a half-width glyph (JIS X 0201 code 0..255), bit 7 = leftmost pixel; nullptr if none.
const uint8_t* halfWidthGlyph(uint8_t code);
// 16 rows of a full-width glyph for a two-byte Shift-JIS code, bit 15 = leftmost; nullptr if none.
const uint16_t* fullWidthGlyph(uint16_t sjis);

// The JIS X 0208 position of a two-byte Shift-JIS code, (row - 1) * 94 + (cell - 1), or -1 when
// the code is not a JIS X 0208 character.
int sjisToJisIndex(uint16_t sjis);

}  // namespace qv
