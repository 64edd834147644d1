/*
 * Reads skeleton XML into a CSkeletonKeyFrameData through parser callbacks and writes it back by
 * section. During a read, startElement passes each element to ReadElement, which stores its values
 * and selects the node or picture list that the FrameData elements inside it fill. That selection,
 * the open elements and the first error are members of one shared instance, so a read must finish
 * before the next begins. The tree has to come before the action and skin sections, because those
 * find their nodes by tag. Writing goes through Write, which puts the requested sections under one
 * root element.
 */
#include "skeleton/SkeletonDataSerializer.h"

#include <charconv>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/Method.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "res/XmlFileWriter.h"
#include "skeleton/SkeletonKeyFrameData.h"

namespace {

CSkeletonDataSerializerImpl* g_serializer = nullptr;

constexpr const char* kVersion = "1.0";
// Used for both printing and scanning, so a change here alters what is written and what is
// accepted together. When scanning, each space matches any amount of white space, including none.
constexpr const char* kColorFormat = "r=%d; g=%d; b=%d";

// The element names of the file.
namespace element {
constexpr const char* kParts = "SkeletonParts";
constexpr const char* kTree = "SkeletonTree";
constexpr const char* kNodeName = "NodeName";
constexpr const char* kNodeTier = "NodeTier";
constexpr const char* kAction = "SkeletonAction";
constexpr const char* kNodeData = "NodeData";
constexpr const char* kFrameData = "FrameData";
constexpr const char* kSkin = "SkeletonSkin";
constexpr const char* kKeyFrameAnim = "KeyFrameAnim";
}  // namespace element

// The attribute names, and the transform values each real attribute holds.
constexpr const char* kTag = "Tag";
constexpr const char* kName = "Name";
constexpr const char* kParentTag = "ParentTag";
constexpr const char* kTotalFrame = "TotalFrame";
constexpr const char* kRate = "Rate";
constexpr const char* kAnchorX = "AnchorX";
constexpr const char* kAnchorY = "AnchorY";
constexpr const char* kFrame = "Frame";
constexpr const char* kColor = "Color";
constexpr const char* kOpacity = "Opacity";
constexpr const char* kVisible = "Visible";

// The real attributes of a transform key frame, in the order they are written.
struct RealAttribute {
    const char* name;
    float sKeyFrameValues::*field;
};
// Both writeKeyFrame and ReadTransformFrame loop over this table, so an entry added here is
// written and read without further code.
constexpr RealAttribute kTransformReals[] = {
    {"PosX", &sKeyFrameValues::posX},     {"PosY", &sKeyFrameValues::posY},
    {"ScaleX", &sKeyFrameValues::scaleX}, {"ScaleY", &sKeyFrameValues::scaleY},
    {"SkewX", &sKeyFrameValues::skewX},   {"SkewY", &sKeyFrameValues::skewY},
    {"Rot", &sKeyFrameValues::rotation},
};

CMethod* text() { return CMethod::sharedImpl(); }

// The value as the error shows it: quoted, cut after 32 bytes.
std::string quoted(const char* value) {
    // The 33rd byte is fetched only to learn whether the text is longer than 32: 32 bytes are
    // shown whole, 40 become the first 32 and "...".
    std::string shown(value, strnlen(value, 33));
    if (shown.size() > 32) shown = shown.substr(0, 32) + "...";
    return "\"" + shown + "\"";
}

// Strips spaces and tabs, not line breaks. The result points into `value` and must not outlive it.
std::string_view trimmed(const char* value) {
    std::string_view view(value);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
    return view;
}

// A whole decimal integer within [low, high], or nothing.
std::optional<long long> integerIn(const char* value, long long low, long long high) {
    std::string_view view = trimmed(value);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped by hand.
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    long long number = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), number);
    // Parsing has to use up the whole text: "12a" stops at the "a" and is refused. A number too
    // large for long long comes back as an error.
    if (view.empty() || error != std::errc() || end != view.data() + view.size()) return std::nullopt;
    // The range is checked while the number is still 64 bits wide, so callers can narrow it
    // without loss.
    if (number < low || number > high) return std::nullopt;
    return number;
}

// A finite real; the empty text reads as 0.
std::optional<float> realOf(const char* value) {
    std::string_view view = trimmed(value);
    if (view.empty()) return 0.0f;
    if (view.front() == '+') view.remove_prefix(1);
    float number = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), number);
    // std::from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string formatInt(long long value) { return std::to_string(value); }

