#include "driver_fixtures.h"

namespace mq::engine::fixer::testing {

namespace {

// Works character by character on the input, so the ampersand of an entity it has just written is
// not escaped again: "a<b & c" becomes "a&lt;b &amp; c". Quotes stay as they are, which is fine
// for element text but not for an attribute value.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

mq::Map changed_record() {
    mq::Map r;
    r["changed"] = true;
    return r;
}

// A stand-in that records `name` and returns `result`, whatever it is given.
template <class R>
auto logs(CallLog& log, const char* name, R result) {
    // The generic parameter pack lets one helper fill callees of quite different signatures. The
    // result is captured by value, so every call returns a fresh copy and a caller that edits one
    // does not alter the next.
    return [&log, name, result](auto&&...) {
        log.calls.push_back(name);
        return result;
    };
}

// A paragraph-list writer that also keeps the texts it was given.
auto logs_paras(CallLog& log, const char* name) {
    return [&log, name](const auto&, const Paras& paras) {
        log.calls.push_back(name);
        // Indexing by name creates the entry even for an empty paragraph list, so a writer called
        // with nothing can be told from one never called. A second call to the same writer appends
        // to the same list.
        auto& texts = log.paras[name];
        for (const docx::Paragraph& p : paras) texts.push_back(p.text());
        return true;
    };
}

}  // namespace

FixCallees recording_callees(CallLog& log) {
    FixCallees c;
    c.same_file = logs(log, "same_file", false);
    c.strip_our_comments = [&log](Doc&) { log.calls.push_back("strip_our_comments"); };
    // Keeps the text of the paragraph the comment is anchored to along with the comment itself.
    // The id returned is the number of comments so far, so the first one gets 1.
    c.add_comment = [&log](Doc&, const docx::Paragraph& p, const std::string& text) {
        log.calls.push_back("add_comment");
        log.comments.push_back({p.text(), text});
        return static_cast<std::int64_t>(log.comments.size());
    };
    c.build_summary_text = logs(log, "build_summary_text", std::string("Summary"));

    // Does the real filtering by position, but ignores the element set. With four paragraphs, a
    // ref_set of {2, 3} and include_reference false, the first two come back; with
    // include_reference true, all four do.
    c.select_paragraphs = [&log](const Doc& doc, const IndexSet& ref_set, bool include_reference,
                                 const ElementSet*) {
        log.calls.push_back("select_paragraphs");
        Paras out;
        const Paras all = doc.paragraphs();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (include_reference || !ref_set.count(static_cast<int>(i))) out.push_back(all[i]);
        return out;
    };
    c.is_block_quote = [&log](const docx::Paragraph&) {
        log.calls.push_back("is_block_quote");
        return false;
    };
    // An empty optional stands for a paper with no contents heading.
    c.toc_heading_paragraph = logs(log, "toc_heading_paragraph", std::optional<docx::Paragraph>());
    // Copies the exclusion set on each call, so a test can check which headings were held back,
    // and assigns no levels.
    c.assign_heading_levels = [&log](const Doc&, const Target&, const ElementSet& exclude) {
        log.calls.push_back("assign_heading_levels");
        log.heading_exclusions.push_back(exclude);
        return HeadingLevelMap{};
    };
    c.abstract_body_indices = logs(log, "abstract_body_indices", IndexSet{});
    c.abstract_section = logs(log, "abstract_section", structure::AbstractSection{});

    c.apply_margins = logs(log, "apply_margins", true);
    c.apply_font_and_size = logs_paras(log, "apply_font_and_size");
    c.apply_line_spacing = logs_paras(log, "apply_line_spacing");
    c.apply_alignment = logs_paras(log, "apply_alignment");
    c.apply_first_line_indent = logs_paras(log, "apply_first_line_indent");
    c.apply_space_after = logs_paras(log, "apply_space_after");
    c.apply_space_before = logs_paras(log, "apply_space_before");
    c.apply_header_distance = logs(log, "apply_header_distance", true);
    // Written out because this writer takes the paragraphs alone, while the lambda from logs_paras
    // expects an argument before them.
    c.apply_block_quote_indent = [&log](const Paras& paras) {
        log.calls.push_back("apply_block_quote_indent");
        auto& texts = log.paras["apply_block_quote_indent"];
        for (const docx::Paragraph& p : paras) texts.push_back(p.text());
        return true;
    };

    c.apply_mla_title_format = logs(log, "apply_mla_title_format", changed_record());
    c.apply_caption_typography = logs(log, "apply_caption_typography", changed_record());
    c.apply_columns = logs(log, "apply_columns", mq::Map{{"changed", true}});
    c.apply_paper_size = logs(log, "apply_paper_size", true);
    c.apply_running_head = logs(log, "apply_running_head", mq::Map{{"running_head", "A STUDY"}, {"kind", "apa"}});
    c.apply_page_number = logs(log, "apply_page_number", mq::Map{{"location", "header"}, {"added", 1}});
    c.give_headers_room = logs(log, "give_headers_room", mq::Value());
    c.apply_title_page_new_page = logs(log, "apply_title_page_new_page", changed_record());
    c.apply_title_page_layout = logs(log, "apply_title_page_layout", changed_record());
    c.apply_text_new_page = logs(log, "apply_text_new_page", changed_record());

    c.apply_abstract_format = logs(log, "apply_abstract_format", true);
    c.apply_abstract_indent = logs(log, "apply_abstract_indent", true);
    c.apply_abstract_new_page = logs(log, "apply_abstract_new_page", true);
    c.apply_abstract_heading = logs(log, "apply_abstract_heading", true);
    c.apply_keywords_format = logs(log, "apply_keywords_format", true);
    c.apply_abstract_spacing_pt = logs(log, "apply_abstract_spacing_pt", true);

    c.apply_caption_size = logs(log, "apply_caption_size", true);
    c.apply_caption_spacing = logs(log, "apply_caption_spacing", true);
    c.apply_caption_spacing_pt = logs(log, "apply_caption_spacing_pt", true);
    c.apply_table_spacing_pt = logs(log, "apply_table_spacing_pt", true);
    c.apply_three_line_tables = logs(log, "apply_three_line_tables", 1);
    c.apply_equation_alignment = logs(log, "apply_equation_alignment", 1);
    c.apply_equation_size = logs(log, "apply_equation_size", 1);
    c.apply_equation_spacing = logs(log, "apply_equation_spacing", true);
    c.apply_equation_line_spacing = logs(log, "apply_equation_line_spacing", 1);
    c.apply_equation_number_right = logs(log, "apply_equation_number_right", 1);
    c.apply_toc_heading_spacing_pt = logs(log, "apply_toc_heading_spacing_pt", true);

    // Only the hanging indent and two reformatted entries are reported; every other count is zero
    // and the new page flag is false.
    c.apply_reference_format = logs(log, "apply_reference_format",
                                    mq::Map{{"hanging_applied", true},
                                            {"numbering_added", 0},
                                            {"numbering_normalized", 0},
                                            {"numbering_stripped", 0},
                                            {"rewritten", 0},
                                            {"entry_reformatted", 2},
                                            {"entry_spacing_applied", 0},
                                            {"heading_formatted", 0},
                                            {"new_page_applied", false}});
    // Stores the set of levels passed on each call, so a test can see which heading levels a fix
    // was limited to.
    c.apply_heading_format = [&log](Doc&, const Target&, const Spec&, const HeadingLevelMap&,
                                    const std::set<int>& only) {
        log.calls.push_back("apply_heading_format");
        log.only_levels.push_back(only);
        return mq::Map{{"formatted", 1}, {"comments", 1}, {"pseudo_formatted", 0}, {"hierarchy_inferred", true}};
    };
    c.apply_title_page_format = logs(log, "apply_title_page_format", mq::Map{{"title_formatted", 1}, {"comments", 1}});
    c.apply_table_gap = logs(log, "apply_table_gap",
                             mq::Map{{"changed", true}, {"tables", 1}, {"paragraphs", 2}, {"gap_pt", 12.0}});
    return c;
}

// The text is escaped but ppr goes in as raw XML, and w:pPr is left out when ppr is empty.
// xml:space="preserve" keeps spaces at either end of the text.
std::string para(const std::string& text, const std::string& ppr) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + ppr + "</w:pPr>";
    return out + "<w:r><w:t xml:space=\"preserve\">" + escape(text) + "</w:t></w:r></w:p>";
}

// The body is raw XML, such as the joined results of para. Returns the path of the file written.
std::string write_paper(const std::string& body, const std::string& name) {
    std::string path = mq::testing::temp_path(name);
    mq::testing::DocxBuilder().body(body).write(path);
    return path;
}

// The dimension also serves as the finding's third field and as the first field of its fix. The
// fix's value starts empty, so a test that needs one sets it afterwards through fix->value.
Finding finding_for(const std::string& dimension, Severity severity, std::vector<int> levels) {
    Finding f{dimension, severity, dimension};
    f.fix = FixAction{dimension, {}, "", std::move(levels)};
    return f;
}

}  // namespace mq::engine::fixer::testing
