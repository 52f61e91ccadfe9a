#include "core/soft_errors.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace mq {
namespace {

TEST(SoftErrors, RecordsPlaceKindAndMessageInOrder) {
    std::size_t before = soft_errors().size();
    soft_fail("page_number:read_header_paragraphs", ValueError("bad part"));
    soft_fail("place", std::runtime_error(""));
    std::vector<std::string> list = soft_errors();
    ASSERT_EQ(list.size(), before + 2);
    EXPECT_EQ(list[before], "page_number:read_header_paragraphs: ValueError: bad part");
    EXPECT_EQ(list[before + 1], "place: Exception: ");  // an empty message keeps the ": "
    list.clear();  // a copy: the process-wide list is untouched
    EXPECT_EQ(soft_errors().size(), before + 2);
    clear_soft_errors();
    EXPECT_TRUE(soft_errors().empty());
}

}  // namespace
}  // namespace mq
