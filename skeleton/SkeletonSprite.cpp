/*
 * Builds one engine sprite per node of a skeleton, links the sprites as the node tree and draws
 * them flat, in a separate order. Loading fills the draw list and the tag map first, then attaches
 * each sprite to its parent, then resolves pictures into the skeleton's node data. Playing gives
 * each listed sprite an action that moves it, and visiting composes the transforms up the tree
 * before drawing in list order. The draw list, the tag map and the draw index describe the same
 * sprites, so a change to the list must update the map and mark the index dirty.
 */
#include "skeleton/SkeletonSprite.h"

#include <unordered_set>

#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"
#include "res/SpriteFrameByFile.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "skeleton/SkeletonNodeAction.h"

namespace {

// One byte channel laid over another, as a tint is.
uint8_t layered(uint8_t own, uint8_t over) { return static_cast<uint8_t>(own * over / 255); }

}  // namespace

CSkeletonSprite* CSkeletonSprite::create() {
    auto* sprite = new CSkeletonSprite();
    sprite->autorelease();
    return sprite;
}

CSkeletonSprite* CSkeletonSprite::create(CSkeletonKeyFrameData* skeleton) {
    auto* sprite = new CSkeletonSprite(skeleton);
    sprite->autorelease();
    return sprite;
}

// Without a skeleton the sprite is empty until InitWithSkeletonParts; methods that need node data
// test m_pSkeleton first.
CSkeletonSprite::CSkeletonSprite() = default;

CSkeletonSprite::CSkeletonSprite(CSkeletonKeyFrameData* skeleton) {
    eng::safeRetain(skeleton);
    m_pSkeleton = skeleton;
    BuildNodeSprites(nullptr);
}

CSkeletonSprite::~CSkeletonSprite() {
    m_drawList.clear();
    eng::safeRelease(m_pSkeleton);
}

// The skeleton itself stays held; only what was built from it goes. The tag map holds plain
// pointers, so it is emptied along with the list. Since BuildNodeSprites starts here, a newly
// built skeleton is stopped and not looping until PlayAction and SetActionLoop are called again.
void CSkeletonSprite::Init() {
    m_bPlaying = false;
    m_bLoop = false;
    m_skinMap.clear();
    m_drawList.clear();
    m_spritesByTag.clear();
    m_bIndexDirty = true;
    removeAllChildren(true);
}

void CSkeletonSprite::InitWithSkeletonParts(const char* partsFile, const char* skinFile) {
    if (!partsFile) return;
    // The comparison is by name alone, so calling again for the skeleton already held changes
    // nothing, even with a different skinFile.
    if (m_pSkeleton && m_pSkeleton->GetName() == CSkeletonDataSerializerImpl::GetNameFromPath(partsFile, CSkeletonDataCache::kExtension))
        return;
    std::string name;
    CSkeletonKeyFrameData* skeleton = CSkeletonDataCache::sharedSkeletonDataCache()->LoadSkeletonParts(partsFile, name);
    // The new skeleton is retained before the old one is released, so that an object which is both
    // is not freed in between.
    eng::safeRetain(skeleton);
    eng::safeRelease(m_pSkeleton);
    m_pSkeleton = skeleton;
    BuildNodeSprites(skinFile);
}

void CSkeletonSprite::BuildNodeSprites(const char* skinFile) {
    Init();
    if (!m_pSkeleton) return;
    for (CSpriteKeyFrameData* node : m_pSkeleton->GetNodes()) {
        AddChildNode(MakeNodeSprite(*node));
        // The pictures the cache read are those of the skin named after the skeleton.
        m_skinMap[node->GetTag()] = m_pSkeleton->GetName();
    }
    // Attaching waits for a second pass because a node may come before its parent in the node
    // order; in a single pass the parent's sprite would not be found and the child would land at
    // the root.
    const std::unordered_set<int> atRoot = NodesAttachedAtRoot();
    for (CSpriteKeyFrameData* node : m_pSkeleton->GetNodes()) {
        if (eng::Sprite* sprite = GetChildNodeByTag(node->GetTag()))
            AttachNodeSprite(sprite, *node, atRoot.count(node->GetTag()) != 0);
    }
    UpdateSpriteFrame(skinFile);
    // Key-frame positions are authored in pixels and divided by the factor when applied.
    setScale(eng::Director::shared()->contentScaleFactor());
}

