// Malformed payloads of every family: a text length above its capacity, a count above its
// capacity, a payload that ends inside a field, a payload longer than its fields. Each must
// decode safely (the sanitizers watch), be told apart by what the decode reports, and leave
// a message whose counts and lengths stay within their fields.
#include <gtest/gtest.h>

#include "Support.h"
#include "net/messages/Catalogue.h"

namespace {

using wiretest::Bytes;

// One row of the table: a payload with the outcome its decode must report. The fieldsOk field
// separates two kinds of failure. It is false when a field could not be read, and true when the
// fields were read but a count was cut to its capacity or bytes were left over.
struct Malformed {
    const char* name;
    int id;
    Bytes payload;
    bool fieldsOk;     // every field was read whole
    // A text length counts as read even when its text is refused: a title length of 52 is one
    // byte, so that row expects 1.
    int64_t consumed;  // bytes read; -1: not checked
    // Looked for as a part of the full problem text, so a row may name just one of several
    // problems.
    const char* problem;
};

// Builds a round of one action: the action count, seven bytes of action ending in the effect
// count, 7 bytes for each effect, and a zero follow-up flag. With 7 effects that is 1 + 7 + 49 + 1
// = 58 bytes.
Bytes combatRound(int effects) {
    Bytes round;
    round.u8(1).u32(1).u8(2).u8(effects).fill(7 * effects, 0).u8(0);
    return round;
}

std::vector<Malformed> malformedPayloads() {
    Bytes emptyMessage;  // one mailbox message with empty texts
    // These fields add up to 34 bytes, the fixed part of a mailbox message in the size rules.
    emptyMessage.fill(8, 0).i64(1).u8(0).u16(0).u8(0).u8(0).u32(0).u32(0).u8(0).u32(0);
    Bytes mailbox31;
    // Result 1 is the mailbox answer that carries messages. The two counts follow it: 31 messages
    // and no system mails.
    mailbox31.i8(1).u8(31).u8(0);
    for (int i = 0; i < 31; ++i) mailbox31.text(emptyMessage.str());
    mailbox31.u32(7);

    Bytes records31;
    // Each of the 31 zero bytes is a whole round, since a round with no actions is just its action
    // count. The last byte is the empty record list.
    records31.i8(0).fill(8, 0).str8("").u8(0).i8(0).u8(31).fill(31, 0).u8(0);

    // A count above its capacity is cut and the decode goes on right after the last element kept,
    // so later fields take their bytes from the surplus elements. With 1001 chips, 1 + 2 + 1000 *
    // 15 bytes are read, then 4 bytes of the extra chip pass for the check code: 15007 in all,
    // with 15 left over. An element that is cut short is not counted as consumed: the card list
    // stops at 2 + 2 * 45 = 92, although 4 more bytes follow.
    return {
        // Account and session.
        {"notice title above its capacity", PktSC_AckNotice::kId,
         Bytes().u8(52).fill(52, 'a').u8(0).u16(0), false, 1,
         "title length 52 is above its capacity 51"},
        {"notice text above its capacity", PktSC_AckNotice::kId,
         Bytes().str8("t").u8(1).u16(1021).fill(1021, 'x'), false, 5,
         "text length 1021 is above its capacity 1020"},
        {"login answer that ends inside its fields", PktSC_AckLogin::kId,
         Bytes().i8(0).u32(1).u32(2), false, 9, "the payload ends inside login_time"},
        {"pending login with bytes after its key", PktSC_AckLogin::kId,
         Bytes().i8(7).u32(5).u32(0), true, 5, "4 byte(s) of the payload follow the last field"},
        {"platform token with a negative length", PktSC_AckPlatformInfo::kId,
         Bytes().i8(1).i64(1).i64(2).i32(-1), false, 21, "token length -1 is negative"},
        // Cards, teams, equipment and chips.
        {"card team of 6 in a list of 5", PktSC_AckTeamInfo::kId,
         Bytes().i8(0).u8(6).fill(48, 1), true, 42, "count 6 was read as 5"},
        {"1001 chips in a list of 1000", PktSC_AckChipInfo::kId,
         Bytes().i8(0).u16(1001).fill(1001 * 15, 0).u32(9), true, 15007,
         "15 byte(s) of the payload follow the last field; count 1001 was read as 1000"},
        {"card list that ends inside its third card", PktSC_AckCardInfo::kId,
         Bytes().i8(0).u8(3).fill(90, 0).u32(1), false, 92, "the payload ends inside cards"},
        {"fusion answer that ends inside its record", PktSC_AckEatCard::kId,
         Bytes().i8(0).fill(100, 0), false, 1, "the payload ends inside fusion_result"},
        // Combat, instances, quests, achievements and stamina.
        {"combat action with 7 effects in a list of 6", PktSC_AckCombat::kId,
         Bytes().i8(0).fill(5, 0).u8(1).fill(2, 0).text(combatRound(7).str()).u8(0).fill(57, 0)
             .fill(10, 0),
         true, -1, "rounds.actions.effect_count 7 was read as 6"},
        {"instance with 21 stages in a list of 20", PktSC_Ackfbstatus::kId,
         Bytes().i8(0).u8(1).u8(1).str8("").u8(0).u8(21).u8(0).u8(0).fill(21 * 13, 0).u32(1), true,
         -1, "instances.stage_counts 21 was read as 20"},
        {"second quest count of 2^32 - 1", PktSC_AckQuestInfo::kId,
         Bytes().i8(0).u8(0).u32(0xFFFFFFFF).fill(10, 0), false, -1,
         "the payload ends inside second_list"},
        {"event completion error without its count", PktSC_AckEventfbComState::kId,
         Bytes().i8(1), false, 1, "the payload ends inside count"},
        // Friends, invitations and mail.
        {"31 friend messages in a mailbox of 30", PktSC_AckEmailMsgInfo::kId, mailbox31, true, -1,
         "message_count 31 was read as 30"},
        {"mail text above its capacity", PktSC_AckEmailMsgInfo::kId,
         Bytes().i8(1).u8(1).u8(0).fill(8, 0).i64(1).str8("").u16(402).fill(402, 'm').u32(0),
         false, 22, "messages.text length 402 is above its capacity 401"},
        {"friend list that ends inside a name", PktSC_AckFriendInfo::kId,
         Bytes().i8(0).u8(1).i64(1).u32(2).u8(10).text("abc"), false, 15,
         "the payload ends inside friends.friend_card_info.name"},
        // Arena and loot.
        {"arena list in state 3 with a byte after its check code", PktSC_AckArenaGetList::kId,
         Bytes().hex("03000000").u32(5).u8(0), true, 8,
         "1 byte(s) of the payload follow the last field"},
        {"fight record with 31 rounds in a list of 30", PktSC_AckArenaGetRecords::kId, records31,
         true, -1, "combat.round_count 31 was read as 30"},
        {"arena team of 7 in a list of 6", PktSC_AckArenaCurTeam::kId,
         Bytes().u8(7).fill(56, 0), true, 49, "count 7 was read as 6"},
        {"loot team with 8 entries in a list of 7", PktSC_AckCompareLootTeam::kId,
         Bytes().i8(0).str8("n").u8(0).u32(0).u32(0).u8(8).fill(8 * 13, 0), true, -1,
         "LootTeamInfo.count 8 was read as 7"},
        {"loot answer that ends inside its statement", PktSC_AckLoot::kId,
         Bytes().i8(0).str8("x"), false, 3, "the payload ends inside LootStatement.value"},
    };
}

TEST(Malformed, PayloadsOfEveryFamilyDecodeSafelyAndSayWhy) {
    for (const Malformed& bad : malformedPayloads()) {
        const cc::msg::MessageType& type = wiretest::typeOf(bad.id);
        const cc::msg::DecodedPayload decoded = wiretest::decoded(bad.id, bad.payload.str());
        // Must fail even when every field was read: a cut count or a leftover byte is enough.
        EXPECT_FALSE(decoded.ok()) << bad.name;
        EXPECT_EQ(decoded.fieldsOk, bad.fieldsOk) << bad.name;
        if (bad.consumed >= 0) {
            EXPECT_EQ(decoded.report.consumed, bad.consumed) << bad.name;
        }
        EXPECT_NE(decoded.problem().find(bad.problem), std::string::npos)
            << bad.name << ": " << decoded.problem();

        // What was decoded stays within its fields: it walks and encodes again.
        EXPECT_GE(decoded.message->get_size(), 0) << bad.name;
        // After a failed read, the walk is limited to the elements the decoder reported, and the
        // check below wants exactly that many values back. A decode that read its fields is walked
        // without a limit.
        const Json::Value values =
            type.values(*decoded.message, decoded.fieldsOk ? SIZE_MAX : decoded.report.elements);
        if (!decoded.fieldsOk) {
            EXPECT_EQ(values.size(), decoded.report.elements) << bad.name;
        }
    }
}

// A negative signed count is no elements, and the decode goes on with the next field.
TEST(Malformed, ANegativeStageCountIsNoStages) {
    // One instance named "E" whose stage count is -3, followed directly by check code 5.
    const Bytes payload = Bytes().i8(0).u8(1).u8(4).str8("E").u8(0).u32(0).i8(-3).u32(5);
    const cc::msg::DecodedPayload decoded = wiretest::decoded(PktSC_AckEventfbState::kId, payload.str());
    // Unlike a count above its capacity, a negative count leaves the decode valid, though the
    // report still marks it as clamped. The assertion also guards the cast and the indexing below.
    ASSERT_TRUE(decoded.ok()) << decoded.problem();
    const auto& answer = static_cast<const PktSC_AckEventfbState&>(*decoded.message);
    EXPECT_EQ(answer.instances.items[0].stages.count, 0);
    // Reading 5 here shows that no stage bytes were taken between the count and the check code.
    EXPECT_EQ(answer.checkCode, 5u);
    EXPECT_TRUE(decoded.report.clamped);
    EXPECT_EQ(decoded.report.clampedFrom, -3);
}

// The decoder never reads past the payload it is given, even when a count asks for more.
TEST(Malformed, EveryTruncationOfAValidPayloadFailsCleanly) {
    // The fixed seed makes a failing cut repeatable.
    std::mt19937_64 rng(5);
    for (const cc::msg::MessageType& type : cc::msg::messageTypes()) {
        auto message = wiretest::randomInstance(type, rng, cc::msg::RandomFill::Extent::kAny);
        const std::string payload = wiretest::encoded(*message);
        // Payloads up to 600 bytes are cut at every length. Longer ones are sampled at 200 or
        // slightly more points: 6000 bytes give a step of 30.
        const size_t step = payload.size() > 600 ? payload.size() / 200 : 1;
        // Starts with the empty payload and stops before the full length, which would be valid.
        for (size_t cut = 0; cut < payload.size(); cut += step) {
            const cc::msg::DecodedPayload decoded = wiretest::decoded(type.id, payload.substr(0, cut));
            EXPECT_FALSE(decoded.ok()) << type.className << " cut at " << cut;
            EXPECT_LE(decoded.report.consumed, cut) << type.className;
        }
    }
}

}  // namespace