// Six decimals are kept, so 0.1234567 is written as 0.123457. The largest float needs 39 digits
// before the point, 47 characters with sign, point and decimals, which fits the buffer.
std::string formatReal(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

std::string formatColor(const sKeyFrameValues& values) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, kColorFormat, values.r, values.g, values.b);
    return buffer;
}

// "r=%d; g=%d; b=%d" with each channel 0-255.
bool parseColor(const char* value, uint8_t& r, uint8_t& g, uint8_t& b) {
    // %n stores how many bytes were consumed and does not add to sscanf's result, so 3 still means
    // that all three channels were read.
    int red = -1, green = -1, blue = -1, used = 0;
    const std::string format = std::string(kColorFormat) + "%n";
    if (std::sscanf(value, format.c_str(), &red, &green, &blue, &used) != 3) return false;
    // Only spaces and tabs may follow the blue value: "r=1; g=2; b=3x" is refused.
    if (trimmed(value + used).size() != 0) return false;
    // Checked before the narrowing casts, where 256 would turn into 0. The outputs are set only
    // once all three channels have passed.
    for (int channel : {red, green, blue}) {
        if (channel < 0 || channel > 255) return false;
    }
    r = static_cast<uint8_t>(red), g = static_cast<uint8_t>(green), b = static_cast<uint8_t>(blue);
    return true;
}

// --- writing -----------------------------------------------------------------

bool writeTree(cc::XmlFileWriter& out, const CSkeletonKeyFrameData& skeleton) {
    // Each writer call returns false on failure, and the || chains stop at the first one, so the
    // failure travels up through Write.
    if (!out.start(element::kTree) || !out.attribute("version", kVersion)) return false;
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        if (!out.start(element::kNodeName) || !out.attribute(kTag, formatInt(node->GetTag())) ||
            !out.attribute(kName, text()->mbcs_to_utf8(node->GetName().c_str())) || !out.end())
            return false;
    }
    // A second pass, so that on reading every node has been created by its NodeName before a
    // ParentTag refers to it.
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        if (!out.start(element::kNodeTier) || !out.attribute(kTag, formatInt(node->GetTag())) ||
            !out.attribute(kParentTag, formatInt(node->GetParentTag())) || !out.end())
            return false;
    }
    return out.end();
}

bool writeKeyFrame(cc::XmlFileWriter& out, const CKeyFrameData& keyFrame) {
    const sKeyFrameValues& values = keyFrame.m_values;
    if (!out.start(element::kFrameData) || !out.attribute(kFrame, formatInt(keyFrame.GetFrame()))) return false;
    for (const RealAttribute& attribute : kTransformReals) {
        if (!out.attribute(attribute.name, formatReal(values.*attribute.field))) return false;
    }
    return out.attribute(kColor, formatColor(values)) && out.attribute(kOpacity, formatInt(values.opacity)) &&
           out.attribute(kVisible, formatInt(values.visible ? 1 : 0)) && out.end();
}

// The total frames and rate sit on the section element, ahead of the nodes, because the reader
// copies them into each node as its NodeData opens. A node without key frames still gets a
// NodeData, which carries its anchor.
bool writeAction(cc::XmlFileWriter& out, const CSkeletonKeyFrameData& skeleton) {
    if (!out.start(element::kAction) || !out.attribute("version", kVersion) ||
        !out.attribute(kTotalFrame, formatInt(skeleton.GetTotalFrames())) ||
        !out.attribute(kRate, formatInt(skeleton.GetFrameRate())))
        return false;
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        if (!out.start(element::kNodeData) || !out.attribute(kTag, formatInt(node->GetTag())) ||
            !out.attribute(kAnchorX, formatReal(node->GetAnchorPoint().x)) ||
            !out.attribute(kAnchorY, formatReal(node->GetAnchorPoint().y)))
            return false;
        for (unsigned int i = 0; i < node->GetKeyFrameDataNum(); ++i) {
            if (!writeKeyFrame(out, *node->GetKeyFrameDataByIndex(i))) return false;
        }
        if (!out.end()) return false;
    }
    return out.end();
}

