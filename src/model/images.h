// The game's image buffers in the ScreenImage layout, each as long as the game dimensions it:
// longer than the image it holds, the spare words never read. Stated here alone: the tile
// packer writes the tile patterns and the slot files keep the mini-map in these sizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/type_table.h"
#include "platform/screen.h"

namespace qv {

constexpr int kTileWords = 133;           // one slot of the tile patterns: a 16 x 16 image
constexpr int kCellHighlightWords = 133;  // a 16 x 16 image
constexpr int kViewFrameWords = 373;      // the mini-map's 27 x 23 view frame
constexpr size_t kMiniMapWords = 4325;    // the 112 x 112 mini-map, saved whole in a slot
static_assert(2 * static_cast<size_t>(kTileWords) >= imageBytes(16, 16));
static_assert(2 * static_cast<size_t>(kViewFrameWords) >= imageBytes(27, 23));
static_assert(2 * kMiniMapWords >= imageBytes(112, 112));

// Zero-filled until start-up fills them.
struct Images {
  std::array<uint16_t, kTypeCount * kTileWords> tilePatterns{};
  std::array<uint16_t, kCellHighlightWords> cellHighlight{};
  std::array<uint16_t, kViewFrameWords> viewFrame{};
  std::array<uint16_t, kMiniMapWords> miniMap{};
};

}  // namespace qv
