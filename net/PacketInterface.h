// The contracts of the message framework: a message knows its id and encoded size, writes
// itself into the outgoing queue, reads itself from the incoming queue and runs the answer
// handler installed for its class; a factory builds the messages of one received id.
#pragma once

#include <climits>

class Connector;
class vyx_recv_buffer;
class vyx_send_buffer;

// Handler results, read by the receive loop.
enum PacketHandlerResult : int {
    PKT_HANDLER_CONTINUE = 0,    // go on with the next frame
    PKT_HANDLER_STOP = 1,        // leave the rest of the incoming queue for the next frame
    PKT_HANDLER_DISCONNECT = 2,  // drop the connection
};

class PacketInterface {
public:
    // What rcv and snd return when a field cannot be read or written whole (a payload that
    // ends inside a field, a length past its capacity, a negative length). Never a size.
    static constexpr unsigned kFieldError = UINT_MAX;

    virtual ~PacketInterface() = default;
    virtual void clear() {}
    // Bytes read, or kFieldError.
    virtual unsigned rcv(vyx_recv_buffer& in) = 0;
    // Bytes written, or kFieldError.
    virtual unsigned snd(vyx_send_buffer& out) const = 0;
    virtual int handler(Connector* connector) = 0;
    virtual int get_id() const = 0;
    // The payload size snd writes for the current field values; -1 when they cannot be
    // encoded.
    virtual int get_size() const = 0;
    virtual bool chk() { return true; }
};

class PacketFactoryInterface {
public:
    virtual ~PacketFactoryInterface() = default;
    // A new message with its fields at their initial values, or null when out of memory.
    virtual PacketInterface* build_packet() = 0;
    virtual void destroy_packet(PacketInterface* packet) = 0;
    // The largest payload the message may have.
    virtual int get_max_size() const = 0;
    virtual int get_id() const = 0;
};