eng::Sprite* CSkeletonSprite::MakeNodeSprite(const CSpriteKeyFrameData& node) {
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setTag(node.GetTag());
    sprite->setName(node.GetName());
    sprite->setAnchorPoint(node.GetAnchorPoint());
    return sprite;
}

// Works in two passes over the nodes: the first finds loops of parent tags, the second measures
// depths and cuts chains that are too long. The second pass relies on the first, since its upward
// walk ends in a loop only because every node of the loop is already in atRoot.
std::unordered_set<int> CSkeletonSprite::NodesAttachedAtRoot() const {
    // Each node is walked once: a walk up the parent tags stops at a root, a missing parent or
    // a node an earlier walk passed; meeting a node of its own walk closes a loop.
    enum class Mark { None, OnThisWalk, Done };
    std::unordered_map<int, Mark> marks;
    std::unordered_set<int> atRoot;
    std::vector<const CSpriteKeyFrameData*> walk;
    auto parentOf = [this](const CSpriteKeyFrameData* node) {
        return node->GetParentTag() == CSpriteKeyFrameData::kRootParentTag
                   ? nullptr
                   : m_pSkeleton->GetSpriteKeyFrameDataByTag(node->GetParentTag());
    };
    for (const CSpriteKeyFrameData* start : m_pSkeleton->GetNodes()) {
        walk.clear();
        for (const CSpriteKeyFrameData* at = start; at; at = parentOf(at)) {
            Mark& mark = marks[at->GetTag()];
            if (mark == Mark::Done) break;
            if (mark == Mark::OnThisWalk) {
                // Goes back over the walk to the node met twice, so only the loop itself is cut.
                // With D under A, A under B, B under C and C under A, a walk from D is D, A, B, C
                // and then A again: C, B and A go to the root, while D stays under A.
                for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
                    atRoot.insert((*it)->GetTag());
                    if (*it == at) break;
                }
                break;
            }
            mark = Mark::OnThisWalk;
            walk.push_back(at);
        }
        // Marked only after the walk ends, so that OnThisWalk still tells a loop from a chain that
        // an earlier walk has covered.
        for (const CSpriteKeyFrameData* node : walk) marks[node->GetTag()] = Mark::Done;
    }
    // Depths, each worked out once, going down from a node of known depth; a node that would
    // lie deeper than the limit starts a tree of its own at the root.
    std::unordered_map<int, int> depths;
    for (const CSpriteKeyFrameData* start : m_pSkeleton->GetNodes()) {
        walk.clear();
        // Minus one stands for the level above a root, so that a top node without a known parent
        // depth gets 0.
        int depth = -1;
        for (const CSpriteKeyFrameData* at = start; at; at = parentOf(at)) {
            if (auto known = depths.find(at->GetTag()); known != depths.end()) {
                depth = known->second;
                break;
            }
            walk.push_back(at);
            if (atRoot.count(at->GetTag())) break;
        }
        // The walk was gathered from child to ancestor, so it is read backwards to give each
        // parent its depth before its child.
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
            const int tag = (*it)->GetTag();
            depth = atRoot.count(tag) ? 0 : depth + 1;
            // Depths here start at 0 while SpriteDepth starts at 1, so 127 is the deepest allowed.
            // In a chain of 300 nodes, those at places 0 to 127 keep their depths, node 128
            // becomes a root with depth 0, and so does node 256.
            if (depth >= kMaxTreeDepth) {
                atRoot.insert(tag);
                depth = 0;
            }
            depths[tag] = depth;
        }
    }
    return atRoot;
}

