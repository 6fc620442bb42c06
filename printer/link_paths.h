#pragma once
// Where a path leads, as open() follows it: the folder that holds a path,
// and the end of a chain of symbolic links.

#include <string>
#include <string_view>

namespace luntar::printer {

// The folder that holds `path` ("/" for a path in the root), or empty when
// the path names no folder (a name in the current one).
std::string FolderOf(std::string_view path);

struct LinkEnd {
  std::string path;    // the last link's target, or `path` itself when it is no link
  bool magic = false;  // a link of /proc (/dev/stdout, /dev/fd/N): it names an open file
};

// Follows the symbolic links that the last part of `path` leads through; a
// relative target counts from the folder of its link. It stops at a link of
// /proc, whose target is no path but the file an open descriptor is on.
LinkEnd FollowLinks(std::string path);

}  // namespace luntar::printer
