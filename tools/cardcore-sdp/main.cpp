// cardcore-sdp: the skeleton file inspector. Prints a skeleton's tree, or the pose of every
// node at a frame as the game computes it, and writes a file back. Exit status 0 success,
// 1 for a file that cannot be read, parsed or written, 2 for bad arguments.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Method.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "tools/cardcore-sdp/JsonText.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: cardcore-sdp info FILE.sdp\n"
    "       cardcore-sdp pose FILE.sdp --frame F [--skin NAME]\n"
    "       cardcore-sdp convert IN OUT\n"
    "\n"
    "info     the skeleton as one JSON object: name, total frames, frame rate, and its nodes\n"
    "         in node order (tag, parent tag, name, anchor, key-frame count, skins with\n"
    "         their picture-change counts)\n"
    "pose     one JSON object per node, in draw order, with the values the game shows at\n"
    "         the real frame F; the skin defaults to the file's base name\n"
    "convert  reads IN and writes it to OUT in the editor's layout\n";

// The engine's diagnostics stay out of the tool's output: failures are reported once, by
// the tool.
class QuietLog : public eng::LogSink {
public:
    void write(const std::string&) override {}
};

// Shows the reason, a blank line and the whole usage text, then returns the exit status, so a
// caller can report and leave in one `return` statement. `fileError` below works the same way but
// leaves the usage text out, since the arguments were fine and the file was not.
int usageError(const std::string& what) {
    std::fprintf(stderr, "cardcore-sdp: %s\n\n%s", what.c_str(), kUsage);
    return kExitUsage;
}

int fileError(const std::string& what) {
    std::fprintf(stderr, "cardcore-sdp: %s\n", what.c_str());
    return kExitFile;
}

// The skin the game reads a file's pictures under: its base name without ".sdp" (the whole
// base name for a file named otherwise).
std::string defaultSkin(const std::string& path) {
    std::string skin = CSkeletonDataSerializerImpl::GetNameFromPath(path.c_str(), CSkeletonDataCache::kExtension);
    if (!skin.empty()) return skin;
    // The fallback for a name without the extension keeps whatever follows the last separator, of
    // either kind: "art/hero.txt" gives "hero.txt", and "hero.txt" without a folder is returned
    // whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The whole file; false with errno set when it cannot be read (a folder included).
bool readWhole(const std::string& path, std::string& bytes) {
    // Binary mode keeps the bytes as they are on disk. On Linux a folder can be opened this way
    // too, and its error only appears at the first read, which is why the stream's error flag is
    // tested after the loop.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // `fread` returns 0 both at the end of the file and on an error, so only `ferror` tells a
    // complete read from a broken one. An empty file is therefore a success with no bytes.
    const bool failed = std::ferror(file) != 0;
    // `fclose` may change errno, and `load` builds its message from it, so the value left by the
    // read is put back after closing.
    const int savedErrno = errno;
    std::fclose(file);
    errno = savedErrno;
    return !failed;
}

// Reads the file into `skeleton`; on failure `error` is the one line to show.
bool load(const std::string& path, CSkeletonKeyFrameData* skeleton, std::string& error) {
    // Must be empty at the start, because `readWhole` appends to what it is given.
    std::string bytes;
    if (!readWhole(path, bytes)) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    CSkeletonDataSerializerImpl* serializer = CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl();
    // The name has to be set before parsing, since the read call below passes `GetName()` on as
    // the skin for the file's pictures. `runPose` and `runConvert` later rely on this same name.
    skeleton->SetName(defaultSkin(path));
    if (!serializer->ReadSkeletonPartsFromBuffer(skeleton, bytes.data(), bytes.size(), skeleton->GetName().c_str(),
                                                 path)) {
        error = serializer->GetLastError();
        return false;
    }
    // Runs once the nodes have been read, and not after a failed parse. `info`, `pose` and the
    // convert command get their skeleton through `load`, so they work on one that has been through
    // this step.
    skeleton->RefreshNodeTierInfo();
    return true;
}

// Converts the skeleton's GBK names before they go into JSON. `JsonText` copies bytes of 0x80 and
// above unchanged, so a name passed to it without this step would make the output invalid UTF-8.
std::string utf8(const std::string& gbk) { return CMethod::sharedImpl()->mbcs_to_utf8(gbk.c_str()); }

// Builds the complete object in memory and prints it as one line. `JsonText` does not check
// nesting, so each begin call here needs its matching end call in the right place, and moving a
// `key` call changes the member order that readers of the output see.
int info(const CSkeletonKeyFrameData& skeleton) {
    sdp::JsonText out;
    out.beginObject();
    out.key("name").string(utf8(skeleton.GetName()));
    out.key("total_frames").integer(skeleton.GetTotalFrames());
    out.key("frame_rate").integer(skeleton.GetFrameRate());
    out.key("nodes").beginArray();
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        out.beginObject();
        out.key("tag").integer(node->GetTag());
        out.key("parent").integer(node->GetParentTag());
        out.key("name").string(utf8(node->GetName()));
        out.key("anchor").beginObject();
        out.key("x").real(node->GetAnchorPoint().x);
        out.key("y").real(node->GetAnchorPoint().y);
        out.endObject();
        out.key("key_frames").integer(node->GetKeyFrameDataNum());
        out.key("skins").beginObject();
        // Skins become members of an object keyed by skin name, with the number of picture changes
        // as the value: a skin holding three items prints as "name":3. A node without skins gives
        // an empty object.
        for (const auto& [skin, animations] : node->GetAnimations())
            out.key(utf8(skin)).integer(static_cast<long long>(animations->m_items.size()));
        out.endObject();
        out.endObject();
    }
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.text().c_str());
    return kExitOk;
}

