// What the room service reads from a client: the message bytes, then the rules fed with
// whatever decodes, from a few connections at once.
#include "sdk/realtime/room_service.h"
#include "sdk/realtime/wire.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    realtime::Msg m;
    if (!realtime::decode(input, &m)) return 0;
    // Whatever decodes encodes to bytes that decode to the same message.
    realtime::Msg again;
    if (!realtime::decode(realtime::encode(m), &again) || realtime::encode(again) != realtime::encode(m)) abort();
    size_t sent = 0;
    realtime::RoomService svc([&](int, const realtime::Msg& out) {
        if (!realtime::decode(realtime::encode(out), &again)) abort();
        ++sent;
    });
    for (int conn = 1; conn <= 3; ++conn) {
        realtime::Msg hello;
        hello.op = realtime::OP_HELLO;
        hello.s = conn == 3 ? m.s : "r";
        svc.onMessage(conn, hello);
    }
    // The same message from each, in a room or not, then the first one gone.
    realtime::Msg create;
    create.op = realtime::OP_CREATE;
    create.s = "room";
    create.flags = 3;
    svc.onMessage(1, create);
    for (int conn = 1; conn <= 3; ++conn) svc.onMessage(conn, m);
    svc.onGone(1);
    for (int conn = 2; conn <= 3; ++conn) svc.onMessage(conn, m);
    return 0;
}