// Starts from the parent and looks for the node itself. A node naming itself as parent is found at
// the first step. With A under B, B under C and C under B, asking for A runs out of steps after
// three and gives false, because A only leads into the loop.
bool CSkeletonSprite::ParentChainComesBack(const CSpriteKeyFrameData& node) const {
    // A chain longer than the node count has entered a loop that does not hold this node.
    std::size_t steps = m_pSkeleton->GetSpriteKeyFrameDataNum();
    const CSpriteKeyFrameData* at = m_pSkeleton->GetSpriteKeyFrameDataByTag(node.GetParentTag());
    for (; at && steps > 0; --steps) {
        if (at == &node) return true;
        at = m_pSkeleton->GetSpriteKeyFrameDataByTag(at->GetParentTag());
    }
    return false;
}

void CSkeletonSprite::AttachNodeSprite(eng::Sprite* sprite, const CSpriteKeyFrameData& node, bool atRoot) {
    eng::Sprite* parent = nullptr;
    if (node.GetParentTag() != CSpriteKeyFrameData::kRootParentTag && !atRoot) parent = GetChildNodeByTag(node.GetParentTag());
    // Guards nodes added one at a time. During a full build the parent may not be linked to its
    // own parent yet, which makes SpriteDepth count too few levels, so there the limit rests on
    // NodesAttachedAtRoot.
    if (parent && SpriteDepth(parent) >= kMaxTreeDepth) parent = nullptr;
    if (parent)
        parent->addChild(sprite, 0, node.GetTag());
    else
        addChild(sprite, 0, node.GetTag());
}

void CSkeletonSprite::UpdateSpriteFrame(const char* skinFile) {
    for (eng::Sprite* sprite : m_drawList) ResolvePictures(sprite->getTag(), GetSkinName(sprite->getTag()), skinFile);
}

// Pictures are stored in the node data, not in the sprite, and stay there for later calls. Asking
// for a skin the node lacks adds an empty array for it, so the loop then has nothing to do.
void CSkeletonSprite::ResolvePictures(int tag, const std::string& skin, const char* skinFile) {
    CSpriteKeyFrameData* node = m_pSkeleton ? m_pSkeleton->GetSpriteKeyFrameDataByTag(tag) : nullptr;
    if (!node) return;
    CKeyFrameAnimationArray* animations = node->CreateKeyFrameAnimationArray(skin);
    for (CKeyFrameAnimation* animation : animations->m_items) {
        // A picture already present is kept, so skinFile replaces only the pictures that are still
        // missing.
        if (animation->GetSpriteFrame()) continue;
        const char* picture = skinFile && *skinFile ? skinFile : animation->GetSpriteFrameName().c_str();
        animation->SetSpriteFrame(cc::spriteFrameByFile(picture));
    }
}

std::string CSkeletonSprite::GetSkinName(int tag) const {
    auto it = m_skinMap.find(tag);
    return it == m_skinMap.end() ? std::string() : it->second;
}

// The cast gives null for an action of another type that carries the same tag.
CSkeletonNodeAction* CSkeletonSprite::GetNodeAction(const eng::Node* sprite) {
    return sprite ? dynamic_cast<CSkeletonNodeAction*>(sprite->getActionByTag(CSkeletonNodeAction::kActionTag))
                  : nullptr;
}

void CSkeletonSprite::PlayAction(bool play, bool finishClean, int times) {
    // The flag is stored even outside a running scene, where nothing is started, paused or
    // removed.
    m_bPlaying = play;
    if (!isRunning()) return;
    eng::ActionManager* actions = eng::Director::shared()->actionManager();
    for (eng::Sprite* sprite : m_drawList) {
        // An action that exists is resumed from where it stands with only its times replaced; its
        // finishClean setting stays as it was. After a stop with finishClean the action is gone,
        // so the next play makes a new one.
        if (CSkeletonNodeAction* action = GetNodeAction(sprite)) {
            if (play) {
                actions->resumeTarget(sprite);
                action->setTimes(times);
            } else if (finishClean) {
                actions->removeAction(action);
            } else {
                actions->pauseTarget(sprite);
            }
            continue;
        }
        if (!play || !m_pSkeleton) continue;
        CSpriteKeyFrameData* node = m_pSkeleton->GetSpriteKeyFrameDataByTag(sprite->getTag());
        if (!node) continue;
        // Each node gets the skeleton's duration, not a length of its own, so that all nodes share
        // one timeline.
        CSkeletonNodeAction* action = CSkeletonNodeAction::create(m_pSkeleton->GetDuration(), node, m_bLoop);
        actions->addAction(action, sprite, !m_bPlaying);
        action->SetPartName(GetSkinName(sprite->getTag()).c_str());
        action->SetFinishClean(finishClean);
        action->setTimes(times);
    }
}

