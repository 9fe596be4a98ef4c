#pragma once

#include <cstdint>
#include <string>

#include "AAX.h"
#include "AAX_IACFUnknown.h"
#include "AAX_SPlugInChunk.h"

class AAX_IController;
class AAX_IAutomationDelegate;

// The host's view of one effect instance: made by the creation function with
// creator id 0 (AAX_eProcPtrID_Create_EffectParameters), initialised, used,
// uninitialised and finally released (IACFUnknown::Release).
//
// Texts come back in std::string out-parameters (host and plug-in are built by
// the same compiler). Every call answers an AAX result code; an unknown
// parameter identifier answers AAX_ERROR_INVALID_PARAMETER_ID, a null
// out-pointer AAX_ERROR_NULL_OBJECT.
class AAX_IEffectParameters : public IACFUnknown {
public:
  // The host's controller and automation for this instance; both stay valid
  // until Uninitialize. inAutomationDelegate may be null (no automation).
  virtual AAX_Result Initialize(AAX_IController* inController,
                                AAX_IAutomationDelegate* inAutomationDelegate) = 0;
  virtual AAX_Result Uninitialize() = 0;

  // Parameters.
  virtual AAX_Result GetNumberOfParameters(int32_t* outNumParameters) const = 0;
  // The identifier of the parameter that bypasses the whole effect; empty when
  // the effect names none.
  virtual AAX_Result GetMasterBypassParameter(std::string* outIdentifier) const = 0;
  virtual AAX_Result GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t inIndex, std::string* outIdentifier) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID inIdentifier, std::string* outName) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID inIdentifier,
                                               AAX_CBoolean* outAutomatable) const = 0;
  virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID inIdentifier,
                                               int32_t* outNumSteps) const = 0;
  virtual AAX_Result GetParameterType(AAX_CParamID inIdentifier,
                                      AAX_EParameterType* outType) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID inIdentifier,
                                                 double* outValue) const = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier,
                                                        double* outValue) const = 0;
  // inMaxLength 0: no limit.
  virtual AAX_Result GetParameterValueString(AAX_CParamID inIdentifier, std::string* outText,
                                             int32_t inMaxLength) const = 0;
  virtual AAX_Result GetParameterStringFromValue(AAX_CParamID inIdentifier, double inValue,
                                                 std::string* outText,
                                                 int32_t inMaxLength) const = 0;
  virtual AAX_Result GetParameterValueFromString(AAX_CParamID inIdentifier, double* outValue,
                                                 const std::string& inText) const = 0;
  // A change that the plug-in side asks for (see AAX_IParameter).
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) = 0;
  // A change that the host decided on (automation, or its answer to a request).
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                                    AAX_EUpdateSource inSource) = 0;
  // How many parameter changes and restores the instance has seen.
  virtual AAX_Result GetNumberOfChanges(int32_t* outNumChanges) const = 0;

  // State chunks.
  virtual AAX_Result GetNumberOfChunks(int32_t* outNumChunks) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const = 0;
  // Bytes of data (the header not included).
  virtual AAX_Result GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const = 0;
  // ioChunk has room for the size that GetChunkSize gave.
  virtual AAX_Result GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* ioChunk) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) = 0;
  virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* inChunk,
                                        AAX_CBoolean* outIsEqual) const = 0;

  // Rendering support.
  // A private-data field of the render context (AddPrivateData): the host hands
  // the zeroed block to the instance, which fills it.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* ioData,
                                    uint32_t inDataSize) const = 0;
  // Called by the host outside rendering to hand on pending changes.
  virtual AAX_Result GenerateCoefficients() = 0;
  virtual AAX_Result TimerWakeup() = 0;
  virtual AAX_Result NotificationReceived(AAX_CTypeID inNotificationType, const void* inData,
                                          uint32_t inDataSize) = 0;
};

// The creation function registered under AAX_eProcPtrID_Create_EffectParameters.
typedef AAX_IEffectParameters* (*AAX_CEffectParametersCreateProc)();
