// CCTextrueSetManager: which texture atlas (a property list with a "frames" dictionary)
// holds each sprite-frame name, so a picture can be found by name whether it is an atlas
// frame or a file of its own; plus the packing tools' export of the atlas list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/res/SaxParser.h"

class CCTextrueSetManager : public eng::Object, public eng::SaxDelegate {
public:
    static CCTextrueSetManager* sharedManager();
    static void purgeManager();

    // Maps every frame of the atlas to the atlas's full path (a later atlas takes over a
    // frame name an earlier one had). `isFullPath`: the atlas is already a full path;
    // otherwise the file loader makes it full. False when the atlas cannot be read.
    bool AnalysisTextrueSet(const char* atlas, bool isFullPath);
    // Analyses every atlas listed in "TexturePlistCofig.txt", in order.
    bool ImportTexturePListConfig();
    // The atlas that holds a frame name, or null.
    const char* GetTextrueSet(const char* frameName) const;
    // Every frame name held by that atlas, in name order.
    void GetTextrueList(const char* atlas, std::vector<std::string>* names) const;
    // Removes the first entry (in frame-name order) whose atlas is this one.
    void RemoveTextrueSet(const char* atlas);
    void Clear();
    std::size_t GetTextrueSetCount() const { return m_textureSets.size(); }

    // Packing tools. Each writes into `directory` (the writable directory when null or
    // empty) and returns false when the file cannot be written.
    // "TexturePlistCofig.txt": the distinct atlas base names, in the order analysed.
    bool ExportTexturePListConfig(const char* directory = nullptr) const;
    // "TexturePlistCofig.xml": <TextureSet> with one <Set TextureName= PlistName=> per frame.
    bool WriteTextrueSet(const char* directory = nullptr) const;
    // Reads "TexturePlistCofig.xml" back: frame name -> atlas base name.
    bool PerloadTexturePListConfig();

    // The "Set" elements of the texture-set document.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    static constexpr const char* kConfigName = "TexturePlistCofig";

private:
    CCTextrueSetManager() = default;
    ~CCTextrueSetManager() override = default;

    void SetTextrueSet(const std::string& frameName, const std::string& atlas);

    std::map<std::string, std::string> m_textureSets;  // frame name -> atlas
    std::vector<std::string> m_atlasOrder;             // distinct atlases, first analysis first
};
