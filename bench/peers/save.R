# The save of bench_loads --save done in R, for comparison (run by hand; R is not needed to
# build or test the program):
#   Rscript bench/peers/save.R FILE.csv fwrite|rds TO THREADS
# FILE.csv is the survey file written as comma-delimited text (bench_loads --csv), read
# untimed with fread, so that R saves the cases the program saves. `fwrite` writes them to
# TO as comma-delimited text with data.table's fwrite on THREADS threads; `rds` with
# saveRDS(compress = FALSE), on one thread as R saves. The first save runs in this fresh
# process, then a warm one over it.
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
stopifnot(length(args) == 4)
path <- args[1]
how <- args[2]
to <- args[3]
threads <- as.integer(args[4])
setDTthreads(threads)
d <- fread(path)
save <- switch(how,
  fwrite = function() fwrite(d, to, nThread = threads),
  rds = function() saveRDS(d, to, compress = FALSE),
  stop("fwrite or rds"))
cat(sprintf("%s saved by %s on %d threads\n", to, how, if (how == "fwrite") threads else 1L))
for (label in c("first save", "warm save")) {
  t <- system.time(save())
  cat(sprintf("  %-10s %9.1f ms %9.1f ms cpu\n", label, t[["elapsed"]] * 1000,
              (t[["user.self"]] + t[["sys.self"]]) * 1000))
}
unlink(to)
