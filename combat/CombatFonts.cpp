// The combat window's bitmap-font labels (damage numbers and the like): a label that the
// scripts have hidden is taken for the next text of the same font instead of a new one.
#include "combat/CombatDispatcher.h"

eng::BitmapLabel* CCombatDispatcher::GetCombatFont(eng::Node* node, const std::string& fontFile,
                                                   const std::string& text) {
    if (!node) return nullptr;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        eng::BitmapLabel* label = m_fonts.at(i);
        if (m_fontFiles[i] != fontFile || label->isVisible()) continue;
        label->retain();  // kept alive while it changes parents
        label->removeFromParentAndCleanup(true);
        node->addChild(label);
        label->release();
        label->setString(text);
        // A reused label shows like a new one.
        label->setVisible(true);
        return label;
    }
    eng::BitmapLabel* label = eng::BitmapLabel::create(text, fontFile);
    if (!label) return nullptr;
    node->addChild(label);
    m_fonts.pushBack(label);
    m_fontFiles.push_back(fontFile);
    return label;
}
