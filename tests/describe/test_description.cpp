// The description of MURV when every host call succeeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "AAX_CEffectGUI_IPLUG.h"
#include "AAX_CIPlugParameters.h"
#include "AAX_Exports.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "DescribeHost.h"
#include "IPlugAAX.h"
#include "plugin/config.h"

using murvhost::ComponentRecord;
using murvhost::FieldKind;
using murvtest::DescribeHost;
using murvtest::PropertyMap;

namespace {

// The log with each component's calls, NewComponentDescriptor() to
// AddComponent(), folded into one entry "<component>".
std::vector<std::string> TopLevelCalls(const std::vector<std::string>& calls) {
  // Example: NewDescriptor(), NewComponentDescriptor(), AddAudioIn(), AddComponent(),
  // AddName(MURV) becomes NewDescriptor(), <component>, AddName(MURV), with one marker per
  // component however many calls it made.
  std::vector<std::string> top;
  bool inComponent = false;
  for (const std::string& call : calls) {
    if (call == "NewComponentDescriptor()") {
      inComponent = true;
      top.push_back("<component>");
    } else if (!inComponent) {
      top.push_back(call);
    }
    // This is tested after the push, so AddComponent() itself is folded away. A component that
    // never reaches AddComponent() swallows every later call.
    if (call == "AddComponent()") inComponent = false;
  }
  return top;
}

// These are the properties one processing component must carry. Only the stem format and the two
// plug-in codes differ between components, and the same stem value is expected for input and
// output. The whole map is compared, so a property that is added or dropped also fails.
PropertyMap ExpectedProperties(uint32_t stem, uint32_t nativeCode, uint32_t audioSuiteCode) {
  return {
      {AAX_eProperty_ManufacturerID, static_cast<int32_t>(0x5A6E7472)}, // 'Zntr'
      {AAX_eProperty_ProductID, static_cast<int32_t>(0x4D555231)},      // 'MUR1'
      {AAX_eProperty_PlugInID_Native, static_cast<int32_t>(nativeCode)},
      {AAX_eProperty_PlugInID_AudioSuite, static_cast<int32_t>(audioSuiteCode)},
      {AAX_eProperty_InputStemFormat, static_cast<int32_t>(stem)},
      {AAX_eProperty_OutputStemFormat, static_cast<int32_t>(stem)},
      {AAX_eProperty_LatencyContribution, 0},
      {AAX_eProperty_CanBypass, 1},
      {AAX_eProperty_UsesTransport, 1},
  };
}

// A multiset ignores the order of the fields but not their count, so each of the six kinds must
// appear exactly once.
void ExpectRenderFields(const ComponentRecord& component) {
  std::multiset<FieldKind> kinds;
  for (const auto& field : component.fields)
    kinds.insert(field.kind);
  EXPECT_EQ(kinds, (std::multiset<FieldKind>{FieldKind::AudioIn, FieldKind::AudioOut,
                                             FieldKind::AudioBufferLength, FieldKind::Clock,
                                             FieldKind::MIDINode, FieldKind::PrivateData}));
  // Fields() returns pointers to the records of one kind. The single MIDI node must be the
  // transport node named Transport.
  const auto nodes = component.Fields(FieldKind::MIDINode);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->nodeType, AAX_eMIDINodeType_Transport);
  EXPECT_EQ(nodes[0]->name, "Transport");
  // Both sides are cast to void* so the recorded process callback and the framework's static
  // render function compare as plain addresses.
  EXPECT_EQ(reinterpret_cast<void*>(component.processProc),
            reinterpret_cast<void*>(&iplug::AAX_CIPlugParameters::StaticRenderAudio));
}

} // namespace

