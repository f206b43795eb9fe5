# The save of bench_loads --save done in R, for comparison (run by hand; R is not needed to
# build or test the program):
#   Rscript bench/peers/save.R FILE.csv fwrite|rds|fwrite-fsync|rds-fsync TO THREADS
# FILE.csv is the survey file written as comma-delimited text (bench_loads --csv), read
# untimed with fread, so that R saves the cases the program saves. `fwrite` writes them to
# TO as comma-delimited text with data.table's fwrite on THREADS threads; `rds` with
# saveRDS(compress = FALSE), on one thread as R saves. The first save runs in this fresh
# process, then a warm one over it. With -fsync the save ends with an fsync of TO, timed
# with it, as the program's save ends with one of its file: neither fwrite nor saveRDS
# makes its file durable. R has no fsync, so bench/peers/fsync.c is built (R CMD SHLIB,
# untimed) into the session's temporary folder and called through .C.
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
stopifnot(length(args) == 4)
path <- args[1]
how <- args[2]
to <- args[3]
threads <- as.integer(args[4])
setDTthreads(threads)
d <- fread(path)
write <- switch(sub("-fsync$", "", how),
  fwrite = function() fwrite(d, to, nThread = threads),
  rds = function() saveRDS(d, to, compress = FALSE),
  stop("fwrite, rds, fwrite-fsync or rds-fsync"))
save <- write
if (endsWith(how, "-fsync")) {
  here <- dirname(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE)[1]))
  so <- file.path(tempdir(), "peer_fsync.so")
  src <- file.path(tempdir(), "peer_fsync.c")
  file.copy(file.path(here, "fsync.c"), src)
  out <- system2(file.path(R.home("bin"), "R"), c("CMD", "SHLIB", "-o", so, src), stdout = TRUE, stderr = TRUE)
  if (!file.exists(so)) stop(paste(c("could not build the fsync:", out), collapse = "\n"))
  dyn.load(so)
  save <- function() {
    write()
    if (.C("peer_fsync", to, rc = 0L)$rc != 0L) stop("fsync of ", to, " failed")
  }
}
cat(sprintf("%s saved by %s on %d threads\n", to, how, if (startsWith(how, "fwrite")) threads else 1L))
for (label in c("first save", "warm save")) {
  t <- system.time(save())
  cat(sprintf("  %-10s %9.1f ms %9.1f ms cpu\n", label, t[["elapsed"]] * 1000,
              (t[["user.self"]] + t[["sys.self"]]) * 1000))
}
unlink(to)
