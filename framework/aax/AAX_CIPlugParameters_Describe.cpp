// The description side of the framework's AAX layer: one processing component
// per setup record. Kept apart from the rest of AAX_CIPlugParameters so that
// only a module that describes itself links the render callback.

#include "AAX_CIPlugParameters.h"

#include "AAX_CheckedResult.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

namespace iplug {

namespace {

constexpr uint32_t kAllMIDIChannels = 0xFFFF;

#define IPLUG_RENDER_FIELD(member) AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, member)

// A record the render context cannot hold, or a request without its data.
bool IsDescribable(const AAX_SIPlugSetupInfo& setup) {
  // Each count below bounds a loop that adds i to a field index of the render context, so it must
  // lie between 0 and its maximum; with a count of 3 and a maximum of 2 the record is refused.
  if (setup.mNumAuxOutputStems < 0 ||
      setup.mNumAuxOutputStems > AAX_SIPlugSetupInfo::kMaxAuxOutputStems)
    return false;
  if (setup.mNumAdditionalInputMIDINodes < 0 ||
      setup.mNumAdditionalInputMIDINodes > AAX_SIPlugSetupInfo::kMaxAdditionalInputMIDINodes)
    return false;
  // A positive meter count needs its ID array, but zero meters with a null array still passes.
  if (setup.mNumMeters < 0 || (setup.mNumMeters > 0 && !setup.mMeterIDs)) return false;
  return true;
}

// The result of each AddMIDINode call is assigned to err. Extra input nodes are declared only when
// mNeedsInputMIDI is set, and they reuse the main input's name and channel mask.
void DeclareMIDINodes(AAX_IComponentDescriptor& comp, const AAX_SIPlugSetupInfo& setup,
                      AAX_CheckedResult& err) {
  if (setup.mNeedsTransport)
    err = comp.AddMIDINode(IPLUG_RENDER_FIELD(mTransportNode), AAX_eMIDINodeType_Transport,
                           setup.mTransportName, kAllMIDIChannels);
  if (setup.mNeedsInputMIDI) {
    err = comp.AddMIDINode(IPLUG_RENDER_FIELD(mInputNode), AAX_eMIDINodeType_LocalInput,
                           setup.mInputMIDINodeName, setup.mInputMIDIChannelMask);
    // Extra node i takes the field index of mAdditionalInputNodes plus i, so two extra nodes take
    // that index and the next one.
    for (int i = 0; i < setup.mNumAdditionalInputMIDINodes; ++i)
      err = comp.AddMIDINode(IPLUG_RENDER_FIELD(mAdditionalInputNodes) + i,
                             AAX_eMIDINodeType_LocalInput, setup.mInputMIDINodeName,
                             setup.mInputMIDIChannelMask);
  }
  if (setup.mNeedsOutputMIDI)
    err = comp.AddMIDINode(IPLUG_RENDER_FIELD(mOutputNode), AAX_eMIDINodeType_LocalOutput,
                           setup.mOutputMIDINodeName, setup.mOutputMIDIChannelMask);
  if (setup.mNeedsGlobalMIDI)
    err = comp.AddMIDINode(IPLUG_RENDER_FIELD(mGlobalNode), AAX_eMIDINodeType_Global,
                           setup.mGlobalMIDINodeName, setup.mGlobalMIDIEventMask);
}

// Each value is widened to AAX_CPropertyValue, and the call's result goes into err like every
// other step.
void AddProperty(AAX_IPropertyMap& props, AAX_EProperty property, uint32_t value,
                 AAX_CheckedResult& err) {
  err = props.AddProperty(property, static_cast<AAX_CPropertyValue>(value));
}

// The IDs, stem formats, latency, bypass and transport flags are always added. The AudioSuite ID,
// hybrid formats, side chain, client GUI and property 304 are added only when the record asks for
// them.
void DeclareProperties(AAX_IPropertyMap& props, const AAX_SIPlugSetupInfo& setup,
                       AAX_CheckedResult& err) {
  AddProperty(props, AAX_eProperty_ManufacturerID, setup.mManufacturerID, err);
  AddProperty(props, AAX_eProperty_ProductID, setup.mProductID, err);
  AddProperty(props, AAX_eProperty_PlugInID_Native, setup.mPluginID, err);
  if (setup.mAudioSuiteID != AAX_kNoCode)
    AddProperty(props, AAX_eProperty_PlugInID_AudioSuite, setup.mAudioSuiteID, err);
  AddProperty(props, AAX_eProperty_InputStemFormat, setup.mInputStemFormat, err);
  AddProperty(props, AAX_eProperty_OutputStemFormat, setup.mOutputStemFormat, err);
  if (setup.mHybridInputStemFormat != AAX_eStemFormat_None)
    AddProperty(props, AAX_eProperty_HybridInputStemFormat, setup.mHybridInputStemFormat, err);
  if (setup.mHybridOutputStemFormat != AAX_eStemFormat_None)
    AddProperty(props, AAX_eProperty_HybridOutputStemFormat, setup.mHybridOutputStemFormat, err);
  // A side chain is always declared as mono, whatever the main stem formats are.
  if (setup.mWantsSideChain)
    AddProperty(props, AAX_eProperty_SideChainStemFormat, AAX_eStemFormat_Mono, err);
  // The latency is written as unsigned, so the record's value is cast before it is stored.
  AddProperty(props, AAX_eProperty_LatencyContribution, static_cast<uint32_t>(setup.mLatency), err);
  AddProperty(props, AAX_eProperty_CanBypass, setup.mCanBypass ? 1u : 0u, err);
  AddProperty(props, AAX_eProperty_UsesTransport, setup.mNeedsTransport ? 1u : 0u, err);
  if (setup.mUseHostGeneratedGUI) AddProperty(props, AAX_eProperty_UsesClientGUI, 1u, err);
  if (!setup.mOmitHostProperty304) AddProperty(props, AAX_eProperty_HostProperty304, 0u, err);
}

} // namespace

// Builds one processing component from the setup record. The component gets audio ports, MIDI
// nodes, an optional side chain, meters, aux stems and the private block, then its property map
// and render callback, and is finally added to desc.
AAX_Result AAX_CIPlugParameters::StaticDescribe(AAX_IEffectDescriptor* desc,
                                                const AAX_SIPlugSetupInfo& setup) {
  // The result of every step below is assigned to err in turn.
  AAX_CheckedResult err;
  if (!desc) err = AAX_ERROR_NULL_OBJECT;
  if (!IsDescribable(setup)) err = AAX_ERROR_INVALID_ARGUMENT;

  AAX_IComponentDescriptor* comp = desc->NewComponentDescriptor();
  if (!comp) err = AAX_ERROR_NULL_OBJECT;

  err = comp->AddAudioIn(IPLUG_RENDER_FIELD(mAudioInputs));
  err = comp->AddAudioOut(IPLUG_RENDER_FIELD(mAudioOutputs));
  err = comp->AddAudioBufferLength(IPLUG_RENDER_FIELD(mNumSamples));
  err = comp->AddClock(IPLUG_RENDER_FIELD(mClock));
  DeclareMIDINodes(*comp, setup, err);
  if (setup.mWantsSideChain) err = comp->AddSideChainIn(IPLUG_RENDER_FIELD(mSideChainChannel));
  if (setup.mNumMeters > 0)
    err = comp->AddMeters(IPLUG_RENDER_FIELD(mMeters), setup.mMeterIDs,
                          static_cast<uint32_t>(setup.mNumMeters));
  // A null stem name is replaced by an empty string, and the stem format is passed as int32_t.
  for (int i = 0; i < setup.mNumAuxOutputStems; ++i) {
    const char* name = setup.mAuxOutputStemNames[i] ? setup.mAuxOutputStemNames[i] : "";
    err = comp->AddAuxOutputStem(IPLUG_RENDER_FIELD(mAuxOutputs) + i,
                                 static_cast<int32_t>(setup.mAuxOutputStemFormats[i]), name);
  }
  // The render callback finds its instance through this block.
  err = comp->AddPrivateData(IPLUG_RENDER_FIELD(mPrivateData), sizeof(AAX_SIPlugPrivateData));

  // The property map must be filled before AddProcessProc_Native, which registers the callback
  // together with it.
  AAX_IPropertyMap* props = comp->NewPropertyMap();
  if (!props) err = AAX_ERROR_NULL_OBJECT;
  DeclareProperties(*props, setup, err);

  // StaticRenderAudio is the callback registered for this component, and it finds each instance
  // through the private block declared above.
  err = comp->AddProcessProc_Native(StaticRenderAudio, props);
  // The component is handed to the effect only after all its ports and properties are declared.
  err = desc->AddComponent(comp);
  return AAX_SUCCESS;
}

#undef IPLUG_RENDER_FIELD

} // namespace iplug
