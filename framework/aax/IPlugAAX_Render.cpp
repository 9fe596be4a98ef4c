// The render path: the host's audio thread enters through the components'
// render callback. Nothing here allocates or locks while the host's buffers
// fit the block size reached so far (and kPreallocatedFrames).

#include "IPlugAAX.h"

namespace iplug {

void AAX_CIPlugParameters::StaticRenderAudio(AAX_SIPlugRenderInfo* const inInstancesBegin[],
                                             const void* inInstancesEnd) {
  for (AAX_SIPlugRenderInfo* const* walk = inInstancesBegin; walk < inInstancesEnd; ++walk) {
    AAX_SIPlugRenderInfo* renderInfo = *walk;
    if (!renderInfo || !renderInfo->mPrivateData || !renderInfo->mPrivateData->mParameters)
      continue;
    // Every effect-parameters object of this framework is an IPlugAAX.
    static_cast<IPlugAAX*>(renderInfo->mPrivateData->mParameters)->RenderAudio(renderInfo);
  }
}

void IPlugAAX::RenderAudio(AAX_SIPlugRenderInfo* renderInfo) {
  if (!renderInfo->mNumSamples || !renderInfo->mAudioInputs || !renderInfo->mAudioOutputs) return;
  const int nFrames = *renderInfo->mNumSamples;

  if (nFrames > GetBlockSize()) {
    SetBlockSize(nFrames);
    OnReset();
  }

  for (int c = 0; c < mHostInputChannels; ++c) {
    const float* in = renderInfo->mAudioInputs[c];
    double* buffer = GetInputBuffer(c);
    for (int n = 0; n < nFrames; ++n)
      buffer[n] = static_cast<double>(in[n]);
  }

  // Read once per call: a change lands on a block boundary.
  bool bypassed = false;
  if (const AAX_IParameter* bypass = mParameterManager.GetParameterByID(kMasterBypassID))
    bypass->GetValueAsBool(&bypassed);

  if (bypassed)
    PassThroughBuffers(nFrames);
  else
    ProcessBuffers(nFrames);

  for (int c = 0; c < mHostOutputChannels; ++c) {
    float* out = renderInfo->mAudioOutputs[c];
    const double* buffer = GetOutputBuffer(c);
    for (int n = 0; n < nFrames; ++n)
      out[n] = static_cast<float>(buffer[n]);
  }
}

} // namespace iplug
