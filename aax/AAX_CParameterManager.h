#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IParameter.h"

class AAX_IAutomationDelegate;

// The host parameters of one instance, in the order they were added (the index
// order the host sees). Owns them.
class AAX_CParameterManager {
public:
  AAX_CParameterManager() = default;
  // Deletes the parameters without telling the host, whose automation may be
  // gone by then; RemoveAllParameters tells it.
  ~AAX_CParameterManager() = default;
  AAX_CParameterManager(const AAX_CParameterManager&) = delete;
  AAX_CParameterManager& operator=(const AAX_CParameterManager&) = delete;

  // The host's automation; every parameter added from now on gets it, and the
  // automatable ones are registered with it.
  void Initialize(AAX_IAutomationDelegate* inAutomationDelegate);

  int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }

  // Takes ownership in every case. A null parameter gives AAX_ERROR_NULL_OBJECT;
  // an identifier already in use gives AAX_ERROR_INVALID_PARAMETER_ID and the
  // new parameter is deleted.
  AAX_Result AddParameter(AAX_IParameter* inParameter);
  // Unregister automatable parameters from the host's automation.
  void RemoveParameterByID(AAX_CParamID inIdentifier);
  void RemoveAllParameters();

  // Null when no parameter has the identifier (or it is null).
  AAX_IParameter* GetParameterByID(AAX_CParamID inIdentifier);
  const AAX_IParameter* GetParameterByID(AAX_CParamID inIdentifier) const;
  // Null for an index outside 0 .. NumParameters() - 1.
  AAX_IParameter* GetParameter(int32_t inIndex);
  const AAX_IParameter* GetParameter(int32_t inIndex) const;
  // -1 when no parameter has the identifier.
  int32_t GetParameterIndex(AAX_CParamID inIdentifier) const;

private:
  AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
  std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
};