// The flag serves actions made later by PlayAction, the loop below those that exist now.
void CSkeletonSprite::SetActionLoop(bool loop) {
    m_bLoop = loop;
    for (eng::Sprite* sprite : m_drawList) {
        if (CSkeletonNodeAction* action = GetNodeAction(sprite)) action->SetLoop(loop);
    }
}

int CSkeletonSprite::GetCurrActionFrame() const {
    const CSkeletonNodeAction* action = GetNodeAction(m_drawList.at(0));
    return action ? static_cast<int>(action->GetCurrFrame()) : 0;
}

// Sprites without an action are skipped, so this has no effect before PlayAction has created the
// actions.
void CSkeletonSprite::SetCurrActionFrame(int frame) {
    for (eng::Sprite* sprite : m_drawList) {
        if (CSkeletonNodeAction* action = GetNodeAction(sprite)) action->SetCurrFrame(static_cast<float>(frame));
    }
}

void CSkeletonSprite::ChangeSkin(int tag, const char* skin) {
    eng::Sprite* sprite = GetChildNodeByTag(tag);
    if (!sprite) return;
    const std::string name = skin ? skin : "";
    // Kept for the actions PlayAction makes later, and resolved for the one playing now.
    m_skinMap[tag] = name;
    // Resolved before SetPartName, which takes the node's pictures of the skin. The null picture
    // name makes each animation load the picture it names itself.
    ResolvePictures(tag, name, nullptr);
    if (CSkeletonNodeAction* action = GetNodeAction(sprite)) action->SetPartName(name.c_str());
}

// Walks the scene tree rather than the draw list, so children that are not node sprites are
// included. It leaves m_bPlaying of a skeleton sprite alone.
void CSkeletonSprite::UpdateActionPlayState(eng::Node* node, bool playing) {
    if (!node) return;
    eng::ActionManager* actions = eng::Director::shared()->actionManager();
    if (playing)
        actions->resumeTarget(node);
    else
        actions->pauseTarget(node);
    for (eng::Node* child : node->children()) UpdateActionPlayState(child, playing);
}

// ---------------------------------------------------------------------------
// The draw list

eng::Sprite* CSkeletonSprite::GetChildNodeByTag(int tag) const {
    auto it = m_spritesByTag.find(tag);
    return it == m_spritesByTag.end() ? nullptr : it->second;
}

// The -1 for an unknown tag is what InsertSperiteByTag tests before it moves anything.
int CSkeletonSprite::GetChildNodeIndexByTag(int tag) const {
    const eng::Sprite* sprite = GetChildNodeByTag(tag);
    return sprite ? static_cast<int>(m_drawList.indexOf(sprite)) : -1;
}

// Only lists the sprite; its place in the scene tree is given separately, by AttachNodeSprite or
// addChild. The tag must be set beforehand, because it becomes the key in the map.
bool CSkeletonSprite::AddChildNode(eng::Sprite* sprite) {
    if (!sprite || GetChildNodeByTag(sprite->getTag())) return false;
    m_drawList.pushBack(sprite);
    m_spritesByTag[sprite->getTag()] = sprite;
    m_bIndexDirty = true;
    return true;
}

bool CSkeletonSprite::RemoveChildNode(eng::Sprite* sprite) {
    // Comparing the pointer too keeps a foreign sprite with the same tag from removing the listed
    // one.
    if (!sprite || GetChildNodeByTag(sprite->getTag()) != sprite) return false;
    // The map entry goes first, while the list still holds the sprite whose tag is read.
    m_spritesByTag.erase(sprite->getTag());
    m_bIndexDirty = true;
    return m_drawList.eraseObject(sprite);
}

