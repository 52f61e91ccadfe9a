// The launcher: hands the arguments to the command line and turns anything
// that escapes into a fatal message with exit status 1.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace {

// The version recorded in the VERSION file beside the executable.
std::string version_beside(const char* argv0) {
    std::string dir = argv0 ? argv0 : "";
    auto slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    std::ifstream in(dir + "/VERSION");
    std::string v;
    std::getline(in, v);
    return v.empty() ? "0.0.0" : v;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 1 && (std::string_view(argv[1]) == "--version" || std::string_view(argv[1]) == "-V")) {
            std::printf("margentquire %s\n", version_beside(argv[0]).c_str());
            return 0;
        }
        std::fprintf(stderr, "usage: margentquire [-V] {check,fix,gui,export-schema} ...\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unexpected error while running.\n\n%s\n", mq::describe(e).c_str());
        return 1;
    }
}
