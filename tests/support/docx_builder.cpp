/*
 * Builds Word packages in memory for tests, and the temporary paths to put them in. The setters of
 * DocxBuilder store the main document, the related parts and raw members; nothing is assembled
 * until bytes() derives the content types and relationships from the stored parts and passes the
 * list to zip_of. Because bytes() is const and rebuilds everything, a builder can be extended and
 * asked again. Folders handed out by temp_path are recorded in one shared MadeFolders object,
 * which deletes them at program end.
 */
#include "support/docx_builder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "docx/opc.h"
#include "docx/package.h"
#include "docx/zip.h"

namespace mq::testing {

// Declared on every root element that root_xml writes, so a test's fragment can use any of these
// prefixes without declaring it. A prefix missing here would make such a fragment fail to parse.
const char* const WORD_NAMESPACES =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\"";

namespace {

const char* const DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The inner text is inserted as it stands; escaping is up to the caller.
std::string root_xml(const std::string& root, const std::string& inner) {
    return std::string(DECL) + "<" + root + " " + WORD_NAMESPACES + ">" + inner + "</" + root + ">";
}

}  // namespace

DocxBuilder& DocxBuilder::body(std::string inner) {
    document_ = root_xml("w:document", "<w:body>" + inner + "</w:body>");
    return *this;
}

// Takes the complete XML with no wrapper or declaration added, and replaces what body() set;
// whichever of the two is called last wins. An empty string counts as unset, and bytes() then
// writes an empty body.
DocxBuilder& DocxBuilder::document_xml(std::string xml) {
    document_ = std::move(xml);
    return *this;
}

// Appends without looking for an earlier part of the same name, so calling styles() twice puts two
// word/styles.xml entries in the package. The relationship id is dropped, since these parts are
// found by type.
DocxBuilder& DocxBuilder::add_root_part(const char* file, const char* root, const char* type, const char* rel,
                                        std::string inner) {
    part(std::string("/word/") + file, type, root_xml(root, inner), rel);
    return *this;
}

DocxBuilder& DocxBuilder::styles(std::string inner) {
    return add_root_part("styles.xml", "w:styles", docx::ctype::styles.data(), docx::reltype::styles.data(), inner);
}
DocxBuilder& DocxBuilder::settings(std::string inner) {
    return add_root_part("settings.xml", "w:settings", docx::ctype::settings.data(), docx::reltype::settings.data(),
                         inner);
}
DocxBuilder& DocxBuilder::numbering(std::string inner) {
    return add_root_part("numbering.xml", "w:numbering", docx::ctype::numbering.data(),
                         docx::reltype::numbering.data(), inner);
}
DocxBuilder& DocxBuilder::comments(std::string inner) {
    return add_root_part("comments.xml", "w:comments", docx::ctype::comments.data(), docx::reltype::comments.data(),
                         inner);
}
DocxBuilder& DocxBuilder::footnotes(std::string inner) {
    return add_root_part("footnotes.xml", "w:footnotes", docx::ctype::footnotes.data(),
                         docx::reltype::footnotes.data(), inner);
}
DocxBuilder& DocxBuilder::endnotes(std::string inner) {
    return add_root_part("endnotes.xml", "w:endnotes", docx::ctype::endnotes.data(), docx::reltype::endnotes.data(),
                         inner);
}

// Returns the relationship id, which the body needs in a w:headerReference. Headers are therefore
// added before the body that refers to them is written.
std::string DocxBuilder::header(std::string inner) {
    std::string n = std::to_string(++headers_);
    return part("/word/header" + n + ".xml", std::string(docx::ctype::header), root_xml("w:hdr", inner),
                std::string(docx::reltype::header));
}

std::string DocxBuilder::footer(std::string inner) {
    std::string n = std::to_string(++footers_);
    return part("/word/footer" + n + ".xml", std::string(docx::ctype::footer), root_xml("w:ftr", inner),
                std::string(docx::reltype::footer));
}

// The name must start with a slash, because bytes() cuts off its first character to get the zip
// name. Without a relationship type the part still gets its content type, but no relationship, and
// the returned id is empty.
std::string DocxBuilder::part(std::string name, std::string content_type, std::string bytes, std::string rel_type) {
    // Numbered by position among all parts, related or not: a header added after styles() as the
    // second part gets rIdB2.
    std::string id = rel_type.empty() ? std::string() : "rIdB" + std::to_string(parts_.size() + 1);
    parts_.push_back({std::move(name), std::move(content_type), std::move(bytes), std::move(rel_type), id});
    return id;
}

// Adds an entry under its zip name, with no leading slash, and declares it in neither the content
// types nor the relationships.
DocxBuilder& DocxBuilder::member(std::string zip_name, std::string bytes) {
    members_.emplace_back(std::move(zip_name), std::move(bytes));
    return *this;
}

DocxBuilder& DocxBuilder::without(std::string zip_name) {
    without_.push_back(std::move(zip_name));
    return *this;
}

std::string DocxBuilder::bytes() const {
    std::string types = std::string(DECL) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/word/document.xml\" ContentType=\"" +
                        std::string(docx::ctype::document) + "\"/>";
    std::string rels = std::string(DECL) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& p : parts_) {
        types += "<Override PartName=\"" + p.name + "\" ContentType=\"" + p.content_type + "\"/>";
        if (!p.rel_id.empty()) {
            std::string target = p.name.rfind("/word/", 0) == 0 ? p.name.substr(6) : p.name;
            rels += "<Relationship Id=\"" + p.rel_id + "\" Type=\"" + p.rel_type + "\" Target=\"" + target + "\"/>";
        }
    }
    types += "</Types>";
    rels += "</Relationships>";
    std::string package_rels = std::string(DECL) +
                               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"" + std::string(docx::reltype::office_document) +
                               "\" Target=\"word/document.xml\"/></Relationships>";
    std::string document = document_.empty() ? root_xml("w:document", "<w:body/>") : document_;

