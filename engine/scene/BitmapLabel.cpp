/*
 * Parses a text bitmap font and lays a string out as glyph rectangles, which are then drawn as
 * textured quads. The font is loaded once, in create: the file is read and parsed, its page
 * textures are fetched, and only then is the text laid out. layout() turns font pixels into points
 * through the content scale factor and keeps the result in quads_, so it has to run again when the
 * text changes. draw() only reads that list and takes colour, opacity and transform at each call,
 * so changing those needs no new layout.
 */
#include "engine/scene/BitmapLabel.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    std::size_t i = 0, n = line.size();
    // Carriage returns count as blanks, so files with CRLF line ends parse the same way.
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    std::size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= n) break;
        start = i;
        while (i < n && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(start, i - start);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                // A quoted value may hold spaces; without a closing quote it runs to the end of
                // the line.
                std::size_t close = line.find('"', i + 1);
                if (close == std::string::npos) close = n;
                value = line.substr(i + 1, close - i - 1);
                i = close == n ? n : close + 1;
            } else {
                start = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(start, i - start);
            }
        }
        // A key without '=' is stored with an empty value, and a repeated key keeps its last
        // value.
        out[key] = value;
    }
    return out;
}

// True only when the whole value is a number, so "12px" fails. An absent or empty value leaves
// `out` as it was, which lets callers preset defaults for optional fields.
bool number(const std::map<std::string, std::string>& f, const char* key, float& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return false;
    char* end = nullptr;
    out = std::strtof(it->second.c_str(), &end);
    return end && *end == '\0';
}

// Both limits lie below 2^24, so every whole number up to them survives the trip through float in
// identifier() exactly.
constexpr double kLastCodePoint = 0x10FFFF;
constexpr double kLastPage = 0xFFFF;

// A number that names something (a character, a page): finite and within [0, last]; the
// fraction is dropped. Without the range check the conversion of `inf` or 1e30 would be
// undefined.
bool identifier(const std::map<std::string, std::string>& f, const char* key, double last, long& out) {
    float value = 0;
    if (!number(f, key, value) || !std::isfinite(value) || value < 0 || value > last) return false;
    out = static_cast<long>(value);
    return true;
}

}  // namespace

// Fills `out` line by line, so after a failure it may hold part of a font; create() discards the
// label in that case.
bool BitmapFont::parse(const std::string& text, BitmapFont& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool common = false;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string tag;
        auto f = fields(line, tag);
        // Returns false so that a caller can set the error and leave in one statement.
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (tag == "common") {
            if (!number(f, "lineHeight", out.lineHeight) || !number(f, "scaleW", out.scaleW) ||
                !number(f, "scaleH", out.scaleH))
                return fail("common needs lineHeight, scaleW and scaleH");
            number(f, "base", out.base);
            common = true;
        } else if (tag == "page") {
            long id = 0;
            if (!identifier(f, "id", kLastPage, id) || f["file"].empty()) return fail("page needs id and file");
            out.pages[static_cast<int>(id)] = f["file"];
        } else if (tag == "char") {
            long id = 0, page = 0;
            float x, y, w, h, xo = 0, yo = 0, xa = 0;
            // x to h have no initial values; the || chain reads w and h only after number() has
            // set them. Writing !(w >= 0) instead of w < 0 also rejects NaN.
            if (!identifier(f, "id", kLastCodePoint, id) || !number(f, "x", x) || !number(f, "y", y) ||
                !number(f, "width", w) || !number(f, "height", h) || !(w >= 0) || !(h >= 0))
                return fail("char needs id, x, y, width and height");
            float pageNumber = 0;
            // The page is optional and stays 0 when missing, but a number outside the page range
            // fails the line.
            if (number(f, "page", pageNumber) && !identifier(f, "page", kLastPage, page))
                return fail("char page out of range");
            number(f, "xoffset", xo);
            number(f, "yoffset", yo);
            number(f, "xadvance", xa);
            out.glyphs[static_cast<char32_t>(id)] = Glyph{Rect(x, y, w, h), xo, yo, xa, static_cast<int>(page)};
        } else if (tag == "kerning") {
            long first = 0, second = 0;
            float amount;
            if (!identifier(f, "first", kLastCodePoint, first) || !identifier(f, "second", kLastCodePoint, second) ||
                !number(f, "amount", amount))
                return fail("kerning needs first, second and amount");
            out.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
        }
        // info, chars, kernings and unknown lines carry nothing the layout needs.
    }
    if (!common) {
        error = "no common line";
        return false;
    }
    if (out.pages.empty()) {
        error = "no page";
        return false;
    }
    return true;
}

BitmapLabel::BitmapLabel() { setAnchorPoint({0.5f, 0.5f}); }

