// cardcore-wire: the protocol inspector. `decode` reads frames of the game's TCP stream
// from standard input and prints one JSON object per frame; `encode` turns such objects
// back into frames.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <json/reader.h>
#include <json/value.h>

#include "net/Frame.h"
#include "net/VyxBuffer.h"
#include "net/messages/MessageTable.h"
#include "engine/base/Hex.h"
#include "net/messages/ValueWalk.h"

namespace {

using cc::msg::DecodedPayload;
using cc::msg::MessageType;

constexpr int kExitOk = 0;
constexpr int kExitMalformed = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: cardcore-wire decode [--hex] [--names]\n"
    "       cardcore-wire encode [--hex]\n"
    "\n"
    "decode  reads frames from standard input (binary, or hex text with --hex) and prints\n"
    "        one JSON object per frame: id, class, total, consumed, ok, values (the\n"
    "        frame's elements in wire order); --names adds the fields by name.\n"
    "encode  reads such JSON objects, one per line (id and values are enough), and writes\n"
    "        the frames (binary, or one hex line per frame with --hex).\n"
    "\n"
    "        A frame whose version word is not the protocol's (0x02050100) is decoded\n"
    "        but reported as not ok.\n"
    "\n"
    "Exit status: 0 every frame was read, 1 a frame or line was malformed, 2 bad arguments.\n";

// Filled by `parseArguments`. With `decode` false the command is `encode`, as any other word is
// refused there.
struct Options {
    bool decode = false;
    bool hex = false;
    bool names = false;
};

// Reads the command line; false with the reason in `error` for a bad one.
bool parseArguments(int argc, char** argv, Options& options, std::string& error) {
    if (argc < 2) {
        error = "no command given";
        return false;
    }
    const std::string_view command = argv[1];
    if (command == "decode") {
        options.decode = true;
    } else if (command != "encode") {
        error = "unknown command " + std::string(command);
        return false;
    }
    // The command always comes first, so `options.decode` is settled before an option is looked
    // at, and --names can be accepted or refused on the spot. Repeating an option does no harm,
    // since it only sets the same flag again.
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--hex") {
            options.hex = true;
        } else if (option == "--names" && options.decode) {
            options.names = true;
        } else if (option == "--names") {
            error = "--names goes with decode";
            return false;
        } else {
            error = "unknown option " + std::string(option);
            return false;
        }
    }
    return true;
}

// Looks at every argument before the real parsing, so a request for help wins even when the rest
// of the command line is wrong: "decode --bogus -h" prints the usage with status 0.
bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

std::string readAll(std::istream& in) {
    // Stream buffer iterators hand over every byte, white space included. Formatted reading with
    // `>>` would drop such bytes and damage binary frames.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hex text to bytes, ignoring white space. False with a message for anything else.
bool hexToBytes(const std::string& text, std::string& bytes, std::string& error) {
    std::string digits;
    digits.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char holds for
        // bytes of 0x80 and above where char is signed.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) continue;
        if (!std::isxdigit(c)) {
            // The offset counts from the start of the original text, white space included, so it
            // can be looked up directly in the input.
            error = "the input is not hex text (byte " + std::to_string(i) + ")";
            return false;
        }
        digits += char(c);
    }
    std::vector<uint8_t> parsed;
    // Only hex digits are left at this point, so an odd count is what remains to go wrong. White
    // space may even split a byte: "0 a" is read as 0a, while "0a 1" has three digits and is
    // refused.
    if (!eng::fromHex(digits, parsed)) {
        error = "the hex input has an odd number of digits";
        return false;
    }
    bytes.assign(parsed.begin(), parsed.end());
    return true;
}

std::string quoted(const std::string& text) { return cc::msg::jsonText(Json::Value(text)); }

// What `print` shows for one frame. The defaults matter, because a frame that fails early is
// printed with whatever has been set so far: no type prints as class null, and `values` stays an
// empty array. `values` and `fields` hold finished JSON text, which `print` inserts without
// quoting.
struct FrameLine {
    int64_t id = 0;
    const MessageType* type = nullptr;
    uint64_t total = 0;
    uint64_t consumed = 0;
    bool ok = false;
    std::string values = "[]";
    std::string fields;  // with --names
    std::string error;
};

