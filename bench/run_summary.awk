# The rows of a bench/run table from its samples: one line a pair and row, tab-separated:
#   label, the program's wall and CPU ms, the peer's wall and CPU ms[, the two peaks in MB]
# (first-warm: label, first wall and CPU, warm wall and CPU, memory at rest before and
# after the runs). Set by bench/run: kind (the table), mine and theirs (the two sides'
# names), note (a line on the sides), pairs, machine and load (the least and largest load
# average read). Prints the table in Markdown with the lines that say what it holds: the
# medians of the times, and each ratio as the median of the pairs' ratios with the least
# and largest.

function sorted(list, n, v,   i, j, t) {  # sorts v[1..n], made from "list" (space-separated)
  n = split(list, v, " ")
  for (i = 2; i <= n; ++i) {
    t = v[i] + 0
    for (j = i - 1; j >= 1 && v[j] + 0 > t; --j) v[j + 1] = v[j]
    v[j + 1] = t
  }
  return n
}
function median(list,   v, n) {
  n = sorted(list, 0, v)
  if (n == 0) return ""
  return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function least(list,   v, n) { n = sorted(list, 0, v); return v[1] }
function largest(list,   v, n) { n = sorted(list, 0, v); return v[n] }
function thousands(x,   s, out) {
  s = sprintf("%.0f", x)
  out = ""
  while (length(s) > 3) {
    out = "," substr(s, length(s) - 2) out
    s = substr(s, 1, length(s) - 3)
  }
  return s out
}
function ms(x) {  # a time as the tables of docs/benchmarks/ write it
  if (x == "") return "–"
  if (x >= 100) return thousands(x)
  if (x >= 1) return sprintf("%.1f", x)
  return sprintf("%.2f", x)
}
function r(x) {
  if (sprintf("%.3f", x) + 0 < 0.1) return sprintf("%.3f", x)
  if (x < 10) return sprintf("%.2f", x)
  return sprintf("%.1f", x)
}
function spread(list) {  # median (least to largest) of ratios
  if (list == "") return "–"
  return r(median(list)) " (" r(least(list)) " to " r(largest(list)) ")"
}
function say(text,   n, w, i, line) {  # a paragraph, its lines kept within 100 characters
  n = split(text, w, " ")
  line = ""
  for (i = 1; i <= n; ++i) {
    if (line != "" && length(line) + 1 + length(w[i]) > 100) {
      print line
      line = w[i]
    } else {
      line = line == "" ? w[i] : line " " w[i]
    }
  }
  if (line != "") print line
}
function bound(warm) { return 3 * warm > warm + 5 ? 3 * warm : warm + 5 }

{
  if (!($1 in seen)) {
    seen[$1] = 1
    order[++rows] = $1
  }
  qw[$1] = qw[$1] " " $2
  qc[$1] = qc[$1] " " $3
  pw[$1] = pw[$1] " " $4
  pc[$1] = pc[$1] " " $5
  if (NF >= 7) {
    q7[$1] = q7[$1] " " $6
    p7[$1] = p7[$1] " " $7
  }
  # The ratio in this pair (first-warm: in this process, first ÷ warm).
  if ($4 > 0) rw[$1] = rw[$1] " " $2 / $4
  if ($5 > 0) rc[$1] = rc[$1] " " $3 / $5
}

END {
  if (kind == "first-warm") {
    say(pairs (pairs == 1 ? " fresh process" : " fresh processes") " of each step, the steps in turn, on " machine ", load average " load ".")
    print ""
    print "| step | first / warm, wall ms | first / warm, CPU ms | first ÷ warm, wall | first ÷ warm, CPU | bound, ms | held: wall, CPU | at rest: after load / after runs, MB |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= rows; ++i) {
      l = order[i]
      fw = median(qw[l]); fc = median(qc[l]); ww = median(pw[l]); wc = median(pc[l])
      held = (fw <= bound(ww) ? "yes" : "no") ", " (fc <= bound(wc) ? "yes" : "no")
      printf "| %s | %s / %s | %s / %s | %s | %s | %s | %s | %s / %s |\n", l, ms(fw), ms(ww), ms(fc), ms(wc),
             spread(rw[l]), spread(rc[l]), ms(bound(ww)), held, ms(median(q7[l])), ms(median(p7[l]))
    }
    print ""
    say("Times: medians of the processes. First ÷ warm: the ratio in each process, the median of the processes " \
        "(least to largest). Wall: elapsed time of the run; CPU: user and system time summed over all the threads " \
        "of the process. The bound is three times the warm run or the warm run plus 5 ms, whichever is larger " \
        "(of the medians); held: the median first run is within it. At rest: the process's resident memory " \
        "(VmRSS) after the load and after both runs.")
    exit
  }
  inRun = kind == "grouped"  # both sides benchmarks of one run
  if (inRun)
    say(pairs (pairs == 1 ? " run" : " runs") " of each program, one after another, each " mine " beside its " theirs \
        " in the same run, each time the median of the run's 3 repetitions, on " machine ", load average " load ". " note)
  else
    say(pairs (pairs == 1 ? " pair" : " pairs") " of fresh processes of " mine " and " theirs ", one right after the other, the side that goes " \
        "first alternating, on " machine ", load average " load ". " note)
  print ""
  head = kind == "import" ? "first import" : kind == "save" ? "first save" : kind == "procedures" ? "procedure" : \
         kind == "grouped" ? "500,000 cases" : kind == "window-import" ? "500,000 x 20 comma file" : \
         kind == "start" ? "a fresh start" : "step"
  printf "| %s | %s: wall / CPU ms | %s: wall / CPU ms | wall ratio | CPU ratio |", head, mine, theirs
  if (kind == "import") printf " peak MB: %s / %s |", mine, theirs
  printf "\n|---|---|---|---|---|%s\n", kind == "import" ? "---|" : ""
  peaks = ""
  for (i = 1; i <= rows; ++i) {
    l = order[i]
    if (l == "process peak, MB") {
      peaks = sprintf("Process peak (VmHWM), median of the pairs: %s %s MB (%s to %s), %s %s MB (%s to %s).", mine,
                      ms(median(qw[l])), ms(least(qw[l])), ms(largest(qw[l])), theirs, ms(median(pw[l])),
                      ms(least(pw[l])), ms(largest(pw[l])))
      continue
    }
    # R counts CPU time in whole ms: no CPU ratio where it counts under 10 ms.
    cpu = median(pc[l]) < 10 && kind != "import" && !inRun ? "– (" theirs ": under 10 ms)" : spread(rc[l])
    printf "| %s | %s / %s | %s / %s | %s | %s |", l, ms(median(qw[l])), ms(median(qc[l])), ms(median(pw[l])),
           ms(median(pc[l])), spread(rw[l]), cpu
    if (kind == "import") printf " %s / %s |", ms(median(q7[l])), ms(median(p7[l]))
    printf "\n"
    if (kind == "procedures" && q7[l] != "") {
      name = l
      sub(/, first run$/, "", name)
      peaks = peaks (peaks == "" ? "" : "; ") name " " ms(median(q7[l])) " MB against " ms(median(p7[l]))
    }
  }
  print ""
  if (kind == "procedures") peaks = "Process peaks (VmHWM), medians, " mine " against " theirs ": " peaks "."
  if (inRun)
    say("Times: medians of the runs. Ratio: " mine " ÷ " theirs " in each run, the median of the runs (least to " \
        "largest). Wall: elapsed time; CPU: user and system time summed over all the threads of the process.")
  else
    say("Times: medians of the pairs. Ratio: " mine " ÷ " theirs " in each pair, the median of the pairs (least to " \
        "largest). Wall: elapsed time of the step; CPU: user and system time summed over all the threads of the " \
        "process. " peaks)
}
