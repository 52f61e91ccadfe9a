#include "engine/formatting/sizes.h"

#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

double emu_to_pt(docx::Emu emu) { return static_cast<double>(emu) / static_cast<double>(docx::EMU_PER_PT); }

}  // namespace

std::optional<double> doc_default_size_pt(docx::Document& doc) {
    try {
        auto val = docx::Styles(doc.styles_root()).doc_default_size_text();
        if (!val) return std::nullopt;
        auto half_points = parse_float(*val);
        if (!half_points) return std::nullopt;
        return round_to(*half_points / 2.0, 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> style_chain_size_pt(const docx::Paragraph& para) {
    std::vector<docx::Style> chain;
    try {
        chain = detail::style_chain(para);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const docx::Style& style : chain) {
        // A numbering style carries no run properties.
        if (style.type() == docx::StyleType::Numbering) return std::nullopt;
        try {
            if (auto size = style.font().size()) return round_to(emu_to_pt(*size), 1);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<double> character_style_size_pt(const docx::Run& run, const docx::Paragraph& para) {
    try {
        thread_local detail::CharacterStyleMemo<std::optional<double>> memo;
        return memo(run, para, [&]() -> std::optional<double> {
            for (const docx::Style& style : detail::character_style_chain(run, para)) {
                try {
                    if (auto size = style.font().size()) return round_to(emu_to_pt(*size), 1);
                } catch (const std::exception&) {
                }
            }
            return std::nullopt;
        });
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<double> font_size_hint(const docx::Paragraph& para) {
    try {
        for (const docx::Run& run : para.runs()) {
            if (!run.has_visible_text()) continue;
            if (auto size = run.font().size()) return round_to(emu_to_pt(*size), 1);
        }
    } catch (const std::exception&) {
        // An unreadable run ends the scan; the style chain answers.
    }
    return style_chain_size_pt(para);
}

namespace {

// The size w:docDefaults/w:rPrDefault of the paragraph's style sheet writes.
std::optional<double> defaults_size_pt(const docx::Paragraph& para) {
    try {
        auto val = detail::styles_of(para).doc_default_size_text();
        if (!val) return std::nullopt;
        auto half_points = parse_float(*val);
        if (!half_points || *half_points <= 0) return std::nullopt;
        return round_to(*half_points / 2.0, 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The size a run's own w:sz or its character style chain sets.
std::optional<double> run_set_size_pt(const docx::Run& run, const docx::Paragraph& para) {
    try {
        if (auto own = run.font().size()) return round_to(emu_to_pt(*own), 1);
    } catch (const std::exception&) {
    }
    return character_style_size_pt(run, para);
}

// The size the paragraph's style chain, else the document defaults, draw
// a run at that sets none.
double inherited_size_pt(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<double>> from_chain;
    const std::optional<double> inherited = detail::recall_for_chain(from_chain, para, [&] {
        if (auto styled = style_chain_size_pt(para)) return styled;
        return defaults_size_pt(para);
    });
    return inherited.value_or(WORD_DEFAULT_SIZE_PT);
}

}  // namespace

double drawn_run_size_pt(const docx::Run& run, const docx::Paragraph& para) {
    if (auto set = run_set_size_pt(run, para)) return *set;
    return inherited_size_pt(para);
}

double RunSizes::of(const docx::Run& run) {
    if (auto set = run_set_size_pt(run, para_)) return *set;
    if (!read_) {
        inherited_ = inherited_size_pt(para_);
        read_ = true;
    }
    return inherited_;
}

std::optional<double> max_drawn_size_pt(const docx::Paragraph& para) {
    // Read of the paragraph's runs and the style sheet alone, and asked of
    // the same paragraphs by every reading of the lists: remembered while
    // both trees are as they were.
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] {
        std::optional<double> largest;
        RunSizes sizes(para);
        try {
            for (const docx::Run& run : para.runs()) {
                if (!run.has_visible_text()) continue;
                const double size = sizes.of(run);
                if (!largest || size > *largest) largest = size;
            }
        } catch (const std::exception&) {
        }
        return largest;
    });
}

namespace {

std::optional<double> compute_max_run_size_pt(const docx::Paragraph& para) {
    // The paragraph's own runs (Paragraph::runs), read in place.
    std::optional<double> largest;
    for (docx::Element r = para.element().first_child(); r; r = r.next_sibling()) {
        if (!r.is(docx::w("r"))) continue;
        const docx::Run run(r, para.part());
        std::optional<docx::Emu> size;
        try {
            size = run.font().size();
        } catch (const std::exception&) {
            continue;
        }
        if (!size) continue;
        const double points = emu_to_pt(*size);
        if (!largest || points > *largest) largest = points;
    }
    return largest;
}

// The title, body spacing and pseudo-heading tests all ask it of the same
// paragraphs: remembered while the paragraph's tree stays as it is.
docx::NodeMemo<std::optional<double>>& max_size_memo() {
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return memo;
}

}  // namespace

std::optional<double> max_run_size_pt(const docx::Paragraph& para) {
    return docx::recall_or_compute(max_size_memo(), docx::style_memo_key(para),
                                   [&] { return compute_max_run_size_pt(para); });
}

void remember_max_run_size(const docx::Paragraph& para, std::optional<docx::Emu> largest) {
    if (auto key = docx::style_memo_key(para))
        max_size_memo().store(*key, largest ? std::optional<double>(emu_to_pt(*largest)) : std::nullopt);
}

}  // namespace mq::engine::formatting
