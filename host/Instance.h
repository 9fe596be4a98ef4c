#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AAX_IEffectParameters.h"
#include "host/HostAutomation.h"
#include "host/HostController.h"
#include "host/HostEditor.h"
#include "host/PluginModule.h"
#include "host/RenderContext.h"

namespace murvhost {

struct InstanceOptions {
  size_t effect = 0;    // index into the registration's effects
  size_t component = 0; // index into the effect's components
  AAX_CSampleRate sampleRate = 48000.0f;
};

// The index of the effect's first component whose input and output stems both
// have `channels` channels; none when there is no such component.
std::optional<size_t> FindComponentForChannels(const EffectRecord& effect, int32_t channels);

// One effect instance as a host drives it: made through creator id 0,
// initialised with the host's controller (at the given sample rate) and
// automation, rendered through the chosen component's callback, and released
// when the Instance goes. All calls come from one thread, except that Render
// may run on an audio thread of the caller's.
class Instance {
public:
  // Throws HostError: the module is not registered, the indices name nothing,
  // the effect has no creation function, or the instance fails to initialise.
  static std::unique_ptr<Instance> Create(std::shared_ptr<PluginModule> module,
                                          const InstanceOptions& options = {});
  // An instance of the effect's first component for `channels` in and out
  // (FindComponentForChannels). Throws HostError as Create does, and when
  // there is no such component ("the effect has no stereo component").
  static std::unique_ptr<Instance> CreateForChannels(std::shared_ptr<PluginModule> module,
                                                     int32_t channels, AAX_CSampleRate sampleRate);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  AAX_IEffectParameters& Effect() { return *mEffect; }
  const ComponentRecord& Component() const { return mComponent; }
  PluginModule& Module() { return *mModule; }
  HostAutomation& Automation() { return mAutomation; }
  AAX_CSampleRate SampleRate() const { return mController.SampleRate(); }
  int32_t InputChannels() const { return mContext->InputChannels(); }
  int32_t OutputChannels() const { return mContext->OutputChannels(); }

  // Parameters. The text-returning calls throw HostError for an unknown
  // identifier.
  std::vector<std::string> ParameterIDs() const;
  std::string ParameterName(const std::string& id) const;
  double NormalizedValue(const std::string& id) const;
  std::string ValueText(const std::string& id) const;
  // The identifier of the parameter with that name, if any.
  std::optional<std::string> FindParameterByName(const std::string& name) const;
  // A host change (automation): UpdateParameterNormalizedValue with the
  // parameter source, then Idle(). Answers the update's result.
  AAX_Result UpdateParameter(const std::string& id, double normalizedValue);

  // One render call: InputChannels() input and OutputChannels() output
  // buffers of `frames` samples each. Throws HostError for frames < 0.
  void Render(const float* const* inputs, float* const* outputs, int32_t frames);
  // The render context: what the plug-in received in the last render call.
  const RenderContext& Renderer() const { return *mContext; }

  // Chunks. GetChunk asks for the size, then for the chunk (the header carries
  // the chunk identifier and the component's codes) and copies the data out.
  AAX_Result GetChunkIDs(std::vector<AAX_CTypeID>* ids);
  AAX_Result GetChunk(AAX_CTypeID id, std::vector<char>* data);
  // SetChunk restores, then Idle() delivers what the restore posted.
  AAX_Result SetChunk(AAX_CTypeID id, const std::vector<char>& data);
  AAX_Result CompareChunk(AAX_CTypeID id, const std::vector<char>& data, bool* equal);

  // The host's idle time: delivers pending set-value requests back as updates
  // (parameter source), then GenerateCoefficients and the timers of the
  // instance and its editor. Answers how many requests it delivered.
  int Idle();

  // The editor, made on first use; throws HostError when the effect declares
  // no editor or it cannot be made. OpenEditor hands it the view container.
  HostEditor& OpenEditor();
  void CloseEditor();
  HostEditor* Editor() { return mEditor.get(); }

private:
  Instance(std::shared_ptr<PluginModule> module, const EffectRecord& effect,
           const ComponentRecord& component, AAX_CSampleRate sampleRate);
  HostEditor& MakeEditor();

  std::shared_ptr<PluginModule> mModule;
  EffectRecord mEffectRecord;
  ComponentRecord mComponent;
  HostController mController;
  HostAutomation mAutomation;
  AAX_IEffectParameters* mEffect = nullptr;
  bool mInitialized = false;
  std::unique_ptr<RenderContext> mContext;
  std::unique_ptr<HostEditor> mEditor;
};

} // namespace murvhost