// The label holds its creation reference until autorelease() at the end, so the failure paths
// after its construction release it themselves.
BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile) {
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(fntFile, "rb", &size);
    if (!data) {
        log("BitmapLabel: cannot read %s", fntFile.c_str());
        return nullptr;
    }
    std::string content(reinterpret_cast<char*>(data), size);
    delete[] data;
    auto* label = new BitmapLabel();
    std::string error;
    if (!BitmapFont::parse(content, label->font_, error)) {
        log("BitmapLabel: %s: %s", fntFile.c_str(), error.c_str());
        label->release();
        return nullptr;
    }
    for (const auto& [id, file] : label->font_.pages) {
        // Page names are taken relative to the directory of the .fnt file.
        Texture2D* texture = TextureCache::shared()->addImage(FileUtils::directoryOf(fntFile) + file);
        if (!texture) {
            log("BitmapLabel: %s: cannot load the page %s", fntFile.c_str(), file.c_str());
            label->release();
            return nullptr;
        }
        label->pageTextures_.insert(id, texture);
    }
    label->text_ = text;
    label->layout();
    label->autorelease();
    return label;
}

void BitmapLabel::setString(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    layout();
}

// Places glyphs with y pointing up and the first line at the top. With lineHeight 32, scale factor
// 2 and two lines, the height is 32 points and the line tops are at 32 and 16. Text without
// characters still counts as one line.
void BitmapLabel::layout() {
    quads_.clear();
    float csf = Director::shared()->contentScaleFactor();
    std::vector<char32_t> chars = decodeUtf8(text_);
    int lines = 1;
    for (char32_t c : chars)
        if (c == '\n') ++lines;
    float lineHeight = font_.lineHeight / csf;
    float height = lineHeight * static_cast<float>(lines);
    float x = 0, widest = 0, top = height;
    char32_t previous = 0;
    for (char32_t c : chars) {
        if (c == '\n') {
            widest = std::max(widest, x);
            x = 0;
            top -= lineHeight;
            // Resetting this keeps kerning from pairing the last character of one line with the
            // first of the next.
            previous = 0;
            continue;
        }
        auto it = font_.glyphs.find(c);
        // A skipped character leaves `previous` alone, so its neighbours are kerned as if they
        // were adjacent.
        if (it == font_.glyphs.end()) continue;
        const BitmapFont::Glyph& g = it->second;
        auto kern = font_.kerning.find({previous, c});
        if (kern != font_.kerning.end()) x += kern->second / csf;
        float w = g.rect.size.width / csf, h = g.rect.size.height / csf;
        // Offsets run downwards from the line top: with the top at 32, scale factor 2, yOffset 4
        // and a 20 pixel high glyph, the glyph spans y 30 down to 20.
        float left = x + g.xOffset / csf, glyphTop = top - g.yOffset / csf;
        // Glyphs without an area, such as a typical space, get no quad but still advance the pen.
        // Testing the texture here is what lets draw() use it unchecked.
        if (w > 0 && h > 0 && pageTextures_.at(g.page))
            quads_.push_back(PlacedGlyph{Rect(left, glyphTop - h, w, h), g.rect, g.page});
        x += g.xAdvance / csf;
        previous = c;
    }
    // The last line has no '\n' after it, so its width is counted here. Widths are pen positions,
    // not the glyphs' visible edges.
    widest = std::max(widest, x);
    setContentSize({widest, height});
}

void BitmapLabel::draw(DrawContext& context) {
    const Affine& m = context.current();
    for (const PlacedGlyph& q : quads_) {
        Texture2D* texture = pageTextures_.at(q.page);
        // Texture coordinates come from the real texture size, not from the font's scaleW and
        // scaleH. On a 256 pixel wide page, a glyph at x 64 that is 32 wide spans 0.25 to 0.375.
        float tw = static_cast<float>(texture->pixelsWide()), th = static_cast<float>(texture->pixelsHigh());
        if (tw <= 0 || th <= 0) continue;
        float l = q.source.minX() / tw, r = q.source.maxX() / tw;
        float t = q.source.minY() / th, b = q.source.maxY() / th;
        QuadCmd quad;
        quad.name = getName();
        quad.texture = texture->id();
        quad.textureKey = texture->key();
        // Corners go bottom left, bottom right, top left, top right. The source rectangle counts y
        // downwards, so its maxY belongs to the lower corners.
        quad.uv[0] = {l, b}, quad.uv[1] = {r, b}, quad.uv[2] = {l, t}, quad.uv[3] = {r, t};
        quad.corners[0] = m.apply({q.local.minX(), q.local.minY()});
        quad.corners[1] = m.apply({q.local.maxX(), q.local.minY()});
        quad.corners[2] = m.apply({q.local.minX(), q.local.maxY()});
        quad.corners[3] = m.apply({q.local.maxX(), q.local.maxY()});
        quad.color = color_;
        quad.opacity = opacity_;
        context.renderer().drawQuad(quad);
    }
}

}  // namespace eng
