// Reading and writing skeleton files (".sdp", XML). Reading feeds the file's bytes, through
// the engine's file loader, to the engine's SAX parser; every number, tag and count is checked
// and the first bad one stops the reading with an error naming its line and attribute.
// Writing goes through libxml2's writer into a temporary file that replaces the target when
// complete. Names are GBK in memory and UTF-8 in the file.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"

class CSkeletonKeyFrameData;
class CSpriteKeyFrameData;
class CKeyFrameAnimationArray;

namespace cc {
class XmlFileWriter;
}

class CSkeletonDataSerializerImpl : public eng::SaxDelegate {
public:
    static CSkeletonDataSerializerImpl* sharedSkeletonDataSerializerImpl();
    static void purgeSharedImpl();

    // Parses the file into `target`, the picture changes under `skinName`. False when the file
    // cannot be read or parsed or holds a bad value (GetLastError says which); what was read
    // before stays in `target`.
    bool ReadSkeletonParts(CSkeletonKeyFrameData* target, const char* fullPath, const char* skinName);
    // Parses a document held in memory; `source` names it in errors.
    bool ReadSkeletonPartsFromBuffer(CSkeletonKeyFrameData* target, const char* data, std::size_t size,
                                     const char* skinName, const std::string& source);
    // The error of the last failed read, one line; empty after a read that succeeded.
    const std::string& GetLastError() const { return m_strLastError; }

    // The whole file (tree, action, the skin's pictures), or one section in a file of its own.
    // 1 on success; 0 for a null or empty path, a null skeleton, or a failed write (the old
    // file is then untouched).
    int WriteSkeletonParts(const CSkeletonKeyFrameData* skeleton, const char* path, const char* skinName);
    int WriteSkeletonTree(const CSkeletonKeyFrameData* skeleton, const char* path);
    int WriteSkeletonAction(const CSkeletonKeyFrameData* skeleton, const char* path);
    int WriteSkeletonSkin(const CSkeletonKeyFrameData* skeleton, const char* path, const char* skinName);

    // The file name without its directories, cut before the first occurrence of `extension`;
    // "" when the extension does not occur in it.
    static std::string GetNameFromPath(const char* path, const char* extension);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    CSkeletonDataSerializerImpl() = default;

    enum class Section { Tree, Action, Skin };
    int Write(const CSkeletonKeyFrameData* skeleton, const char* path, const char* skinName,
              std::initializer_list<Section> sections);

    // Interpreting one element; false after recording an error.
    bool ReadElement(const std::string& name, const char** atts);
    bool ReadTransformFrame(const char** atts);
    bool ReadPictureFrame(const char** atts);
    // Records the first error of the read, with the current line.
    bool Fail(const std::string& what);

    CSkeletonKeyFrameData* m_pReading = nullptr;
    CSpriteKeyFrameData* m_pCurrentNode = nullptr;
    CKeyFrameAnimationArray* m_pCurrentAnimations = nullptr;
    std::string m_strSkinName;
    std::vector<std::string> m_vOpenElements;
    const eng::SaxParser* m_pParser = nullptr;
    bool m_bFailed = false;
    std::string m_strLastError;
};
