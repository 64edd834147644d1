// Payloads built by hand from the message tables, with the wire walk each must give: the
// field order of the layouts whose order a size rule cannot see, and the packed records
// read at their stated offsets.
#include <gtest/gtest.h>

#include "Support.h"
#include "net/messages/Catalogue.h"
#include "net/messages/ValueWalk.h"

namespace {

using wiretest::Bytes;
using wiretest::hexOf;

// Compares decoding and encoding with bytes and values typed by hand, because a round trip alone
// would not notice a mistake that both directions share. The first test takes each entry of
// knownAnswers() from bytes to values, from the decoded message back to bytes, and from the values
// through a fresh message to bytes again. The other two build one packed record each and read it
// through the fields of its struct, where a wrong offset returns part of a neighbouring field.
struct KnownAnswer {
    const char* name;
    int id;
    Bytes payload;
    std::string values;  // the wire walk, as JSON
};

// In the expected values numbers stand as numbers, while texts and raw runs are hex text. A text
// has its length before it: the three bytes "Hi\0" give 3 and "486900". The length is passed to
// std::string there because the constructor would otherwise stop at the zero byte.
std::vector<KnownAnswer> knownAnswers() {
    // The two literals join into 32 digits, which are two ids of 8 bytes.
    const std::string ids2 = "1111111111111111" "2222222222222222";
    // The numbers are chosen so that a wrong order shows. In the instance entry the stage counts
    // are 1, 0 and 1, so two stages follow and the middle list is empty. The check version,
    // 0x02050100, is 33882368 in decimal and is followed by -1, so swapping the two fields would
    // change both values.
    return {
        {"version value first, then the state byte", PktSC_AckCheckVersion::kId,
         Bytes().u32(0x02050100).i8(-1), "[33882368, -1]"},
        {"a forbidden account", PktSC_AckLogin::kId,
         Bytes().i8(6).i64(-2).u8(3).fill(16, 0x41).u32(0xFFFFFFFF),
         "[6, -2, 3, \"" + hexOf(16, 0x41) + "\", 4294967295]"},
        {"a notice: texts as length and body", PktSC_AckNotice::kId,
         Bytes().str8(std::string("Hi\0", 3)).u8(9).u16(2).text("ok"),
         "[3, \"486900\", 9, 2, \"6f6b\"]"},
        {"an instance: three stage counts, then the stage lists", PktSC_Ackfbstatus::kId,
         Bytes().i8(0).u8(1)
             .u8(7).str8("A").u8(2).u8(1).u8(0).u8(1)
             .hex("0100").str8("s").hex("aa").hex("bb").u8(1).u8(2).hex("01020304").hex("0506")
             .hex("0200").str8("").hex("cc").hex("dd").u8(3).u8(4).hex("00000000").hex("0000")
             .u32(77),
         "[0, 1, 7, 1, \"41\", 2, 1, 0, 1,"
         " \"0100\", 1, \"73\", \"aa\", \"bb\", 1, 2, \"01020304\", \"0506\","
         " \"0200\", 0, \"\", \"cc\", \"dd\", 3, 4, \"00000000\", \"0000\", 77]"},
        {"a mailbox: both counts, then both lists", PktSC_AckEmailMsgInfo::kId,
         Bytes().i8(1).u8(1).u8(1)
             .fill(8, 1).i64(5).str8("Bo").u16(1).text("x").u8(1).u8(2).u32(3).u32(4).u8(5).u32(6)
             .fill(8, 2).u16(0).u8(1).u8(2).i64(-3).i32(-4).u32(5).u8(6).u32(7)
             .u32(99),
         "[1, 1, 1, \"" + hexOf(8, 1) + "\", 5, 2, \"426f\", 1, \"78\", 1, 2, 3, 4, 5, 6, \"" +
             hexOf(8, 2) + "\", 0, \"\", 1, 2, -3, -4, 5, 6, 7, 99]"},
        {"a combat answer: the round count before a 2-byte value", PktSC_AckCombat::kId,
         Bytes().i8(0).hex("0102030405").u8(1).hex("abcd")
             .u8(1).u32(9).u8(2).u8(1).fill(7, 0xE1).u8(1).fill(7, 0xF1)
             .u8(0).fill(57, 0).u8(1).u8(2).i32(-3).i32(4),
         "[0, 1, 2, 3, 4, 5, 1, \"abcd\", 1, 9, 2, 1, \"" + hexOf(7, 0xE1) + "\", 1, \"" +
             hexOf(7, 0xF1) + "\", 0, \"" + hexOf(57, 0) + "\", 1, 2, -3, 4]"},
        {"an arena list in state 3: the state and the check code", PktSC_AckArenaGetList::kId,
         Bytes().hex("03000000").u32(5), "[\"03000000\", 5]"},
        {"card ids as 8-byte runs", PktCS_ReqCardSale::kId,
         Bytes().u32(1).u32(2).u8(2).hex(ids2),
         "[1, 2, 2, \"1111111111111111\", \"2222222222222222\"]"},
        {"a combat request with a target list and a lineup", PktCS_ReqCombat::kId,
         Bytes().u32(1).u32(2).hex("01").u8(0).u8(2).u8(4).u8(5).hex("01").fill(48, 0x10),
         "[1, 2, \"01\", 0, 2, 4, 5, \"01\", \"" + hexOf(48, 0x10) + "\"]"},
    };
}

TEST(KnownAnswers, DecodeToTheirWireWalkAndEncodeBackToTheirBytes) {
    for (const KnownAnswer& known : knownAnswers()) {
        const cc::msg::MessageType& type = wiretest::typeOf(known.id);
        const cc::msg::DecodedPayload decoded = wiretest::decoded(known.id, known.payload.str());
        // Ends the test at the first entry that does not decode, since the lines below use the
        // decoded message.
        ASSERT_TRUE(decoded.ok()) << known.name << ": " << decoded.problem();
        std::string where;
        EXPECT_TRUE(wiretest::sameValues(type.values(*decoded.message, SIZE_MAX),
                                         wiretest::parseJson(known.values), &where))
            << known.name << ": " << where;
        // Both sides are turned into hex, so that a failure prints readable digits instead of raw
        // bytes.
        EXPECT_EQ(hexOf(wiretest::encoded(*decoded.message)), hexOf(known.payload.str()))
            << known.name;

        // The walk fills a fresh message to the same bytes, as cardcore-wire encode does.
        auto filled = type.create();
        std::string error;
        ASSERT_TRUE(type.fill(*filled, wiretest::parseJson(known.values), error))
            << known.name << ": " << error;
        // This path does not use the decoder at all, so a fault in filling cannot be hidden by the
        // checks above.
        EXPECT_EQ(hexOf(wiretest::encoded(*filled)), hexOf(known.payload.str())) << known.name;
    }
}

TEST(KnownAnswers, ThePlayerRecordIsReadAtItsStatedOffsets) {
    // The numbers in the comments are the offsets at which the fields of each line begin. The name
    // is 6 letters and 11 zero bytes, 17 in all, so it runs from 9 to 25 and the next field starts
    // at 26. When a field is added, the fills have to be adjusted to keep the later offsets.
    Bytes record;
    record.u64(0x1122334455667788).u8(42).text("Player").fill(11, 0)  // 0, 8, 9
        .u32(1000).u32(2000).i32(-3).i32(4)                          // 26, 30, 34, 38
        .u16(50).u16(60).u16(70).u16(80).u32(90)                     // 42 ... 50
        .fill(14, 0).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6)       // 54, 68
        .u16(7).u16(8).u16(9).u16(10).u8(11)                         // 92, 100
        .u32(12).u8(13).u32(14).u32(15).u8(1).u8(16).u16(17)         // 101 ... 116
        .u16(18).u16(19).fill(12, 0).u32(20).fill(5, 0xFF)           // 118 ... 138
        .u32(21).u16(22).u16(23).u16(24).u16(25).u8(26).i32(-27)     // 143 ... 156
        .fill(4, 0);                                                 // 160
    // Checks the hand-built bytes before the struct is judged by them: one wrong fill would shift
    // each later field and look like a fault of the struct.
    ASSERT_EQ(record.size(), 164u);
    // The result byte comes first, so the record begins at byte 1 of the payload and its offsets
    // are counted from there.
    const std::string payload = Bytes().i8(0).str() + record.str();
    const cc::msg::DecodedPayload decoded = wiretest::decoded(PktSC_AckUserData::kId, payload);
    ASSERT_TRUE(decoded.ok()) << decoded.problem();
    // The cast holds because the payload was decoded under the id of this class. The reference
    // points into the decoded message, so "decoded" has to outlive it.
    const UserInfo& info = static_cast<const PktSC_AckUserData&>(*decoded.message).userInfo;
    EXPECT_EQ(info.userId.get(), 0x1122334455667788u);
    EXPECT_EQ(info.level, 42);
    EXPECT_STREQ(info.name, "Player");
    EXPECT_EQ(info.experience.get(), 1000u);
    EXPECT_EQ(info.golds.get(), -3);
    EXPECT_EQ(info.diamonds.get(), 4);
    EXPECT_EQ(info.stamina.get(), 50);
    EXPECT_EQ(info.leadership.get(), 80);
    EXPECT_EQ(info.goldInfo.get(), 90u);
    // The last of six 4-byte counters, at 68 + 5 * 4 = 88, so this checks the length of the array
    // as well as its start.
    EXPECT_EQ(info.staminaPurchases[5].get(), 6u);
    EXPECT_EQ(info.bagPurchases[3].get(), 10);
    EXPECT_EQ(info.bagPurchaseValue, 11);
    EXPECT_EQ(info.peerageValue1.get(), 12u);
    EXPECT_EQ(info.peerageValue3.get(), 15u);
    EXPECT_EQ(info.peerageAwardTaken, 1);
    EXPECT_EQ(info.lootCounter2.get(), 17);
    EXPECT_EQ(info.friendGiftCounter2.get(), 19);
    EXPECT_EQ(info.usedFreeResets.get(), 20u);
    EXPECT_EQ(info.perfectChips.get(), 21u);
    EXPECT_EQ(info.friendLimitPurchases[3].get(), 25);  // the price counter at offset 153
    EXPECT_EQ(info.friendLimitPurchaseValue, 26);
    EXPECT_EQ(info.achievementPoints.get(), -27);
    // The walk carries the record as one run.
    const Json::Value values = wiretest::typeOf(PktSC_AckUserData::kId).values(*decoded.message, SIZE_MAX);
    // One value is the result byte and the other the whole record, so the 164 bytes are not split
    // into fields here.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].asString(), hexOf(record.str()));
}

