// Glyph look-up in the baked font tables: JIS X 0201 bytes directly, two-byte Shift-JIS codes
// through their JIS X 0208 row and cell.
#include "platform/font.h"

namespace qv {

namespace fontdata {
extern const uint8_t kHalfWidthPresent[32];
extern const uint8_t kHalfWidthGlyphs[256 * 16];
extern const uint16_t kFullWidthIndex[94 * 94];
extern const uint16_t kFullWidthGlyphs[];
}  // namespace fontdata

int sjisToJisIndex(uint16_t sjis) {
  const int lead = sjis >> 8;
  const int trail = sjis & 0xFF;
  int pair;  // which pair of JIS rows the lead byte selects, 0-based
  if (lead >= 0x81 && lead <= 0x9F) {
    pair = lead - 0x81;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    pair = lead - 0xC1;
  } else {
    return -1;  // not a lead byte, or the user-defined area beyond JIS X 0208
  }
  int row = 2 * pair + 1;
  int cell;
  if (trail >= 0x40 && trail <= 0x7E) {
    cell = trail - 0x3F;
  } else if (trail >= 0x80 && trail <= 0x9E) {
    cell = trail - 0x40;
  } else if (trail >= 0x9F && trail <= 0xFC) {
    ++row;
    cell = trail - 0x9E;
  } else {
    return -1;
  }
  return (row - 1) * 94 + (cell - 1);
}

const uint8_t* halfWidthGlyph(uint8_t code) {
  if (!(fontdata::kHalfWidthPresent[code / 8] & (1u << (code % 8)))) return nullptr;
  return fontdata::kHalfWidthGlyphs + code * 16;
}

const uint16_t* fullWidthGlyph(uint16_t sjis) {
  const int index = sjisToJisIndex(sjis);
  if (index < 0) return nullptr;
  const int glyph = fontdata::kFullWidthIndex[index];
  if (glyph == 0) return nullptr;
  return fontdata::kFullWidthGlyphs + (glyph - 1) * 16;
}

}  // namespace qv