TEST(Description, DeclaresEverythingInOrderWhenEveryCallSucceeds) {
  DescribeHost host;
  EXPECT_EQ(GetEffectDescriptions(host.Collection()), AAX_SUCCESS);

  // The top-level order is descriptor, name, package name and category, then the mono and stereo
  // components, then the two AddProcPtr calls, then AddEffect with the bundle identifier. The
  // manufacturer name and package version come only after it.
  EXPECT_EQ(TopLevelCalls(host.Calls()),
            (std::vector<std::string>{
                "NewDescriptor()", "AddName(MURV)", "AddPackageName(MURV)",
                "AddCategory(0x00000040)", "<component>", "<component>", "AddProcPtr(0)",
                "AddProcPtr(1)", std::string("AddEffect(") + murvconfig::kBundleID + ")",
                "SetManufacturerName(Zentrove)", "SetPackageVersion(0x00010000)"}));
  // Empty assertion and trace logs show that no check in the description fired on this path.
  EXPECT_TRUE(host.Assertions().empty());
  EXPECT_TRUE(host.Traces().empty());

  const murvhost::PluginDescription description = host.Description();
  ASSERT_EQ(description.effects.size(), 1u);
  const murvhost::EffectRecord& effect = description.effects[0];
  EXPECT_EQ(effect.names, std::vector<std::string>{"MURV"});
  EXPECT_EQ(description.packageNames, std::vector<std::string>{"MURV"});
  EXPECT_EQ(effect.categories, std::vector<uint32_t>{0x40});
  EXPECT_EQ(effect.effectID, murvconfig::kBundleID);
  EXPECT_EQ(description.manufacturerName, "Zentrove");
  EXPECT_EQ(description.packageVersion, 0x00010000u);

  // Component 0 is mono and component 1 is stereo. Their stem values are the ones the stem table
  // gives for one and two channels.
  ASSERT_EQ(effect.components.size(), 2u);
  {
    SCOPED_TRACE("mono");
    EXPECT_EQ(murvtest::PropertiesOf(effect.components[0]),
              ExpectedProperties(0x00000001, 0x49454631, 0x49454131)); // 'IEF1', 'IEA1'
    ExpectRenderFields(effect.components[0]);
  }
  {
    SCOPED_TRACE("stereo");
    EXPECT_EQ(murvtest::PropertiesOf(effect.components[1]),
              ExpectedProperties(0x00010002, 0x49454632, 0x49454132)); // 'IEF2', 'IEA2'
    ExpectRenderFields(effect.components[1]);
  }
}

TEST(Description, TheEffectIdentifierIsAReverseDomainName) {
  const std::string id = murvconfig::kBundleID;
  // Exactly two dots means three labels, and only lowercase letters, digits, dots and hyphens may
  // occur anywhere in the identifier.
  EXPECT_EQ(std::count(id.begin(), id.end(), '.'), 2) << id;
  EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-"), std::string::npos);
  EXPECT_NE(id.find("zentrove"), std::string::npos);
  EXPECT_NE(id.find("murv"), std::string::npos);
}

TEST(Description, TheCreationFunctionsMakeAnEffectAndAnEditor) {
  DescribeHost host;
  ASSERT_EQ(GetEffectDescriptions(host.Collection()), AAX_SUCCESS);
  // The creation functions are recorded by proc ID. Exactly two must be present: one for the
  // parameters object and one for the editor.
  const auto procs = host.Effect().procs;
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs.at(AAX_eProcPtrID_Create_EffectParameters),
            reinterpret_cast<void*>(&iplug::IPlugAAX::Create));
  EXPECT_EQ(procs.at(AAX_eProcPtrID_Create_EffectGUI),
            reinterpret_cast<void*>(&iplug::AAX_CEffectGUI_IPLUG::Create));

  // Called the way the host calls them.
  auto createEffect = reinterpret_cast<AAX_CEffectParametersCreateProc>(
      procs.at(AAX_eProcPtrID_Create_EffectParameters));
  // This calls through the stored pointer as the host would. A working parameter count shows the
  // object is usable, and 0 back from Release means the one reference it was created with is gone.
  AAX_IEffectParameters* effect = createEffect();
  ASSERT_NE(effect, nullptr);
  int32_t parameters = -1;
  EXPECT_EQ(effect->GetNumberOfParameters(&parameters), AAX_SUCCESS);
  EXPECT_EQ(effect->Release(), 0u);

  auto createEditor =
      reinterpret_cast<AAX_CEffectGUICreateProc>(procs.at(AAX_eProcPtrID_Create_EffectGUI));
  AAX_IEffectGUI* editor = createEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Release(), 0u);
}