// The skin's name is not written: the reader files the pictures under whatever skin name it is
// given.
bool writeSkin(cc::XmlFileWriter& out, const CSkeletonKeyFrameData& skeleton, const std::string& skin) {
    if (!out.start(element::kSkin) || !out.attribute("version", kVersion)) return false;
    for (const CSpriteKeyFrameData* node : skeleton.GetNodes()) {
        const CKeyFrameAnimationArray* animations = node->GetKeyFrameAnimationArray(skin);
        // A node with no list for this skin is left out, while one with an empty list gets an
        // empty KeyFrameAnim.
        if (!animations) continue;
        if (!out.start(element::kKeyFrameAnim) || !out.attribute(kTag, formatInt(node->GetTag()))) return false;
        for (const CKeyFrameAnimation* animation : animations->m_items) {
            if (!out.start(element::kFrameData) || !out.attribute(kFrame, formatInt(animation->GetFrame())) ||
                !out.attribute(kName, text()->mbcs_to_utf8(animation->GetSpriteFrameName().c_str())) || !out.end())
                return false;
        }
        if (!out.end()) return false;
    }
    return out.end();
}

}  // namespace

CSkeletonDataSerializerImpl* CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl() {
    if (!g_serializer) g_serializer = new CSkeletonDataSerializerImpl();
    return g_serializer;
}

// Pointers to the old instance are invalid afterwards, and its last error is gone; the next shared
// call makes a new one.
void CSkeletonDataSerializerImpl::purgeSharedImpl() {
    delete g_serializer;
    g_serializer = nullptr;
}

// "res/hero.sdp" with ".sdp" gives "hero". The folder part goes first so that an extension inside
// a folder name cannot match. The cut is at the first match, case-sensitive, so "hero.sdp.bak"
// also gives "hero", and ".sdp" alone gives an empty name.
std::string CSkeletonDataSerializerImpl::GetNameFromPath(const char* path, const char* extension) {
    if (!path || !extension || !*extension) return {};
    std::string name(path);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t at = name.find(extension);
    return at == std::string::npos ? std::string() : name.substr(0, at);
}

// ---------------------------------------------------------------------------
// Reading

bool CSkeletonDataSerializerImpl::ReadSkeletonParts(CSkeletonKeyFrameData* target, const char* fullPath,
                                                    const char* skinName) {
    m_strLastError.clear();
    if (!target || !fullPath || !*fullPath) {
        m_strLastError = "no skeleton file given";
        return false;
    }
    std::size_t size = 0;
    // The buffer belongs to this function, which frees it after parsing whether or not the read
    // succeeded.
    unsigned char* bytes = eng::FileUtils::shared()->getFileData(fullPath, "rb", &size);
    if (!bytes) {
        m_strLastError = std::string(fullPath) + ": cannot be read";
        return false;
    }
    const bool read = ReadSkeletonPartsFromBuffer(target, reinterpret_cast<const char*>(bytes), size, skinName,
                                                  fullPath);
    delete[] bytes;
    return read;
}

bool CSkeletonDataSerializerImpl::ReadSkeletonPartsFromBuffer(CSkeletonKeyFrameData* target, const char* data,
                                                              std::size_t size, const char* skinName,
                                                              const std::string& source) {
    // Reads into `target` directly, so whatever was stored before a failure stays there. `source`
    // only labels the error texts.
    m_strLastError.clear();
    if (!target || !data) {
        m_strLastError = source + ": nothing to read";
        return false;
    }
    eng::SaxParser parser;
    if (!parser.init("UTF-8")) {
        m_strLastError = source + ": the XML parser cannot be initialised";
        return false;
    }
    parser.setDelegate(this);
    // All reading state is reset before parsing, because this instance is reused and an earlier
    // read must not leak into this one.
    m_pReading = target;
    m_pCurrentNode = nullptr;
    m_pCurrentAnimations = nullptr;
    m_strSkinName = skinName ? skinName : "";
    m_vOpenElements.clear();
    // The parser is a local object; Fail uses this pointer for the line number, and it is cleared
    // below before the parser goes away.
    m_pParser = &parser;
    m_bFailed = false;
    const bool parsed = parser.parse(data, size);
    m_pReading = nullptr;
    m_pCurrentNode = nullptr;
    m_pCurrentAnimations = nullptr;
    m_vOpenElements.clear();
    m_pParser = nullptr;

    if (m_bFailed) {
        m_strLastError = source + ": " + m_strLastError;
    } else if (!parsed) {
        m_strLastError = source + ": line " + std::to_string(parser.line()) + ": " +
                         (parser.error().empty() ? std::string("malformed XML") : parser.error());
    }
    // The text was cleared on entry, so anything in it now means that the read failed.
    if (!m_strLastError.empty()) {
        eng::log("skeleton %s", m_strLastError.c_str());
        return false;
    }
    return true;
}

