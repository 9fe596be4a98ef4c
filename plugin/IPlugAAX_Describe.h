#pragma once

#include "AAX.h"

class AAX_ICollection;

namespace murvdescribe {

// GetEffectDescriptions for another channel I/O string than the configured
// one (tests reach the side-chain walk through it). The string may declare at
// most as many configurations as the code table has codes for; a further
// configuration fails with AAX_ERROR_INVALID_ARGUMENT.
AAX_Result DescribeEffect(AAX_ICollection* outCollection, const char* channelIO);

} // namespace murvdescribe
