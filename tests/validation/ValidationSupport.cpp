/*
 * Supplies what the validation tests share. There is one seed per run, taken from
 * MURV_VALIDATION_SEED or the random device and printed before the first test, and named Random
 * streams are derived from it. Plug-in modules are shared for as long as any holder keeps them.
 * RawEffect drives an effect's parameter object and render context directly. Audio keeps
 * per-channel buffers and rebuilds pointer tables per call, and the bit-exact output checks come
 * at the end.
 */
#include "tests/validation/ValidationSupport.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "AAX_Errors.h"
#include "host/HostError.h"

namespace murvvalid {

// ---- seed ----

namespace {

constexpr const char* kSeedVariable = "MURV_VALIDATION_SEED";

uint64_t ReadSeed() {
  const char* text = std::getenv(kSeedVariable);
  // Two random draws are combined as high * 2^32 + low into one 64-bit seed.
  if (!text) return std::random_device{}() * 0x100000000ull + std::random_device{}();
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // This rejects an empty value, a leading minus (which strtoull would accept and negate),
  // trailing characters such as in "12x", and values above 2^64 - 1.
  if (*text == '\0' || *text == '-' || *end != '\0' || errno == ERANGE) {
    std::fprintf(stderr, "%s must be a whole number from 0 to 18446744073709551615, not \"%s\"\n",
                 kSeedVariable, text);
    // Exit status 2 stops the run before any test starts.
    std::exit(2);
  }
  return value;
}

// Prints the seed before the first test, so that a failing run can be
// replayed.
class SeedReport : public testing::Environment {
public:
  void SetUp() override {
    std::printf("validation seed: %llu (replay with %s=%llu)\n",
                static_cast<unsigned long long>(Seed()), kSeedVariable,
                static_cast<unsigned long long>(Seed()));
    std::fflush(stdout);
  }
};

// Registering during static initialization makes gtest run SetUp before the first test, and gtest
// takes ownership of the environment.
[[maybe_unused]] const testing::Environment* const kSeedReport =
    testing::AddGlobalTestEnvironment(new SeedReport);

} // namespace

uint64_t Seed() {
  // The function-local static reads the variable once, so the report and every Random see the same
  // value.
  static const uint64_t seed = ReadSeed();
  return seed;
}

Random::Random(const std::string& stream) {
  // Hashing the stream name into the seed sequence makes differently named streams differ. Two
  // Randoms with the same name and seed give identical sequences.
  std::seed_seq sequence{static_cast<uint32_t>(Seed()), static_cast<uint32_t>(Seed() >> 32),
                         static_cast<uint32_t>(std::hash<std::string>{}(stream))};
  mEngine.seed(sequence);
}

double Random::Uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(mEngine);
}

int Random::Int(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(mEngine);
}

bool Random::Chance(double probability) {
  return Uniform(0.0, 1.0) < probability;
}

float Random::Noise() {
  // 24 random bits make every float step of [-1, 1) equally likely.
  const uint64_t bits = mEngine() >> 40;
  return static_cast<float>(static_cast<double>(bits) * 0x1p-23 - 1.0);
}

// ---- deliverables and instances ----

std::string DeliverablePath(Flavour flavour) {
  return flavour == Flavour::Mac ? MURV_DELIVERABLE_MAC : MURV_DELIVERABLE_WIN;
}

std::shared_ptr<murvhost::PluginModule> Module(Flavour flavour) {
  // The map holds weak pointers, so a module stays loaded only while some caller holds it, and it
  // is loaded again on the next request after that. The mutex makes concurrent first requests
  // share a single load.
  static std::mutex mutex;
  static std::map<Flavour, std::weak_ptr<murvhost::PluginModule>> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  std::weak_ptr<murvhost::PluginModule>& slot = loaded[flavour];
  if (auto module = slot.lock()) return module;
  auto module = murvhost::PluginModule::Load(DeliverablePath(flavour));
  slot = module;
  return module;
}

std::string FlavourLabel(const testing::TestParamInfo<Flavour>& info) {
  return murvhost::FlavourName(info.param);
}

std::unique_ptr<murvhost::Instance> MakeInstance(Flavour flavour, int channels, float sampleRate) {
  return murvhost::Instance::CreateForChannels(Module(flavour), channels, sampleRate);
}

namespace {

AAX_EStemFormat StemFormat(const murvhost::ComponentRecord& component, AAX_EProperty property) {
  const auto value = component.Property(property);
  // A component without the property reads as AAX_eStemFormat_None.
  return value ? static_cast<AAX_EStemFormat>(static_cast<uint32_t>(*value)) : AAX_eStemFormat_None;
}

} // namespace