// Keeps only the first error, with the line the parser is on at that moment. It always returns
// false, so a reader can report and leave in one statement.
bool CSkeletonDataSerializerImpl::Fail(const std::string& what) {
    if (!m_bFailed) {
        m_bFailed = true;
        m_strLastError = "line " + std::to_string(m_pParser ? m_pParser->line() : 0) + ": " + what;
    }
    return false;
}

void CSkeletonDataSerializerImpl::startElement(void*, const char* name, const char** atts) {
    // Fail does not stop the parser, so later callbacks are ignored here and the target is not
    // changed further.
    if (!m_pReading || m_bFailed) return;
    const std::string element(name);
    // An empty stack means that this is the root, the only element whose name is enforced.
    if (m_vOpenElements.empty() && element != element::kParts) {
        Fail("the document is not a skeleton file (its root element is " + element + ", not " + element::kParts + ")");
        return;
    }
    // Pushed after ReadElement, so that during the call the top of the stack is the parent. An
    // element that fails is not pushed, which does no harm to the balance because endElement then
    // ignores everything.
    if (ReadElement(element, atts)) m_vOpenElements.push_back(element);
}

void CSkeletonDataSerializerImpl::endElement(void*, const char* name) {
    if (!m_pReading || m_bFailed || m_vOpenElements.empty()) return;
    m_vOpenElements.pop_back();
    // The selection ends with its element, so that frames met later cannot land on the previous
    // node or picture list.
    if (std::strcmp(name, element::kNodeData) == 0) m_pCurrentNode = nullptr;
    if (std::strcmp(name, element::kKeyFrameAnim) == 0) m_pCurrentAnimations = nullptr;
}

// The format keeps its data in attributes, so text between the tags, such as indentation, is
// dropped.
void CSkeletonDataSerializerImpl::textHandler(void*, const char*, int) {}

namespace {

// The attributes of one element, each fetched and checked by name; the first failure is
// kept as a text.
class Attributes {
public:
    // The attribute array is only borrowed from the parser, so an instance must not live longer
    // than the callback that made it.
    Attributes(std::string element, const char** atts) : element_(std::move(element)), atts_(atts) {}

    const char* find(const char* name) const { return eng::findAttribute(atts_, name); }

    // A required integer within [low, high]; `kind` says what it must be.
    std::optional<long long> integer(const char* name, long long low, long long high, const char* kind) {
        const char* value = find(name);
        if (!value) return fail(std::string("the attribute ") + name + " is missing");
        std::optional<long long> number = integerIn(value, low, high);
        if (!number) return fail(std::string(name) + " " + quoted(value) + " is not " + kind);
        return number;
    }
    std::optional<int> tag(const char* name) {
        // The limits given to integer() are exactly those of the result type, so the cast cannot
        // change the value; frame() does the same.
        auto number = integer(name, INT_MIN, INT_MAX, "a tag (a 32-bit integer)");
        return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
    }
    std::optional<unsigned int> frame(const char* name) {
        auto number = integer(name, 0, UINT_MAX, "a frame number (0 to 4294967295)");
        return number ? std::optional<unsigned int>(static_cast<unsigned int>(*number)) : std::nullopt;
    }
    // An absent real reads as 0.
    std::optional<float> real(const char* name) {
        const char* value = find(name);
        if (!value) return 0.0f;
        std::optional<float> number = realOf(value);
        if (!number) fail(std::string(name) + " " + quoted(value) + " is not a finite number");
        return number;
    }

    const std::string& error() const { return error_; }

private:
    // std::nullopt converts to whichever optional the caller returns, so a check can fail in a
    // single return statement. The element name is put in front, and a later error does not
    // replace the first.
    std::nullopt_t fail(const std::string& what) {
        if (error_.empty()) error_ = element_ + ": " + what;
        return std::nullopt;
    }

    std::string element_;
    const char** atts_;
    std::string error_;
};

}  // namespace

