#pragma once

#include <memory>
#include <string>

namespace iplug::igraphics {

// The drawing back end's decoded picture; defined by the back end.
class APIBitmap;

// A handle to a decoded picture, as the loader hands it to controls: the
// picture, the resolution factor of the file it came from, its size in layout
// units (pixels divided by that factor, fraction dropped), its frame count and
// frame direction, and the name it was asked for. Copies share the picture.
// A default-constructed handle is the empty bitmap: no picture, size 0, no
// frames.
class IBitmap {
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const APIBitmap> pAPIBitmap, int pixelWidth, int pixelHeight, int scale,
          int nStates, bool framesAreHorizontal, const char* name);

  bool IsValid() const { return mAPIBitmap != nullptr; }

  // Size of the whole picture in layout units.
  int W() const { return mW; }
  int H() const { return mH; }
  // Number of frames (0 for the empty bitmap).
  int N() const { return mN; }
  // Size of one frame in layout units; whole-number division by the frame count.
  int FW() const { return mN > 0 && mFramesAreHorizontal ? mW / mN : mW; }
  int FH() const { return mN > 0 && !mFramesAreHorizontal ? mH / mN : mH; }

  // Resolution factor of the file that was found (2 for "x@2x.png").
  int GetScale() const { return mScale; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  const std::string& GetResourceName() const { return mName; }
  const APIBitmap* GetAPIBitmap() const { return mAPIBitmap.get(); }

private:
  std::shared_ptr<const APIBitmap> mAPIBitmap;
  int mW = 0;
  int mH = 0;
  int mN = 0;
  int mScale = 1;
  bool mFramesAreHorizontal = false;
  std::string mName;
};

} // namespace iplug::igraphics
