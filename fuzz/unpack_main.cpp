// fuzz_unpack IN.docx OUT: writes the XML and relationship members of a
// package as the text that fuzz_docx_parts reads, to seed it from real
// documents. Other members (images, fonts) are left out.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "core/fs.h"
#include "docx/package.h"
#include "docx/zip.h"
#include "unpacked.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_unpack IN.docx OUT\n");
        return 2;
    }
    try {
        mq::fuzz::Members members;
        for (auto& m : mq::docx::zip::read_archive(mq::read_file_bytes(argv[1]))) {
            const std::string& n = m.name;
            if (n.ends_with(".xml") || n.ends_with(".rels")) members.emplace_back(n, std::move(m.data));
        }
        std::ofstream(argv[2], std::ios::binary) << mq::fuzz::pack_text(members);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_unpack: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