bool CSkeletonDataSerializerImpl::ReadElement(const std::string& name, const char** atts) {
    Attributes in(name, atts);
    if (name == element::kNodeName || name == element::kNodeTier) {
        // NodeName and NodeTier share this branch because both create or fetch the node by tag and
        // differ only in what they set on it.
        const std::optional<int> tag = in.tag(kTag);
        if (!tag) return Fail(in.error());
        if (*tag == CSkeletonKeyFrameData::kFreshTag)
            return Fail(name + ": Tag -1 is the parent tag of a root node, not a node's tag");
        std::optional<int> parent;
        // `parent` is filled only for a NodeTier; for a NodeName it stays empty, and the test
        // after the node is made uses that to choose between parent and name.
        if (name == element::kNodeTier && !(parent = in.tag(kParentTag))) return Fail(in.error());
        // The tree normally comes before the action section, so the total used here may not be the
        // file's; NodeData sets it again.
        CSpriteKeyFrameData* node = m_pReading->CreateSpriteKeyFrameData(*tag, m_pReading->GetTotalFrames());
        if (parent) {
            node->SetParentTag(*parent);
        } else {
            // A missing Name is accepted and gives an empty name. Names are UTF-8 in the file and
            // multibyte in memory.
            const char* utf8Name = in.find(kName);
            node->SetName(utf8Name ? text()->utf8_to_mbcs(utf8Name) : "");
        }
    } else if (name == element::kAction) {
        const auto total = in.frame(kTotalFrame);
        // The rate is looked at only when the total is good, and both are checked before either is
        // stored, so a bad section changes neither.
        const auto rate = total ? in.integer(kRate, 0, INT_MAX, "a frame rate (0 to 2147483647)") : std::nullopt;
        if (!rate) return Fail(in.error());
        m_pReading->SetTotalFrames(*total);
        m_pReading->SetFrameRate(static_cast<int>(*rate));
    } else if (name == element::kNodeData) {
        const auto tag = in.tag(kTag);
        const auto x = tag ? in.real(kAnchorX) : std::nullopt;
        // Each value is read only if the one before it was good, so an empty y stands for a
        // failure in any of the three.
        const auto y = x ? in.real(kAnchorY) : std::nullopt;
        if (!y) return Fail(in.error());
        // A node that the tree did not name selects nothing: its key frames are left out.
        m_pCurrentNode = m_pReading->GetSpriteKeyFrameDataByTag(*tag);
        if (m_pCurrentNode) {
            m_pCurrentNode->SetAnchorPoint({*x, *y});
            m_pCurrentNode->SetTotalFrames(m_pReading->GetTotalFrames());
            m_pCurrentNode->SetFrameRate(m_pReading->GetFrameRate());
        }
    } else if (name == element::kKeyFrameAnim) {
        const auto tag = in.tag(kTag);
        if (!tag) return Fail(in.error());
        CSpriteKeyFrameData* node = m_pReading->GetSpriteKeyFrameDataByTag(*tag);
        // A tag without a node leaves this null; the FrameData inside are still checked but then
        // dropped.
        m_pCurrentAnimations = node ? node->CreateKeyFrameAnimationArray(m_strSkinName) : nullptr;
    } else if (name == element::kFrameData && !m_vOpenElements.empty()) {
        // A FrameData belongs to the element it is in; anywhere else it is left out.
        const std::string& parent = m_vOpenElements.back();
        // The FrameData itself is not on the stack yet, so its top is the enclosing element.
        if (parent == element::kNodeData) return ReadTransformFrame(atts);
        if (parent == element::kKeyFrameAnim) return ReadPictureFrame(atts);
    }
    // Other elements (SkeletonParts, the sections, and names this reader does not know) carry
    // nothing to read; "version" is not compared.
    return true;
}

