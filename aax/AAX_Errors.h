#pragma once

#include <string>

#include "AAX.h"

// Result codes. Every code has its own value; 0 is success, errors are negative.
enum AAX_EError : int32_t {
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
  AAX_ERROR_UNIMPLEMENTED = -20009,
  AAX_ERROR_INVALID_PARAMETER_INDEX = -20010,
  AAX_ERROR_NOT_INITIALIZED = -20011,
  AAX_ERROR_NULL_COMPONENT = -20015,
  AAX_ERROR_PORT_ID_OUT_OF_RANGE = -20016,
  AAX_ERROR_DUPLICATE_EFFECT_ID = -20020,
  AAX_ERROR_INVALID_ARGUMENT = -20021,
  AAX_ERROR_UNKNOWN_EXCEPTION = -20022,
  AAX_ERROR_OUT_OF_MEMORY = -20023,
};

// The code's name, e.g. "AAX_ERROR_NULL_OBJECT"; "AAX_UNKNOWN_RESULT" for a
// value that has no name.
const char* AAX_ResultName(AAX_Result result);

// The name followed by the number in parentheses: "AAX_ERROR_NULL_OBJECT (-20004)".
std::string AAX_ResultText(AAX_Result result);
