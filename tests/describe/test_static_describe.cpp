// One processing component per setup record, as the framework declares it.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "AAX_CIPlugParameters.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "DescribeHost.h"

using iplug::AAX_CIPlugParameters;
using iplug::AAX_SIPlugSetupInfo;
using murvhost::ComponentRecord;
using murvhost::FieldKind;
using murvtest::DescribeHost;

namespace {

// Describes one component for `setup` and returns it.
ComponentRecord Describe(DescribeHost& host, const AAX_SIPlugSetupInfo& setup) {
  // Expects a fresh host: the component returned is the first one recorded, so a host that already
  // holds components would give the wrong one.
  AAX_IEffectDescriptor* desc = host.Collection()->NewDescriptor();
  EXPECT_EQ(AAX_CIPlugParameters::StaticDescribe(desc, setup), AAX_SUCCESS);
  return host.Effect().components.at(0);
}

// Keeps only the keys of the recorded properties, so a set comparison checks which properties are
// declared regardless of their values.
std::set<AAX_EProperty> PropertyIDs(const ComponentRecord& component) {
  std::set<AAX_EProperty> ids;
  for (const auto& [id, value] : murvtest::PropertiesOf(component))
    ids.insert(id);
  return ids;
}

// The exact property set the default setup record declares. The AudioSuite code and the
// side-chain, hybrid and GUI properties come only from the feature cases.
const std::set<AAX_EProperty> kAlwaysDeclared = {
    AAX_eProperty_ManufacturerID,   AAX_eProperty_ProductID,
    AAX_eProperty_PlugInID_Native,  AAX_eProperty_InputStemFormat,
    AAX_eProperty_OutputStemFormat, AAX_eProperty_LatencyContribution,
    AAX_eProperty_CanBypass,        AAX_eProperty_UsesTransport,
};

} // namespace

TEST(StaticDescribe, TheDefaultRecordDeclaresAPlainComponent) {
  DescribeHost host;
  const AAX_SIPlugSetupInfo setup;
  const ComponentRecord component = Describe(host, setup);

  std::multiset<FieldKind> kinds;
  for (const auto& field : component.fields)
    kinds.insert(field.kind);
  // Five field kinds, one of each, and no MIDI node, unlike the MURV components, which also
  // declare a transport node.
  EXPECT_EQ(kinds, (std::multiset<FieldKind>{FieldKind::AudioIn, FieldKind::AudioOut,
                                             FieldKind::AudioBufferLength, FieldKind::Clock,
                                             FieldKind::PrivateData}));
  // Compared as sets of keys, so an extra or missing property fails even if every value below
  // matches.
  EXPECT_EQ(PropertyIDs(component), kAlwaysDeclared);
  const murvtest::PropertyMap p = murvtest::PropertiesOf(component);
  EXPECT_EQ(p.at(AAX_eProperty_ManufacturerID), 0x6E6F6E65); // 'none'
  EXPECT_EQ(p.at(AAX_eProperty_ProductID), 0x6E6F6E65);
  EXPECT_EQ(p.at(AAX_eProperty_PlugInID_Native), 0x6E6F6E65);
  EXPECT_EQ(p.at(AAX_eProperty_InputStemFormat), 1);
  EXPECT_EQ(p.at(AAX_eProperty_OutputStemFormat), 1);
  EXPECT_EQ(p.at(AAX_eProperty_LatencyContribution), 0);
  EXPECT_EQ(p.at(AAX_eProperty_CanBypass), 1);
  // UsesTransport is declared 0 here, whereas the MURV components declare 1.
  EXPECT_EQ(p.at(AAX_eProperty_UsesTransport), 0);
  EXPECT_TRUE(host.Traces().empty());
}

