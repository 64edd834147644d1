// The receive loop's throughput: a queue of 10,000 small frames (a ~40-byte message with a
// no-op handler) decoded, handled and destroyed per iteration. Reports frames per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "events/GameEventSystem.h"
#include "net/Frame.h"
#include "net/NetworkManager.h"
#include "net/Packet.h"
#include "net/PktFactoryManager.h"

namespace {

class PktSC_BenchSmall : public Packet<PktSC_BenchSmall, 120> {
public:
    static constexpr char kClassName[] = "PktSC_BenchSmall";
    static constexpr int kMaxSize = 48;
    int8_t result = 0;
    uint32_t check = 0;
    int64_t userId = 0;
    uint16_t level = 0;
    int32_t golds = 0;
    int32_t diamonds = 0;
    str8<17> name;
    // result has to come first because the test below reads it: with a nonzero result the visit
    // stops there and the other fields are left out. The benchmark's sample keeps result at 0, so
    // all seven fields are visited.
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.check, "check");
        f(m.userId, "user_id");
        f(m.level, "level");
        f(m.golds, "golds");
        f(m.diamonds, "diamonds");
        f(m.name, "name");
    }
};

int noOp(PktSC_BenchSmall*, Connector*) { return PKT_HANDLER_CONTINUE; }

void BM_ReceiveLoop(benchmark::State& state) {
    constexpr int kFrames = 10000;
    PktFactoryManager::Instance()->init(0, 151);
    // Static because its address is registered with the manager and must stay valid after this
    // function returns.
    static PktFactory<PktSC_BenchSmall> factory;
    PktFactoryManager::Instance()->RegPktFactory(&factory, __LINE__);
    PktSC_BenchSmall::s_OpHandler = &noOp;
    CGameEventSystem::SharedManager()->Init();
    CNetworkManager* manager = CNetworkManager::SharedManager();
    manager->Init();

    PktSC_BenchSmall sample;
    sample.check = 7;
    sample.userId = 123456789;
    sample.level = 42;
    sample.golds = 1000;
    sample.diamonds = 50;
    sample.name.assign("benchmarker");
    // 1 << 20 bytes shared by 10,000 frames leave about 104 bytes for each, well above the size of
    // this message.
    vyx_send_buffer encoded(1 << 20, 1 << 21);
    for (int i = 0; i < kFrames; ++i) cc::encodeFrame(&sample, encoded);
    const uint32_t bytes = encoded.length();

    Connector& connector = manager->GetConnector();
    vyx_recv_buffer& in = *connector.recv_buffer();
    // One byte more than the encoded frames, so the tail set in the loop still lies inside the
    // buffer.
    in.resize(bytes + 1);
    for (auto _ : state) {
        // Receiving consumes the queue, so each iteration refills it from the encoded copy; this
        // memcpy is part of the measured time.
        in.clear();
        std::memcpy(in.data, encoded.data, bytes);
        in.tail = bytes;
        g_vRecvMsgLog.clear();
        CNetworkManager::RecvMessageCallBack(connector, in);
        // A leftover means fewer than kFrames frames were handled, which would make the reported
        // rates too high.
        if (in.length() != 0) state.SkipWithError("frames left in the queue");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["frame_bytes"] = double(bytes) / kFrames;
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
