#pragma once

#include <cstdint>
#include <string>

#include "AAX.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterManager.h"
#include "AAX_Errors.h"
#include "AAX_IACFUnknown.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

// Base class of a plug-in's effect parameters. It answers the host from its
// parameter manager and keeps the change count. A plug-in adds its parameters
// in EffectInit and overrides what it needs (chunks, updates, field data).
//
// Without overrides the instance keeps its state in one chunk,
// AAX_kDefaultChunkID, holding each parameter's identifier (zero-terminated)
// and normalised value (8-byte little-endian double) in index order.
class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown {
public:
  static constexpr AAX_CTypeID AAX_kDefaultChunkID = AAX_FourCC("prms");

  AAX_CEffectParameters();
  ~AAX_CEffectParameters() override;

  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }

  // Stores the controller and automation delegate, hands the delegate to the
  // parameter manager and runs EffectInit, whose result it answers.
  // A null controller: AAX_ERROR_NULL_OBJECT, nothing stored.
  AAX_Result Initialize(AAX_IController* inController,
                        AAX_IAutomationDelegate* inAutomationDelegate) override;
  // Removes every parameter and forgets controller and delegate.
  AAX_Result Uninitialize() override;

  AAX_Result GetNumberOfParameters(int32_t* outNumParameters) const override;
  AAX_Result GetMasterBypassParameter(std::string* outIdentifier) const override;
  AAX_Result GetParameterIndex(AAX_CParamID inIdentifier, int32_t* outIndex) const override;
  AAX_Result GetParameterIDFromIndex(int32_t inIndex, std::string* outIdentifier) const override;
  AAX_Result GetParameterName(AAX_CParamID inIdentifier, std::string* outName) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID inIdentifier,
                                       AAX_CBoolean* outAutomatable) const override;
  AAX_Result GetParameterNumberOfSteps(AAX_CParamID inIdentifier,
                                       int32_t* outNumSteps) const override;
  AAX_Result GetParameterType(AAX_CParamID inIdentifier,
                              AAX_EParameterType* outType) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID inIdentifier,
                                         double* outValue) const override;
  AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier,
                                                double* outValue) const override;
  AAX_Result GetParameterValueString(AAX_CParamID inIdentifier, std::string* outText,
                                     int32_t inMaxLength) const override;
  AAX_Result GetParameterStringFromValue(AAX_CParamID inIdentifier, double inValue,
                                         std::string* outText, int32_t inMaxLength) const override;
  AAX_Result GetParameterValueFromString(AAX_CParamID inIdentifier, double* outValue,
                                         const std::string& inText) const override;

  // The parameter takes the value through its taper to its real form and back;
  // then either it posts it to the host (touch, set-value request, release),
  // when the host has connected it to automation, or it takes it at once (no
  // update, no change count).
  AAX_Result SetParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue) override;
  // Default: the parameter takes the value, the packet dispatcher marks the
  // identifier and the change count rises by one.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID inIdentifier, double inValue,
                                            AAX_EUpdateSource inSource) override;
  // The change count; 0 should it ever be negative.
  AAX_Result GetNumberOfChanges(int32_t* outNumChanges) const override;

  // Always 1.
  AAX_Result GetNumberOfChunks(int32_t* outNumChunks) const override;
  // Index 0: AAX_kDefaultChunkID; any other index: 0 and AAX_ERROR_INVALID_CHUNK_INDEX.
  AAX_Result GetChunkIDFromIndex(int32_t inIndex, AAX_CTypeID* outChunkID) const override;
  // Other identifiers than AAX_kDefaultChunkID: size 0, AAX_ERROR_INVALID_CHUNK_ID.
  AAX_Result GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const override;
  AAX_Result GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* ioChunk) const override;
  // Restores what it finds (unknown identifiers and a cut-off tail are skipped)
  // as updates with AAX_eUpdateSource_Chunk.
  AAX_Result SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* inChunk,
                                AAX_CBoolean* outIsEqual) const override;

  // Default: zeroes the block.
  AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* ioData,
                            uint32_t inDataSize) const override;
  // Default: the packet dispatcher hands on (clears) its change marks.
  AAX_Result GenerateCoefficients() override;
  AAX_Result TimerWakeup() override { return AAX_SUCCESS; }
  AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override {
    return AAX_SUCCESS;
  }

  // The host's controller and automation; null before Initialize and after
  // Uninitialize.
  AAX_IController* Controller() const { return mController; }
  AAX_IAutomationDelegate* AutomationDelegate() const { return mAutomationDelegate; }
  AAX_CParameterManager& ParameterManager() { return mParameterManager; }
  const AAX_CParameterManager& ParameterManager() const { return mParameterManager; }
  AAX_CPacketDispatcher& PacketDispatcher() { return mPacketDispatcher; }

protected:
  // Runs at the end of Initialize: add the parameters here.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  // Raises the change count by one (from the largest value back to 0).
  void IncrementChangeCount();

  AAX_IController* mController = nullptr;
  AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
  AAX_CParameterManager mParameterManager;
  AAX_CPacketDispatcher mPacketDispatcher;
  int32_t mNumPlugInChanges = 0;
};
