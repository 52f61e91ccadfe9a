#include "engine/locators/flow_index.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "docx/edit_marks.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"

namespace mq::engine::locators::detail {

namespace {

constexpr double UNKNOWN_HEIGHT = std::numeric_limits<double>::quiet_NaN();

bool answer(std::int8_t& slot, auto&& compute) {
    if (slot < 0) slot = compute() ? 1 : 0;
    return slot == 1;
}

// Whether `el` holds a w:br and a w:lastRenderedPageBreak at any depth.
void find_marks(const docx::Element& el, bool& br, bool& rendered) {
    for (docx::Element c = el.first_child(); c && !(br && rendered); c = c.next_sibling()) {
        // The local name first: most elements are told apart by it alone.
        const std::string_view name = c.local_name();
        if (name == "br" && c.is(docx::w("br")))
            br = true;
        else if (name == "lastRenderedPageBreak" && c.is(docx::w("lastRenderedPageBreak")))
            rendered = true;
        else if (name != "rPr" && name != "pPr")  // property blocks hold neither
            find_marks(c, br, rendered);
    }
}

// Where no paragraph's height is below zero, the pages turned and the
// height used on the last page, counted at most a page, only grow down the
// flow and never exceed where it stands: once they pass `limit`, every
// place under this one is past it.
bool past(const FlowIndex::Place& p, const PageBox& box, double limit) {
    return p.page * box.height + std::min(p.y, box.height) > limit;
}

namespace fe = docx::format_edit;

// The edits the answers about texts and breaks pass over: a break is a
// w:br, a w:pageBreakBefore or a section's properties, an empty paragraph
// one without text.
constexpr docx::FormatEdits BREAKS_UNREAD = fe::spacing | fe::indent | fe::alignment | fe::tabs | fe::keep |
                                            fe::run_font | fe::run_size | fe::numbering | fe::table | fe::marks;
// The edits the heights and the flow pass over.
constexpr docx::FormatEdits FLOW_UNREAD = fe::keep | fe::marks;

}  // namespace

bool FlowIndex::Key::same_list(const Key& other) const {
    return first == other.first && last == other.last && size == other.size && body.serial == other.body.serial &&
           styles == other.styles && styles_version == other.styles_version && package == other.package &&
           parts == other.parts && main_rels == other.main_rels;
}

bool FlowIndex::Key::same_breaks(const Key& other) const { return same_list(other) && body == other.body; }

FlowIndex::Key FlowIndex::key_of(const std::vector<docx::Paragraph>& paras, const Key& last) {
    Key key;
    const docx::Element first = paras.front().element();
    key.first = first.node();
    key.last = paras.back().element().node();
    key.size = paras.size();
    key.tree = first.tree_version();
    if (key.tree.serial != 0 && key.tree == last.tree) {
        key.body = last.body;
        key.flow = last.flow;
    } else {
        key.body = first.version_without(BREAKS_UNREAD);
        key.flow = first.version_without(FLOW_UNREAD);
    }
    try {
        const docx::Element styles = formatting::detail::styles_of(paras.front()).root();
        key.styles = styles.node();
        key.styles_version = styles.tree_version();
    } catch (const std::exception&) {
    }
    if (docx::Part* part = paras.front().part()) {
        const docx::Package& package = part->package();
        key.package = &package;
        key.parts = package.part_count();
        key.main_rels = package.main_part().rels().stamp();
    }
    return key;
}

FlowIndex& FlowIndex::of(const std::vector<docx::Paragraph>& paras) {
    thread_local FlowIndex index;
    const Key key = key_of(paras, index.key_);
    // A tree the layer does not count the changes of is never remembered.
    if (key.body.serial == 0 || !key.same_list(index.key_))
        index.reset(key, paras);
    else if (!key.same_breaks(index.key_))
        index.carry_over(key, paras);
    else if (!(key.flow == index.key_.flow))
        index.reset_flow(key);
    else
        index.key_ = key;
    index.paras_ = &paras;
    return index;
}

void FlowIndex::reset(const Key& key, const std::vector<docx::Paragraph>& paras) {
    const std::size_t n = paras.size();
    key_ = key;
    for (auto* v : {&blank_, &before_, &opens_, &after_, &gap_break_, &rendered_, &holds_break_})
        v->assign(n, -1);
    for (auto* v : {&first_empty_, &last_hard_, &next_text_, &last_rendered_}) v->assign(n, UNKNOWN);
    height_.assign(n, UNKNOWN_HEIGHT);
    height_box_ = {};
    flows_.clear();
    nodes_.resize(n);
    for (std::size_t k = 0; k < n; ++k) nodes_[k] = paras[k].element().node();
    since_ = key.tree.generation;
}

void FlowIndex::carry_over(const Key& key, const std::vector<docx::Paragraph>& paras) {
    const std::size_t n = paras.size();
    for (std::size_t k = 0; k < n; ++k) {
        const docx::Element p = paras[k].element();
        if (p.node() != nodes_[k] || docx::paragraph_edited_at(p, BREAKS_UNREAD) > since_) {
            for (auto* v : {&blank_, &before_, &opens_, &after_, &rendered_, &holds_break_}) (*v)[k] = -1;
            nodes_[k] = p.node();
            continue;
        }
        // Whether a break in it ends the page reads its section's columns,
        // whether it ends a section on a new page the next section's type.
        if (holds_break_[k] != 0) opens_[k] = after_[k] = -1;
        if (after_[k] >= 0 && p.child(docx::w("pPr")).child(docx::w("sectPr"))) after_[k] = -1;
    }
    key_ = key;
    gap_break_.assign(n, -1);
    for (auto* v : {&first_empty_, &last_hard_, &next_text_, &last_rendered_}) v->assign(n, UNKNOWN);
    height_.assign(n, UNKNOWN_HEIGHT);
    height_box_ = {};
    flows_.clear();
    since_ = key.tree.generation;
}

void FlowIndex::reset_flow(const Key& key) {
    key_ = key;
    height_.assign(height_.size(), UNKNOWN_HEIGHT);
    height_box_ = {};
    flows_.clear();
}

bool FlowIndex::blank(std::size_t k) {
    return answer(blank_[k], [&] { return detail::blank((*paras_)[k]); });
}

bool FlowIndex::breaks_before(std::size_t k) {
    return answer(before_[k], [&] { return breaks_page_before((*paras_)[k]); });
}

void FlowIndex::read_marks(std::size_t k) {
    if (holds_break_[k] >= 0) return;
    bool br = false, rendered = false;
    try {
        find_marks((*paras_)[k].element(), br, rendered);
    } catch (const std::exception&) {
        br = true;  // the break readings answer
    }
    holds_break_[k] = br ? 1 : 0;
    if (rendered_[k] < 0) rendered_[k] = rendered ? 1 : 0;
}

bool FlowIndex::holds_break(std::size_t k) {
    read_marks(k);
    return holds_break_[k] == 1;
}

// A page break written in a paragraph is a w:br in it: one walk tells the
// paragraphs without any from those whose breaks are read.
bool FlowIndex::opens_page(std::size_t k) {
    return answer(opens_[k], [&] {
        return breaks_before(k) || (holds_break(k) && para_starts_with_page_break((*paras_)[k]));
    });
}

bool FlowIndex::breaks_after(std::size_t k) {
    return answer(after_[k], [&] {
        const docx::Paragraph& para = (*paras_)[k];
        return (holds_break(k) && para_breaks_page_after_its_text(para)) || ends_section_on_new_page(para);
    });
}

bool FlowIndex::hard_start(std::size_t k) { return opens_page(k) || (k > 0 && breaks_after(k - 1)); }

std::size_t FlowIndex::first_empty(std::size_t i) {
    if (first_empty_[i] != UNKNOWN) return first_empty_[i];
    // Up the run of empty paragraphs to where its start is known or found;
    // every paragraph passed on the way (and the one under the run) shares it.
    std::size_t k = i;
    while (k > 0 && first_empty_[k] == UNKNOWN && blank(k - 1)) --k;
    const std::size_t start = first_empty_[k] != UNKNOWN ? first_empty_[k] : k;
    for (std::size_t j = k; j <= i; ++j) first_empty_[j] = start;
    return start;
}

bool FlowIndex::break_in_gap(std::size_t i) {
    if (gap_break_[i] >= 0) return gap_break_[i] == 1;
    const std::size_t first = first_empty(i);
    // From the nearest paragraph of the run whose answer is known (or the
    // run's start) down to `i`, each answer the one above it and the breaks
    // of the empty paragraph between.
    std::size_t k = i;
    while (k > first && gap_break_[k] < 0) --k;
    bool found = gap_break_[k] >= 0 ? gap_break_[k] == 1 : (first > 0 && breaks_after(first - 1));
    gap_break_[k] = found ? 1 : 0;
    for (std::size_t j = k + 1; j <= i; ++j) {
        found = found || breaks_after(j - 1) || breaks_before(j - 1);
        gap_break_[j] = found ? 1 : 0;
    }
    return found;
}

std::size_t FlowIndex::last_hard_start(std::size_t k) {
    std::size_t s = k;
    while (s > 0 && last_hard_[s] == UNKNOWN && !hard_start(s)) --s;
    const std::size_t found = last_hard_[s] != UNKNOWN ? last_hard_[s] : s;
    for (std::size_t j = s; j <= k; ++j) last_hard_[j] = found;
    return found;
}

std::size_t FlowIndex::next_text(std::size_t from) {
    const std::size_t n = paras_->size();
    std::size_t k = from;
    while (k < n && next_text_[k] == UNKNOWN && blank(k)) ++k;
    const std::size_t found = k < n && next_text_[k] != UNKNOWN ? next_text_[k] : k;
    for (std::size_t j = from; j < k && j < n; ++j) next_text_[j] = found;
    if (k < n) next_text_[k] = found;
    return found;
}

std::size_t FlowIndex::last_rendered_break(std::size_t k) {
    const auto holds = [&](std::size_t j) {
        if (rendered_[j] < 0) read_marks(j);
        if (rendered_[j] < 0) rendered_[j] = 0;  // an unreadable paragraph
        return rendered_[j] == 1;
    };
    std::size_t s = k;
    while (last_rendered_[s] == UNKNOWN && !holds(s) && s > 0) --s;
    std::size_t found = last_rendered_[s];
    if (found == UNKNOWN) found = holds(s) ? s : NONE;
    for (std::size_t j = s; j <= k; ++j) last_rendered_[j] = found;
    return found;
}

double FlowIndex::height(std::size_t k, const PageBox& box) {
    if (!(box.width == height_box_.width)) {
        height_.assign(paras_->size(), UNKNOWN_HEIGHT);
        height_box_ = box;
    }
    if (std::isnan(height_[k])) height_[k] = height_in((*paras_)[k], box.width);
    return height_[k];
}

FlowIndex::Place FlowIndex::flow_after(std::size_t start, const PageBox& box, std::size_t k) {
    return *flow_within(start, box, k, std::numeric_limits<double>::infinity());
}

std::optional<FlowIndex::Place> FlowIndex::flow_within(std::size_t start, const PageBox& box, std::size_t k,
                                                       double limit) {
    Flow& flow = flows_[start];
    if (!(flow.box == box)) flow = Flow{box, {}};
    std::vector<Place>& places = flow.places;
    const std::vector<docx::Paragraph>& paras = *paras_;
    // A paragraph that does not fit below the text above it opens the next
    // page: an empty or short one whole, a long one split over the pages.
    while (start + places.size() <= k) {
        const std::size_t at = start + places.size();
        Place p = places.empty() ? Place{} : places.back();
        double h = height(at, box);
        if (p.y > 0.0 && at > start) h -= shared_space_pt(paras[at - 1], paras[at]);
        if (p.y > 0.0 && p.y + h > box.height) {
            if (blank(at) || h <= box.height / 4) {
                ++p.page;
                p.y = h;
            } else {
                p.y += h;
                while (p.y > box.height) p.y -= box.height, ++p.page;
            }
        } else {
            p.y += h;
        }
        if (h < 0.0) flow.steady = false;
        places.push_back(p);
        if (flow.steady && past(p, box, limit)) return std::nullopt;
    }
    const Place& p = places[k - start];
    if (flow.steady && p.page * box.height + p.y > limit) return std::nullopt;
    return p;
}

}  // namespace mq::engine::locators::detail
