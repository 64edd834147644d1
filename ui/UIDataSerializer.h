// Reading and writing UI definition files. Reading feeds the file, through the engine's
// file loader (so it may come from the package), to the engine's SAX parser; writing goes
// through libxml2's writer into a temporary file that replaces the target when complete.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"

class CUIInterfaceData;

class CUIDataSerializerImpl : public eng::SaxDelegate {
public:
    static CUIDataSerializerImpl* sharedDataSerializerImpl();
    static void purgeDataSerializerImpl();

    // Parses the file into `data`. False when the file cannot be read or parsed; `data`
    // then holds no nodes.
    bool ReadData(CUIInterfaceData* data, const std::string& path);
    // Writes `data` to `path`. False (and the old file untouched) on any failure.
    bool WriteData(const CUIInterfaceData* data, const std::string& path);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    CUIDataSerializerImpl() = default;

    // Stack marker of a node that is being skipped with everything inside it.
    static constexpr int kSkippedNode = -2;

    CUIInterfaceData* m_pReading = nullptr;
    std::string m_strReadingPath;
    std::vector<int> m_vNodeStack;
};
