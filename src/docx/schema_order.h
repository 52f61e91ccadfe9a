// Child orders of the WordprocessingML schema, used when a missing property
// element is added: it goes before the first present child that the schema
// puts after it, else last. Present children are never moved, even when they
// stand out of order.
#pragma once

#include <string_view>
#include <vector>

#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::docx {

class ChildOrder {
public:
    // `spec` lists local names in `default_ns` separated by spaces; names
    // joined by "|" share one place (a choice), and "m:x" / "w:x" name
    // another namespace. The views must outlive the order (use literals).
    ChildOrder(std::string_view default_ns, std::string_view spec);

    // Place of `name` in the sequence, or -1 when the sequence omits it.
    int rank(QName name) const;
    // The place of element `e` (as rank() of its name), tested on the node.
    int rank_of(const Element& e) const;
    // Whether the sequence puts `e` after the place `rank`: a child that a
    // new element of that place goes before. Only the names up to `rank`
    // and, for a name past them, the slots up to its own are compared.
    bool comes_after(const Element& e, int rank) const;

private:
    struct Slot {
        QName name;
        int rank;
    };
    std::vector<Slot> slots_;
};

namespace order {
const ChildOrder& ppr();       // w:pPr
const ChildOrder& rpr();       // w:rPr
const ChildOrder& sect_pr();   // w:sectPr
const ChildOrder& tbl_pr();    // w:tblPr
const ChildOrder& tc_pr();     // w:tcPr
const ChildOrder& borders();   // w:pBdr, w:tblBorders, w:tcBorders edges
const ChildOrder& style();     // w:style
const ChildOrder& omath_para();      // m:oMathPara
const ChildOrder& omath_para_pr();   // m:oMathParaPr
const ChildOrder& doc_defaults();    // w:docDefaults
const ChildOrder& styles();          // w:styles
const ChildOrder& settings();        // w:settings (the leading part of it)
}  // namespace order

}  // namespace mq::docx
