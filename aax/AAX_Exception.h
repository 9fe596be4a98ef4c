#pragma once

#include <exception>
#include <string>

#include "AAX.h"

namespace AAX {
namespace Exception {

// Base of the library's exceptions. They never leave the plug-in module: the
// registration entry point catches them.
class Any : public std::exception {
public:
  explicit Any(std::string inWhat) : mWhat(std::move(inWhat)) {}
  const char* what() const noexcept override { return mWhat.c_str(); }
  const std::string& What() const { return mWhat; }

private:
  std::string mWhat;
};

// A failed step's result code; what() is its name and number,
// "AAX_ERROR_NULL_OBJECT (-20004)".
class ResultError : public Any {
public:
  explicit ResultError(AAX_Result inResult);
  AAX_Result Result() const { return mResult; }

private:
  AAX_Result mResult;
};

} // namespace Exception
} // namespace AAX
