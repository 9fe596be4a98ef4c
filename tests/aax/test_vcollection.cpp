/*
 * Checks that AAX_VCollection, built on a host object, hands out effect, component and
 * property-map wrappers that forward each declaration to the host's ACF objects behind them. Host
 * return codes come back unchanged, and wrappers passed back in are swapped for the host objects
 * they wrap. The mocks are StrictMocks, so any call without a matching EXPECT_CALL fails the test.
 * Each expectation therefore pins exactly one forwarded call, and the null cases prove that
 * nothing reaches the host. A missing host, a host returning null, or a null argument yields
 * nullptr or AAX_ERROR_NULL_OBJECT.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFHost.h"
#include "AAX_VCollection.h"

using ::testing::_;
using ::testing::Return;
using ::testing::StrEq;
using ::testing::StrictMock;

namespace {

// Host-side property map. Only the calls the tests expect are configured; any other use fails
// under StrictMock.
class MockPropertyMap : public AAX_IACFPropertyMap {
public:
  MOCK_METHOD(AAX_Result, AddProperty, (AAX_EProperty, AAX_CPropertyValue), (override));
  MOCK_METHOD(AAX_Result, RemoveProperty, (AAX_EProperty), (override));
  MOCK_METHOD(AAX_CBoolean, GetProperty, (AAX_EProperty, AAX_CPropertyValue*), (const, override));
};

// Host-side component descriptor. Each Add call returns the result the wrapper is expected to hand
// back unchanged.
class MockComponent : public AAX_IACFComponentDescriptor {
public:
  MOCK_METHOD(AAX_Result, Clear, (), (override));
  MOCK_METHOD(AAX_Result, AddAudioIn, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddAudioOut, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddAudioBufferLength, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddSampleRate, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddClock, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddSideChainIn, (AAX_CFieldIndex), (override));
  MOCK_METHOD(AAX_Result, AddAuxOutputStem, (AAX_CFieldIndex, int32_t, const char*), (override));
  MOCK_METHOD(AAX_Result, AddMeters, (AAX_CFieldIndex, const AAX_CTypeID*, uint32_t), (override));
  MOCK_METHOD(AAX_Result, AddMIDINode, (AAX_CFieldIndex, AAX_EMIDINodeType, const char*, uint32_t),
              (override));
  MOCK_METHOD(AAX_Result, AddPrivateData, (AAX_CFieldIndex, int32_t, uint32_t), (override));
  MOCK_METHOD(AAX_Result, AddDataInPort, (AAX_CFieldIndex, uint32_t, AAX_EDataInPortType),
              (override));
  MOCK_METHOD(AAX_IACFPropertyMap*, NewPropertyMap, (), (override));
  MOCK_METHOD(AAX_Result, AddProcessProc_Native,
              (AAX_CProcessProc, AAX_IACFPropertyMap*, AAX_CInstanceInitProc, AAX_CBackgroundProc),
              (override));
};

// Host-side effect descriptor; NewComponentDescriptor supplies the object that the component
// wrapper forwards to.
class MockEffect : public AAX_IACFEffectDescriptor {
public:
  MOCK_METHOD(AAX_IACFComponentDescriptor*, NewComponentDescriptor, (), (override));
  MOCK_METHOD(AAX_Result, AddComponent, (AAX_IACFComponentDescriptor*), (override));
  MOCK_METHOD(AAX_Result, AddName, (const char*), (override));
  MOCK_METHOD(AAX_Result, AddCategory, (uint32_t), (override));
  MOCK_METHOD(AAX_Result, AddProcPtr, (void*, AAX_CProcPtrID), (override));
  MOCK_METHOD(AAX_IACFPropertyMap*, NewPropertyMap, (), (override));
  MOCK_METHOD(AAX_Result, SetProperties, (AAX_IACFPropertyMap*), (override));
  MOCK_METHOD(AAX_Result, AddMeterDescription, (AAX_CTypeID, const char*, AAX_IACFPropertyMap*),
              (override));
};

// Host-side description collection; NewDescriptor supplies the effect object the collection's
// effect wrapper sits on.
class MockCollection : public AAX_IACFCollection {
public:
  MOCK_METHOD(AAX_IACFEffectDescriptor*, NewDescriptor, (), (override));
  MOCK_METHOD(AAX_Result, AddEffect, (const char*, AAX_IACFEffectDescriptor*), (override));
  MOCK_METHOD(AAX_Result, AddPackageName, (const char*), (override));
  MOCK_METHOD(AAX_Result, SetManufacturerName, (const char*), (override));
  MOCK_METHOD(AAX_Result, SetPackageVersion, (uint32_t), (override));
  MOCK_METHOD(AAX_IACFPropertyMap*, NewPropertyMap, (), (override));
  MOCK_METHOD(AAX_Result, SetProperties, (AAX_IACFPropertyMap*), (override));
  MOCK_METHOD(AAX_IACFPluginDefinition*, GetPluginDefinition, (), (override));
};

// Minimal host whose only live service is the description collection; the trace and assertion
// services are null, so the wrappers run without either.
class HostWith : public AAX_IACFHost {
public:
  explicit HostWith(AAX_IACFCollection* collection) : mCollection(collection) {}
  AAX_IACFCollection* GetDescriptionCollection() override { return mCollection; }
  AAX_IACFTraceService* GetTraceService() override { return nullptr; }
  AAX_IACFAssertionService* GetAssertionService() override { return nullptr; }

private:
  // Not owned: the collection is a local of the test body and outlives this host.
  AAX_IACFCollection* mCollection;
};

// Empty process procedure; only its address matters, compared when the component forwards it.
void Render(void* const[], const void*) {}

} // namespace

TEST(VCollection, ForwardsEveryDeclarationToTheHostObjects) {
  StrictMock<MockCollection> hostCollection;
  StrictMock<MockEffect> hostEffect;
  StrictMock<MockComponent> hostComponent;
  StrictMock<MockPropertyMap> hostMap;
  // Only its address is used, to check at the end that the collection returns the host's plug-in
  // definition pointer as is.
  AAX_IACFPluginDefinition definition;
  HostWith host(&hostCollection);
  AAX_VCollection collection(&host);

  // WillOnce allows a single call, so a wrapper that asked the host for a second descriptor would
  // fail the test.
  EXPECT_CALL(hostCollection, NewDescriptor()).WillOnce(Return(&hostEffect));
  AAX_IEffectDescriptor* effect = collection.NewDescriptor();
  ASSERT_NE(effect, nullptr);

  EXPECT_CALL(hostEffect, AddName(StrEq("MURV"))).WillOnce(Return(-7));
  EXPECT_EQ(effect->AddName("MURV"), -7); // the host's answer comes back unchanged
  EXPECT_CALL(hostEffect, AddCategory(0x40u)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_EQ(effect->AddCategory(0x40), AAX_SUCCESS);
  int creator = 0;
  // An arbitrary address; the wrapper must pass both the pointer and the ID 1 through untouched.
  EXPECT_CALL(hostEffect, AddProcPtr(&creator, 1)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_EQ(effect->AddProcPtr(&creator, 1), AAX_SUCCESS);

  EXPECT_CALL(hostEffect, NewComponentDescriptor()).WillOnce(Return(&hostComponent));
  AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
  ASSERT_NE(component, nullptr);
  EXPECT_CALL(hostComponent, AddAudioIn(3)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_CALL(hostComponent,
              AddMIDINode(9, AAX_eMIDINodeType_Transport, StrEq("Transport"), 0xFFFFu))
      .WillOnce(Return(AAX_SUCCESS));
  // The wrapper is called with two arguments below yet the host receives three, so the wrapper
  // fills the third with 0.
  EXPECT_CALL(hostComponent, AddPrivateData(5, 8, 0u)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_EQ(component->AddAudioIn(3), AAX_SUCCESS);
  EXPECT_EQ(component->AddMIDINode(9, AAX_eMIDINodeType_Transport, "Transport", 0xFFFF),
            AAX_SUCCESS);
  EXPECT_EQ(component->AddPrivateData(5, 8), AAX_SUCCESS);

  EXPECT_CALL(hostComponent, NewPropertyMap()).WillOnce(Return(&hostMap));
  AAX_IPropertyMap* properties = component->NewPropertyMap();
  ASSERT_NE(properties, nullptr);
  EXPECT_CALL(hostMap, AddProperty(AAX_eProperty_CanBypass, 1)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_EQ(properties->AddProperty(AAX_eProperty_CanBypass, 1), AAX_SUCCESS);

  // Objects handed in are translated to the host objects behind them.
  EXPECT_CALL(hostComponent, AddProcessProc_Native(&Render, &hostMap, nullptr, nullptr))
      .WillOnce(Return(AAX_SUCCESS));
  // Called with only a procedure and a property-map wrapper. The host must see the unwrapped
  // hostMap and null init and background procedures.
  EXPECT_EQ(component->AddProcessProc_Native(&Render, properties), AAX_SUCCESS);
  EXPECT_CALL(hostEffect, AddComponent(&hostComponent)).WillOnce(Return(AAX_SUCCESS));
  // The wrapper passes the component wrapper it created; the host must receive hostComponent
  // instead.
  EXPECT_EQ(effect->AddComponent(component), AAX_SUCCESS);
  EXPECT_CALL(hostCollection, AddEffect(StrEq("com.zentrove.murv"), &hostEffect))
      .WillOnce(Return(AAX_SUCCESS));
  // The effect identifier string reaches the host as given, alongside the unwrapped effect.
  EXPECT_EQ(collection.AddEffect("com.zentrove.murv", effect), AAX_SUCCESS);

  EXPECT_CALL(hostCollection, AddPackageName(StrEq("MURV"))).WillOnce(Return(AAX_SUCCESS));
  EXPECT_CALL(hostCollection, SetManufacturerName(StrEq("Zentrove"))).WillOnce(Return(-3));
  EXPECT_CALL(hostCollection, SetPackageVersion(0x00010000u)).WillOnce(Return(AAX_SUCCESS));
  EXPECT_EQ(collection.AddPackageName("MURV"), AAX_SUCCESS);
  // The host's -3 failure comes straight back rather than being mapped to another code.
  EXPECT_EQ(collection.SetManufacturerName("Zentrove"), -3);
  EXPECT_EQ(collection.SetPackageVersion(0x00010000), AAX_SUCCESS);

  EXPECT_CALL(hostCollection, GetPluginDefinition()).WillOnce(Return(&definition));
  EXPECT_EQ(collection.GetPluginDefinition(), &definition);
}

TEST(VCollection, WithoutHostObjectsEveryCallFailsSafely) {
  // A null host gives no collection to forward to. Every call must return nullptr or
  // AAX_ERROR_NULL_OBJECT instead of touching it.
  AAX_VCollection noHost(nullptr);
  EXPECT_EQ(noHost.NewDescriptor(), nullptr);
  EXPECT_EQ(noHost.NewPropertyMap(), nullptr);
  EXPECT_EQ(noHost.AddPackageName("MURV"), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(noHost.SetPackageVersion(1), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(noHost.GetPluginDefinition(), nullptr);

  StrictMock<MockCollection> hostCollection;
  StrictMock<MockEffect> hostEffect;
  HostWith host(&hostCollection);
  AAX_VCollection collection(&host);
  // The first descriptor request fails on the host side and the second succeeds, so one collection
  // shows both outcomes in order.
  EXPECT_CALL(hostCollection, NewDescriptor())
      .WillOnce(Return(nullptr))
      .WillOnce(Return(&hostEffect));
  // A null host descriptor yields no wrapper at all, rather than a wrapper around null.
  EXPECT_EQ(collection.NewDescriptor(), nullptr);
  AAX_IEffectDescriptor* effect = collection.NewDescriptor();
  EXPECT_CALL(hostEffect, NewComponentDescriptor()).WillOnce(Return(nullptr));
  // The same holds one level down: a null host component gives a null component wrapper.
  EXPECT_EQ(effect->NewComponentDescriptor(), nullptr);
  // Null arguments never reach the host.
  EXPECT_EQ(effect->AddName(nullptr), AAX_ERROR_NULL_OBJECT);
  // No expectation is set for these calls, so under StrictMock any forwarded null would fail the
  // test as an unexpected call.
  EXPECT_EQ(effect->AddComponent(nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(collection.AddEffect("id", nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(collection.AddEffect(nullptr, effect), AAX_ERROR_NULL_OBJECT);
}
