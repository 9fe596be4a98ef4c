// A small effect built like a deliverable, for testing the host library and
// the registration path: one gain parameter, one on/off parameter and a
// master bypass, a render callback, the library's default chunk, and an
// editor that attaches a plain child view.
//
// MURV_FAKE_DESCRIPTION picks how the description behaves:
//   (unset)   declares everything and answers 0
//   "fail"    declares nothing and answers AAX_ERROR_INVALID_CHUNK_ID
//   "throw"   a component step fails inside AAX_CheckedResult
//   "noeffect" declares a descriptor but adds no effect, answers 0
//   "aux", "meters", "dataport", "sidechain", "samplerate", "midiinput"
//             declares everything and one field more of that kind, which the
//             render callback leaves alone

#include <cstdlib>
#include <cstring>
#include <string>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CEffectGUI.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "AAX_CheckedResult.h"
#include "AAX_Exports.h"
#include "AAX_ICollection.h"
#include "AAX_IMIDINode.h"
#include "HostWindow.h"

namespace {

// FakePrivateData holds a FakeEffect pointer before the class is defined.
class FakeEffect;

// ResetFieldData fills this with the instance pointer, which is how the free RenderAudio callback
// reaches the instance.
struct FakePrivateData {
  FakeEffect* effect;
};

// The render context the component declares. AAX_FIELD_INDEX gives each member's field number, and
// DeclareExtraField's index assumes every member is pointer-sized, so a new member must keep that
// and be declared in DescribeComponent.
struct FakeRenderInfo {
  float** inputs;
  float** outputs;
  int32_t* frames;
  AAX_CTimestamp* clock;
  AAX_IMIDINode* transport;
  FakePrivateData* privateData;
};

class FakeEffect : public AAX_CEffectParameters {
public:
  static AAX_IEffectParameters* Create() { return new FakeEffect(); }

  // Only the private-data field with exactly the FakePrivateData size is filled here; any other
  // field or size goes to the base class.
  AAX_Result ResetFieldData(AAX_CFieldIndex index, void* data, uint32_t size) const override {
    if (index == AAX_FIELD_INDEX(FakeRenderInfo, privateData) && size == sizeof(FakePrivateData)) {
      static_cast<FakePrivateData*>(data)->effect = const_cast<FakeEffect*>(this);
      return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::ResetFieldData(index, data, size);
  }

  // Parameters are read on every block. With bypass on or the switch off the input is copied
  // through; otherwise it is multiplied by the gain. Inputs and outputs share mChannels because
  // DescribeComponent gives both the same stem format.
  void Render(FakeRenderInfo& info) const {
    bool bypass = false, on = true;
    double gain = 1.0;
    mBypass->GetValueAsBool(&bypass);
    mOn->GetValueAsBool(&on);
    mGain->GetValueAsDouble(&gain);
    const int32_t channels = mChannels;
    for (int32_t c = 0; c < channels; ++c) {
      for (int32_t i = 0; i < *info.frames; ++i) {
        const float in = info.inputs[c][i];
        info.outputs[c][i] = bypass || !on ? in : static_cast<float>(in * gain);
      }
    }
  }

protected:
  // The channel count comes from the host's input stem. Gain runs 0..4 with 1 as default and an
  // "x" suffix, and On is an integer 0 or 1. The parameters are added in bypass, gain, on order.
  AAX_Result EffectInit() override {
    AAX_EStemFormat input = AAX_eStemFormat_None;
    Controller()->GetInputStemFormat(&input);
    mChannels = AAX_STEM_FORMAT_CHANNEL_COUNT(input);
    mBypass =
        new AAX_CParameter<bool>("", "Master Bypass", false, AAX_CLinearTaperDelegate<bool, 0>(),
                                 AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    mGain = new AAX_CParameter<double>(
        "1", "Gain", 1.0, AAX_CLinearTaperDelegate<double, 0>(0.0, 4.0),
        AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double>(), "x"));
    mOn = new AAX_CParameter<int32_t>("2", "On", 1, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                      AAX_CNumberDisplayDelegate<int32_t, 0>());
    mParameterManager.AddParameter(mBypass);
    mParameterManager.AddParameter(mGain);
    mParameterManager.AddParameter(mOn);
    return AAX_SUCCESS;
  }

private:
  // mChannels stays 0 until EffectInit, so a render before it writes nothing.
  int32_t mChannels = 0;
  AAX_IParameter* mBypass = nullptr;
  AAX_IParameter* mGain = nullptr;
  AAX_IParameter* mOn = nullptr;
};

// The host passes an array of instance pointers and its end. Each entry's private data leads to
// the effect that renders it.
void RenderAudio(FakeRenderInfo* const instancesBegin[], const void* instancesEnd) {
  for (FakeRenderInfo* const* instance = instancesBegin; instance != instancesEnd; ++instance)
    (*instance)->privateData->effect->Render(**instance);
}

// The child view has a fixed 200 by 100 pixel size. ReadFrame fills each row with one byte value,
// stepping by stride, which may exceed 200 * 4 bytes.
class FakeChild : public hostwindow::HostChildView {
public:
  int PixelWidth() const override { return 200; }
  int PixelHeight() const override { return 100; }
  void ReadFrame(uint8_t* rgba, int stride) override {
    for (int y = 0; y < PixelHeight(); ++y)
      std::memset(rgba + y * stride, 0x80, static_cast<size_t>(PixelWidth()) * 4);
  }
  void AdvanceClock(double) override {}
  void MouseDown(float, float, uint32_t) override {}
  void MouseDrag(float, float, uint32_t) override {}
  void MouseUp(float, float, uint32_t) override {}
  void MouseDoubleClick(float, float, uint32_t) override {}
  void MouseOver(float, float, uint32_t) override {}
  void MouseWheel(float, float, float, uint32_t) override {}
  void RemovedFromParent() override {}
  void DisplayDensityChanged(float) override {}
};

class FakeGUI : public AAX_CEffectGUI {
public:
  static AAX_IEffectGUI* Create() { return new FakeGUI(); }