RawEffect::RawEffect(std::shared_ptr<murvhost::PluginModule> module, int channels)
    : mModule(std::move(module)) {
  const murvhost::EffectRecord& effect = mModule->Effect();
  const auto component = murvhost::FindComponentForChannels(effect, channels);
  if (!component) throw murvhost::HostError("no component for the channel count");
  mComponent = effect.components[*component];
  mEffectID = effect.effectID;
  const auto create = effect.procs.find(AAX_eProcPtrID_Create_EffectParameters);
  if (create == effect.procs.end()) throw murvhost::HostError("no creation function");
  // The procedure is stored untyped and cast to the parameter-creation signature before it is
  // called.
  mEffect = reinterpret_cast<AAX_CEffectParametersCreateProc>(create->second)();
  if (!mEffect) throw murvhost::HostError("the creation function made no instance");
  // The context must exist before instanceInitProc runs, because that call receives it.
  mContext = std::make_unique<murvhost::RenderContext>(mComponent, *mEffect);
  if (mComponent.instanceInitProc)
    mComponent.instanceInitProc(mContext->Context(),
                                AAX_eComponentInstanceInitAction_AddingNewInstance);
}

RawEffect::~RawEffect() {
  // The removing notice goes out while the context still exists. The context is then destroyed
  // before the effect it was built on is released.
  if (mComponent.instanceInitProc)
    mComponent.instanceInitProc(mContext->Context(),
                                AAX_eComponentInstanceInitAction_RemovingInstance);
  mContext.reset();
  mEffect->Release();
}

AAX_Result RawEffect::Initialize(float sampleRate) {
  // Every Initialize adds a controller and keeps the earlier ones, so all of them live as long as
  // the RawEffect.
  mControllers.push_back(std::make_unique<murvhost::HostController>(
      mEffectID, sampleRate, StemFormat(mComponent, AAX_eProperty_InputStemFormat),
      StemFormat(mComponent, AAX_eProperty_OutputStemFormat)));
  return mEffect->Initialize(mControllers.back().get(), &mAutomation);
}

AAX_Result RawEffect::Uninitialize() {
  return mEffect->Uninitialize();
}

void RawEffect::Render(const float* const* inputs, float* const* outputs, int32_t frames) {
  mContext->Render(inputs, outputs, frames);
}

// ---- audio ----

Audio::Audio(int channels, int frames)
    : mFrames(frames), mIn(static_cast<size_t>(channels), std::vector<float>(frames)), mOut(mIn),
      mInPointers(static_cast<size_t>(channels)), mOutPointers(static_cast<size_t>(channels)) {}

const float* const* Audio::InAt(int offset) {
  // Each call rewrites the same pointer table, so a result must be used before the next InAt.
  for (size_t c = 0; c < mIn.size(); ++c)
    mInPointers[c] = mIn[c].data() + offset;
  return mInPointers.data();
}

float* const* Audio::OutAt(int offset) {
  for (size_t c = 0; c < mOut.size(); ++c)
    mOutPointers[c] = mOut[c].data() + offset;
  return mOutPointers.data();
}

void Audio::FillNoise(Random& random) {
  // Only the inputs are filled; the outputs keep what the last render wrote.
  for (auto& channel : mIn)
    for (float& sample : channel)
      sample = random.Noise();
}

void Audio::FillSilence() {
  for (auto& channel : mIn)
    std::fill(channel.begin(), channel.end(), 0.0f);
}

void Audio::FillOutput(float value) {
  for (auto& channel : mOut)
    std::fill(channel.begin(), channel.end(), value);
}

void RenderInBlocks(murvhost::Instance& instance, Audio& audio, int offset, int frames, int block) {
  // The last call is shorter, so 1000 frames in blocks of 512 give 512 and 488. block must be
  // positive, or done never grows.
  for (int done = 0; done < frames; done += block) {
    const int count = std::min(block, frames - done);
    instance.Render(audio.InAt(offset + done), audio.OutAt(offset + done), count);
  }
}

// ---- checks ----

long FirstBadSample(const float* samples, long count) {
  for (long i = 0; i < count; ++i) {
    const int kind = std::fpclassify(samples[i]);
    // Subnormals, infinities and NaNs all count as bad, while FP_ZERO accepts both +0 and -0.
    if (kind != FP_NORMAL && kind != FP_ZERO) return i;
  }
  // -1 means every sample passed.
  return -1;
}

::testing::AssertionResult OutputsFinite(Audio& audio, int frames) {
  for (int c = 0; c < audio.Channels(); ++c) {
    const long bad = FirstBadSample(audio.Out(c).data(), frames);
    if (bad >= 0)
      return ::testing::AssertionFailure()
             << "output channel " << c + 1 << " frame " << bad << " is "
             << audio.Out(c)[static_cast<size_t>(bad)] << " (not finite, or subnormal)";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameBits(const float* expected, const float* actual, long count) {
  for (long i = 0; i < count; ++i) {
    // Bits are compared rather than using ==, so a NaN matches itself and -0 differs from +0.
    if (std::bit_cast<uint32_t>(expected[i]) != std::bit_cast<uint32_t>(actual[i]))
      return ::testing::AssertionFailure()
             << "sample " << i << ": expected " << expected[i] << ", got " << actual[i];
  }
  return ::testing::AssertionSuccess();
}

float SilentOutput(long frameSinceCreation) {
  // Example: frame 0 gives +1e-15 and frame 3 gives -1e-15, rounded from double to float.
  return static_cast<float>(frameSinceCreation % 2 == 0 ? 1e-15 : -1e-15);
}

} // namespace murvvalid
