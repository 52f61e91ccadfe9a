// Writes the sample paper to the path given:
//   make_sample_paper examples/sample-paper.docx
#include <exception>
#include <iostream>

#include "cli/sample_paper.h"
#include "core/fs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_paper OUT.docx\n";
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
