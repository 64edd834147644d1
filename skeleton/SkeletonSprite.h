// CSkeletonSprite: shows a skeleton. One engine sprite per skeleton node, linked as the node
// tree (so a child follows its parent's transform), drawn alone in the skeleton's node order
// (the draw list), each played by a CSkeletonNodeAction showing the pictures of its skin.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"

class CSkeletonKeyFrameData;
class CSpriteKeyFrameData;
class CSkeletonNodeAction;

class CSkeletonSprite : public eng::Sprite {
public:
    // The most node sprites on a chain down from the skeleton sprite. The engine walks trees
    // recursively, so a file's parent tags must not make one deeper than a real skeleton is.
    static constexpr int kMaxTreeDepth = 128;

    // Autoreleased; the second one builds the node sprites of the skeleton at once.
    static CSkeletonSprite* create();
    static CSkeletonSprite* create(CSkeletonKeyFrameData* skeleton);
    CSkeletonSprite();
    explicit CSkeletonSprite(CSkeletonKeyFrameData* skeleton);
    ~CSkeletonSprite() override;

    // Not playing, not looping, no skins, no node sprites.
    void Init();
    // Builds the node sprites of the skeleton file (through the cache). Nothing for a null
    // name or the skeleton already shown; a name the cache cannot load leaves it empty.
    // `skinFile`, when given, is the one picture every node shows.
    void InitWithSkeletonParts(const char* partsFile, const char* skinFile);
    CSkeletonKeyFrameData* GetSkeletonData() const { return m_pSkeleton; }

    // Starts (or resumes) every node action, pauses them, or with `finishClean` removes them.
    // Only while the sprite runs in a scene. `times` 0 or less plays without end.
    void PlayAction(bool play, bool finishClean, int times);
    bool IsPlaying() const { return m_bPlaying; }
    void SetActionLoop(bool loop);
    bool IsActionLoop() const { return m_bLoop; }
    // The current frame of the first node sprite's action, truncated; 0 without one.
    int GetCurrActionFrame() const;
    void SetCurrActionFrame(int frame);
    // The skin the node sprite of that tag shows (its pictures resolved); nothing for a tag
    // without a node sprite.
    void ChangeSkin(int tag, const char* skin);
    // The skin of a node: the one set for it, else "".
    std::string GetSkinName(int tag) const;
    // Resolves the pictures of every node's skin not resolved yet.
    void UpdateSpriteFrame(const char* skinFile);
    // Resumes or pauses the actions of a node and all its descendants.
    static void UpdateActionPlayState(eng::Node* node, bool playing);
    // The node action of a node sprite, or null.
    static CSkeletonNodeAction* GetNodeAction(const eng::Node* sprite);

    // --- the draw list ---
    eng::Sprite* GetChildNodeByTag(int tag) const;
    int GetChildNodeIndexByTag(int tag) const;
    unsigned int GetChildNodeNum() const { return static_cast<unsigned int>(m_drawList.size()); }
    eng::Sprite* GetChildNodeByIndex(unsigned int index) const { return m_drawList.at(index); }
    // Appends a sprite (its tag being its node's); refused for null or a tag already listed.
    bool AddChildNode(eng::Sprite* sprite);
    bool RemoveChildNode(eng::Sprite* sprite);
    bool ChangeDrawList(unsigned int oldIndex, unsigned int newIndex);

    // --- editing ---
    // Makes a node (tag -1: a fresh tag) under `parentTag` and its sprite; returns the sprite.
    eng::Sprite* CreateSpriteNode(int tag, int parentTag);
    // Makes the sprite of an existing node under the sprite of `parentTag`, then those of its
    // child nodes; returns the node's sprite (the one it had, when it had one).
    eng::Sprite* CreateChildNodeBySpriteKeyFrameData(int tag, int parentTag);
    // Moves the node to place `index` of both the draw list and the skeleton's order.
    bool InsertSperiteByTag(int tag, int index);
    // Deletes the node, its descendants and their sprites.
    bool DeleteSpriteNode(int tag);
    // Resolves the skin's pictures of the node of that tag (every node for tag -1).
    void LoadTextrueList(const char* skin, int tag);

    void visit(eng::DrawContext& context) override;
    void onExit() override;

private:
    void BuildNodeSprites(const char* skinFile);
    eng::Sprite* MakeNodeSprite(const CSpriteKeyFrameData& node);
    // Adds the node's sprite under its parent's sprite, or under this sprite for a root, a
    // missing parent, a node attached at the root (below) or a parent at the depth limit.
    void AttachNodeSprite(eng::Sprite* sprite, const CSpriteKeyFrameData& node, bool atRoot);
    // In one pass, the tags of the nodes attached at the root although they name a parent:
    // those whose parent chain comes back round to them, and those that would lie
    // kMaxTreeDepth levels deep or more (the tree below them keeps its shape).
    std::unordered_set<int> NodesAttachedAtRoot() const;
    // How many node sprites deep a node sprite lies below this sprite (1 for a root's).
    int SpriteDepth(const eng::Node* sprite) const;
    // The same for one node.
    bool ParentChainComesBack(const CSpriteKeyFrameData& node) const;
    void ResolvePictures(int tag, const std::string& skin, const char* skinFile);
    void RemoveNodeSprite(int tag);
    // The draw-list index of every node sprite, and room for one visit's transforms.
    void RebuildDrawIndex();
    // Draws a node sprite alone, with this sprite's colour and opacity laid over its own.
    void DrawNodeSprite(eng::Sprite* sprite, eng::DrawContext& context);
    // The node sprite's transform relative to this sprite, worked out once per visit; null
    // for a sprite that is not below this one.
    const eng::Affine* RelativeTransform(std::size_t index);

    bool m_bPlaying = false;
    bool m_bLoop = false;
    eng::RefVector<eng::Sprite> m_drawList;
    std::unordered_map<int, eng::Sprite*> m_spritesByTag;  // the sprites of the draw list
    CSkeletonKeyFrameData* m_pSkeleton = nullptr;
    std::map<int, std::string> m_skinMap;

    // Per visit, kept between visits so that drawing allocates nothing.
    std::unordered_map<const eng::Node*, std::size_t> m_indexBySprite;
    bool m_bIndexDirty = true;
    unsigned m_uVisit = 0;
    std::vector<eng::Affine> m_relative;
    std::vector<unsigned> m_visitOf;
    std::vector<bool> m_attached;
    std::vector<std::size_t> m_walk;
};
