// The network end-to-end harness: the real network manager, event system and engine loop
// on a virtual clock, driven by a test over JSON lines. Each command on standard input calls
// one native operation and is answered by one {"reply": ...} line; every delivered event,
// message box, log line and handled message is printed as a JSON line as it happens.
//
//   {"cmd":"server","host":"127.0.0.1","port":"4000"}     set the server
//   {"cmd":"send","id":43,"payload":"00ff","show":true}     SendMessage of a raw request
//   {"cmd":"ackfinish","event":"GED_SHOW_PROMPT","args":["a"]}
//   {"cmd":"timescale","scale":2}
//   {"cmd":"background"}
//   {"cmd":"pump","frames":10,"dt":0.03125,"sleep_ms":1}   frames of the main loop
//   ("wait_ms":100 holds each frame while answers are awaited until the server's bytes
//   have come, at most that long: the virtual clock then cannot run ahead of the server)
//   {"cmd":"state"}                                          the manager's bookkeeping
//   {"cmd":"quit"}
//
// Without --player every answer id is served by a stand-in answer whose payload is a uint8
// length and up to 64 bytes; its handler prints {"msg": id, "data": hex}.
//
// With --player [--resources DIR] [--writable DIR] the catalogue's answer classes stay and
// the player data, its handlers and the game states run; PlayerCommands.cpp lists the
// commands that mode adds.
#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/NativeInit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Hex.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/testing/VirtualClock.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "events/GameEventTable.h"
#include "net/AnswerTable.h"
#include "net/NetworkManager.h"
#include "net/PktFactoryManager.h"
#include "net/WireWalks.h"
#include "net/messages/ValueWalk.h"
#include "PlayerCommands.h"

namespace {

unsigned g_frame = 0;

void emit(Json::Value line) {
    line["frame"] = g_frame;
    std::cout << cc::msg::jsonText(line) << std::endl;
}

// A request with any id and payload; the answer table decides what is awaited.
class RawRequest : public PacketInterface {
public:
    RawRequest(int id, std::vector<uint8_t> payload) : id_(id), payload_(std::move(payload)) {}
    unsigned rcv(vyx_recv_buffer&) override { return kFieldError; }
    unsigned snd(vyx_send_buffer& out) const override {
        if (payload_.empty()) return 0;
        return out.commit(payload_.data(), static_cast<uint32_t>(payload_.size()));
    }
    int handler(Connector*) override { return PKT_HANDLER_DISCONNECT; }
    int get_id() const override { return id_; }
    int get_size() const override { return static_cast<int>(payload_.size()); }

private:
    int id_;
    std::vector<uint8_t> payload_;
};

// The stand-in for an answer class not written yet.
class StandInAnswer : public PacketInterface {
public:
    static constexpr int kMaxSize = 65;
    explicit StandInAnswer(int id) : id_(id) {}
    unsigned rcv(vyx_recv_buffer& in) override {
        cc::wire::Reader reader(in);
        reader(data_, "data");
        return reader.result();
    }
    unsigned snd(vyx_send_buffer& out) const override {
        cc::wire::Writer writer(out);
        writer(data_, "data");
        return writer.result();
    }
    int handler(Connector*) override {
        Json::Value line;
        line["msg"] = id_;
        line["data"] = eng::toHex(reinterpret_cast<const uint8_t*>(data_.bytes), data_.length);
        emit(line);
        return PKT_HANDLER_CONTINUE;
    }
    int get_id() const override { return id_; }
    int get_size() const override {
        cc::wire::Sizer sizer;
        sizer(data_, "data");
        return sizer.result();
    }

private:
    int id_;
    cc::wire::Text<uint8_t, 64> data_;
};

class StandInFactory : public PacketFactoryInterface {
public:
    explicit StandInFactory(int id) : id_(id) {}
    PacketInterface* build_packet() override { return new StandInAnswer(id_); }
    void destroy_packet(PacketInterface* packet) override { delete packet; }
    int get_max_size() const override { return StandInAnswer::kMaxSize; }
    int get_id() const override { return id_; }

private:
    int id_;
};

class JsonMessageBox : public eng::MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override {
        Json::Value line;
        line["box"]["title"] = title;
        line["box"]["text"] = text;
        emit(line);
    }
};

class JsonLog : public eng::LogSink {
public:
    void write(const std::string& text) override {
        Json::Value line;
        line["log"] = text;
        emit(line);
    }
};

void printEvent(const sCommand* command, int) {
    Json::Value line;
    line["event"] = command->data->name;
    line["args"] = Json::Value(Json::arrayValue);
    for (const std::string& arg : command->args) line["args"].append(arg);
    emit(line);
}

std::vector<std::unique_ptr<StandInFactory>> g_standIns;

void registerStandIns() {
    PktFactoryManager* registry = PktFactoryManager::Instance();
    // The suites script every answer in the stand-in's shape, so the stand-ins take the
    // place of the catalogue's answer classes in this harness.
    registry->init(0, 151);
    std::vector<int> answers = {2, 3};
    for (const cc::AnswerPair& pair : cc::kAnswerTable) answers.push_back(pair.answer);
    for (int id : answers) {
        if (registry->Chk(id)) continue;  // an answer awaited after several requests
        g_standIns.push_back(std::make_unique<StandInFactory>(id));
        registry->RegPktFactory(g_standIns.back().get(), __LINE__);
    }
}

