#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_ITransport.h"

struct AAX_CMidiPacket {
  uint32_t mTimestamp = 0; // frame offset in the render call
  uint32_t mLength = 0;    // used bytes of mData
  uint8_t mData[4] = {0, 0, 0, 0};
  AAX_CBoolean mIsImmediate = 0;
};

struct AAX_CMidiStream {
  uint32_t mBufferSize = 0; // packets in mBuffer
  AAX_CMidiPacket* mBuffer = nullptr;
};

// A MIDI or transport node of a component's render context (AddMIDINode).
// Implemented by the host.
class AAX_IMIDINode {
public:
  virtual ~AAX_IMIDINode() = default;
  // The packets that arrived for this render call (input nodes).
  virtual AAX_CMidiStream* GetNodeBuffer() = 0;
  // Sends a packet (output nodes).
  virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* inPacket) = 0;
  // The transport (transport nodes; null for other nodes).
  virtual AAX_ITransport* GetTransport() = 0;
};