void print(const FrameLine& line, bool names) {
    std::string out = "{\"id\": " + std::to_string(line.id) + ", \"class\": " +
                      (line.type ? quoted(line.type->className) : std::string("null")) +
                      ", \"total\": " + std::to_string(line.total) +
                      ", \"consumed\": " + std::to_string(line.consumed) +
                      ", \"ok\": " + (line.ok ? "true" : "false") + ", \"values\": " + line.values;
    // The member is present whenever names were asked for, with an empty object for a frame that
    // never got as far as its fields, so readers can count on it.
    if (names) out += ", \"fields\": " + (line.fields.empty() ? std::string("{}") : line.fields);
    if (!line.error.empty()) out += ", \"error\": " + quoted(line.error);
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// Decodes one frame whose header starts at `at`; returns false when the frame was malformed.
// `next` receives where the following frame starts, or npos when framing cannot go on.
bool decodeFrame(const std::string& input, size_t at, bool names, size_t& next) {
    FrameLine line;
    uint8_t raw[cc::kFrameHeaderSize];
    // The caller guarantees a full header at `at`. It is copied into a local array of exactly the
    // header's size before being decoded.
    std::memcpy(raw, input.data() + at, sizeof raw);
    const cc::FrameHeader header = cc::decodeFrameHeader(raw);
    const uint32_t total = header.total;
    line.id = header.id;
    line.total = total;
    line.type = cc::msg::findMessageType(int(line.id));
    // Stays at npos unless the whole frame proves to be in the input. Any early return before that
    // point therefore stops the loop in `decode`.
    next = std::string::npos;
    // The total includes the header, so a smaller value is impossible and would make the
    // subtraction below wrap around. It also leaves no way to find the next frame. Because of this
    // check `at` grows by at least 12 with every frame, and the loop in `decode` must end.
    if (total < cc::kFrameHeaderSize) {
        line.error = "the frame's total length " + std::to_string(total) +
                     " is below its 12-byte header; the rest of the input cannot be framed";
        print(line, names);
        return false;
    }
    const size_t payloadSize = total - cc::kFrameHeaderSize;
    // Limits the payload to the bytes that are there. With a total of 20 the payload is 8 bytes;
    // if just 5 remain after the header, those 5 are decoded, `next` stays npos, and the frame is
    // reported as cut short.
    const size_t available = std::min(payloadSize, input.size() - at - cc::kFrameHeaderSize);
    if (available == payloadSize) next = at + total;
    // An unknown id is an error for this frame only. `next` is already set when the payload is
    // complete, so decoding goes on with the following frame.
    if (!line.type) {
        line.error = "unknown message id " + std::to_string(line.id);
        print(line, names);
        return false;
    }
    const auto* payload = reinterpret_cast<const uint8_t*>(input.data() + at + cc::kFrameHeaderSize);
    const DecodedPayload decoded = cc::msg::decodePayload(*line.type, payload, available);
    line.consumed = decoded.report.consumed;
    // After a complete decode the output is not limited. Otherwise it stops at the number of
    // elements the report counted, so fields that were never read do not show up as if they had
    // come from the wire.
    const size_t shown = decoded.fieldsOk ? SIZE_MAX : decoded.report.elements;
    line.values = cc::msg::jsonText(line.type->values(*decoded.message, shown));
    if (names) line.fields = line.type->namedFields(*decoded.message, shown);
    const bool knownVersion = header.version == cc::kFrameVersion;
    // A frame can print all its values and still not be ok: the payload must decode, be complete
    // and carry the expected version. The returned result is this same flag, which sets the exit
    // status.
    line.ok = decoded.ok() && available == payloadSize && knownVersion;
    if (available < payloadSize) {
        line.error = "the input ends inside the payload (" + std::to_string(available) + " of " +
                     std::to_string(payloadSize) + " bytes)";
    } else {
        line.error = decoded.problem();
    }
    if (!knownVersion) {
        char text[96];
        std::snprintf(text, sizeof text, "the frame's version word is 0x%08x, not the protocol's 0x%08x",
                      header.version, cc::kFrameVersion);
        // The version message goes in front and keeps any payload error after a semicolon, so
        // neither hides the other.
        line.error = line.error.empty() ? text : std::string(text) + "; " + line.error;
    }
    print(line, names);
    return line.ok;
}

// Reads the whole input before the first frame is decoded, so nothing is printed while the input
// is still open. Empty input prints nothing and counts as success.
int decode(const Options& options) {
    std::string input = readAll(std::cin);
    if (options.hex) {
        std::string bytes, error;
        if (!hexToBytes(input, bytes, error)) {
            std::fprintf(stderr, "cardcore-wire: %s\n", error.c_str());
            return kExitMalformed;
        }
        input.swap(bytes);
    }
    bool allRead = true;
    size_t at = 0;
    while (at < input.size()) {
        // Fewer than 12 bytes cannot hold a header, and `decodeFrame` relies on that having been
        // checked. Five stray bytes at the end give one last error line and status 1.
        if (input.size() - at < cc::kFrameHeaderSize) {
            FrameLine line;
            line.error = "the input ends inside a frame header (" +
                         std::to_string(input.size() - at) + " bytes)";
            print(line, options.names);
            return kExitMalformed;
        }
        size_t next = 0;
        // The call stands to the left of `&&` on purpose: with the operands swapped, the first bad
        // frame would keep all later ones from being decoded and `next` from being set.
        allRead = decodeFrame(input, at, options.names, next) && allRead;
        if (next == std::string::npos) return kExitMalformed;
        at = next;
    }
    std::fflush(stdout);
    return allRead ? kExitOk : kExitMalformed;
}

// One JSON line to a frame; false with a message when the line does not describe one.
bool encodeLine(const std::string& text, std::string& frame, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value line;
    std::string parseError;
    if (!reader->parse(text.data(), text.data() + text.size(), &line, &parseError)) {
        error = "not JSON: " + parseError;
        return false;
    }
    // The object test must come first, since JsonCpp does not allow member lookup on an array or a
    // number. A missing member reads as null, so the same condition also refuses a line without id
    // or values.
    if (!line.isObject() || !line["id"].isInt() || !line["values"].isArray()) {
        error = "expected an object with a numeric \"id\" and a \"values\" array";
        return false;
    }
    const MessageType* type = cc::msg::findMessageType(line["id"].asInt());
    if (!type) {
        error = "unknown message id " + std::to_string(line["id"].asInt());
        return false;
    }
    // The class is optional, but if given it must agree with the id, which catches a line where
    // only one of the two was edited. Other members that `decode` prints, such as total or ok, are
    // ignored, so its lines can be passed back in as they are.
    if (line.isMember("class") && !line["class"].isNull() &&
        line["class"].asString() != type->className) {
        error = "id " + std::to_string(type->id) + " is " + type->className + ", not " +
                line["class"].asString();
        return false;
    }
    std::unique_ptr<PacketInterface> message = type->create();
    if (!type->fill(*message, line["values"], error)) return false;
    const int size = message->get_size();
    // A negative size means the message cannot be encoded. It has to be caught before the cast to
    // unsigned below, which would turn it into a huge buffer size.
    if (size < 0) {
        error = "the values cannot be encoded";
        return false;
    }
    vyx_send_buffer out(uint32_t(size) + cc::kFrameHeaderSize + 2, UINT32_MAX);
    if (!cc::encodeFrame(message.get(), out)) {
        error = "the values cannot be encoded";
        return false;
    }
    // The frame starts at the buffer's head, which need not be the start of its storage, and is
    // copied out because the buffer ends with this function.
    frame.assign(reinterpret_cast<const char*>(out.data + out.head), out.length());
    return true;
}

int encode(const Options& options) {
    bool allEncoded = true;
    std::string text;
    // The counter sits in the loop header so that blank and failed lines count too, and the number
    // in an error message matches the line in the input.
    for (size_t number = 1; std::getline(std::cin, text); ++number) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string frame, error;
        // A bad line is reported and skipped, and the rest are still encoded. With three lines of
        // which the second is bad, frames one and three are written and the status is 1.
        if (!encodeLine(text, frame, error)) {
            std::fprintf(stderr, "cardcore-wire: line %zu: %s\n", number, error.c_str());
            allEncoded = false;
            continue;
        }
        if (options.hex) {
            // Only hex output gets a separator. Binary frames follow each other directly, as on
            // the stream, and `decode` finds their borders from the length in each header.
            frame = eng::toHex(frame) + "\n";
        }
        std::fwrite(frame.data(), 1, frame.size(), stdout);
    }
    std::fflush(stdout);
    return allEncoded ? kExitOk : kExitMalformed;
}

}  // namespace

int main(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    Options options;
    std::string error;
    if (!parseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "%scardcore-wire: %s\n", kUsage, error.c_str());
        return kExitUsage;
    }
    return options.decode ? decode(options) : encode(options);
}