Json::Value stateReply(CNetworkManager* manager) {
    Json::Value reply;
    reply["reply"] = "state";
    reply["network"] = manager->GetNetworkState();
    reply["waiting"] = Json::Value(Json::arrayValue);
    for (int id : manager->GetWaitingAcks()) reply["waiting"].append(id);
    reply["answer_timer"] = manager->GetAnswerTimer();
    reply["show_timer"] = manager->GetShowConnectTimer();
    reply["ack_finish"] = manager->GetAckFinishEvent();
    reply["unsent"] = manager->GetConnector().unsend_bytes();
    return reply;
}

}  // namespace

int main(int argc, char** argv) {
    bool playerMode = false;
    eng::Services services;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--player") {
            playerMode = true;
        } else if (arg == "--resources" && i + 1 < argc) {
            services.resourceRoot = argv[++i];
        } else if (arg == "--writable" && i + 1 < argc) {
            services.writableDir = argv[++i];
        } else {
            std::cerr << "usage: net_harness [--player] [--resources DIR] [--writable DIR]" << std::endl;
            return 2;
        }
    }
    eng::testing::VirtualClock clock;
    JsonMessageBox boxes;
    JsonLog logs;
    services.clock = &clock;
    services.messageBox = &boxes;
    services.log = &logs;
    eng::installServices(services);
    eng::setLogSink(&logs);

    eng::GLView::shared()->setFrameSize(640, 960);
    eng::Director* director = eng::Director::shared();
    director->setOpenGLView(eng::GLView::shared());
    director->runWithScene(eng::Scene::create());

    CGameEventSystem* events = CGameEventSystem::SharedManager();
    events->Init();
#define HARNESS_PRINT_EVENT(id, name) events->CommandHandleRegister(#name, &printEvent, 0);
    CARDCORE_GAME_EVENTS(HARNESS_PRINT_EVENT)
#undef HARNESS_PRINT_EVENT
    if (!playerMode) registerStandIns();

    CNetworkManager* manager = CNetworkManager::SharedManager();
    manager->Init();
    director->scheduler()->scheduleUpdate(manager, -1024, false);
    director->scheduler()->scheduleUpdate(events, -1021, false);
    if (playerMode) harness::InitPlayerMode(&emit, &clock);
    // The director's first frame has dt 0; run it now so every pumped frame lasts its dt.
    director->mainLoop();

    Json::CharReaderBuilder readerBuilder;
    std::string text;
    while (std::getline(std::cin, text)) {
        if (text.empty()) continue;
        Json::Value command;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
        Json::Value reply;
        if (!reader->parse(text.data(), text.data() + text.size(), &command, &errors) ||
            !command.isObject()) {
            reply["reply"] = "error";
            reply["error"] = "bad JSON: " + errors;
            emit(reply);
            continue;
        }
        const std::string name = command["cmd"].asString();
        reply["reply"] = name;
        if (name == "server") {
            manager->SetServerAddress(command["host"].asString(), command["port"].asString());
        } else if (name == "send") {
            std::vector<uint8_t> payload;
            if (!eng::fromHex(command["payload"].asString(), payload)) {
                reply["reply"] = "error";
                reply["error"] = "payload is not hex";
            } else {
                RawRequest request(command["id"].asInt(), payload);
                reply["ok"] = manager->SendMessage(&request, command["show"].asBool());
            }
        } else if (name == "ackfinish") {
            std::vector<std::string> args;
            for (const Json::Value& arg : command["args"]) args.push_back(arg.asString());
            const std::string event = command["event"].asString();
            manager->SetAckFinishEvent(events->GetEventIDByName(event.c_str()), args);
        } else if (name == "timescale") {
            director->scheduler()->setTimeScale(command["scale"].asFloat());
        } else if (name == "background") {
            manager->AppEnterBackground();
        } else if (name == "pump") {
            const int count = command["frames"].asInt();
            const double dt = command.isMember("dt") ? command["dt"].asDouble() : 1.0 / 32;
            const int sleepMs = command["sleep_ms"].asInt();
            const int waitMs = command["wait_ms"].asInt();
            for (int i = 0; i < count; ++i) {
                if (waitMs > 0) manager->WaitForServer(waitMs);
                ++g_frame;
                clock.advance(dt);
                director->mainLoop();
                if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
            }
        } else if (name == "state") {
            reply = stateReply(manager);
        } else if (playerMode && harness::RunPlayerCommand(name, command, reply)) {
            // handled by the player mode
        } else if (name == "quit") {
            emit(reply);
            break;
        } else {
            reply["reply"] = "error";
            reply["error"] = "unknown command " + name;
        }
        emit(reply);
    }

    if (playerMode) harness::PurgePlayerMode();
    cardcore_reset();
    eng::setLogSink(nullptr);
    eng::resetAllForTests();
    return 0;
}
