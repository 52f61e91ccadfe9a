// Paragraph walk over the body and the nested tables.
#include "engine/samplers/paragraph_walk.h"

#include "engine/samplers/table_cells.h"

#include <exception>
#include <unordered_set>

namespace mq::engine::samplers {

namespace {

// Goes depth first: walk and walk_cell call each other, and a false from the visitor is passed up
// through each level, which ends the whole walk. One Walker serves all tables of a walk, so seen_
// spans them.
class Walker {
public:
    explicit Walker(const ParagraphWalkVisitor& visit) : visit_(visit) {}

    // False once the visitor asked to stop.
    bool walk(const docx::Table& table) {
        for (const docx::Cell& cell : readable_cells(table)) {
            // Marked before its content is walked, so a cell that the grid lists three times for a
            // gridSpan of 3 is entered once.
            if (!seen_.insert(cell.element()).second) continue;
            if (!walk_cell(cell)) return false;
        }
        return true;
    }

private:
    bool walk_cell(const docx::Cell& cell) {
        std::vector<docx::Paragraph> paras;
        try {
            paras = cell.paragraphs();
        } catch (const std::exception&) {
            // A failed paragraph list does not end the cell: its nested tables are still tried
            // below.
            paras.clear();
        }
        // The visitor runs outside the try block, so its exceptions are not taken for a layer
        // failure.
        for (const docx::Paragraph& p : paras)
            if (!visit_(p, true)) return false;
        std::vector<docx::Table> nested;
        try {
            nested = cell.tables();
        } catch (const std::exception&) {
            // True here means "go on with the next cell"; false is kept for the visitor's stop.
            return true;
        }
        for (const docx::Table& t : nested)
            if (!walk(t)) return false;
        return true;
    }

    // Held by reference, so the visitor must outlive the Walker.
    const ParagraphWalkVisitor& visit_;
    std::unordered_set<docx::Element> seen_;
};

}  // namespace

void iter_all_paragraphs(const docx::Document& doc, const ParagraphWalkVisitor& visit) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        paras.clear();
    }
    for (const docx::Paragraph& p : paras)
        if (!visit(p, false)) return;

    Walker walker(visit);
    std::vector<docx::Table> tables;
    try {
        tables = doc.tables();
    } catch (const std::exception&) {
        return;
    }
    for (const docx::Table& t : tables)
        if (!walker.walk(t)) return;
}

std::vector<WalkedParagraph> all_paragraphs(const docx::Document& doc) {
    std::vector<WalkedParagraph> out;
    iter_all_paragraphs(doc, [&out](const docx::Paragraph& p, bool in_table) {
        out.push_back({p, in_table});
        return true;
    });
    return out;
}

}  // namespace mq::engine::samplers
