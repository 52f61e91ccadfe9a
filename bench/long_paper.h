// The long papers the benchmarks read: about 150 (or 800) pages of an APA-like
// student paper (a title page, an abstract with keywords, headings of two
// levels, body paragraphs of many short runs, a table with its caption every
// ten pages, footnotes, a running head with a page field and a reference
// list), a few hundred runs per page, and the floor every read is measured
// against.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mq::bench {

// The paper as .docx bytes, of about `pages` pages.
std::string long_paper(int pages = 150);

// The floor of reading a package at all: inflating it and parsing every XML
// member once, keeping the trees until all are parsed. Returns the number of
// trees parsed.
std::size_t floor_read(const std::string& bytes);

// This thread's processor time in milliseconds.
double thread_ms();

// The median of `values` (the mean of the middle two for an even count);
// 0 for none.
double median(std::vector<double> values);

// The largest real paper of the shared corpus (the largest paper__*.docx of
// MQ_CORPUS_DIR, else ../shared/corpus beside the repository); "" without a
// corpus.
std::string largest_corpus_file();

// The corpus's long real document, the converter's manual (found as
// largest_corpus_file finds the corpus); "" when it is not there.
std::string corpus_manual();

}  // namespace mq::bench
