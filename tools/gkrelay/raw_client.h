// Clients of the relay over raw ENet, for the trials and tests that play an outsider:
// connections that say what the trial wants, or nothing, from an address of its choice.
#pragma once
#include "sdk/realtime/wire.h"
#include <chrono>
#include <enet/enet.h>
#include <map>
#include <string>
#include <vector>

namespace gkrelay {
using Clock = std::chrono::steady_clock;

// One ENet host of a trial's own, from a loopback address, with as many peers as it likes.
struct RawClient {
    ENetHost* host = nullptr;
    std::vector<ENetPeer*> peers;
    std::map<ENetPeer*, bool> up, closed, heard;
    std::map<ENetPeer*, int> messages;
    // The bytes of the last message each peer took in, when asked for.
    bool keepLast = false;
    std::map<ENetPeer*, std::string> last;

    RawClient(const char* from, size_t peerCount) {
        enet_initialize();
        ENetAddress a;
        enet_address_set_host(&a, from);
        a.port = 0;
        host = enet_host_create(&a, peerCount, 2, 0, 0);
        // Its peers may take in a room list each at once: room for the burst.
        if (host) enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 1 << 20);
    }
    ~RawClient() {
        if (host) enet_host_destroy(host);
    }
    ENetPeer* connect(int port) {
        ENetAddress a;
        enet_address_set_host(&a, "127.0.0.1");
        a.port = enet_uint16(port);
        ENetPeer* p = enet_host_connect(host, &a, 2, 0);
        if (!p) return p;
        // Only the relay closes these: a test process slowed by a busy machine keeps them.
        enet_peer_timeout(p, 0, 30000, 60000);
        peers.push_back(p);
        return p;
    }
    void take(const ENetEvent& ev) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) up[ev.peer] = true;
        else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) closed[ev.peer] = true;
        else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            heard[ev.peer] = true;
            ++messages[ev.peer];
            if (keepLast) last[ev.peer].assign(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength);
            enet_packet_destroy(ev.packet);
        }
    }
    void service(int ms) {
        ENetEvent ev;
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        do
            while (enet_host_service(host, &ev, 1) > 0) take(ev);
        while (Clock::now() < end);
    }
    // Takes only what has come, waiting for nothing: for a crowd of clients serviced in
    // turn, where a millisecond's wait each adds up, far more on a busy machine.
    void poll() {
        ENetEvent ev;
        while (enet_host_service(host, &ev, 0) > 0) take(ev);
    }
    // Services until every peer is up or closed.
    bool settle(double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            service(10);
            size_t done = 0;
            for (ENetPeer* p : peers) done += up[p] || closed[p];
            if (done == peers.size()) return true;
        }
        return false;
    }
    size_t count(std::map<ENetPeer*, bool>& which) {
        size_t n = 0;
        for (ENetPeer* p : peers) n += which[p];
        return n;
    }
    void send(ENetPeer* p, const std::string& bytes) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(p, 0, packet) != 0) enet_packet_destroy(packet);
    }
    void send(ENetPeer* p, uint8_t op, const std::string& s = "", const realtime::Hashtable& table = realtime::Hashtable(), int a = 0) {
        realtime::Msg m;
        m.op = op;
        m.s = s;
        m.a = a;
        m.table = table;
        send(p, realtime::encode(m));
    }
};

} // namespace gkrelay
