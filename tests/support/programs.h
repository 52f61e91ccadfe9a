// Programs the tests may use when the machine has them (LibreOffice,
// pdftoppm, openssl): tests that need one skip with a message without it.
#pragma once

#include <string>
#include <string_view>

namespace mq::testing {

// The full path of `name` in a folder of PATH, or "" when there is none.
std::string program_on_path(std::string_view name);

// The font set pages are drawn with (support/fonts.conf): only the fonts
// scripts/setup installs, so that LibreOffice and poppler draw a page alike
// on every machine, whatever other fonts it holds.
std::string test_fonts_conf();
// "FONTCONFIG_FILE='<test_fonts_conf()>' ", to set before soffice,
// pdftotext, pdftohtml or pdftoppm in a shell command.
std::string with_test_fonts();

}  // namespace mq::testing
