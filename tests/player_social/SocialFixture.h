// Builders of the social and progress records for the player-data tests: people of the
// friend lists, mails, instances and event instances, on top of the player fixture.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "net/messages/Catalogue.h"

namespace socialtest {

using namespace playertest;
using Events = std::vector<std::string>;
using Ids = std::vector<int>;

inline sFriendData person(long long id, int status = 0, int receiveState = 0, int sortValue = 0) {
    sFriendData p;
    p.userId = id;
    p.status = status;
    p.receiveState = receiveState;
    p.sortValue = sortValue;
    return p;
}

// A friend_card_info of the answers with a leading card.
inline friend_card_info friendCard(long long id, const char* name, int tableId, int status = 0, uint32_t sort = 0) {
    friend_card_info info;
    info.userId = id;
    info.value = sort;
    info.name.assign(name, false);
    info.value1 = 7;  // the first further value
    info.value2 = uint8_t(status);
    info.value3 = 3;
    info.value4 = 4;
    info.card = cardRecord(uint64_t(id) * 100, tableId, 9);
    return info;
}

inline sendMsgInfo friendMailBody(long long id, uint32_t time, const char* text = "hello") {
    sendMsgInfo body;
    MailIdToBytes(id, body.mailId);
    body.senderId = 55;
    body.senderName.assign("pal", false);
    body.text.assign(text, false);
    body.value6 = time;
    return body;
}

inline SystemEmailData systemMailBody(long long id, uint32_t time, int giftFlag = 1) {
    SystemEmailData body;
    MailIdToBytes(id, body.mailId);
    body.text.assign("prize", false);
    body.value1 = uint8_t(giftFlag);
    body.value7 = time;
    return body;
}

// An instance with its node counts; the node ids are id * 100 + difficulty * 20 + position.
inline FbInfo fbInfo(int id, int count0, int count1 = 0, int count2 = 0) {
    FbInfo fb;
    fb.instanceId = uint8_t(id);
    fb.name.assign("cave", false);
    const int counts[3] = {count0, count1, count2};
    for (int d = 0; d < 3; ++d) {
        fb.stageCounts[d] = uint8_t(counts[d]);
        for (int n = 0; n < 20; ++n) {
            const int stage = id * 100 + d * 20 + n;
            fb.stages[d][n].stageId[0] = uint8_t(stage);
            fb.stages[d][n].stageId[1] = uint8_t(stage >> 8);
        }
    }
    return fb;
}

inline EventFbInfo eventFb(int id, int status, uint32_t sort, int nodes) {
    EventFbInfo fb;
    fb.instanceId = uint8_t(id);
    fb.name.assign("feast", false);
    fb.value1 = uint8_t(status);
    fb.value2 = sort;
    fb.stages.count = int8_t(nodes);
    for (int n = 0; n < nodes && n < 20; ++n) {
        const int stage = id * 1000 + n;
        fb.stages.items[n].stageId[0] = uint8_t(stage);
        fb.stages.items[n].stageId[1] = uint8_t(stage >> 8);
    }
    return fb;
}

inline ClientQuestData quest(uint32_t id, int rewardType, int prizeFlag = 0) {
    ClientQuestData q;
    q.questId = id;
    q.texts[0].assign("slay", false);
    q.value1 = uint8_t(rewardType);
    q.value6 = uint8_t(prizeFlag);
    return q;
}

inline ClientAchievementData achievement(uint32_t id, int animation = 0, int state = 0) {
    ClientAchievementData a;
    a.achievementId = id;
    a.value4 = uint8_t(animation);
    a.value7 = uint8_t(state);
    return a;
}

// The order list of a model list as indices, read through its order accessor.
template <class Get>
std::vector<int> orderOf(int count, Get get) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(get(i));
    return order;
}

}  // namespace socialtest
