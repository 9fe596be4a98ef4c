/*
 * Builds a bitmap handle, converting pixel size to layout units by the file's scale.
 */
#include "IBitmap.h"

#include <algorithm>
#include <utility>

namespace iplug::igraphics {

IBitmap::IBitmap(std::shared_ptr<const APIBitmap> pAPIBitmap, int pixelWidth, int pixelHeight,
                 int scale, int nStates, bool framesAreHorizontal, const char* name)
    : mAPIBitmap(std::move(pAPIBitmap)), mScale(std::max(scale, 1)),
      mFramesAreHorizontal(framesAreHorizontal), mName(name ? name : "") {
  // Without a picture the size and frame count stay 0, the empty bitmap.
  if (!mAPIBitmap) return;
  // The scale was forced to at least 1 above. For example, 201 pixels at scale 2 give 100.
  mW = std::max(pixelWidth, 0) / mScale;
  mH = std::max(pixelHeight, 0) / mScale;
  // A picture always holds at least one frame.
  mN = std::max(nStates, 1);
}

} // namespace iplug::igraphics
