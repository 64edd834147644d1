// The answer handlers' result tables as data: for an answer's result code, the prompts,
// events and follow-up requests it causes, in order, and what the handler returns. A
// handler does the model work of a result in code and leaves the rest to its table.
#pragma once

#include <cstddef>
#include <span>

#include "net/PacketInterface.h"

namespace cc::answers {

// The requests the handlers send again.
enum class FollowUp : unsigned char {
    UserInfo,
    TeamInfo,
    CardInfo,
    EquipInfo,
    ChipInfo,
    AchievementList,
    QuestInfo,
    FriendInfo,
    FriendAskList,
    ArenaInfo,
};

struct Step {
    enum Kind : unsigned char { kNone, kPrompt, kEvent, kRequest, kAfterAnswers };
    Kind kind = kNone;
    int event = -1;
    const char* prompt = nullptr;
    FollowUp request = FollowUp::UserInfo;
};

// GED_SHOW_PROMPT with the key.
constexpr Step Prompt(const char* key) { return {Step::kPrompt, -1, key, FollowUp::UserInfo}; }
// The event without arguments.
constexpr Step Event(int id) { return {Step::kEvent, id, nullptr, FollowUp::UserInfo}; }
// The model's request of that kind.
constexpr Step Request(FollowUp request) { return {Step::kRequest, -1, nullptr, request}; }
// The event raised when the last awaited answer has arrived.
constexpr Step AfterAnswers(int id) { return {Step::kAfterAnswers, id, nullptr, FollowUp::UserInfo}; }

struct ResultRow {
    int result;
    Step steps[5];
    int handlerResult = PKT_HANDLER_CONTINUE;
};

// A list answer's other results: 1, nothing changed since the check code; -1, an error.
// Neither touches the model.
inline constexpr ResultRow kListAnswerRows[] = {{1, {}}, {-1, {}}};

// The row of a result, or null.
const ResultRow* FindResult(std::span<const ResultRow> rows, int result);
// Runs a row's steps and returns its handler result.
int RunRow(const ResultRow& row);

// Runs the steps of the result's row and returns the row's handler result. A result
// without a row does nothing but a log line naming the answer, and continues.
int RunResult(const char* answer, std::span<const ResultRow> rows, int result);
// The same, with the answer named by its message class.
template <class Msg>
int RunResult(const Msg&, std::span<const ResultRow> rows, int result) {
    return RunResult(Msg::kClassName, rows, result);
}

// Runs the steps of the key's row; a key without a row does nothing.
void RunListed(std::span<const ResultRow> rows, int key);

// The same steps, one by one.
void RunStep(const Step& step);
void ShowPrompt(const char* key);

}  // namespace cc::answers