bool CSkeletonDataSerializerImpl::ReadTransformFrame(const char** atts) {
    Attributes in(element::kFrameData, atts);
    const auto frame = in.frame(kFrame);
    if (!frame) return Fail(in.error());
    // Values are gathered here first, so an error halfway through leaves an existing key frame as
    // it was.
    sKeyFrameValues read;
    // An absent real gives 0 even where the struct's default differs: without ScaleX the scale
    // becomes 0, not 1.
    for (const RealAttribute& attribute : kTransformReals) {
        const std::optional<float> value = in.real(attribute.name);
        if (!value) return Fail(in.error());
        read.*attribute.field = *value;
    }
    const char* color = in.find(kColor);
    if (color && !parseColor(color, read.r, read.g, read.b))
        return Fail(std::string(element::kFrameData) + ": Color " + quoted(color) +
                    " is not \"r=R; g=G; b=B\" with each channel 0 to 255");
    std::optional<long long> opacity, visible;
    // `opacity` and `visible` stay empty when the attribute is absent, and that is how the storing
    // step below knows to leave the key frame's value alone.
    if (in.find(kOpacity) && !(opacity = in.integer(kOpacity, 0, 255, "an opacity (0 to 255)"))) return Fail(in.error());
    if (in.find(kVisible) && !(visible = in.integer(kVisible, INT_MIN, INT_MAX, "an integer")))
        return Fail(in.error());
    // Placed after the checks, so a damaged frame fails the file even when its node is unknown.
    if (!m_pCurrentNode) return true;

    // A key frame of the same number is overwritten; colour, opacity and visibility only
    // where the element gives them.
    CKeyFrameData* keyFrame = m_pCurrentNode->CreateKeyFrameData(*frame);
    sKeyFrameValues& values = keyFrame->m_values;
    for (const RealAttribute& attribute : kTransformReals) values.*attribute.field = read.*attribute.field;
    if (color) values.r = read.r, values.g = read.g, values.b = read.b;
    if (opacity) values.opacity = static_cast<uint8_t>(*opacity);
    // Any non-zero integer counts as visible, although the writer produces only 0 and 1.
    if (visible) values.visible = *visible != 0;
    return true;
}

bool CSkeletonDataSerializerImpl::ReadPictureFrame(const char** atts) {
    Attributes in(element::kFrameData, atts);
    const auto frame = in.frame(kFrame);
    if (!frame) return Fail(in.error());
    const char* picture = in.find(kName);
    // An empty name is a frame that shows no picture; a missing one is a damaged entry.
    if (!picture) return Fail(std::string(element::kFrameData) + ": the attribute Name (the picture) is missing");
    if (!m_pCurrentAnimations) return true;
    // Create returns the entry that already has this frame number, if there is one, so a repeated
    // frame replaces the earlier picture.
    CKeyFrameAnimation* animation = m_pCurrentAnimations->Create(*frame);
    animation->SetSpriteFrameName(text()->utf8_to_mbcs(picture));
    // An entry that existed before may hold the sprite frame of its old name; clearing it marks
    // the new name as not yet resolved.
    animation->SetSpriteFrame(nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Writing

int CSkeletonDataSerializerImpl::Write(const CSkeletonKeyFrameData* skeleton, const char* path,
                                       const char* skinName, std::initializer_list<Section> sections) {
    // This is where a save of a skeleton that is not cached ends, since the cache passes on its
    // null lookup.
    if (!skeleton || !path || !*path) return 0;
    const std::string skin = skinName ? skinName : "";
    const bool written = cc::WriteXmlFile(path, "skeleton", [&](cc::XmlFileWriter& out) {
        // Even a file with a single section gets the SkeletonParts root, without which
        // startElement would refuse to read it back.
        if (!out.start(element::kParts) || !out.attribute("version", kVersion)) return false;
        for (Section section : sections) {
            const bool ok = section == Section::Tree     ? writeTree(out, *skeleton)
                            : section == Section::Action ? writeAction(out, *skeleton)
                                                         : writeSkin(out, *skeleton, skin);
            // Returning false from the callback reports the failure to WriteXmlFile, and the
            // remaining sections are not attempted.
            if (!ok) return false;
        }
        return out.end();
    });
    return written ? 1 : 0;
}

int CSkeletonDataSerializerImpl::WriteSkeletonParts(const CSkeletonKeyFrameData* skeleton, const char* path,
                                                    const char* skinName) {
    // The order matters for reading: the tree creates the nodes, and the action and skin sections
    // look them up by tag.
    return Write(skeleton, path, skinName, {Section::Tree, Section::Action, Section::Skin});
}

int CSkeletonDataSerializerImpl::WriteSkeletonTree(const CSkeletonKeyFrameData* skeleton, const char* path) {
    // No skin name is needed, as only the skin section uses it.
    return Write(skeleton, path, nullptr, {Section::Tree});
}

int CSkeletonDataSerializerImpl::WriteSkeletonAction(const CSkeletonKeyFrameData* skeleton, const char* path) {
    return Write(skeleton, path, nullptr, {Section::Action});
}

int CSkeletonDataSerializerImpl::WriteSkeletonSkin(const CSkeletonKeyFrameData* skeleton, const char* path,
                                                   const char* skinName) {
    // Such a file holds tags but no nodes, so reading it gives pictures only to nodes that the
    // target already has.
    return Write(skeleton, path, skinName, {Section::Skin});
}
