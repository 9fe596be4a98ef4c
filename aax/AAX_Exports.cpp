// The module's entry points and the registration routine. Built as the object
// library murv_aax_entry so that a deliverable keeps every entry point.

#include "AAX_Exports.h"

#include <exception>

#include "AAX_CHostServices.h"
#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFUnknown.h"
#include "AAX_VCollection.h"

AAX_Result AAXRegisterPlugin(AAX_IACFHost* inHost, AAX_IACFPluginDefinition** outDefinition) {
  if (!outDefinition) return AAX_ERROR_NULL_OBJECT;
  *outDefinition = nullptr;
  // The host is set before the plug-in's descriptions run, so their traces and the trace of a
  // thrown result reach it.
  AAX_CHostServices::Set(inHost);
  // Handlers run from most to least specific: a ResultError hands back its own code, and any other
  // exception becomes AAX_ERROR_UNKNOWN_EXCEPTION.
  try {
    AAX_VCollection collection(inHost);
    AAX_CheckedResult result;
    // Assigning to AAX_CheckedResult throws ResultError for any result other than AAX_SUCCESS, so
    // a failing GetEffectDescriptions jumps to the first handler.
    result = GetEffectDescriptions(&collection);
    AAX_IACFPluginDefinition* definition = collection.GetPluginDefinition();
    if (!definition) return AAX_ERROR_NULL_OBJECT;
    *outDefinition = definition;
    return AAX_SUCCESS;
  } catch (const AAX::Exception::ResultError& error) {
    AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal,
                             "AAXRegisterPlugin exception caught: %s", error.what());
    return error.Result();
  } catch (const std::exception& error) {
    AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal,
                             "AAXRegisterPlugin exception caught: %s", error.what());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  } catch (...) {
    // There is no exception object here, so the trace shows the code's own text,
    // "AAX_ERROR_UNKNOWN_EXCEPTION (-20022)".
    AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal,
                             "AAXRegisterPlugin exception caught: %s",
                             AAX_ResultText(AAX_ERROR_UNKNOWN_EXCEPTION).c_str());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}

extern "C" {

AAX_EXPORT AAX_Result ACFStartup(AAX_IACFHost* inHost) {
  AAX_CHostServices::Set(inHost);
  return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_IACFHost* inHost,
                                        AAX_IACFPluginDefinition** outDefinition) {
  return AAXRegisterPlugin(inHost, outDefinition);
}

AAX_EXPORT AAX_Result ACFRegisterComponent(AAX_IACFHost*, uint32_t, void** outComponent) {
  if (outComponent) *outComponent = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_EXPORT AAX_Result ACFGetClassFactory(AAX_IACFHost*, AAX_CTypeID, void** outFactory) {
  if (outFactory) *outFactory = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_EXPORT AAX_Result ACFCanUnloadNow(AAX_IACFHost*) {
  // 1 lies outside the AAX_EError codes, which are 0 or negative, so it cannot be mistaken for
  // success or for a named error.
  return CACFUnknown::LiveObjectCount() == 0 ? AAX_SUCCESS : 1;
}

AAX_EXPORT AAX_Result ACFShutdown(AAX_IACFHost*) {
  // After this, AAX_CHostServices holds no host until ACFStartup or a registration sets one again.
  AAX_CHostServices::Set(nullptr);
  return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* outVersion) {
  if (!outVersion) return AAX_ERROR_NULL_OBJECT;
  *outVersion = AAX_kSDKVersion;
  return AAX_SUCCESS;
}

} // extern "C"