namespace {

// set changes the record from its defaults, and check inspects the component described from it.
// Each case therefore tests one feature against an otherwise default record.
struct FeatureCase {
  const char* name;
  std::function<void(AAX_SIPlugSetupInfo&)> set;
  std::function<void(const ComponentRecord&)> check;
};

// Static storage, because the setup record keeps only a pointer to these IDs, which must stay
// valid while the component is described.
const AAX_CTypeID kMeterIDs[] = {0x4D657431, 0x4D657432};

const FeatureCase kFeatureCases[] = {
    {"transport", [](AAX_SIPlugSetupInfo& s) { s.mNeedsTransport = true; },
     [](const ComponentRecord& c) {
       const auto nodes = c.Fields(FieldKind::MIDINode);
       ASSERT_EQ(nodes.size(), 1u);
       EXPECT_EQ(nodes[0]->nodeType, AAX_eMIDINodeType_Transport);
       EXPECT_EQ(nodes[0]->name, "Transport");
       EXPECT_EQ(c.Property(AAX_eProperty_UsesTransport), 1);
     }},
    {"input MIDI with two more nodes",
     [](AAX_SIPlugSetupInfo& s) {
       s.mNeedsInputMIDI = true;
       s.mInputMIDINodeName = "Keys";
       s.mInputMIDIChannelMask = 0x0001;
       // Two additional nodes on top of the first give three, all with the same name and channel
       // mask.
       s.mNumAdditionalInputMIDINodes = 2;
     },
     [](const ComponentRecord& c) {
       const auto nodes = c.Fields(FieldKind::MIDINode);
       ASSERT_EQ(nodes.size(), 3u);
       for (const auto* node : nodes) {
         EXPECT_EQ(node->nodeType, AAX_eMIDINodeType_LocalInput);
         EXPECT_EQ(node->name, "Keys");
         EXPECT_EQ(node->channelMask, 0x0001u);
       }
     }},
    {"output and global MIDI",
     [](AAX_SIPlugSetupInfo& s) {
       s.mNeedsOutputMIDI = true;
       s.mNeedsGlobalMIDI = true;
     },
     [](const ComponentRecord& c) {
       const auto nodes = c.Fields(FieldKind::MIDINode);
       ASSERT_EQ(nodes.size(), 2u);
       // The output node comes before the global one. The global node's 0xFFFF mask is not taken
       // from the record.
       EXPECT_EQ(nodes[0]->nodeType, AAX_eMIDINodeType_LocalOutput);
       EXPECT_EQ(nodes[0]->name, "OutputMIDI");
       EXPECT_EQ(nodes[1]->nodeType, AAX_eMIDINodeType_Global);
       EXPECT_EQ(nodes[1]->name, "GlobalMIDI");
       EXPECT_EQ(nodes[1]->channelMask, 0xFFFFu);
     }},
    {"side-chain input", [](AAX_SIPlugSetupInfo& s) { s.mWantsSideChain = true; },
     [](const ComponentRecord& c) {
       EXPECT_EQ(c.Fields(FieldKind::SideChainIn).size(), 1u);
       EXPECT_EQ(c.Property(AAX_eProperty_SideChainStemFormat), 1);
     }},
    {"two meters",
     [](AAX_SIPlugSetupInfo& s) {
       s.mNumMeters = 2;
       s.mMeterIDs = kMeterIDs;
     },
     [](const ComponentRecord& c) {
       const auto meters = c.Fields(FieldKind::Meters);
       ASSERT_EQ(meters.size(), 1u);
       EXPECT_EQ(meters[0]->meterIDs.size(), 2u);
       EXPECT_EQ(meters[0]->meterIDs, (std::vector<AAX_CTypeID>{kMeterIDs[0], kMeterIDs[1]}));
     }},
    {"three auxiliary outputs",
     [](AAX_SIPlugSetupInfo& s) {
       s.mNumAuxOutputStems = 3;
       // Only the first name and the second format are set. The first stem keeps the mono default,
       // the second becomes stereo, and the third keeps an empty name.
       s.mAuxOutputStemNames[0] = "Low";
       s.mAuxOutputStemFormats[1] = AAX_eStemFormat_Stereo;
     },
     [](const ComponentRecord& c) {
       const auto aux = c.Fields(FieldKind::AuxOutputStem);
       ASSERT_EQ(aux.size(), 3u);
       EXPECT_EQ(aux[0]->name, "Low");
       EXPECT_EQ(static_cast<uint32_t>(aux[0]->stemFormat), 0x00000001u);
       EXPECT_EQ(static_cast<uint32_t>(aux[1]->stemFormat), 0x00010002u);
       EXPECT_EQ(aux[2]->name, "");
     }},
    {"hybrid stems",
     [](AAX_SIPlugSetupInfo& s) {
       s.mHybridInputStemFormat = AAX_eStemFormat_Stereo;
       s.mHybridOutputStemFormat = AAX_eStemFormat_Mono;
     },
     [](const ComponentRecord& c) {
       EXPECT_EQ(c.Property(AAX_eProperty_HybridInputStemFormat), 0x00010002);
       EXPECT_EQ(c.Property(AAX_eProperty_HybridOutputStemFormat), 1);
     }},
    {"host-generated editor", [](AAX_SIPlugSetupInfo& s) { s.mUseHostGeneratedGUI = true; },
     [](const ComponentRecord& c) { EXPECT_EQ(c.Property(AAX_eProperty_UsesClientGUI), 1); }},
    {"host property 304 declared", [](AAX_SIPlugSetupInfo& s) { s.mOmitHostProperty304 = false; },
     [](const ComponentRecord& c) { EXPECT_EQ(c.Property(AAX_eProperty_HostProperty304), 0); }},
    {"an AudioSuite code", [](AAX_SIPlugSetupInfo& s) { s.mAudioSuiteID = 0x49454132; },
     [](const ComponentRecord& c) {
       EXPECT_EQ(c.Property(AAX_eProperty_PlugInID_AudioSuite), 0x49454132);
     }},
    {"latency and no bypass",
     [](AAX_SIPlugSetupInfo& s) {
       s.mLatency = 64;
       s.mCanBypass = false;
     },
     [](const ComponentRecord& c) {
       EXPECT_EQ(c.Property(AAX_eProperty_LatencyContribution), 64);
       EXPECT_EQ(c.Property(AAX_eProperty_CanBypass), 0);
     }},
};

} // namespace

