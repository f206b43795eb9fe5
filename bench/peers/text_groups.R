# The values of a text variable of bench_text_groups done with data.table, for comparison
# (run by hand; R is not needed to build or test the program):
#   Rscript bench/peers/text_groups.R FILE THREADS
# FILE holds the texts one a line under a heading (bench_text_groups --make). They are read
# untimed; the grouping by their small letters runs once (the first run, its first in the
# process) and five times more (warm: the best), on THREADS threads. Wall time is read to
# the microsecond, CPU time (user and system) as R counts it, in whole ms. The texts are
# UTF-8: R's tolower needs a UTF-8 locale for letters beyond ASCII.
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
setDTthreads(as.integer(args[2]))
dt <- fread(args[1], sep = "", header = TRUE, encoding = "UTF-8", colClasses = "character")
groups <- 0
once <- function() {
  c0 <- proc.time()
  w0 <- Sys.time()
  r <- dt[, .N, keyby = .(k = tolower(x))]
  w1 <- Sys.time()
  c1 <- proc.time()
  groups <<- nrow(r)
  rm(r)
  c((as.numeric(w1) - as.numeric(w0)) * 1000,
    ((c1[["user.self"]] + c1[["sys.self"]]) - (c0[["user.self"]] + c0[["sys.self"]])) * 1000)
}
first <- once()
warm <- once()
for (k in 1:4) {
  u <- once()
  if (u[1] < warm[1]) warm <- u
}
cat(sprintf("text groups    first %8.1f ms %8.1f ms cpu   warm %8.1f ms %8.1f ms cpu   (%d cases, %d values, %d threads)\n",
            first[1], first[2], warm[1], warm[2], nrow(dt), groups, getDTthreads()))
