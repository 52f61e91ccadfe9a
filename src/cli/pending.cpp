// Commands registered in the grammar whose work lives in engine modules
// this build does not contain yet. They refuse loudly instead of
// pretending success.
#include "cli/handlers.h"

namespace mq::cli {
namespace {

[[noreturn]] void not_available(const char* command) {
    throw NotAvailableError(std::string("the `") + command + "` command is not available in this build");
}

}  // namespace

int cmd_fix(const CommandArgs&, Session& session) {
    session.console.init();
    not_available("fix");
}

}  // namespace mq::cli