// Prints a separate JSON object on its own line for each node, so the output can be read line by
// line; it is not one JSON array. The writer and the sample are created anew in each round, so
// nothing from one node can carry over into the next.
int pose(const CSkeletonKeyFrameData& skeleton, float frame, const std::string& skin) {
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        // The node action's own search and interpolation; a node without key frames keeps
        // the defaults.
        CKeyFrameData sample;
        node->SampleKeyFrame(frame, sample);
        const sKeyFrameValues& v = sample.m_values;
        // The pose values do not depend on the skin, but the picture does. There may be none for
        // this skin at this frame, so the pointer is tested before use below.
        const CKeyFrameAnimation* picture =
            CSpriteKeyFrameData::GetKeyFrameAnimation(node->GetKeyFrameAnimationArray(skin), frame);
        sdp::JsonText out;
        out.beginObject();
        out.key("tag").integer(node->GetTag());
        out.key("parent").integer(node->GetParentTag());
        out.key("name").string(utf8(node->GetName()));
        out.key("x").real(v.posX);
        out.key("y").real(v.posY);
        out.key("rotation").real(v.rotation);
        out.key("scale_x").real(v.scaleX);
        out.key("scale_y").real(v.scaleY);
        out.key("skew_x").real(v.skewX);
        out.key("skew_y").real(v.skewY);
        out.key("r").integer(v.r);
        out.key("g").integer(v.g);
        out.key("b").integer(v.b);
        out.key("opacity").integer(v.opacity);
        out.key("visible").boolean(v.visible);
        // The key is written first and its value is chosen afterwards. Exactly one value must
        // follow on either branch, because the writer remembers the pending key and leaves out the
        // comma for the next value. A picture with an empty frame name prints null, just like no
        // picture.
        out.key("picture");
        if (picture && !picture->GetSpriteFrameName().empty())
            out.string(utf8(picture->GetSpriteFrameName()));
        else
            out.null();
        out.endObject();
        std::printf("%s\n", out.text().c_str());
    }
    return kExitOk;
}

// Accepts a text only if the whole of it is one finite number. "12.5" gives 12.5 and "1e2" gives
// 100, while "12x" is refused because parsing stops before the end, and "inf" and "nan" because
// they parse but are not finite. `from_chars` ignores the locale and takes neither leading white
// space nor a plus sign.
std::optional<float> parseFrame(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One node with the skin is enough, since a skin need not cover every node of the skeleton.
bool holdsSkin(const CSkeletonKeyFrameData& skeleton, const std::string& skin) {
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        if (node->GetKeyFrameAnimationArray(skin)) return true;
    }
    return false;
}

