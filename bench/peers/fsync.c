/* An fsync of a file from R, which has none of its own: loaded by bench/peers/save.R
   (R CMD SHLIB) so that a peer's write can be timed to the point where its file is on
   the disk, as the program's save is. rc is fsync's result, or -1 where the file cannot
   be opened. */
#include <fcntl.h>
#include <unistd.h>

void peer_fsync(char** path, int* rc) {
  int fd = open(path[0], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *rc = -1;
    return;
  }
  *rc = fsync(fd);
  close(fd);
}
