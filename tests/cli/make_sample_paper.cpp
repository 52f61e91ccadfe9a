// Writes the sample paper to the path given:
//   make_sample_paper examples/sample-paper.docx
#include <exception>
#include <iostream>
#include <string_view>

#include "cli/sample_paper.h"
#include "core/fs.h"

namespace {
constexpr const char* USAGE = "usage: make_sample_paper OUT.docx\n";
}

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    // Any other option is a mistake, never a file name.
    if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
        std::cerr << USAGE;
        return 2;
    }
    try {
        mq::write_file_bytes(argv[1], mq::testing::sample_paper_docx());
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