int runPose(const std::vector<std::string>& args) {
    std::string file;
    std::optional<float> frame;
    // An optional tells "not given" apart from an empty value, which both the repeat check and the
    // default skin further down depend on.
    std::optional<std::string> skin;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--frame" || arg == "--skin") {
            if (i + 1 >= args.size()) return usageError("option " + arg + " needs a value");
            // Takes the next argument as the value whatever it looks like, and steps past it so
            // that the loop does not read it again. In "--skin --frame" the skin is therefore the
            // text "--frame".
            const std::string& value = args[++i];
            if (arg == "--skin") {
                if (skin) return usageError("option --skin given twice");
                skin = value;
                continue;
            }
            if (frame) return usageError("option --frame given twice");
            frame = parseFrame(value);
            if (!frame) return usageError("--frame: not a frame number: " + value);
        } else if (arg.rfind("--", 0) == 0) {
            return usageError("pose: unknown option " + arg);
        } else if (file.empty()) {
            file = arg;
        } else {
            return usageError("pose: one file only");
        }
    }
    if (file.empty()) return usageError("pose: no file given");
    if (!frame) return usageError("pose: --frame F is required");
    // The arguments are fully checked before the skeleton exists, so the returns above have
    // nothing to release. From here on the outcome goes into `status`, and control falls through
    // to the one `release` that balances this function's `retain`.
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create();
    skeleton->retain();
    std::string error;
    int status = kExitOk;
    if (!load(file, skeleton, error)) {
        status = fileError(error);
    } else if (skin && *skin != skeleton->GetName() && !holdsSkin(*skeleton, *skin)) {
        status = usageError("--skin: " + file + " has no skin " + *skin + " (its skin is " + skeleton->GetName() + ")");
    } else {
        status = pose(*skeleton, *frame, skin.value_or(skeleton->GetName()));
    }
    skeleton->release();
    return status;
}

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usageError("info takes one file");
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create();
    skeleton->retain();
    std::string error;
    const int status = load(args[0], skeleton, error) ? info(*skeleton) : fileError(error);
    skeleton->release();
    return status;
}

int runConvert(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
        return usageError("convert takes an input and an output file");
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create();
    skeleton->retain();
    std::string error;
    int status = kExitOk;
    // The name passed to the writer comes from the input path, not the output path: converting
    // "hero.sdp" to "copy.sdp" still passes "hero". The output is not touched when the input fails
    // to load.
    if (!load(args[0], skeleton, error)) {
        status = fileError(error);
    } else if (!CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl()->WriteSkeletonParts(
                   skeleton, args[1].c_str(), skeleton->GetName().c_str())) {
        status = fileError(args[1] + ": cannot be written");
    }
    skeleton->release();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QuietLog quiet;
    // Installed before any command runs, so that engine messages about a bad file do not appear
    // beside the tool's own error line.
    eng::setLogSink(&quiet);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string command = args.front();
    args.erase(args.begin());
    int status = kExitUsage;
    if (command == "--help" || command == "-h" || command == "help") {
        // Help that was asked for goes to standard output with status 0; the same text after a
        // mistake goes to standard error with status 2.
        std::fputs(kUsage, stdout);
        status = kExitOk;
    } else if (command == "info") {
        status = runInfo(args);
    } else if (command == "pose") {
        status = runPose(args);
    } else if (command == "convert") {
        status = runConvert(args);
    } else {
        status = usageError("unknown command '" + command + "'");
    }
    // Empties the pool while the shared instances still exist, and purges those afterwards. The
    // commands have dropped their own references by now.
    eng::AutoreleasePool::drain();
    CSkeletonDataSerializerImpl::purgeSharedImpl();
    CMethod::purgeImpl();
    // Comes last so that the log stays quiet during the teardown above. `quiet` is a local of this
    // function, so the engine has to give up its pointer before the object ends.
    eng::setLogSink(nullptr);
    return status;
}