// newIndex is the place the sprite has after the move. Moving 0 to 2 in A, B, C, D first leaves B,
// C, D and then gives B, C, A, D. The list is one shorter at the insertion, so the largest allowed
// newIndex is exactly its end.
bool CSkeletonSprite::ChangeDrawList(unsigned int oldIndex, unsigned int newIndex) {
    if (oldIndex >= m_drawList.size() || newIndex >= m_drawList.size()) return false;
    std::vector<eng::Sprite*>& list = m_drawList.mutableItems();
    // The pointer is taken out of and put back into the raw vector, so the list holds the same
    // sprites as before and no reference count needs to change.
    eng::Sprite* moved = list[oldIndex];
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, moved);
    m_bIndexDirty = true;
    return true;
}

// ---------------------------------------------------------------------------
// Editing

eng::Sprite* CSkeletonSprite::CreateSpriteNode(int tag, int parentTag) {
    if (!m_pSkeleton) return nullptr;
    CSpriteKeyFrameData* node = m_pSkeleton->CreateSpriteKeyFrameData(tag, m_pSkeleton->GetTotalFrames());
    if (!node) return nullptr;
    // A node that already has a sprite is returned before parentTag is applied, so this call
    // cannot move it to another parent. The node's own tag is used from here on, as the tag
    // argument may be -1.
    if (eng::Sprite* existing = GetChildNodeByTag(node->GetTag())) return existing;
    node->SetParentTag(parentTag);
    node->SetFrameRate(m_pSkeleton->GetFrameRate());
    m_pSkeleton->RefreshNodeTierInfo();
    eng::Sprite* sprite = MakeNodeSprite(*node);
    AddChildNode(sprite);
    m_skinMap[node->GetTag()] = m_pSkeleton->GetName();
    // Only the new node is tested for a loop; the sprites of the other nodes stay where they are
    // attached.
    AttachNodeSprite(sprite, *node, ParentChainComesBack(*node));
    return sprite;
}

eng::Sprite* CSkeletonSprite::CreateChildNodeBySpriteKeyFrameData(int tag, int parentTag) {
    CSpriteKeyFrameData* node = m_pSkeleton ? m_pSkeleton->GetSpriteKeyFrameDataByTag(tag) : nullptr;
    if (!node) return nullptr;
    if (eng::Sprite* existing = GetChildNodeByTag(tag)) return existing;
    // The node, then its descendants, each under the sprite of its parent. A node that has
    // its sprite already ends the walk there, so a loop of parent tags ends too.
    std::vector<std::pair<int, int>> pending{{tag, parentTag}};
    while (!pending.empty()) {
        const auto [each, under] = pending.back();
        pending.pop_back();
        CSpriteKeyFrameData* data = m_pSkeleton->GetSpriteKeyFrameDataByTag(each);
        if (!data || GetChildNodeByTag(each)) continue;
        eng::Sprite* sprite = MakeNodeSprite(*data);
        AddChildNode(sprite);
        m_skinMap[each] = m_pSkeleton->GetName();
        eng::Sprite* parent = GetChildNodeByTag(under);
        if (parent && SpriteDepth(parent) >= kMaxTreeDepth) parent = nullptr;
        (parent ? static_cast<eng::Node*>(parent) : this)->addChild(sprite, 0, each);
        // Children are pushed in reverse so that the stack yields them in their stored order. For
        // node 1 with children 2 and 3, sprite 2 and its whole subtree enter the draw list before
        // sprite 3. A parent's sprite exists before its children are popped.
        const std::vector<int>& children = data->GetChildNodeTags();
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, each);
    }
    return GetChildNodeByTag(tag);
}

// Counts the sprite itself and each node above it up to this one. For a sprite not yet linked here
// the count ends at the top of its own chain.
int CSkeletonSprite::SpriteDepth(const eng::Node* sprite) const {
    int depth = 0;
    for (const eng::Node* up = sprite; up && up != this; up = up->getParent()) ++depth;
    return depth;
}

