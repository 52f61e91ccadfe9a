// A yes-or-no answer about a font name, remembered per thread: the tests are
// asked for every run a read samples and every run a fix gives a font, of
// the few names a paper uses. The table is emptied should a document bring
// an unusual number of names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <absl/container/flat_hash_map.h>
#include <absl/strings/string_view.h>

namespace mq::engine::formatting::detail {

class NameMemo {
public:
    template <class Test>
    bool operator()(std::string_view name, Test&& test) {
        if (auto it = known_.find(absl::string_view(name.data(), name.size())); it != known_.end()) return it->second;
        if (known_.size() >= kMostNames) known_.clear();
        const bool answer = test(name);
        known_.emplace(std::string(name), answer);
        return answer;
    }

private:
    static constexpr std::size_t kMostNames = 4096;
    absl::flat_hash_map<std::string, bool> known_;
};

}  // namespace mq::engine::formatting::detail
