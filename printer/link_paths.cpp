/*
 * Follows a path's symbolic links one hop at a time, and tells the caller when it stopped at a
 * link on /proc.
 */
#include "printer/link_paths.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace luntar::printer {

namespace {

constexpr int MostLinks = 40;  // as the kernel's own limit, against loops

bool IsOnProc(const std::string& path) {
  const std::string folder = FolderOf(path);
  struct statfs status {};
  return ::statfs(folder.empty() ? "." : folder.c_str(), &status) == 0 &&
         status.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::string FolderOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  // Empty means the current folder, so "/x" must give "/" instead.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

LinkEnd FollowLinks(std::string path) {
  for (int link = 0; link < MostLinks; ++link) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    // The text of such a link may be no path, as "pipe:[123]" under /proc/self/fd, so the link
    // itself is the end.
    if (IsOnProc(path)) return {std::move(path), true};
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) break;
    target.resize(static_cast<std::size_t>(length));
    if (target.front() != '/') {
      const std::string folder = FolderOf(path);
      // A relative target counts from the link's folder: /a/b to c gives /a/c.
      if (!folder.empty()) target = (folder == "/" ? folder : folder + "/") + target;
    }
    path = std::move(target);
  }
  // The path may name nothing yet, or still be a link after MostLinks hops.
  return {std::move(path), false};
}

}  // namespace luntar::printer
