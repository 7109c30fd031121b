#pragma once
// A small XML reader for our own SVG drawings: it finds the elements, their attributes and where each sits in
// the text, so that the baker can read the figure's settings and write variants of the file by inserting text
// at known places. It keeps no text content; it checks that tags nest and attributes are well formed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

struct XmlAttribute {
    std::string name;
    std::string value;           // entities decoded
    std::size_t valueBegin = 0;  // the raw value's place in the text, inside the quotes
    std::size_t valueEnd = 0;
};

struct XmlElement {
    std::string name;
    std::vector<XmlAttribute> attributes;
    int parent = -1;          // index into XmlDocument::elements; -1 for the root
    int line = 0;             // where the start tag begins, from 1
    std::size_t nameEnd = 0;  // the offset just past the tag name, where an attribute can be inserted

    const XmlAttribute* Find(std::string_view attribute) const;
    /// The attribute's value, or empty when it is absent.
    std::string_view Value(std::string_view attribute) const;
};

struct XmlDocument {
    std::vector<XmlElement> elements;  // in document order; elements[0] is the root

    bool IsInside(int element, int ancestor) const;
};

/// Reads `text`; a malformed document is a bake::Error naming `file` and the line.
XmlDocument ParseXml(std::string_view text, const std::filesystem::path& file);

}  // namespace bake
