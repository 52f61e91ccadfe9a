#include "engine/formatting/shown_runs.h"

#include "docx/node_memo.h"

namespace mq::engine::formatting {

namespace {

// Keyed by the whole tree's version: the sizes are run properties, which the
// fix's writers edit.
docx::NodeMemo<std::vector<ShownRun>>& shown_memo() {
    thread_local docx::NodeMemo<std::vector<ShownRun>> memo;
    return memo;
}

}  // namespace

void remember_shown_runs(const docx::Paragraph& para, std::vector<ShownRun> runs) {
    const docx::Element p = para.element();
    if (!p) return;
    shown_memo().store(docx::tree_memo_key(p), std::move(runs));
}

const std::vector<ShownRun>* remembered_shown_runs(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    if (!p) return nullptr;
    return shown_memo().lookup(docx::tree_memo_key(p));
}

}  // namespace mq::engine::formatting
