#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// A growable text buffer. It grows as needed, so callers never pick a length;
// it allocates, so it stays off the audio thread.
class WDL_String {
public:
  WDL_String() = default;
  explicit WDL_String(const char* text) { Set(text); }

  void Set(const char* text) { mText.assign(text ? text : ""); }
  void Append(const char* text) { mText.append(text ? text : ""); }

  // printf-style replacement of the whole text.
  void SetFormatted(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    mText.clear();
    AppendVFormatted(format, args);
    va_end(args);
  }

  void AppendFormatted(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    AppendVFormatted(format, args);
    va_end(args);
  }

  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }

private:
  void AppendVFormatted(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0) return;
    const size_t oldSize = mText.size();
    mText.resize(oldSize + static_cast<size_t>(needed) + 1);
    std::vsnprintf(mText.data() + oldSize, static_cast<size_t>(needed) + 1, format, args);
    mText.resize(oldSize + static_cast<size_t>(needed));
  }

  std::string mText;
};
