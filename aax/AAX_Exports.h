#pragma once

#include <cstdint>

#include "AAX.h"

class AAX_ICollection;
class AAX_IACFHost;
class AAX_IACFPluginDefinition;

// Defined by the plug-in: declares its effects into the collection and
// answers a result code. Called once for every registration.
AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

// Wraps the host's collection, runs GetEffectDescriptions and checks its
// result (AAX_CheckedResult). A failure is traced, raised as
// AAX::Exception::ResultError, caught here, traced as "AAXRegisterPlugin
// exception caught: %s" and answered; no definition is handed over then. On
// success the collection's plug-in definition goes to *outDefinition; when
// there is none the answer is AAX_ERROR_NULL_OBJECT.
AAX_Result AAXRegisterPlugin(AAX_IACFHost* inHost, AAX_IACFPluginDefinition** outDefinition);

// The version of this library, answered by ACFGetSDKVersion.
constexpr uint64_t AAX_kSDKVersion = 0x0001000000000000ull;

#define AAX_EXPORT __attribute__((visibility("default")))

// The module's entry points, the only symbols a deliverable exports. They live
// in the object library murv_aax_entry (aax/AAX_Exports.cpp), which a
// deliverable links so that they are kept. Each takes the host as the module
// sees it.
extern "C" {
// Sets the host for traces and assertions (AAX_CHostServices).
AAX_EXPORT AAX_Result ACFStartup(AAX_IACFHost* inHost);
// Registration: see AAXRegisterPlugin.
AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_IACFHost* inHost,
                                        AAX_IACFPluginDefinition** outDefinition);
// The module registers no further components: *outComponent = null,
// AAX_ERROR_UNIMPLEMENTED.
AAX_EXPORT AAX_Result ACFRegisterComponent(AAX_IACFHost* inHost, uint32_t inIndex,
                                           void** outComponent);
// Instances are made through the creation functions of the description, not
// through class factories: *outFactory = null, AAX_ERROR_UNIMPLEMENTED.
AAX_EXPORT AAX_Result ACFGetClassFactory(AAX_IACFHost* inHost, AAX_CTypeID inClassID,
                                         void** outFactory);
// AAX_SUCCESS when no object made by the module is alive any more, else 1.
AAX_EXPORT AAX_Result ACFCanUnloadNow(AAX_IACFHost* inHost);
// Forgets the host.
AAX_EXPORT AAX_Result ACFShutdown(AAX_IACFHost* inHost);
AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* outVersion);
}

// Types of the entry points, for a host that looks them up.
typedef AAX_Result (*ACFStartupProc)(AAX_IACFHost*);
typedef AAX_Result (*ACFRegisterPluginProc)(AAX_IACFHost*, AAX_IACFPluginDefinition**);
typedef AAX_Result (*ACFRegisterComponentProc)(AAX_IACFHost*, uint32_t, void**);
typedef AAX_Result (*ACFGetClassFactoryProc)(AAX_IACFHost*, AAX_CTypeID, void**);
typedef AAX_Result (*ACFCanUnloadNowProc)(AAX_IACFHost*);
typedef AAX_Result (*ACFShutdownProc)(AAX_IACFHost*);
typedef AAX_Result (*ACFGetSDKVersionProc)(uint64_t*);
