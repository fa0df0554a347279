#pragma once
// The XML editor's tree keys and the nodes a document fills the tree with. A tag node's key is
// the path of 1-based positions from the top level down to the tag ("x1\x2\x5"), so a key finds
// its tag in the document; text nodes add "<text>", "<cdata>" or "<bintext>" + the tag's own
// position to the key of their tag.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/xml/XMLData.h"

namespace mathtools {

inline constexpr const char* kRootKey = "xml_main";

enum class NodeKind { None, Root, Tag, Text, CDATA, BinText };

struct ResolvedNode {
    NodeKind kind = NodeKind::None;
    // The tag itself, or the tag a text node belongs to.
    std::shared_ptr<commonkit::XMLTagData> tag;
};

// What key names in doc; kind None when it names nothing there (a stale or malformed key).
ResolvedNode ResolveKey(const commonkit::XMLData& doc, const std::string& key);

// The key split at "\".
std::vector<std::string> KeyParts(const std::string& key);
// The position a part "x" + n names; 0 for any other part.
std::size_t PartPosition(const std::string& part);

struct TreeNode {
    std::string key;
    std::string parentKey;
    std::string caption;
    // 1 the document, 2 a tag without child tags, 3 a tag with child tags, 4 a text node.
    int image = 0;
};

int TagImage(const commonkit::XMLTagData& tag);

// The node of tag (key, below parentKey, position among its siblings), then its Text, CDATA and
// BIN_TEXT nodes, then its child tags' branches, in tree order. A BIN_TEXT node stands for a
// template with text between the tags, not for one of blanks and line breaks alone.
void FillTagBranch(const commonkit::XMLTagData& tag, const std::string& key, const std::string& parentKey,
                   std::size_t position, std::vector<TreeNode>& out);
// The root node and every top-level tag's branch.
std::vector<TreeNode> DocumentNodes(const commonkit::XMLData& doc);

}  // namespace mathtools