TEST(StaticDescribe, EachRequestedFeatureIsDeclared) {
  for (const FeatureCase& c : kFeatureCases) {
    SCOPED_TRACE(c.name);
    DescribeHost host;
    AAX_SIPlugSetupInfo setup;
    // Each case starts from a default record and its own host.
    c.set(setup);
    const ComponentRecord component = Describe(host, setup);
    c.check(component);

    // Whatever is requested, every field has a slot of its own in the context.
    std::set<AAX_CFieldIndex> indices;
    // Indices must be unique and below AAX_kMinimumContextFields, so no requested feature can make
    // two fields share a slot or fall outside the context.
    for (const auto& field : component.fields) {
      EXPECT_TRUE(indices.insert(field.index).second)
          << murvhost::FieldKindName(field.kind) << " " << field.index;
      EXPECT_LT(field.index, AAX_kMinimumContextFields);
    }
  }
}

namespace {

struct RefusedCase {
  const char* name;
  std::function<void(AAX_SIPlugSetupInfo&)> set;
};

// These are counts the render context cannot take. 33 auxiliary outputs and five more input MIDI
// nodes are refused, while three and two are accepted above. Negative counts are refused, and so
// is a meter count without identifiers.
const RefusedCase kRefusedCases[] = {
    {"33 auxiliary outputs", [](AAX_SIPlugSetupInfo& s) { s.mNumAuxOutputStems = 33; }},
    {"a negative auxiliary count", [](AAX_SIPlugSetupInfo& s) { s.mNumAuxOutputStems = -1; }},
    {"five more input MIDI nodes",
     [](AAX_SIPlugSetupInfo& s) { s.mNumAdditionalInputMIDINodes = 5; }},
    {"meters without identifiers", [](AAX_SIPlugSetupInfo& s) { s.mNumMeters = 1; }},
    {"a negative meter count", [](AAX_SIPlugSetupInfo& s) { s.mNumMeters = -3; }},
};

} // namespace

// A record the render context cannot hold declares nothing at all.
TEST(StaticDescribe, RefusesARecordTheContextCannotHold) {
  for (const RefusedCase& c : kRefusedCases) {
    SCOPED_TRACE(c.name);
    DescribeHost host;
    AAX_IEffectDescriptor* desc = host.Collection()->NewDescriptor();
    AAX_SIPlugSetupInfo setup;
    c.set(setup);
    try {
      // Expected to throw a ResultError carrying AAX_ERROR_INVALID_ARGUMENT.
      AAX_CIPlugParameters::StaticDescribe(desc, setup);
      ADD_FAILURE() << "no exception";
    } catch (const AAX::Exception::ResultError& error) {
      EXPECT_EQ(error.Result(), AAX_ERROR_INVALID_ARGUMENT);
    }
    // Only NewDescriptor() is logged, so the record is checked before anything is declared on the
    // descriptor.
    EXPECT_EQ(host.Calls(), std::vector<std::string>{"NewDescriptor()"});
    EXPECT_EQ(host.Traces(),
              std::vector<std::string>{
                  "AAX_CheckedResult - throwing AAX_ERROR_INVALID_ARGUMENT (-20021)"});
  }
}

TEST(StaticDescribe, NoDescriptorIsANullObject) {
  DescribeHost host;
  // The inner catch checks the code and rethrows, so EXPECT_THROW still sees the exception type.
  EXPECT_THROW(
      {
        try {
          AAX_CIPlugParameters::StaticDescribe(nullptr, AAX_SIPlugSetupInfo{});
        } catch (const AAX::Exception::ResultError& error) {
          EXPECT_EQ(error.Result(), AAX_ERROR_NULL_OBJECT);
          throw;
        }
      },
      AAX::Exception::ResultError);
}