// A host lays out each instance's render context from the declared fields;
// the render callback reads it as AAX_SIPlugRenderInfo. Both must agree, and
// the private data must lead back to the instance.
TEST(Description, TheDeclaredFieldsAreTheRenderContextsMembers) {
  DescribeHost host;
  ASSERT_EQ(GetEffectDescriptions(host.Collection()), AAX_SUCCESS);
  // This is the stereo component; its fields decide where each pointer goes in the context below.
  const ComponentRecord component = host.Effect().components.at(1);

  // Each index must be unique and lie in [0, AAX_kMinimumContextFields), so the context array can
  // hold every field without overlap.
  std::set<AAX_CFieldIndex> indices;
  for (const auto& field : component.fields) {
    EXPECT_TRUE(indices.insert(field.index).second) << "field " << field.index << " twice";
    EXPECT_GE(field.index, 0);
    EXPECT_LT(field.index, AAX_kMinimumContextFields);
  }

  AAX_IEffectParameters* effect = iplug::IPlugAAX::Create();
  ASSERT_NE(effect, nullptr);
  // One pointer slot per field index, zeroed, laid out the way a host lays out a render context.
  void* context[AAX_kMinimumContextFields] = {};
  float* inputs[2] = {};
  float* outputs[2] = {};
  int32_t frames = 64;
  AAX_CTimestamp clock = 0;
  alignas(std::max_align_t) unsigned char privateData[64];
  // Filled with 0xAB so the instance pointer found later must have been written by ResetFieldData.
  std::memset(privateData, 0xAB, sizeof privateData);
  for (const auto& field : component.fields) {
    void*& slot = context[field.index];
    if (field.kind == FieldKind::AudioIn) slot = inputs;
    if (field.kind == FieldKind::AudioOut) slot = outputs;
    if (field.kind == FieldKind::AudioBufferLength) slot = &frames;
    if (field.kind == FieldKind::Clock) slot = &clock;
    if (field.kind == FieldKind::PrivateData) {
      // The declared private-data size must fit the 64-byte block, or ResetFieldData would write
      // past it.
      ASSERT_LE(static_cast<uint32_t>(field.dataSize), sizeof privateData);
      slot = privateData;
      EXPECT_EQ(
          effect->ResetFieldData(field.index, privateData, static_cast<uint32_t>(field.dataSize)),
          AAX_SUCCESS);
    }
  }
  // This reads the context back through the callback's struct. Each member must sit at the slot
  // its declared field filled, so a field index that disagrees with the struct layout shows up
  // here.
  const auto* info = reinterpret_cast<const iplug::AAX_SIPlugRenderInfo*>(context);
  EXPECT_EQ(info->mAudioInputs, inputs);
  EXPECT_EQ(info->mAudioOutputs, outputs);
  EXPECT_EQ(info->mNumSamples, &frames);
  EXPECT_EQ(info->mClock, &clock);
  // Asserted because the next line dereferences the private data.
  ASSERT_EQ(static_cast<void*>(info->mPrivateData), static_cast<void*>(privateData));
  EXPECT_EQ(static_cast<AAX_IEffectParameters*>(info->mPrivateData->mParameters), effect);
  effect->Release();
}

TEST(Description, OtherFieldDataIsZeroed) {
  AAX_IEffectParameters* effect = iplug::IPlugAAX::Create();
  ASSERT_NE(effect, nullptr);
  unsigned char block[16];
  std::memset(block, 0xAB, sizeof block);
  // Index 0 is handled as an ordinary field, so the whole 16-byte block, preset to 0xAB, must come
  // back all zero.
  EXPECT_EQ(effect->ResetFieldData(0, block, sizeof block), AAX_SUCCESS);
  for (unsigned char byte : block)
    EXPECT_EQ(byte, 0);
  // A private-data block too small for the instance pointer is refused.
  const AAX_CFieldIndex privateIndex = AAX_FIELD_INDEX(iplug::AAX_SIPlugRenderInfo, mPrivateData);
  EXPECT_EQ(effect->ResetFieldData(privateIndex, block, 4), AAX_ERROR_INVALID_ARGUMENT);
  // A null block with an adequate size is a null-object error rather than an invalid argument.
  EXPECT_EQ(effect->ResetFieldData(privateIndex, nullptr, 8), AAX_ERROR_NULL_OBJECT);
  effect->Release();
}