  // A null pointer gets AAX_ERROR_NULL_OBJECT, and nothing is written.
  AAX_Result GetViewSize(AAX_Point* size) const override {
    if (!size) return AAX_ERROR_NULL_OBJECT;
    *size = AAX_Point(100.0f, 200.0f);
    return AAX_SUCCESS;
  }

protected:
  // The container pointer is taken to be a hostwindow parent view, and the child is attached only
  // when there is one.
  void CreateViewContainer() override {
    mParent = static_cast<hostwindow::HostParentView*>(GetViewContainerPtr());
    if (mParent) mParent->AttachChild(&mChild);
  }
  // The parent is cleared after detaching, so a second delete does nothing.
  void DeleteViewContainer() override {
    if (mParent) mParent->DetachChild(&mChild);
    mParent = nullptr;
  }

private:
  FakeChild mChild;
  hostwindow::HostParentView* mParent = nullptr;
};

// Declares the field that `mode` adds after the render context's own, if any.
void DeclareExtraField(AAX_IComponentDescriptor& component, const std::string& mode,
                       AAX_CheckedResult& err) {
  // With every member pointer-sized this is the member count, 6, the first index after the
  // context's own fields.
  constexpr AAX_CFieldIndex extra = sizeof(FakeRenderInfo) / sizeof(void*);
  static const AAX_CTypeID meterIDs[] = {AAX_FourCC("MtIn"), AAX_FourCC("MtOt")};
  // An unknown mode, including the empty one, declares nothing and leaves err untouched.
  if (mode == "aux")
    err = component.AddAuxOutputStem(extra, static_cast<int32_t>(AAX_eStemFormat_Stereo), "Aux");
  else if (mode == "meters")
    err = component.AddMeters(extra, meterIDs, 2);
  else if (mode == "dataport")
    err = component.AddDataInPort(extra, 16);
  else if (mode == "sidechain")
    err = component.AddSideChainIn(extra);
  else if (mode == "samplerate")
    err = component.AddSampleRate(extra);
  else if (mode == "midiinput")
    err = component.AddMIDINode(extra, AAX_eMIDINodeType_LocalInput, "In", 0x0001);
}

// Each assignment to the AAX_CheckedResult throws on a failing result. In "throw" mode the -1
// field index makes AddAudioIn fail, so the exception leaves this function and
// GetEffectDescriptions.
void DescribeComponent(AAX_IEffectDescriptor& effect, AAX_EStemFormat stem, AAX_CTypeID code,
                       const std::string& mode) {
  const bool failing = mode == "throw";
  AAX_CheckedResult err;
  AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
  if (!component) throw AAX::Exception::ResultError(AAX_ERROR_NULL_OBJECT);
  err = component->AddAudioIn(failing ? -1 : AAX_FIELD_INDEX(FakeRenderInfo, inputs));
  err = component->AddAudioOut(AAX_FIELD_INDEX(FakeRenderInfo, outputs));
  err = component->AddAudioBufferLength(AAX_FIELD_INDEX(FakeRenderInfo, frames));
  err = component->AddClock(AAX_FIELD_INDEX(FakeRenderInfo, clock));
  err = component->AddMIDINode(AAX_FIELD_INDEX(FakeRenderInfo, transport),
                               AAX_eMIDINodeType_Transport, "Transport", 0xFFFF);
  err = component->AddPrivateData(AAX_FIELD_INDEX(FakeRenderInfo, privateData),
                                  sizeof(FakePrivateData));
  DeclareExtraField(*component, mode, err);
  // The input and output stems are the same, which Render depends on. The Native plug-in ID told
  // apart the mono and stereo variants.
  AAX_IPropertyMap* properties = component->NewPropertyMap();
  if (!properties) throw AAX::Exception::ResultError(AAX_ERROR_NULL_OBJECT);
  err = properties->AddProperty(AAX_eProperty_InputStemFormat, static_cast<int32_t>(stem));
  err = properties->AddProperty(AAX_eProperty_OutputStemFormat, static_cast<int32_t>(stem));
  err = properties->AddProperty(AAX_eProperty_ManufacturerID,
                                static_cast<int32_t>(AAX_FourCC("Fake")));
  err = properties->AddProperty(AAX_eProperty_ProductID, static_cast<int32_t>(AAX_FourCC("FkFx")));
  err = properties->AddProperty(AAX_eProperty_PlugInID_Native, static_cast<int32_t>(code));
  err = properties->AddProperty(AAX_eProperty_CanBypass, 1);
  err = component->AddProcessProc_Native(RenderAudio, properties);
  err = effect.AddComponent(component);
}

} // namespace

// "fail" returns before touching the collection. The results of the descriptor calls are OR-ed, so
// any nonzero one keeps the effect from being added, while "noeffect" skips adding even on
// success. The package name, manufacturer and version are set in every case that gets this far.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection) {
  const char* modeText = std::getenv("MURV_FAKE_DESCRIPTION");
  const std::string mode = modeText ? modeText : "";
  if (mode == "fail") return AAX_ERROR_INVALID_CHUNK_ID;
  AAX_IEffectDescriptor* effect = collection->NewDescriptor();
  if (!effect) return AAX_ERROR_NULL_OBJECT;
  AAX_Result result = effect->AddName("Fake Effect");
  result |= effect->AddName("Fake");
  result |= effect->AddCategory(AAX_ePlugInCategory_Harmonic);
  DescribeComponent(*effect, AAX_eStemFormat_Mono, AAX_FourCC("FkM1"), mode);
  DescribeComponent(*effect, AAX_eStemFormat_Stereo, AAX_FourCC("FkS1"),
                    mode == "throw" ? "" : mode);
  // The create functions are registered as untyped pointers, which the host later calls to make
  // the parameters and GUI objects.
  result |= effect->AddProcPtr(reinterpret_cast<void*>(&FakeEffect::Create),
                               AAX_eProcPtrID_Create_EffectParameters);
  result |= effect->AddProcPtr(reinterpret_cast<void*>(&FakeGUI::Create),
                               AAX_eProcPtrID_Create_EffectGUI);
  if (result == AAX_SUCCESS && mode != "noeffect")
    result = collection->AddEffect("com.example.fake", effect);
  collection->AddPackageName("Fake");
  collection->SetManufacturerName("Example Works");
  collection->SetPackageVersion(0x00010203);
  return result;
}
