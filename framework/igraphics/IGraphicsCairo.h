#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "IGraphics.h"

namespace iplug::igraphics {

class CairoFontFace;

// A decoded picture as the Cairo back end keeps it: a premultiplied ARGB
// image surface at the file's pixel size.
class APIBitmap {
public:
  explicit APIBitmap(cairo_surface_t* pSurface);
  ~APIBitmap();
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  cairo_surface_t* GetSurface() const { return mSurface; }
  int Width() const;
  int Height() const;

private:
  cairo_surface_t* mSurface;
};

// The drawing back end: everything is drawn with Cairo into an image surface
// of the view's pixel size; layout units are mapped to pixels by the draw
// scale. Text is drawn from the outlines of TrueType faces read with
// stb_truetype, and measured from the same faces.
class IGraphicsCairo : public IGraphics {
public:
  IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsCairo() override;

  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY,
                  const IBlend* pBlend = nullptr) override;
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr) override;
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr,
                float thickness = 1.f) override;
  void FillRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                     const IBlend* pBlend = nullptr) override;
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                     const IBlend* pBlend = nullptr, float thickness = 1.f) override;
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend = nullptr) override;
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                const IBlend* pBlend = nullptr, float thickness = 1.f) override;
  void FillCircle(const IColor& color, float cx, float cy, float r,
                  const IBlend* pBlend = nullptr) override;
  void DrawDropShadow(const IRECT& bounds, float cornerRadius, float blur, float xOffset,
                      float yOffset, const IColor& color, const IBlend* pBlend = nullptr) override;
  void StartGroup() override;
  void EndGroup(const IBlend* pBlend = nullptr) override;
  void DrawText(const IText& text, const char* str, const IRECT& bounds,
                const IBlend* pBlend = nullptr) override;
  float MeasureText(const IText& text, const char* str, IRECT& bounds) const override;

  // Copies the last drawn frame as straight (not premultiplied) 8-bit RGBA,
  // rows top to bottom `stride` bytes apart. Transparent black without a view.
  void CopyFrameRGBA(uint8_t* rgba, int stride) const;
  cairo_surface_t* GetDrawSurface() const { return mSurface; }

protected:
  std::shared_ptr<const APIBitmap> DecodeBitmap(const uint8_t* data, size_t size, int* pixelWidth,
                                                int* pixelHeight) override;
  bool RegisterFont(const char* fontID, const FontDataPtr& data) override;
  bool FontIsRegistered(const char* fontID) const override;
  void CreateSurface() override;
  void DestroySurface() override;
  void BeginFrame() override;
  void EndFrame() override;

private:
  // Sets the colour as the source, with its alpha times the blend and the
  // global opacity. False when nothing would show.
  bool SetSourceColor(const IColor& color, const IBlend* pBlend);
  void PathRoundRect(const IRECT& bounds, float cornerRadius);
  // At a scale that is not whole the drawing can end inside the view's last
  // column or row; what it leaves uncovered there takes the column or row
  // before, as a picture is held at its edge, so that the view has no seam.
  void CompleteEdges();
  const CairoFontFace* FindFont(const char* fontID) const;

  cairo_surface_t* mSurface = nullptr;
  cairo_t* mContext = nullptr;
  std::map<std::string, std::shared_ptr<const CairoFontFace>> mFonts;
};

} // namespace iplug::igraphics
