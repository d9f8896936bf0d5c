#pragma once

#include <cstdint>
#include <span>

namespace rzy::ui {

// The window's icon as the build drew it, one image per size, each pixel
// 0xAARRGGBB, row after row: nothing to decode at start.
struct IconPixels {
  int size;
  const std::uint32_t* argb;
};

std::span<const IconPixels> WindowIconPixels();

}  // namespace rzy::ui
