// Builds small .docx packages in memory for tests, from WordprocessingML
// snippets, so that each test shows exactly the document that shows a fault.
//
//   auto bytes = DocxBuilder()
//                    .body("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>")
//                    .styles("<w:style w:type=\"paragraph\" w:styleId=\"A\"/>")
//                    .bytes();
//
// Snippets use the conventional prefixes (w, r, m, wp, a, pic, mc, w14, v,
// o); the roots the builder writes declare them all.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mq::testing {

// The xmlns declarations put on every root element the builder writes.
extern const char* const WORD_NAMESPACES;

class DocxBuilder {
public:
    // Children of w:body (a body-level w:sectPr is not added for you).
    DocxBuilder& body(std::string inner);
    // The whole word/document.xml instead of a body snippet.
    DocxBuilder& document_xml(std::string xml);
    // Children of w:styles / w:settings / w:numbering / w:comments /
    // w:footnotes / w:endnotes; each adds the part, its relationship from
    // the main part and its content type.
    DocxBuilder& styles(std::string inner);
    DocxBuilder& settings(std::string inner);
    DocxBuilder& numbering(std::string inner);
    DocxBuilder& comments(std::string inner);
    DocxBuilder& footnotes(std::string inner);
    DocxBuilder& endnotes(std::string inner);
    // Children of a new w:hdr / w:ftr ("word/headerN.xml"); returns the
    // relationship id to use in a w:headerReference / w:footerReference.
    std::string header(std::string inner);
    std::string footer(std::string inner);
    // Any other part ("/word/x.xml"), with a relationship from the main part
    // when `rel_type` is given; returns the relationship id or "".
    std::string part(std::string name, std::string content_type, std::string bytes, std::string rel_type = {});
    // A raw ZIP member, written as given (no content type, no relationship).
    DocxBuilder& member(std::string zip_name, std::string bytes);
    // Leaves out a member the builder would write ("[Content_Types].xml").
    DocxBuilder& without(std::string zip_name);

    std::string bytes() const;
    void write(const std::string& path) const;

private:
    struct Extra {
        std::string name, content_type, bytes, rel_type, rel_id;
    };
    std::string document_;
    std::vector<Extra> parts_;
    std::vector<std::pair<std::string, std::string>> members_;
    std::vector<std::string> without_;
    int headers_ = 0;
    int footers_ = 0;
    DocxBuilder& add_root_part(const char* file, const char* root, const char* type, const char* rel, std::string inner);
};

// A ZIP archive of (name, bytes) members, deflated, in the given order.
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& members);

// A path for `file_name` in a fresh directory under the system's temporary
// folder, unique per call.
std::string temp_path(const std::string& file_name);

// Six body paragraphs in Comic Sans at 10 pt, double-spaced and indented,
// each holding a PAGE field: the check reads their font and size as off,
// yet the body writers leave field paragraphs alone, so a fix changes
// nothing.
std::string body_the_writers_leave();

}  // namespace mq::testing
