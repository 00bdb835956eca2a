// The network transport: one ENet peer, reliable channel 0, to the room service.
#include "sdk/realtime/realtime.h"
#include "sdk/realtime/clock.h"
#include "sdk/realtime/enet_limits.h"
#include "sdk/realtime/wire.h"
#include <cstring>
#include <enet/enet.h>

namespace ExitGames {
namespace LoadBalancing {

namespace {
using realtime::nowMs;
// Bounds on every wait: a service that does not answer is given up on.
const int kConnectTimeoutMs = 4000;
// How long a closing peer may take to confirm before poll gives up on it and reports CLOSED.
const int kCloseTimeoutMs = 1000;
const enet_uint32 kPeerTimeoutMinMs = 2000, kPeerTimeoutMaxMs = 5000;

// The static is set on the first call only, so ENet is initialised once and a failure is
// remembered for every later open.
bool enetReady() {
    static bool ok = enet_initialize() == 0;
    return ok;
}

// A connection goes from DOWN to CONNECTING in open, to UP when ENet reports the connect, to
// CLOSING in close, and back to DOWN through drop. Network traffic is driven from poll, so the
// owner has to keep calling it, also after close, until the closing event has come out.
class EnetTransport : public Transport {
public:
    ~EnetTransport() override { drop(); }

    bool open(const std::string& address) override {
        std::string hostName, region;
        int port = 0;
        if (!enetReady() || !realtime::splitAddress(address, &hostName, &port, &region)) return false;
        ENetAddress addr;
        if (enet_address_set_host(&addr, hostName.c_str()) != 0) return false;
        addr.port = enet_uint16(port);
        // No address makes this a host that only dials out. It has one peer and two channels, and
        // the zeros leave the bandwidth unlimited.
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!host_) return false;
        realtime::limitHost(host_);
        // This only starts the handshake. Its outcome shows up in poll, as a connect event, a
        // disconnect event or a passed deadline.
        peer_ = enet_host_connect(host_, &addr, 2, 0);
        if (!peer_) {
            drop();
            return false;
        }
        // The 0 keeps ENet's default for the timeout limit; the other two bound how long
        // unacknowledged reliable data is borne.
        enet_peer_timeout(peer_, 0, kPeerTimeoutMinMs, kPeerTimeoutMaxMs);
        deadline_ = nowMs() + kConnectTimeoutMs;
        state_ = CONNECTING;
        return true;
    }

    void close() override {
        if (!peer_) return;
        // There is no finished connection to take leave of, so everything is dropped at once. The
        // CLOSED event has to wait for the next poll, because close has no list to put it in.
        if (state_ == CONNECTING) {
            drop();
            closedNow_ = true;
            return;
        }
        // The later form sends the packets already queued before it disconnects, so a message sent
        // just before close still goes out.
        enet_peer_disconnect_later(peer_, 0);
        state_ = CLOSING;
        deadline_ = nowMs() + kCloseTimeoutMs;
    }

    void send(const std::string& bytes) override {
        if (!peer_ || state_ != UP) return;
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        // ENet takes over the packet only when the send succeeds; otherwise it is still ours to
        // free.
        if (enet_peer_send(peer_, 0, p) != 0) enet_packet_destroy(p);
    }

    void poll(std::vector<TransportEvent>& out) override {
        if (closedNow_) {
            closedNow_ = false;
            out.push_back({TransportEvent::CLOSED, ""});
            return;
        }
        if (!host_) return;
        ENetEvent ev;
        // The timeout of 0 takes what is there now and does not wait for more.
        while (host_ && enet_host_service(host_, &ev, 0) > 0) {
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                state_ = UP;
                out.push_back({TransportEvent::CONNECTED, ""});
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                out.push_back({TransportEvent::DATA, std::string(reinterpret_cast<const char*>(ev.packet->data),
                                                                 ev.packet->dataLength)});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Read before drop, which sets the state to DOWN, as the same ENet event means a
                // failed connect, a finished close or a lost link depending on it.
                State was = state_;
                // ENet has already reset the peer when it reports this, so drop must not reset it
                // again.
                peer_ = nullptr;
                drop();
                out.push_back({was == CONNECTING ? TransportEvent::CONNECT_FAILED
                               : was == CLOSING ? TransportEvent::CLOSED
                                                : TransportEvent::LOST,
                               ""});
                return;
            }
            default: break;
            }
        }
        // An UP peer has no deadline here: ENet's own peer timeout ends it with a disconnect
        // event.
        if ((state_ == CONNECTING || state_ == CLOSING) && nowMs() > deadline_) {
            State was = state_;
            drop();
            out.push_back({was == CONNECTING ? TransportEvent::CONNECT_FAILED : TransportEvent::CLOSED, ""});
        }
        // Pushes out packets queued since the last service call, rather than leaving them for the
        // next poll.
        if (host_) enet_host_flush(host_);
    }

private:
    enum State { DOWN, CONNECTING, UP, CLOSING };
    // May be called in any state and more than once. The peer goes first because its memory
    // belongs to the host. A reset sends the other side no notice.
    void drop() {
        if (peer_) enet_peer_reset(peer_);
        peer_ = nullptr;
        if (host_) enet_host_destroy(host_);
        host_ = nullptr;
        state_ = DOWN;
    }
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    State state_ = DOWN;
    long long deadline_ = 0;
    bool closedNow_ = false;
};
} // namespace

} // namespace LoadBalancing
} // namespace ExitGames

namespace realtime {

size_t oversizedPacketIn(const enet_uint8* data, size_t length) {
    if (length < 2) return 0;
    unsigned peerID = (unsigned(data[0]) << 8) | data[1];
    if (peerID & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0; // nobody here compresses; ENet drops it
    // The datagram header is two bytes of peer ID and flags, with two more for the sent time when
    // its flag is set.
    size_t pos = (peerID & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
    while (pos <= length && length - pos >= sizeof(ENetProtocolCommandHeader)) {
        enet_uint8 command = data[pos] & ENET_PROTOCOL_COMMAND_MASK;
        if (command == 0 || command >= ENET_PROTOCOL_COMMAND_COUNT) return 0;
        size_t size = enet_protocol_command_size(command);
        if (size == 0 || length - pos < size) return 0;
        ENetProtocol c;
        // Copied out because a command can start at any offset, which need not suit the struct's
        // alignment.
        std::memcpy(&c, data + pos, size);
        pos += size;
        size_t payload = 0;
        switch (command) {
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
            // Each fragment carries the size of the whole packet, so any one of them is enough to
            // tell.
            size_t total = ENET_NET_TO_HOST_32(c.sendFragment.totalLength);
            if (total > kMaxMessageBytes) return total;
            payload = ENET_NET_TO_HOST_16(c.sendFragment.dataLength);
            break;
        }
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: payload = ENET_NET_TO_HOST_16(c.sendReliable.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: payload = ENET_NET_TO_HOST_16(c.sendUnreliable.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: payload = ENET_NET_TO_HOST_16(c.sendUnsequenced.dataLength); break;
        default: break;
        }
        // The declared payload runs past the datagram, so there is no next command to find.
        // Comparing with the remainder cannot wrap, as pos is at most length here.
        if (length - pos < payload) return 0;
        pos += payload;
    }
    return 0;
}

} // namespace realtime

namespace ExitGames {
namespace LoadBalancing {

std::unique_ptr<Transport> makeNetworkTransport() { return std::unique_ptr<Transport>(new EnetTransport()); }

} // namespace LoadBalancing
} // namespace ExitGames