bool CSkeletonSprite::InsertSperiteByTag(int tag, int index) {
    const int from = GetChildNodeIndexByTag(tag);
    // The negative test must come before the casts, which would turn -1 into a huge index. The
    // skeleton's order is changed only once the draw list has moved.
    if (from < 0 || index < 0 || !ChangeDrawList(static_cast<unsigned int>(from), static_cast<unsigned int>(index)))
        return false;
    if (m_pSkeleton) m_pSkeleton->ChangeSpriteOrder(tag, static_cast<unsigned int>(index));
    return true;
}

bool CSkeletonSprite::DeleteSpriteNode(int tag) {
    if (!m_pSkeleton || !m_pSkeleton->GetSpriteKeyFrameDataByTag(tag)) return false;
    m_pSkeleton->RefreshNodeTierInfo();
    // The node and its descendants, each once (parent tags may loop).
    std::vector<int> doomed{tag};
    std::unordered_set<int> seen{tag};
    // The list grows while it is read, which makes it a breadth-first walk; an index is used
    // because push_back may invalidate iterators. All tags are gathered before anything is
    // removed, since a removed node can no longer be asked for its children. If two nodes name
    // each other as parent, deleting either deletes both.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (const CSpriteKeyFrameData* node = m_pSkeleton->GetSpriteKeyFrameDataByTag(doomed[i])) {
            for (int child : node->GetChildNodeTags()) {
                if (seen.insert(child).second) doomed.push_back(child);
            }
        }
    }
    // Ancestors come first, so a doomed child sprite is moved to the root for a moment and removed
    // when its own turn comes.
    for (int each : doomed) {
        RemoveNodeSprite(each);
        m_pSkeleton->RemoveSpriteKeyFrameDataByTag(each);
        m_skinMap.erase(each);
    }
    m_pSkeleton->RefreshNodeTierInfo();
    return true;
}

void CSkeletonSprite::RemoveNodeSprite(int tag) {
    eng::Sprite* sprite = GetChildNodeByTag(tag);
    if (!sprite) return;
    // Keeps the sprite alive after it leaves the draw list and its parent, as it is still used
    // until the release below.
    sprite->retain();
    RemoveChildNode(sprite);
    // Its child sprites go with it only when they are deleted too; others move to the root.
    const std::vector<eng::Node*> children = sprite->children();
    for (eng::Node* child : children) {
        // Children that are not listed node sprites are left in place and leave together with this
        // sprite.
        if (GetChildNodeByTag(child->getTag()) != child) continue;
        child->retain();
        sprite->removeChild(child, false);
        addChild(child, 0, child->getTag());
        child->release();
    }
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
}

// Fills in pictures ahead of use; the skin recorded for a node and the one its action shows do not
// change. ChangeSkin does that.
void CSkeletonSprite::LoadTextrueList(const char* skin, int tag) {
    const std::string name = skin ? skin : "";
    if (tag != -1) {
        ResolvePictures(tag, name, nullptr);
        return;
    }
    for (eng::Sprite* sprite : m_drawList) ResolvePictures(sprite->getTag(), name, nullptr);
}

// ---------------------------------------------------------------------------
// Engine hooks

void CSkeletonSprite::visit(eng::DrawContext& context) {
    // The children's own visit is not called, so only sprites in the draw list are drawn here.
    if (!isVisible()) return;
    context.push();
    context.multiply(nodeToParent());
    draw(context);
    // Each node sprite alone, in the draw list's order, with its transform relative to this
    // sprite (the product of the transforms up its chain of node sprites).
    if (m_bIndexDirty) RebuildDrawIndex();
    // Raised before use, so the first visit is number 1 and the 0 written by RebuildDrawIndex
    // means not worked out yet.
    ++m_uVisit;
    for (std::size_t i = 0; i < m_drawList.size(); ++i) {
        eng::Sprite* sprite = m_drawList[i];
        // Only the sprite's own flag counts: a hidden node does not hide the nodes below it.
        if (!sprite->isVisible()) continue;
        const eng::Affine* relative = RelativeTransform(i);
        if (!relative) continue;  // detached from this skeleton
        context.push();
        context.multiply(*relative);
        DrawNodeSprite(sprite, context);
        context.pop();
    }
    context.pop();
}

