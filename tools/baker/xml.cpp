/*
 * Reads XML in one forward pass into a flat list of elements that refer to their parents by index.
 * Reader moves a single cursor from one '<' to the next and hands each construct to its own
 * method, which leaves the cursor just past what it read. A stack of open elements supplies the
 * parents and checks that tags nest. Offsets are kept into the original text, so callers can edit
 * it in place; the first fault ends the reading through Fail.
 */
#include "baker/xml.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "baker/error.h"

namespace bake {

// Names are compared exactly, case included. The pointer is into the attributes vector, so adding
// an attribute may invalidate it.
const XmlAttribute* XmlElement::Find(std::string_view attribute) const {
    for (const XmlAttribute& candidate : attributes) {
        if (candidate.name == attribute) {
            return &candidate;
        }
    }
    return nullptr;
}

// An absent attribute and one set to "" look the same here; use Find to tell them apart. The view
// refers to the element's own string and must not outlive it.
std::string_view XmlElement::Value(std::string_view attribute) const {
    const XmlAttribute* found = Find(attribute);
    return found ? std::string_view(found->value) : std::string_view();
}

// An element counts as inside itself. With root 0, a group 1 in it and a path 2 in the group,
// IsInside(2, 0) visits 2, 1, 0 and succeeds; IsInside(1, 2) visits 1, 0, then reaches -1 and
// fails.
bool XmlDocument::IsInside(int element, int ancestor) const {
    for (int at = element; at >= 0; at = elements[at].parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Accepts whatever cannot end a name, so prefixed names such as "xlink:href" and non-ASCII bytes
// pass. This is looser than XML's own rule.
bool IsNameChar(char c) {
    return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'' && c != '\0';
}

// Good for one Read, which moves the document out. The text and the path are only referred to and
// must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const std::filesystem::path& file) : text_(text), file_(file) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                lineStarts_.push_back(i + 1);
            }
        }
        // Without this skip the mark would be reported as text outside the root. Offsets still
        // count its three bytes, so they fit the text as passed in.
        if (text.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;  // a byte order mark
        }
    }

    XmlDocument Read() {
        while (at_ < text_.size()) {
            const std::size_t open = text_.find('<', at_);
            if (open == std::string_view::npos) {
                CheckText(at_, text_.size());
                break;
            }
            CheckText(at_, open);
            at_ = open;
            // The order matters: comments and CDATA sections also begin with "<!", so they must be
            // tried before declarations.
            if (Starts("<!--")) {
                SkipPast("-->", "comment");
            } else if (Starts("<![CDATA[")) {
                SkipPast("]]>", "CDATA section");
            } else if (Starts("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (Starts("<!")) {
                SkipDeclaration();
            } else if (Starts("</")) {
                EndTag();
            } else {
                StartTag();
            }
        }
        // The innermost open element is the one reported.
        if (!open_.empty()) {
            const XmlElement& unclosed = document_.elements[open_.back()];
            Fail(file_, unclosed.line, fmt::format("<{}> is never closed", unclosed.name));
        }
        if (document_.elements.empty()) {
            Fail(file_, "not an XML document: no element found");
        }
        return std::move(document_);
    }

private:
    int LineOf(std::size_t offset) const {
        auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
        return static_cast<int>(it - lineStarts_.begin());
    }
    // Near the end of the text substr returns fewer characters, which then don't match. The cursor
    // must not be past the end, or substr throws.
    bool Starts(std::string_view prefix) const { return text_.substr(at_, prefix.size()) == prefix; }
    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            ++at_;
        }
    }
    void SkipPast(std::string_view end, const char* what) {
        const std::size_t found = text_.find(end, at_);
        if (found == std::string_view::npos) {
            Fail(file_, LineOf(at_), fmt::format("unterminated {}", what));
        }
        at_ = found + end.size();
    }
    // In "<!DOCTYPE svg [<!ENTITY a "b">]>" the first '>' is at depth 1 and is passed over; the
    // last one, at depth 0, ends the declaration.
    void SkipDeclaration() {
        // <!DOCTYPE ...> may hold an internal subset in brackets.
        const std::size_t begin = at_;
        int depth = 0;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth == 0) {
                ++at_;
                return;
            }
        }
        Fail(file_, LineOf(begin), "unterminated declaration");
    }
    // Text is checked only while no element is open; inside the root it is simply dropped.
    void CheckText(std::size_t begin, std::size_t end) const {
        if (open_.empty()) {
            for (std::size_t i = begin; i < end; ++i) {
                if (!IsSpace(text_[i])) {
                    Fail(file_, LineOf(i), "text outside the root element");
                }
            }
        }
    }
    // Fails rather than return an empty name. StartTag's loop relies on this: each call to
    // Attribute either moves the cursor on or throws.
    std::string Name() {
        const std::size_t begin = at_;
        while (at_ < text_.size() && IsNameChar(text_[at_])) {
            ++at_;
        }
        if (at_ == begin) {
            Fail(file_, LineOf(begin), "expected a name after '<'");
        }
        return std::string(text_.substr(begin, at_ - begin));
    }
    // `offset` is where raw begins in the text, so an error gets the right line even in a value
    // that spans several.
    std::string Decode(std::string_view raw, std::size_t offset) const {
        std::string value;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                value += raw[i];
                continue;
            }
            const std::size_t semicolon = raw.find(';', i);
            if (semicolon == std::string_view::npos) {
                Fail(file_, LineOf(offset + i), "'&' without ';' in an attribute value");
            }
            const std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
            if (entity == "amp") {
                value += '&';
            } else if (entity == "lt") {
                value += '<';
            } else if (entity == "gt") {
                value += '>';
            } else if (entity == "quot") {
                value += '"';
            } else if (entity == "apos") {
                value += '\'';
            } else if (entity.size() > 1 && entity[0] == '#') {
                // Numeric references: the attributes we read are ASCII, so keep anything else as a mark.
                const bool hex = entity[1] == 'x' || entity[1] == 'X';
                // "&#65;" is read from its second character in base 10 and "&#x41;" from its third
                // in base 16; both give 'A'. "&#233;" is beyond ASCII and becomes '?'.
                const long code = std::strtol(std::string(entity.substr(hex ? 2 : 1)).c_str(), nullptr, hex ? 16 : 10);
                value += code > 0 && code < 128 ? static_cast<char>(code) : '?';
            } else {
                Fail(file_, LineOf(offset + i), fmt::format("unknown entity &{};", entity));
            }
            // The loop's own increment then steps past the semicolon: in "a&lt;b" i goes from 1 to
            // 4 and resumes at 'b'.
            i = semicolon;
        }
        return value;
    }
    void StartTag() {
        const std::size_t begin = at_;
        // Nothing is open, yet an element exists, so the root has already been closed.
        if (open_.empty() && !document_.elements.empty()) {
            Fail(file_, LineOf(begin), "a second root element");
        }
        ++at_;
        XmlElement element;
        element.line = LineOf(begin);
        element.name = Name();
        element.nameEnd = at_;
        element.parent = open_.empty() ? -1 : open_.back();
        bool selfClosing = false;
        for (;;) {
            SkipSpace();
            if (at_ >= text_.size()) {
                Fail(file_, element.line, fmt::format("<{}> is cut off", element.name));
            }
            if (Starts("/>")) {
                at_ += 2;
                selfClosing = true;
                break;
            }
            if (text_[at_] == '>') {
                ++at_;
                break;
            }
            Attribute(element);
        }
        // Added once its attributes are complete and before any child is read, so a parent's index
        // is always lower than its children's. A self-closing element is never put on the stack.
        document_.elements.push_back(std::move(element));
        if (!selfClosing) {
            open_.push_back(static_cast<int>(document_.elements.size()) - 1);
        }
    }
    void Attribute(XmlElement& element) {
        const std::size_t begin = at_;
        XmlAttribute attribute;
        attribute.name = Name();
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '=') {
            Fail(file_, LineOf(begin),
                 fmt::format("attribute '{}' of <{}> has no value", attribute.name, element.name));
        }
        ++at_;
        SkipSpace();
        if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
            Fail(file_, LineOf(begin), fmt::format("the value of '{}' is not quoted", attribute.name));
        }
        // Only the same quote character closes the value, so the other kind may appear inside it.
        const char quote = text_[at_++];
        const std::size_t close = text_.find(quote, at_);
        if (close == std::string_view::npos) {
            Fail(file_, LineOf(begin), fmt::format("the value of '{}' is never closed", attribute.name));
        }
        const std::string_view raw = text_.substr(at_, close - at_);
        // XML forbids a bare '<' here. The test also catches many missing quotes, where the value
        // would otherwise run on into the next tag.
        if (raw.find('<') != std::string_view::npos) {
            Fail(file_, LineOf(begin), fmt::format("'<' in the value of '{}'", attribute.name));
        }
        if (element.Find(attribute.name)) {
            Fail(file_, LineOf(begin), fmt::format("<{}> has '{}' twice", element.name, attribute.name));
        }
        // The value is decoded but the offsets span the raw text: for "&lt;5" the value is the two
        // characters "<5", while valueEnd - valueBegin is 5.
        attribute.value = Decode(raw, at_);
        attribute.valueBegin = at_;
        attribute.valueEnd = close;
        at_ = close + 1;
        element.attributes.push_back(std::move(attribute));
    }
    // An end tag must match the innermost open element, so "<g><a></g>" fails at "</g>", naming
    // <a> and the line it was opened on.
    void EndTag() {
        const std::size_t begin = at_;
        at_ += 2;
        const std::string name = Name();
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '>') {
            Fail(file_, LineOf(begin), fmt::format("</{}> is cut off", name));
        }
        ++at_;
        if (open_.empty()) {
            Fail(file_, LineOf(begin), fmt::format("</{}> closes nothing", name));
        }
        const XmlElement& opened = document_.elements[open_.back()];
        if (opened.name != name) {
            Fail(file_, LineOf(begin), fmt::format("</{}> closes <{}> of line {}", name, opened.name, opened.line));
        }
        open_.pop_back();
    }

    std::string_view text_;
    const std::filesystem::path& file_;
    std::vector<std::size_t> lineStarts_;
    std::size_t at_ = 0;
    // Indexes into document_.elements, innermost last. Pointers would dangle when that vector
    // grows.
    std::vector<int> open_;
    XmlDocument document_;
};

}  // namespace

// The document owns its strings, so the text may be discarded afterwards, but the offsets have
// meaning only for this exact text.
XmlDocument ParseXml(std::string_view text, const std::filesystem::path& file) {
    return Reader(text, file).Read();
}

}  // namespace bake
