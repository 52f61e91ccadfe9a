// Output-path rules: whether two paths name the same file, so that nothing
// ever writes over one of its own inputs, and the first free name for a new
// output, so that a new copy never writes over an earlier one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace mq {

// False when either path is empty. True when both, made absolute with links
// resolved (as far as they exist), are equal (folded to lower case with
// backslashes on Windows), or else when both exist and are the same file on
// disk (hard links, bind mounts). When resolving fails the paths are
// compared as given; when comparing the files fails the answer is false.
// Never throws.
bool same_file(const std::string& a, const std::string& b) noexcept;

// `path` when nothing (file, folder, or what a link points to) exists there;
// else the first of base-2.ext, base-3.ext, ... at which nothing exists,
// where ext is the extension of the last path step (leading dots are none:
// ".docx" gives ".docx-2"). There is no upper limit. A numbered name too
// long for its folder has its stem cut as path_that_fits cuts it.
std::string unique_output_path(const std::string& path);

// `base` + `tail`, where `base` is a path without its extension and `tail`
// what follows the stem ("_fixed.docx"): when the last step would be longer
// than its folder takes, with `room` bytes kept free for a number added
// later ("-2"), the stem is cut at a character boundary; `tail` always
// stays whole. A stem cut to nothing keeps its first character.
std::string path_that_fits(const std::string& base, const std::string& tail, std::size_t room = 0);

// The room path_that_fits keeps for unique_output_path's numbers ("-999").
inline constexpr std::size_t NUMBER_ROOM = 4;

// Saves a new file under the first free name unique_output_path would choose
// for `path`, so that no moment leaves an empty or partial file under that
// name: `write` writes the whole file at a hidden temporary name beside
// `path`, which is then linked to the free name without replacing anything
// (a name taken meanwhile, by another run, moves on to the next). Returns
// the name used. Stale temporary files of ended runs are removed from the
// folder first. A failure of `write` or of the naming removes the temporary
// file and throws OSError naming `path`.
std::string save_at_free_name(const std::string& path, const std::function<void(const std::string&)>& write);

}  // namespace mq