void CSkeletonSprite::DrawNodeSprite(eng::Sprite* sprite, eng::DrawContext& context) {
    const eng::Color3B tint = getColor();
    const uint8_t opacity = getOpacity();
    if (tint == eng::colors::kWhite && opacity == 255) {
        sprite->draw(context);
        return;
    }
    // The node keeps the colour and opacity its key frames gave it; the skeleton's own are
    // laid over them only while it is drawn.
    const eng::Color3B own = sprite->getColor();
    const uint8_t ownOpacity = sprite->getOpacity();
    // The product is divided by 255: a node opacity of 200 under a skeleton opacity of 128 gives
    // 25600 / 255, cut to 100. Without the restoring below, the next visit would start from 100
    // and draw at 50, fading further each time.
    sprite->setColor({layered(own.r, tint.r), layered(own.g, tint.g), layered(own.b, tint.b)});
    sprite->setOpacity(layered(ownOpacity, opacity));
    sprite->draw(context);
    sprite->setColor(own);
    sprite->setOpacity(ownOpacity);
}

// Must run before RelativeTransform whenever the list has changed, because the arrays are sized
// and addressed by draw-list index. Clearing the visit numbers discards transforms stored under
// the old indices.
void CSkeletonSprite::RebuildDrawIndex() {
    m_indexBySprite.clear();
    for (std::size_t i = 0; i < m_drawList.size(); ++i) m_indexBySprite[m_drawList[i]] = i;
    m_relative.assign(m_drawList.size(), {});
    m_visitOf.assign(m_drawList.size(), 0);
    m_attached.assign(m_drawList.size(), false);
    m_bIndexDirty = false;
}

const eng::Affine* CSkeletonSprite::RelativeTransform(std::size_t index) {
    // Up the chain to this sprite or to a node sprite already worked out in this visit, then
    // down again, each transform worked out once per visit.
    m_walk.clear();
    eng::Affine above;
    bool attached = true;
    for (std::size_t at = index;;) {
        // Siblings share the work done for their parent: whatever an earlier sprite of this visit
        // computed ends the climb here, including the finding that a chain is detached.
        if (m_visitOf[at] == m_uVisit) {
            above = m_relative[at];
            attached = m_attached[at];
            break;
        }
        m_walk.push_back(at);
        const eng::Node* parent = m_drawList[at]->getParent();
        if (parent == this) break;
        auto found = m_indexBySprite.find(parent);
        if (found == m_indexBySprite.end()) {
            // Not under a node sprite: through whatever nodes lie between, or not here at all.
            attached = false;
            eng::Affine through;
            for (const eng::Node* up = parent; up; up = up->getParent()) {
                if (up == this) {
                    above = through;
                    attached = true;
                    break;
                }
                // Each ancestor is multiplied on the left, so the transform nearest the sprite is
                // applied first. The climb goes right up to this sprite, so node sprites above a
                // plain node in between are included too.
                through = up->nodeToParent() * through;
            }
            break;
        }
        at = found->second;
    }
    // From the topmost node down. With C under B under A under this sprite, the walk is C, B, A
    // and the results are A, A * B and A * B * C, each stored for the sprites drawn later.
    for (auto it = m_walk.rbegin(); it != m_walk.rend(); ++it) {
        above = above * m_drawList[*it]->nodeToParent();
        m_relative[*it] = above;
        m_attached[*it] = attached;
        m_visitOf[*it] = m_uVisit;
    }
    return m_attached[index] ? &m_relative[index] : nullptr;
}

void CSkeletonSprite::onExit() {
    eng::Sprite::onExit();
    // The node actions end with the sprite's stay in the scene; PlayAction makes new ones.
    eng::ActionManager* actions = eng::Director::shared()->actionManager();
    // The sprites and the skin map stay, so the next PlayAction can start again with the same
    // skins.
    for (eng::Sprite* sprite : m_drawList) {
        if (CSkeletonNodeAction* action = GetNodeAction(sprite)) actions->removeAction(action);
    }
}
