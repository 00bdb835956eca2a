// What both ENet hosts of the realtime wire, the relay's and a game's, take from a peer.
#pragma once
#include "sdk/realtime/wire.h"
#include <enet/enet.h>

namespace realtime {

// Packets over a message's bound are refused by ENet itself before it gathers them,
// and a peer's packets waiting to be read are held to a few messages' worth.
inline void limitHost(ENetHost* host) {
    host->maximumPacketSize = kMaxMessageBytes;
    host->maximumWaitingData = 4 * kMaxMessageBytes;
}

// The size of a fragmented packet over the bound that this datagram starts or carries,
// or 0: ENet drops such a datagram without a word, so the relay looks for it to say so.
size_t oversizedPacketIn(const enet_uint8* data, size_t length);

} // namespace realtime