TEST(KnownAnswers, ACardRecordIsReadAtItsStatedOffsets) {
    Bytes card;
    // The offsets are 0 for the id, 8 and 10 for the two short numbers, 12 for -5, 26 for the
    // captain skill, 30 for the skill to learn, 42 for the single byte and 43 for the last value,
    // which ends the record at 45.
    card.u64(0x0102030405060708).u16(300).u16(12).i32(-5).u16(6).i32(7).i32(8).i32(-1).i32(9)
        .i32(10).i32(11).u8(12).u16(13);
    ASSERT_EQ(card.size(), 45u);
    // The old card is filled with 0xEE, a byte the new card does not contain, so a record read
    // from too early a position would show it.
    const std::string payload = Bytes().i8(3).fill(8, 0xEE).str() + card.str();
    const cc::msg::DecodedPayload decoded = wiretest::decoded(PktSC_AckCardEvolution::kId, payload);
    ASSERT_TRUE(decoded.ok()) << decoded.problem();
    const auto& answer = static_cast<const PktSC_AckCardEvolution&>(*decoded.message);
    EXPECT_EQ(answer.oldCard.value(), 0xEEEEEEEEEEEEEEEEu);
    const CardInfo& c = answer.newCard;
    // The id is read as two 4-byte halves. The old card cannot show whether they are swapped,
    // since its bytes are all equal; here the halves differ.
    EXPECT_EQ(c.id.low.get(), 0x05060708u);
    EXPECT_EQ(c.id.high.get(), 0x01020304u);
    EXPECT_EQ(c.tableId.get(), 300);
    EXPECT_EQ(c.level.get(), 12);
    EXPECT_EQ(c.value1.get(), -5);
    EXPECT_EQ(c.captainSkill.get(), -1);
    EXPECT_EQ(c.learnSkill.get(), 9);
    EXPECT_EQ(c.combatValue4.get(), 11);
    EXPECT_EQ(c.value3, 12);
    EXPECT_EQ(c.finalValue.get(), 13);
}

}  // namespace