    std::vector<std::pair<std::string, std::string>> members = {
        {"[Content_Types].xml", types},
        {"_rels/.rels", package_rels},
        {"word/document.xml", document},
        {"word/_rels/document.xml.rels", rels},
    };
    for (const auto& p : parts_) members.emplace_back(p.name.substr(1), p.bytes);
    for (const auto& m : members_) members.push_back(m);
    // Runs last, so it can drop the fixed entries as well as added ones. Only the entry goes: the
    // content type and relationship of a dropped part remain and point to nothing, which is how a
    // test gets a package with a missing part.
    std::erase_if(members, [&](const auto& m) {
        return std::find(without_.begin(), without_.end(), m.first) != without_.end();
    });
    return zip_of(members);
}

void DocxBuilder::write(const std::string& path) const { docx::write_file_bytes(path, bytes()); }

// Keeps the order given and does not merge equal names.
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& members) {
    std::vector<docx::zip::Member> list;
    for (const auto& [name, data] : members) {
        docx::zip::Member m;
        m.name = name;
        m.data = data;
        list.push_back(std::move(m));
    }
    return docx::zip::write_archive(list);
}

namespace {

// The folders temp_path made, removed when the test program ends: left
// behind, a run's fixture folders pile up in the temporary directory, and a
// program copied there would find their "templates" folders.
class MadeFolders {
public:
    // Locked so that tests running on several threads can ask for paths at once.
    void add(std::string dir) {
        std::lock_guard lock(mutex_);
        dirs_.push_back(std::move(dir));
    }
    ~MadeFolders() {
        for (const std::string& dir : dirs_) {
            // The overload with an error code does not throw when a folder cannot be removed; an
            // exception leaving a destructor would end the program.
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::string> dirs_;
};

MadeFolders& made_folders() {
    // Made on first use and destroyed at normal program exit, which is when the folders are
    // deleted.
    static MadeFolders folders;
    return folders;
}

}  // namespace

// Each call makes a new folder, so asking twice for the same file name gives two different paths.
// The file itself is not created.
std::string temp_path(const std::string& file_name) {
    // mkdtemp makes a directory no earlier run left behind (process ids are
    // reused, so a name built from the pid alone may find old files).
    std::string dir = (std::filesystem::temp_directory_path() / "mq-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on dir holds the real folder
    // name.
    if (!::mkdtemp(dir.data())) throw std::runtime_error("cannot make a temporary folder under " + dir);
    made_folders().add(dir);
    return (std::filesystem::path(dir) / file_name).string();
}

// Six equal paragraphs with direct formatting: double line spacing (480 / 240), a first-line
// indent of 720 twentieths of a point, which is half an inch, and 10 pt text. Each ends in a PAGE
// field that has a begin, an instruction and an end but no stored result.
std::string body_the_writers_leave() {
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "<w:p><w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr>"
                "<w:r><w:rPr><w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz w:val=\"20\"/>"
                "</w:rPr><w:t>Body paragraph of the paper with enough words to be read as body text.</w:t></w:r>"
                "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
                "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    return body;
}

}  // namespace mq::testing
