/*
 * Implements the editor-test fixtures: a delegate with three parameters, a temporary folder that
 * removes itself, and PNG bytes built in memory. It also implements FolderGraphics, which draws
 * into a headless view and treats the files of one folder as its resources, logging each name it
 * is asked for. ReadFrame copies an open view's pixels out as RGBA.
 */
#include "TestSupport.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace murvtest {

// The count passed to the base is the parameter count, so indices 0 to 2 are the ones initialised
// here.
TestDelegate::TestDelegate() : IGEditorDelegate(3) {
  GetParam(0)->InitDouble("Amount", 0.0, 0.0, 10.0, 0.1);
  GetParam(1)->InitDouble("Area", 50.0, 0.0, 100.0, 1.0, "%");
  GetParam(2)->InitInt("Bypass", 1, 0, 1);
}

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is passed
  // and then kept as the path.
  std::string pattern = (std::filesystem::temp_directory_path() / "murv-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  mPath = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(mPath, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative,
                                     const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path path = mPath / relative;
  // Parent folders are created first, so a path like a/b/c.png works in a fresh folder.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<uint8_t> MakePNG(int w, int h) {
  // Four bytes per pixel, with the size computed in size_t so a large w * h does not overflow int.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
      // Values past 255 wrap: pixel (300, 10) gets red 44 and blue 310, stored as 54.
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x + y);
      p[3] = 255;
    }
  std::vector<uint8_t> png;
  // stb hands the encoded PNG over in pieces through the callback, which appends each piece to png
  // passed as context; the last argument is the row stride in bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, w, h, 4, pixels.data(), w * 4);
  return png;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
}

void* FolderGraphics::OpenWindow(void* pParent) {
  // Closing first means a second open detaches and tears down the earlier view before replacing
  // it.
  CloseWindow();
  mView = std::make_unique<IGraphicsHeadlessView>(
      *this, static_cast<hostwindow::HostParentView*>(pParent));
  // The surface is made before the UI is laid out, and current values reach the controls before
  // the parent sees the child.
  CreateSurface();
  GetDelegate().LayoutUI(this);
  SendCurrentParamValuesToControls();
  mView->AttachToParent();
  return mView.get();
}

void FolderGraphics::CloseWindow() {
  // With no open view this does nothing, so the destructor and OpenWindow may call it at any time.
  if (!mView) return;
  // Runs OpenWindow's steps in reverse: detach from the parent, tear down, destroy the surface,
  // then drop the view.
  mView->DetachFromParent();
  TeardownView();
  DestroySurface();
  mView.reset();
}

ResourceLocation FolderGraphics::LocateResource(const char* name, const char* type) const {
  {
    // The lock covers only the logs; the file check below runs without it.
    std::lock_guard<std::mutex> lock(logMutex);
    located.push_back(name);
    types.push_back(type);
  }
  const std::filesystem::path path = mFolder / name;
  std::error_code ec;
  // A name that is not a regular file, or a check that fails, gives an empty ResourceLocation.
  if (std::filesystem::is_regular_file(path, ec)) return ResourceLocation::File(path.string());
  return ResourceLocation();
}

std::vector<uint8_t> ReadFrame(hostwindow::HostChildView& view) {
  // The buffer holds width × height pixels of four bytes, and the stride passed is one row, so
  // rows are packed with no padding.
  std::vector<uint8_t> rgba(static_cast<size_t>(view.PixelWidth()) * view.PixelHeight() * 4);
  view.ReadFrame(rgba.data(), view.PixelWidth() * 4);
  return rgba;
}

} // namespace murvtest
