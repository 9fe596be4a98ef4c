/*
 * Builds and drives one effect instance. Create checks the options and calls the effect's
 * parameter creator. It then initialises the effect with the host controller and automation,
 * builds the render context and runs the component's instance-init callback; the destructor undoes
 * these steps in reverse. Parameter and chunk calls pass through to the effect, and host changes
 * end with Idle, which feeds pending automation requests back as updates and wakes the timers. The
 * editor is made on first use and kept until the instance goes.
 */
#include "host/Instance.h"

#include "AAX_Errors.h"
#include "AAX_IEffectGUI.h"
#include "host/ChunkBuffer.h"
#include "host/HostError.h"

namespace murvhost {

namespace {

// A missing property gives AAX_eStemFormat_None; a present value passes through uint32_t before it
// becomes the enum.
AAX_EStemFormat StemFormat(const ComponentRecord& component, AAX_EProperty property) {
  const auto value = component.Property(property);
  return value ? static_cast<AAX_EStemFormat>(static_cast<uint32_t>(*value)) : AAX_eStemFormat_None;
}

// Zero when the component lacks the property, so the chunk header then carries 0 for that code.
AAX_CTypeID Code(const ComponentRecord& component, AAX_EProperty property) {
  const auto value = component.Property(property);
  return value ? static_cast<AAX_CTypeID>(*value) : 0;
}

std::string UnknownParameter(const std::string& id) {
  return "the effect has no parameter \"" + id + "\"";
}

} // namespace

// Takes the first match in declaration order: for components of 1→1, 2→2 and 2→2 channels, asking
// for 2 gives index 1.
std::optional<size_t> FindComponentForChannels(const EffectRecord& effect, int32_t channels) {
  for (size_t i = 0; i < effect.components.size(); ++i) {
    const ComponentRecord& component = effect.components[i];
    if (component.InputChannels() == channels && component.OutputChannels() == channels) return i;
  }
  return std::nullopt;
}

// Only the component index and sample rate are set, so the effect index stays 0 and every other
// check is left to Create.
std::unique_ptr<Instance> Instance::CreateForChannels(std::shared_ptr<PluginModule> module,
                                                      int32_t channels,
                                                      AAX_CSampleRate sampleRate) {
  if (!module) throw HostError("no plug-in is loaded");
  const std::optional<size_t> component = FindComponentForChannels(module->Effect(), channels);
  if (!component) {
    // Common counts get words: 1 gives "mono", 2 "stereo", 6 "6-channel".
    const std::string kind = channels == 1   ? "mono"
                             : channels == 2 ? "stereo"
                                             : std::to_string(channels) + "-channel";
    throw HostError("the effect has no " + kind + " component");
  }
  InstanceOptions options;
  options.component = *component;
  options.sampleRate = sampleRate;
  return Create(std::move(module), options);
}

// The effect and component records are copied, so the instance keeps them even when a later
// Register replaces the module's description.
Instance::Instance(std::shared_ptr<PluginModule> module, const EffectRecord& effect,
                   const ComponentRecord& component, AAX_CSampleRate sampleRate)
    : mModule(std::move(module)), mEffectRecord(effect), mComponent(component),
      mController(effect.effectID, sampleRate, StemFormat(component, AAX_eProperty_InputStemFormat),
                  StemFormat(component, AAX_eProperty_OutputStemFormat)) {}

std::unique_ptr<Instance> Instance::Create(std::shared_ptr<PluginModule> module,
                                           const InstanceOptions& options) {
  if (!module) throw HostError("no plug-in is loaded");
  const EffectRecord& effect = module->Effect(options.effect);
  if (options.component >= effect.components.size())
    throw HostError("the effect has no component number " + std::to_string(options.component + 1));
  // Written as a negated test so that a NaN rate, which fails every comparison, is refused too.
  if (!(options.sampleRate > 0.0f)) throw HostError("the sample rate must be above 0 Hz");
  const auto create = effect.procs.find(AAX_eProcPtrID_Create_EffectParameters);
  if (create == effect.procs.end()) throw HostError("the effect declares no creation function");

  // The unique_ptr owns the instance from here, so any throw below runs the destructor. It undoes
  // only what was made: a null mEffect, a false mInitialized or a null mContext each skip their
  // step.
  std::unique_ptr<Instance> instance(
      new Instance(module, effect, effect.components[options.component], options.sampleRate));
  // The procs table holds untyped pointers; the one under the parameters-create id is called as a
  // creator taking no arguments.
  instance->mEffect = reinterpret_cast<AAX_CEffectParametersCreateProc>(create->second)();
  if (!instance->mEffect) throw HostError("the effect's creation function made no instance");
  if (const AAX_Result result =
          instance->mEffect->Initialize(&instance->mController, &instance->mAutomation))
    throw HostError("the instance failed to initialise: " + AAX_ResultText(result));
  // Set before the render context is made, so a failure from here on still gets Uninitialize in
  // the destructor.
  instance->mInitialized = true;
  instance->mContext = std::make_unique<RenderContext>(instance->mComponent, *instance->mEffect);
  // The component's init callback sees the context only once the effect is initialised; the
  // destructor sends the matching RemovingInstance.
  if (instance->mComponent.instanceInitProc)
    instance->mComponent.instanceInitProc(instance->mContext->Context(),
                                          AAX_eComponentInstanceInitAction_AddingNewInstance);
  return instance;
}

// Teardown reverses Create. The editor goes first, while the effect it was made with still exists.
// The component then hears RemovingInstance while its context still lives, and the context goes
// next. The effect is uninitialised only if Initialize succeeded, and released in any case.
Instance::~Instance() {
  mEditor.reset();
  if (mContext && mComponent.instanceInitProc)
    mComponent.instanceInitProc(mContext->Context(),
                                AAX_eComponentInstanceInitAction_RemovingInstance);
  mContext.reset();
  if (mEffect) {
    if (mInitialized) mEffect->Uninitialize();
    mEffect->Release();
  }
}

// Indices whose identifier lookup fails are skipped, so the list can be shorter than the count. A
// failed count query leaves 0 and gives an empty list.
std::vector<std::string> Instance::ParameterIDs() const {
  std::vector<std::string> ids;
  int32_t count = 0;
  mEffect->GetNumberOfParameters(&count);
  for (int32_t i = 0; i < count; ++i) {
    std::string id;
    if (mEffect->GetParameterIDFromIndex(i, &id) == AAX_SUCCESS) ids.push_back(id);
  }
  return ids;
}

// Any failing result of the name lookup is reported as an unknown identifier.
std::string Instance::ParameterName(const std::string& id) const {
  std::string name;
  if (mEffect->GetParameterName(id.c_str(), &name) != AAX_SUCCESS)
    throw HostError(UnknownParameter(id));
  return name;
}

double Instance::NormalizedValue(const std::string& id) const {
  double value = 0.0;
  if (mEffect->GetParameterNormalizedValue(id.c_str(), &value) != AAX_SUCCESS)
    throw HostError(UnknownParameter(id));
  return value;
}

std::string Instance::ValueText(const std::string& id) const {
  std::string text;
  const AAX_Result result = mEffect->GetParameterValueString(id.c_str(), &text, 0);
  // Only AAX_ERROR_INVALID_PARAMETER_ID counts as unknown; other failures keep their own result
  // text.
  if (result == AAX_ERROR_INVALID_PARAMETER_ID) throw HostError(UnknownParameter(id));
  if (result != AAX_SUCCESS)
    throw HostError("the parameter \"" + id + "\" gives no value text: " + AAX_ResultText(result));
  return text;
}

// A linear, exact and case-sensitive search: with duplicate names, the identifier first in index
// order wins.
std::optional<std::string> Instance::FindParameterByName(const std::string& name) const {
  for (const std::string& id : ParameterIDs()) {
    std::string candidate;
    if (mEffect->GetParameterName(id.c_str(), &candidate) == AAX_SUCCESS && candidate == name)
      return id;
  }
  return std::nullopt;
}

// Idle runs even when the update fails, so requests the effect posted are still delivered and the
// timers still run; the caller gets the update's result, not Idle's count.
AAX_Result Instance::UpdateParameter(const std::string& id, double normalizedValue) {
  const AAX_Result result = mEffect->UpdateParameterNormalizedValue(id.c_str(), normalizedValue,
                                                                    AAX_eUpdateSource_Parameter);
  Idle();
  return result;
}

void Instance::Render(const float* const* inputs, float* const* outputs, int32_t frames) {
  mContext->Render(inputs, outputs, frames);
}

// Stops at the first failing call and returns its result, leaving ids with the identifiers read so
// far.
AAX_Result Instance::GetChunkIDs(std::vector<AAX_CTypeID>* ids) {
  if (!ids) return AAX_ERROR_NULL_OBJECT;
  ids->clear();
  int32_t count = 0;
  if (const AAX_Result result = mEffect->GetNumberOfChunks(&count)) return result;
  for (int32_t i = 0; i < count; ++i) {
    AAX_CTypeID id = 0;
    if (const AAX_Result result = mEffect->GetChunkIDFromIndex(i, &id)) return result;
    ids->push_back(id);
  }
  return AAX_SUCCESS;
}

AAX_Result Instance::GetChunk(AAX_CTypeID id, std::vector<char>* data) {
  if (!data) return AAX_ERROR_NULL_OBJECT;
  uint32_t size = 0;
  if (const AAX_Result result = mEffect->GetChunkSize(id, &size)) return result;
  // The buffer is sized from the size the effect reports, and the header is filled before
  // GetChunk. The three codes come from the component's properties, 0 for any that is absent.
  ChunkBuffer buffer(size);
  AAX_SPlugInChunk* chunk = buffer.Get();
  chunk->fSize = static_cast<int32_t>(size);
  chunk->fVersion = 1;
  chunk->fManID = Code(mComponent, AAX_eProperty_ManufacturerID);
  chunk->fProdID = Code(mComponent, AAX_eProperty_ProductID);
  chunk->fPlugID = Code(mComponent, AAX_eProperty_PlugInID_Native);
  chunk->fChunkID = id;
  if (const AAX_Result result = mEffect->GetChunk(id, chunk)) return result;
  // A false from Data is reported as an incorrect chunk size.
  if (!buffer.Data(data)) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  return AAX_SUCCESS;
}

AAX_Result Instance::SetChunk(AAX_CTypeID id, const std::vector<char>& data) {
  // Idle follows the restore whatever its result, delivering the changes the effect posted while
  // restoring.
  const ChunkBuffer buffer = ChunkBuffer::WithData(id, data);
  const AAX_Result result = mEffect->SetChunk(id, buffer.Get());
  Idle();
  return result;
}

AAX_Result Instance::CompareChunk(AAX_CTypeID id, const std::vector<char>& data, bool* equal) {
  if (!equal) return AAX_ERROR_NULL_OBJECT;
  const ChunkBuffer buffer = ChunkBuffer::WithData(id, data);
  // Starts at 0, so *equal reads false unless the effect sets the flag, even when the comparison
  // fails.
  AAX_CBoolean isEqual = 0;
  const AAX_Result result = mEffect->CompareActiveChunk(buffer.Get(), &isEqual);
  *equal = isEqual != 0;
  return result;
}

// Each pending request goes back to the effect as a parameter-source update and is then announced
// to the editor if one exists, open or not. The count is of requests, not of successful updates.
int Instance::Idle() {
  int delivered = 0;
  for (const auto& [id, value] : mAutomation.TakePendingRequests()) {
    mEffect->UpdateParameterNormalizedValue(id.c_str(), value, AAX_eUpdateSource_Parameter);
    if (mEditor) mEditor->Gui().ParameterUpdated(id.c_str());
    ++delivered;
  }
  // These run even when nothing was pending.
  mEffect->GenerateCoefficients();
  mEffect->TimerWakeup();
  if (mEditor) mEditor->Gui().TimerWakeup();
  return delivered;
}

HostEditor& Instance::MakeEditor() {
  // Made at most once per instance: later calls return the same editor, whether or not it is open.
  if (mEditor) return *mEditor;
  const auto create = mEffectRecord.procs.find(AAX_eProcPtrID_Create_EffectGUI);
  if (create == mEffectRecord.procs.end()) throw HostError("the effect declares no editor");
  AAX_IEffectGUI* gui = reinterpret_cast<AAX_CEffectGUICreateProc>(create->second)();
  // A bundle module (Mac flavour) gets an NSView container; a single-file module gets an HWND one.
  const AAX_EViewContainer_Type type = mModule->GetFlavour() == Flavour::Mac
                                           ? AAX_eViewContainer_Type_NSView
                                           : AAX_eViewContainer_Type_HWND;
  // If construction throws, mEditor stays null and a later call tries again with a new gui.
  mEditor = std::make_unique<HostEditor>(gui, &mController, mEffect, type);
  return *mEditor;
}

HostEditor& Instance::OpenEditor() {
  HostEditor& editor = MakeEditor();
  editor.Open();
  return editor;
}

// Does nothing when no editor was made; a closed editor stays, so OpenEditor reopens the same one.
void Instance::CloseEditor() {
  if (mEditor) mEditor->Close();
}

} // namespace murvhost
