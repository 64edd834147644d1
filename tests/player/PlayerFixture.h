// The headless fixture of the player-data, document and game-state tests: the engine fakes,
// every game event recorded as "NAME arg1 arg2 ...", a network manager pointed at a local
// listener so requests queue up unsent and can be read back as catalogue messages, and a
// card table. Header-only so the documents and states programs can use it too.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "app/NativeInit.h"
#include "engine/base/ByteOrder.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "events/GameEventTable.h"
#include "net/NetworkManager.h"
#include "net/PacketInterface.h"
#include "net/VyxBuffer.h"
#include "platform/BasePlatform.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/GameTableManager.h"
#include "script/ScriptSystem.h"
#include "tests/support/EventLog.h"
#include "ui/UIWindowManager.h"

namespace playertest {

using testsupport::g_events;

// The recorded GED_SHOW_PROMPT event of that prompt key.
inline std::string prompt(const std::string& key) { return "GED_SHOW_PROMPT " + key; }

// One request taken from the outgoing queue.
struct SentFrame {
    int id = -1;
    std::string payload;

    // The payload decoded as that message class (the test fails when it does not decode
    // to exactly its length).
    template <class Msg>
    Msg as() const {
        Msg message;
        vyx_recv_buffer in;
        in.resize(uint32_t(payload.size()) + 16);
        for (char c : payload) {
            in.data[in.tail] = static_cast<uint8_t>(c);
            in.tail = (in.tail + 1) % in.capacity;
        }
        EXPECT_EQ(id, Msg::kId);
        EXPECT_EQ(message.rcv(in), payload.size()) << Msg::kClassName;
        return message;
    }
};

inline card_id_t cardId(uint64_t value) { return card_id_t::fromValue(value); }

// A card record of the answers.
inline CardInfo cardRecord(uint64_t id, int tableId, int level) {
    CardInfo card;
    card.id = cardId(id);
    card.tableId.set(uint16_t(tableId));
    card.level.set(uint16_t(level));
    card.captainSkill.set(-1);
    card.learnSkill.set(-1);
    return card;
}

inline sCardData cardData(uint64_t id, int tableId, int level, int starLv) {
    sCardData card;
    card.id = cardId(id);
    card.tableId = tableId;
    card.level = level;
    card.starLv = starLv;
    return card;
}

// The card table: id, name, four unused texts, star level, seven unused integers, and the
// maximum level in column 14.
inline std::string cardTable(const std::vector<std::string>& rows) {
    std::string text = "INT\tSTRING\tSTRING\tSTRING\tSTRING\tSTRING\tINT\tINT\tSTRING\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}
// One row of that table.
inline std::string cardRow(int id, const std::string& name, int star, int maxLevel) {
    return std::to_string(id) + "\t" + name + "\tp\tc\tv\tf\t" + std::to_string(star) + "\t0\ts\tb\tbv\tg\t0\t0\t" +
           std::to_string(maxLevel);
}

class PlayerFixture : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        events = CGameEventSystem::SharedManager();
        events->Init();
        testsupport::recordEveryEvent(events);
        listen();
        network = CNetworkManager::SharedManager();
        network->Init();
        network->SetServerAddress("127.0.0.1", std::to_string(port));
    }

    void TearDown() override {
        cardcore_reset();
        if (listener >= 0) close(listener);
        EngineFixture::TearDown();
    }

    // Gives every game table an empty file, so a test sets only the tables it reads.
    void setEveryTableEmpty() {
        int count = 0;
        const sGameTableInfo* list = CGameTableManager::GetTableList(&count);
        for (int i = 0; i < count; ++i) setArchiveEntry(std::string("assets/") + list[i].name + ".tab", "INT\tSTRING\n");
    }

    // Loads the game tables: the card table with these rows, every other table empty.
    void loadCards(const std::vector<std::string>& rows) {
        setEveryTableEmpty();
        setArchiveEntry("assets/cards.tab", cardTable(rows));
        CGameTableManager::SharedManager()->Init();
    }

    // The events delivered so far (the queue is processed first).
    std::vector<std::string> delivered() {
        events->ProcessAllCommand();
        std::vector<std::string> out;
        out.swap(g_events);
        return out;
    }

    // Takes every queued request out of the outgoing queue.
    std::vector<SentFrame> sent() {
        vyx_send_buffer& out = *network->GetConnector().send_buffer();
        std::string bytes;
        for (uint32_t at = out.head; at != out.tail; at = (at + 1) % out.capacity) bytes += char(out.data[at]);
        out.clear();
        std::vector<SentFrame> frames;
        size_t at = 0;
        while (bytes.size() - at >= 12) {
            auto word = [&](size_t offset) {
                return eng::loadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + at + offset);
            };
            const uint32_t total = word(4);
            if (total < 12 || bytes.size() - at < total) break;
            frames.push_back({int(word(8)), bytes.substr(at + 12, total - 12)});
            at += total;
        }
        EXPECT_EQ(at, bytes.size()) << "a partial frame in the outgoing queue";
        return frames;
    }

    std::vector<int> sentIds() {
        std::vector<int> ids;
        for (const SentFrame& frame : sent()) ids.push_back(frame.id);
        return ids;
    }

    // An answer of that class with only its result set, run through its installed handler.
    template <class Msg>
    static std::function<int()> answer(int result) {
        return [result] {
            Msg message;
            message.result = decltype(message.result)(result);
            return message.handler(nullptr);
        };
    }

    // One answer run through its handler: the events it raised, the requests it sent and
    // the handler's result.
    struct AnswerCase {
        const char* what;
        std::function<int()> run;
        std::vector<std::string> events;
        std::vector<int> requests;
        int result = PKT_HANDLER_CONTINUE;
    };
    void check(const std::vector<AnswerCase>& cases) {
        for (const AnswerCase& c : cases) {
            SCOPED_TRACE(c.what);
            delivered();
            sent();
            EXPECT_EQ(c.run(), c.result);
            EXPECT_EQ(delivered(), c.events);
            EXPECT_EQ(sentIds(), c.requests);
        }
    }

    CPlayerData* player() { return CPlayerData::SharedData(); }
    CUserData* user() { return CUserData::sharedUserData(); }

    CGameEventSystem* events = nullptr;
    CNetworkManager* network = nullptr;
    int listener = -1;
    int port = 0;

private:
    // A loopback listener: the connect attempts succeed, nobody ever reads.
    void listen() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 8), 0);
        socklen_t length = sizeof address;
        ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
    }
};

}  // namespace playertest
