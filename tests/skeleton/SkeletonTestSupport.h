// Shared pieces of the skeleton suites: a headless fixture that releases the skeleton and
// text singletons at tear-down, builders for small .sdp documents, and reading one from text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/NativeInit.h"
#include "engine/base/RefVector.h"
#include "engine/testing/EngineFixture.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"

namespace skeletontest {

// A whole .sdp document around the inner XML of its three sections.
inline std::string sdpXml(const std::string& tree, const std::string& action = {}, const std::string& skin = {},
                          const std::string& actionAttributes = "TotalFrame=\"30\" Rate=\"30\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SkeletonParts version=\"1.0\">"
           "<SkeletonTree version=\"1.0\">" + tree + "</SkeletonTree>"
           "<SkeletonAction version=\"1.0\" " + actionAttributes + ">" + action + "</SkeletonAction>"
           "<SkeletonSkin version=\"1.0\">" + skin + "</SkeletonSkin></SkeletonParts>\n";
}

// A node named in the tree: its NodeName and NodeTier elements.
inline std::string nodeXml(int tag, const std::string& name, int parent = -1) {
    return "<NodeName Tag=\"" + std::to_string(tag) + "\" Name=\"" + name + "\"/><NodeTier Tag=\"" +
           std::to_string(tag) + "\" ParentTag=\"" + std::to_string(parent) + "\"/>";
}

inline std::string nodeDataXml(int tag, const std::string& frames, const std::string& anchor = {}) {
    return "<NodeData Tag=\"" + std::to_string(tag) + "\" " + anchor + ">" + frames + "</NodeData>";
}

inline std::string picturesXml(int tag, const std::string& frames) {
    return "<KeyFrameAnim Tag=\"" + std::to_string(tag) + "\">" + frames + "</KeyFrameAnim>";
}

inline std::string pictureXml(int frame, const std::string& name) {
    return "<FrameData Frame=\"" + std::to_string(frame) + "\" Name=\"" + name + "\"/>";
}

class SkeletonFixture : public eng::testing::EngineFixture {
protected:
    void TearDown() override {
        kept_.clear();
        cardcore_reset();
        EngineFixture::TearDown();
    }

    static CSkeletonDataSerializerImpl* serializer() {
        return CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl();
    }
    static CSkeletonDataCache* cache() { return CSkeletonDataCache::sharedSkeletonDataCache(); }

    // Reads the document into a new skeleton kept until tear-down; `read` tells whether the
    // reading succeeded and `error` holds its error.
    CSkeletonKeyFrameData* readText(const std::string& xml, const std::string& skin = "hero") {
        CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create(skin);
        kept_.pushBack(skeleton);
        read = serializer()->ReadSkeletonPartsFromBuffer(skeleton, xml.data(), xml.size(), skin.c_str(), "test.sdp");
        error = serializer()->GetLastError();
        skeleton->RefreshNodeTierInfo();
        return skeleton;
    }

    bool read = false;
    std::string error;

private:
    eng::RefVector<CSkeletonKeyFrameData> kept_;
};

}  // namespace skeletontest
