// Encoding and decoding a mixed stream of the catalogue's messages: random instances of
// every class (or, second case, only the classes of at most 256 bytes), framed into one
// queue and read back class by class. Reports bytes and messages per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "net/Frame.h"
#include "net/VyxBuffer.h"
#include "net/messages/MessageTable.h"

namespace {

constexpr int kPerClass = 8;

struct Stream {
    std::vector<std::unique_ptr<PacketInterface>> messages;
    std::vector<const cc::msg::MessageType*> types;
    size_t bytes = 0;
};

// range 0: every class; range 1: the classes whose payloads stay small.
const Stream& mixedStream(int range) {
    static Stream streams[2];
    Stream& stream = streams[range];
    if (!stream.messages.empty()) return stream;
    std::mt19937_64 rng(1234);
    for (int round = 0; round < kPerClass; ++round) {
        for (const cc::msg::MessageType& type : cc::msg::messageTypes()) {
            auto message = type.create();
            type.randomize(*message, rng, cc::msg::RandomFill::Extent::kAny);
            const int size = message->get_size();
            if (size < 0 || (range == 1 && size > 256)) continue;
            // The asymmetric answer's error form is written shorter than it is read.
            if (type.asymmetric && size == 1) continue;
            stream.bytes += size_t(size) + cc::kFrameHeaderSize;
            stream.types.push_back(&type);
            stream.messages.push_back(std::move(message));
        }
    }
    return stream;
}

void BM_EncodeMixedStream(benchmark::State& state) {
    const Stream& stream = mixedStream(int(state.range(0)));
    vyx_send_buffer out(uint32_t(stream.bytes + 16), UINT32_MAX);
    for (auto _ : state) {
        out.clear();
        for (const auto& message : stream.messages) {
            if (!cc::encodeFrame(message.get(), out)) state.SkipWithError("encode failed");
        }
        benchmark::DoNotOptimize(out.data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(stream.messages.size()));
}

void BM_DecodeMixedStream(benchmark::State& state) {
    const Stream& stream = mixedStream(int(state.range(0)));
    vyx_send_buffer encoded(uint32_t(stream.bytes + 16), UINT32_MAX);
    for (const auto& message : stream.messages) cc::encodeFrame(message.get(), encoded);
    vyx_recv_buffer in(uint32_t(stream.bytes + 16));
    std::memcpy(in.data, encoded.data, encoded.length());

    for (auto _ : state) {
        in.head = 0;
        in.tail = encoded.length();
        for (const cc::msg::MessageType* type : stream.types) {
            uint8_t header[cc::kFrameHeaderSize];
            in.encapsulat(header, cc::kFrameHeaderSize);
            const uint32_t payload = cc::decodeFrameHeader(header).total - cc::kFrameHeaderSize;
            std::unique_ptr<PacketInterface> message = type->create();
            in.set_read_limit(payload);
            if (message->rcv(in) != payload) state.SkipWithError("decode failed");
            in.clear_read_limit();
            benchmark::DoNotOptimize(message.get());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(stream.messages.size()));
}

BENCHMARK(BM_EncodeMixedStream)->ArgName("small_only")->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeMixedStream)->ArgName("small_only")->Arg(0)->Arg(1);

}  // namespace
