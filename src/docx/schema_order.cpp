// The schema sequences that property writers insert into.
#include "docx/schema_order.h"

namespace mq::docx {

// Splits the spec into groups at spaces and each group into names at "|". Every name gets a slot,
// and the names of one group share its rank: "top left|start bottom" gives top 0, left 1, start 1
// and bottom 2. Slots are stored in rising rank, which comes_after() depends on.
ChildOrder::ChildOrder(std::string_view default_ns, std::string_view spec) {
    int rank = 0;
    std::size_t i = 0;
    while (i < spec.size()) {
        while (i < spec.size() && spec[i] == ' ') ++i;
        // Trailing spaces end here, so they do not produce a slot with an empty name.
        if (i >= spec.size()) break;
        std::size_t end = spec.find(' ', i);
        if (end == std::string_view::npos) end = spec.size();
        std::string_view group = spec.substr(i, end - i);
        std::size_t j = 0;
        while (j <= group.size()) {
            std::size_t bar = group.find('|', j);
            if (bar == std::string_view::npos) bar = group.size();
            std::string_view name = group.substr(j, bar - j);
            QName q{default_ns, name};
            if (auto colon = name.find(':'); colon != std::string_view::npos) {
                std::string_view prefix = name.substr(0, colon);
                q.local = name.substr(colon + 1);
                // The views in q point into the spec itself, with the prefix cut off. A prefix
                // other than "m" or "w" falls back to the default namespace.
                q.ns = prefix == "m" ? ns::m : prefix == "w" ? ns::w : default_ns;
            }
            slots_.push_back({q, rank});
            j = bar + 1;
        }
        // The rank rises once per group, not per name, so alternatives do not shift the places
        // that follow them.
        ++rank;
        i = end;
    }
}

// A linear scan in which the first match wins, so a name listed twice would report its lower
// place.
int ChildOrder::rank(QName name) const {
    // Local names first: they are short and tell most slots apart at once.
    for (const Slot& s : slots_)
        if (s.name.local == name.local && s.name.ns == name.ns) return s.rank;
    return -1;
}

// The local names are compared first; the namespace only of a slot whose
// local name matches (a pointer test for the known namespaces).
int ChildOrder::rank_of(const Element& e) const {
    const std::string_view local = e.local_name();
    for (const Slot& s : slots_)
        if (s.name.local == local && e.is(s.name)) return s.rank;
    return -1;
}

// An element at the same place as `rank` gives false, so a new element goes behind its equals; an
// element the sequence omits gives false too and does not mark an insertion point. With borders()
// and rank 1 (left), "start" gives false and "bottom" gives true.
bool ChildOrder::comes_after(const Element& e, int rank) const {
    // The slots run in rising rank, so the first one `e` matches decides.
    const std::string_view local = e.local_name();
    std::size_t i = 0;
    // Covers the slots up to and including `rank`, where a match settles the answer as false. For
    // a rank of -1 this loop does nothing, and every listed element then counts as coming after.
    for (; i < slots_.size() && slots_[i].rank <= rank; ++i)
        if (slots_[i].name.local == local && e.is(slots_[i].name)) return false;
    for (; i < slots_.size(); ++i)
        if (slots_[i].name.local == local && e.is(slots_[i].name)) return true;
    return false;
}

namespace order {

// Like the other orders here, this is a function-local static: built once on the first call, with
// thread-safe initialization, and then shared by reference. The string literal satisfies the
// lifetime the slots need. sectPr has rank 34 and pPrChange 35, so a section break added to a
// paragraph lands before its tracked change.
const ChildOrder& ppr() {
    static const ChildOrder o(ns::w,
                              "pStyle keepNext keepLines pageBreakBefore framePr widowControl numPr "
                              "suppressLineNumbers pBdr shd tabs suppressAutoHyphens kinsoku wordWrap "
                              "overflowPunct topLinePunct autoSpaceDE autoSpaceDN bidi adjustRightInd "
                              "snapToGrid spacing ind contextualSpacing mirrorIndents suppressOverlap jc "
                              "textDirection textAlignment textboxTightWrap outlineLvl divId cnfStyle rPr "
                              "sectPr pPrChange");
    return o;
}

// The four revision marks share rank 0, so rStyle has rank 1. The oMath listed here carries no
// prefix and therefore means w:oMath, not the m:oMath of omath_para().
const ChildOrder& rpr() {
    static const ChildOrder o(ns::w,
                              "ins|del|moveFrom|moveTo rStyle rFonts b bCs i iCs caps smallCaps strike dstrike "
                              "outline shadow emboss imprint noProof snapToGrid vanish webHidden color spacing "
                              "w kern position sz szCs highlight u effect bdr shd fitText vertAlign rtl cs em "
                              "lang eastAsianLayout specVanish oMath rPrChange");
    return o;
}

// Header and footer references share rank 0, so a new one joins the end of the existing run and
// stays ahead of type (3), pgSz (4) and pgMar (5). Their relative order is not fixed by the
// sequence.
const ChildOrder& sect_pr() {
    static const ChildOrder o(ns::w,
                              "headerReference|footerReference footnotePr endnotePr type pgSz pgMar paperSrc "
                              "pgBorders lnNumType pgNumType cols formProt vAlign noEndnote titlePg "
                              "textDirection bidi rtlGutter docGrid printerSettings sectPrChange");
    return o;
}

// Names are placed per container: jc stands right after tblW here at rank 7, but at rank 26 in
// ppr(), so a rank from one order means nothing in another.
const ChildOrder& tbl_pr() {
    static const ChildOrder o(ns::w,
                              "tblStyle tblpPr tblOverlap bidiVisual tblStyleRowBandSize tblStyleColBandSize "
                              "tblW jc tblCellSpacing tblInd tblBorders shd tblLayout tblCellMar tblLook "
                              "tblCaption tblDescription tblPrChange");
    return o;
}

// The three cell revision marks share one place, directly before tcPrChange, which stays last.
const ChildOrder& tc_pr() {
    static const ChildOrder o(ns::w,
                              "cnfStyle tcW gridSpan hMerge vMerge tcBorders shd noWrap tcMar textDirection "
                              "tcFitText vAlign hideMark headers cellIns|cellDel|cellMerge tcPrChange");
    return o;
}

// One merged list serves paragraph, table and cell borders; edges that a container does not use
// simply never match. "left" and "start" share a place, as do "right" and "end", so either
// spelling sorts alike.
const ChildOrder& borders() {
    static const ChildOrder o(ns::w, "top left|start bottom right|end insideH insideV tl2br tr2bl between bar");
    return o;
}

// Metadata comes first, then the property containers. tblStylePr may repeat in a table style; the
// repeats share the last rank, so new ones go behind those present.
const ChildOrder& style() {
    static const ChildOrder o(ns::w,
                              "name aliases basedOn next link autoRedefine hidden uiPriority semiHidden "
                              "unhideWhenUsed qFormat locked personal personalCompose personalReply rsid pPr "
                              "rPr tblPr trPr tcPr tblStylePr");
    return o;
}

// The default namespace is Office Math here, so the names need no "m:" prefix.
const ChildOrder& omath_para() {
    static const ChildOrder o(ns::m, "oMathParaPr oMath");
    return o;
}

const ChildOrder& omath_para_pr() {
    static const ChildOrder o(ns::m, "jc");
    return o;
}

const ChildOrder& doc_defaults() {
    static const ChildOrder o(ns::w, "rPrDefault pPrDefault");
    return o;
}

// All w:style elements share the last rank, so docDefaults or latentStyles added later still go in
// front of the first style.
const ChildOrder& styles() {
    static const ChildOrder o(ns::w, "docDefaults latentStyles style");
    return o;
}

// The "m:" prefix on mathPr puts that one slot in the math namespace; without it the real m:mathPr
// would not be recognized and a setting that belongs before it could not stop there.
const ChildOrder& settings() {
    static const ChildOrder o(
        ns::w,
        "writeProtection view zoom removePersonalInformation removeDateAndTime doNotDisplayPageBoundaries "
        "displayBackgroundShape printPostScriptOverText printFractionalCharacterWidth printFormsData "
        "embedTrueTypeFonts embedSystemFonts saveSubsetFonts saveFormsData mirrorMargins alignBordersAndEdges "
        "bordersDoNotSurroundHeader bordersDoNotSurroundFooter gutterAtTop hideSpellingErrors "
        "hideGrammaticalErrors activeWritingStyle proofState formsDesign attachedTemplate linkStyles "
        "stylePaneFormatFilter stylePaneSortMethod documentType mailMerge revisionView trackRevisions "
        "doNotTrackMoves doNotTrackFormatting documentProtection autoFormatOverride styleLockTheme "
        "styleLockQFSet defaultTabStop autoHyphenation consecutiveHyphenLimit hyphenationZone "
        "doNotHyphenateCaps showEnvelope summaryLength clickAndTypeStyle defaultTableStyle evenAndOddHeaders "
        "bookFoldRevPrinting bookFoldPrinting bookFoldPrintingSheets drawingGridHorizontalSpacing "
        "drawingGridVerticalSpacing displayHorizontalDrawingGridEvery displayVerticalDrawingGridEvery "
        "doNotUseMarginsForDrawingGridOrigin drawingGridHorizontalOrigin drawingGridVerticalOrigin "
        "doNotShadeFormData noPunctuationKerning characterSpacingControl printTwoOnOne "
        "strictFirstAndLastChars noLineBreaksAfter noLineBreaksBefore savePreviewPicture "
        "doNotValidateAgainstSchema saveInvalidXml ignoreMixedContent alwaysShowPlaceholderText "
        "doNotDemarcateInvalidXml saveXmlDataOnly useXSLTWhenSaving saveThroughXslt showXMLTags "
        "alwaysMergeEmptyNamespace updateFields hdrShapeDefaults footnotePr endnotePr compat docVars rsids "
        "m:mathPr attachedSchema themeFontLang clrSchemeMapping doNotIncludeSubdocsInStats "
        "doNotAutoCompressPictures forceUpgrade captions readModeInkLockDown smartTagType schemaLibrary "
        "shapeDefaults doNotEmbedSmartTags decimalSymbol listSeparator");
    return o;
}

}  // namespace order

}  // namespace mq::docx
