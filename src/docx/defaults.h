// The default-part providers: where the layer takes the bytes of a part it
// creates from nothing (a header, a footer, the settings, the style sheet or
// the comments part of a document that lacks one).
//
// There is one process-wide provider per kind. Until one is installed the
// built-in provider applies, which returns the compiled-in copy of our own
// template file ("default-header.xml", ...). Installing replaces the
// provider for every later creation in the process. A provider's exception
// (an I/O error of a template file) passes to the caller of the creation.
//
// The table below names each kind the way start-up reports name it: the
// entry "header.template" is part type "header", reader "template".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace mq::docx {

enum class DefaultPart { Header, Footer, Settings, Styles, Comments };

struct DefaultPartInfo {
    DefaultPart kind;
    std::string_view component;  // the layer's component that creates the part
    std::string_view part_type;  // "header", ...
    std::string_view reader;     // "template"
    std::string_view file_name;  // "default-header.xml", ...
};

// The five kinds in the order header, footer, settings, styles, comments.
const std::array<DefaultPartInfo, 5>& default_part_table();
const DefaultPartInfo& default_part_info(DefaultPart kind);

using PartProvider = std::function<std::string()>;

// Installs `provider` for `kind`; an empty function restores the built-in one.
void install_default_part_provider(DefaultPart kind, PartProvider provider);
// Restores the built-in provider of every kind.
void restore_builtin_providers();
// True when an installed (not built-in) provider serves `kind`.
bool has_installed_provider(DefaultPart kind);

// The bytes of a new part of `kind`, from its current provider.
std::string default_part_bytes(DefaultPart kind);
// The compiled-in template of `kind`.
std::string_view builtin_default_part(DefaultPart kind);

// A complete blank .docx: paragraph styles "Title", "Heading 1",
// "List Bullet" and the default paragraph style "Normal", settings without
// even-page headers, and one body-level w:sectPr (Letter, 1 inch margins).
std::string builtin_blank_document();

}  // namespace mq::docx
