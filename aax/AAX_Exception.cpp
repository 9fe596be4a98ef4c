/*
 * what() comes from AAX_ResultText, so it carries the name and number.
 */
#include "AAX_Exception.h"

#include "AAX_Errors.h"

namespace AAX {
namespace Exception {

ResultError::ResultError(AAX_Result inResult) : Any(AAX_ResultText(inResult)), mResult(inResult) {}

} // namespace Exception
} // namespace AAX
